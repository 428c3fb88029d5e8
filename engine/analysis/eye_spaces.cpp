// Eye spaces: the domains of both colours, the colour and marginality of
// every point that is not a lively stone, and the partition of each
// colour's domain into eye spaces.  Also the plain queries on the global
// eye records.
#include "engine/analysis/analysis.h"

#include <cstring>

#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

int black_domain[POS_ARRAY_SIZE];
int white_domain[POS_ARRAY_SIZE];

// A stone counts as lively when it is not inessential and either cannot
// be captured or can be saved.  In owl mode the owl frame decides
// (owl_lively_points).
static int stone_is_lively(int pos)
{
  if (board[pos] == EMPTY)
    return 0;
  return !worm[pos].inessential
         && (worm[pos].attack_code_list[0] == 0
             || worm[pos].defense_code_list[0] != 0);
}

// The points in one colour's domain only, one bit per colour, 0 off the
// board: a point borders a colour's pure domain when one of its four
// neighbours has that colour's bit.
enum { PURE_BLACK = 1, PURE_WHITE = 2 };

static void mark_pure_domains(unsigned char pure[BOARDSIZE])
{
  const int end = board_scan_end();
  memset(pure, 0, BOARDSIZE);
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (black_domain[pos] && !white_domain[pos])
      pure[pos] = PURE_BLACK;
    else if (white_domain[pos] && !black_domain[pos])
      pure[pos] = PURE_WHITE;
  }
}

// The last domains made for both colours at once in owl mode.  A node of
// the capturing-race reader estimates the life of both groups (and
// sometimes once more with the race stones as eye space), each estimate
// making the domains of both colours again on the same board; the
// lively stones are often the same in all of them.  The domains are a
// function of the board and the lively stones, except that a false
// margin below the root is read with attack and safe_move, whose answers
// also follow the stack depth, the reading depths and the komaster: all
// of it is the key, so a hit gives exactly what the computation would.
namespace {

struct DomainMemo {
  bool valid = false;
  int board_size = 0;
  int stackp = 0;
  int level = 0;
  int depth = 0;
  int komaster = 0;
  int kom_pos = 0;
  int ko_pos = 0;
  Intersection board[BOARDSIZE];
  int lively[POS_ARRAY_SIZE];
  struct eye_space_record b_eye[POS_ARRAY_SIZE];
  struct eye_space_record w_eye[POS_ARRAY_SIZE];
  int black_domain[POS_ARRAY_SIZE];
  int white_domain[POS_ARRAY_SIZE];
};

DomainMemo domain_memo;

bool domain_memo_matches(const int lively[])
{
  const DomainMemo &m = domain_memo;
  return m.valid && m.board_size == board_size && m.stackp == stackp
         && m.level == level && m.depth == depth && m.komaster == get_komaster()
         && m.kom_pos == get_kom_pos() && m.ko_pos == board_ko_pos
         && memcmp(m.lively, lively, sizeof(m.lively)) == 0
         && memcmp(m.board, board, sizeof(m.board)) == 0;
}

void domain_memo_store(const int lively[], const struct eye_space_record b_eye[],
                       const struct eye_space_record w_eye[])
{
  DomainMemo &m = domain_memo;
  m.valid = true;
  m.board_size = board_size;
  m.stackp = stackp;
  m.level = level;
  m.depth = depth;
  m.komaster = get_komaster();
  m.kom_pos = get_kom_pos();
  m.ko_pos = board_ko_pos;
  memcpy(m.board, board, sizeof(m.board));
  memcpy(m.lively, lively, sizeof(m.lively));
  memcpy(m.b_eye, b_eye, sizeof(m.b_eye));
  memcpy(m.w_eye, w_eye, sizeof(m.w_eye));
  memcpy(m.black_domain, black_domain, sizeof(m.black_domain));
  memcpy(m.white_domain, white_domain, sizeof(m.white_domain));
}

}  // namespace

// What the stones beside each point are, one bit each: a lively stone of
// either colour (bit 1 << colour) and a stone that is not lively.
enum { DEAD_NEIGHBOUR = 8 };

static void mark_stone_neighbours(const int lively[],
                                  unsigned char neighbours[BOARDSIZE])
{
  const int end = board_scan_end();
  memset(neighbours, 0, BOARDSIZE);
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!IS_STONE(board[pos]))
      continue;
    unsigned char bit = lively[pos] ? (unsigned char) (1 << board[pos])
                                    : (unsigned char) DEAD_NEIGHBOUR;
    neighbours[SOUTH(pos)] |= bit;
    neighbours[WEST(pos)] |= bit;
    neighbours[NORTH(pos)] |= bit;
    neighbours[EAST(pos)] |= bit;
  }
}

static void primary_domain(int color, int domain[], int lively[],
                           const unsigned char neighbours[],
                           int false_margins[], int initial_pass);
static void primary_domains_of_both(int lively[],
                                    const unsigned char neighbours[]);

void make_domains(struct eye_space_record b_eye[],
                  struct eye_space_record w_eye[], int owl_mode)
{
  const int end = board_scan_end();
  int lively[POS_ARRAY_SIZE];

  memset(lively, 0, sizeof(lively));
  if (owl_mode)
    owl_lively_points(lively);
  else {
    for (int pos = BOARDMIN; pos < end; pos++)
      if (ON_BOARD(pos))
        lively[pos] = stone_is_lively(pos);
  }

  bool memo = owl_mode && b_eye && w_eye && b_eye != w_eye;
  if (memo && domain_memo_matches(lively)) {
    memcpy(b_eye, domain_memo.b_eye, sizeof(domain_memo.b_eye));
    memcpy(w_eye, domain_memo.w_eye, sizeof(domain_memo.w_eye));
    memcpy(black_domain, domain_memo.black_domain, sizeof(black_domain));
    memcpy(white_domain, domain_memo.white_domain, sizeof(white_domain));
    return;
  }

  memset(black_domain, 0, sizeof(black_domain));
  memset(white_domain, 0, sizeof(white_domain));

  unsigned char neighbours[BOARDSIZE];
  mark_stone_neighbours(lively, neighbours);
  primary_domains_of_both(lively, neighbours);

  unsigned char pure[BOARDSIZE];
  mark_pure_domains(pure);
  auto bordered_by = [&](int pos) {
    return pure[SOUTH(pos)] | pure[WEST(pos)] | pure[NORTH(pos)]
           | pure[EAST(pos)];
  };

  // The records start empty (the domains above read none of them); a
  // lively stone's stays so.
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (b_eye)
      memset(&b_eye[pos], 0, sizeof(b_eye[pos]));
    if (w_eye)
      memset(&w_eye[pos], 0, sizeof(w_eye[pos]));
    if (lively[pos])
      continue;
    int in_black = black_domain[pos];
    int in_white = white_domain[pos];
    if (!in_black && !in_white) {
      if (b_eye)
        b_eye[pos].color = GRAY;
      if (w_eye)
        w_eye[pos].color = GRAY;
    }
    else if (in_black && !in_white) {
      if (b_eye) {
        b_eye[pos].color = BLACK;
        b_eye[pos].is_marginal = (char) ((bordered_by(pos) & PURE_WHITE) != 0);
      }
    }
    else if (!in_black && in_white) {
      if (w_eye) {
        w_eye[pos].color = WHITE;
        w_eye[pos].is_marginal = (char) ((bordered_by(pos) & PURE_BLACK) != 0);
      }
    }
    else {
      // In both domains: marginal to the colour whose pure domain it
      // touches, else claimed by neither.
      if (b_eye) {
        if (bordered_by(pos) & PURE_BLACK) {
          b_eye[pos].color = BLACK;
          b_eye[pos].is_marginal = 1;
        }
        else
          b_eye[pos].color = GRAY;
      }
      if (w_eye) {
        if (bordered_by(pos) & PURE_WHITE) {
          w_eye[pos].color = WHITE;
          w_eye[pos].is_marginal = 1;
        }
        else
          w_eye[pos].color = GRAY;
      }
    }
  }

  partition_eyespaces(b_eye, BLACK);
  partition_eyespaces(w_eye, WHITE);
  if (memo)
    domain_memo_store(lively, b_eye, w_eye);
}

void compute_primary_domains(int color, int domain[], int lively[],
                             int false_margins[], int initial_pass)
{
  unsigned char neighbours[BOARDSIZE];
  mark_stone_neighbours(lively, neighbours);
  primary_domain(color, domain, lively, neighbours, false_margins,
                 initial_pass);
}

namespace {

// One colour's domain while it is made: a score per point (its own lively
// stones and domain points count for it, the other colour's lively stones,
// threats and the edge against it), the points beside a threat, and the
// points not yet in the domain that may still join it.
// A point off the board scores so low that no diagonal step through it
// can beat a threat, so the growth needs no test for the edge.  The
// starting scores are remade when the board size changes.
enum { OFF_BOARD_SCORE = -100 };
signed char blank_scores[BOARDSIZE];
int blank_scores_size = -1;

struct DomainGrowth {
  signed char score[BOARDSIZE];
  signed char threatened[POS_ARRAY_SIZE];
  int list[POS_ARRAY_SIZE];
  int list_size;

  void clear()
  {
    if (blank_scores_size != board_size) {
      for (int pos = 0; pos < BOARDSIZE; pos++)
        blank_scores[pos] = (signed char) (ON_BOARD1(pos) ? 0 : OFF_BOARD_SCORE);
      blank_scores_size = board_size;
    }
    memcpy(score, blank_scores, sizeof(score));
    memset(threatened, 0, sizeof(threatened));
    list_size = 0;
  }

  // A point that is not a lively stone, with its colour's own and enemy
  // lively neighbours; in_domain when it is an own neighbour that is no
  // false margin.
  inline void classify(int pos, int domain[], bool own_neighbour,
                                     bool in_domain, bool enemy_neighbour)
  {
    if (own_neighbour) {
      if (in_domain) {
        domain[pos] = 1;
        score[pos]++;
      }
    }
    else
      list[list_size++] = pos;

    if (enemy_neighbour) {
      threatened[pos] = 1;
      score[pos]--;
    }
    else if (board[SW(pos)] == GRAY || board[NE(pos)] == GRAY)  /* edge */
      score[pos]--;
  }

  void grow(int domain[]);
};

// Diagonal growth: a point joins when a diagonal neighbour together with
// one of the two points between them scores above its threat.  Sweeps
// repeat until none joins.  A point's test reads only the scores of its
// eight neighbours, so after the first sweep it is tried again only when
// one of them has joined since its last test.
void DomainGrowth::grow(int domain[])
{
  unsigned char changed[BOARDSIZE];
  memset(changed, 1, sizeof(changed));
  int added = 1;
  while (added && list_size > 0) {
    added = 0;
    for (int i = list_size - 1; i >= 0; i--) {
      int pos = list[i];
      if (!changed[pos])
        continue;
      changed[pos] = 0;
      const int threat = threatened[pos];
      /* A diagonal neighbour with the vertical or the horizontal point
       * between them (both on the board when the diagonal one is; a
       * diagonal one off the board scores too low to count). */
      auto joins_via = [&](int diag, int vertical, int horizontal) {
        return score[diag] + score[vertical] > threat
               || score[diag] + score[horizontal] > threat;
      };
      int joins = joins_via(SW(pos), SOUTH(pos), WEST(pos))
                  || joins_via(NW(pos), NORTH(pos), WEST(pos))
                  || joins_via(NE(pos), NORTH(pos), EAST(pos))
                  || joins_via(SE(pos), SOUTH(pos), EAST(pos));
      if (joins) {
        domain[pos] = 1;
        score[pos]++;
        list[i] = list[--list_size];
        added = 1;
        changed[SOUTH(pos)] = 1;
        changed[WEST(pos)] = 1;
        changed[NORTH(pos)] = 1;
        changed[EAST(pos)] = 1;
        changed[SW(pos)] = 1;
        changed[NW(pos)] = 1;
        changed[NE(pos)] = 1;
        changed[SE(pos)] = 1;
      }
    }
  }
}

}  // namespace

static void primary_domain(int color, int domain[], int lively[],
                           const unsigned char neighbours[],
                           int false_margins[], int initial_pass)
{
  const int end = board_scan_end();
  int other = OTHER_COLOR(color);
  const unsigned char own_bit = (unsigned char) (1 << color);
  const unsigned char other_bit = (unsigned char) (1 << other);
  DomainGrowth g;
  g.clear();

  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (lively[pos]) {
      if (board[pos] == color) {
        domain[pos] = 1;
        g.score[pos]++;
      }
      else
        g.score[pos]--;
      continue;
    }

    /* The stones beside the point come from the marks. */
    const unsigned char beside = neighbours[pos];
    const bool own_neighbour = (beside & own_bit) != 0;
    bool is_false_margin = false;
    if (own_neighbour && board[pos] == EMPTY) {
      if (initial_pass) {
        /* Either colour's false margin needs a neighbour stone that
         * is not lively; most points have none. */
        if ((beside & DEAD_NEIGHBOUR)
            && (false_margin(pos, color, lively)
                || false_margin(pos, other, lively))) {
          false_margins[pos] = 1;
          is_false_margin = true;
        }
      }
      else
        is_false_margin = false_margins[pos];
    }
    g.classify(pos, domain, own_neighbour, !is_false_margin,
               (beside & other_bit) != 0);
  }
  g.grow(domain);
}

// Both colours' primary domains, into black_domain and white_domain, as
// primary_domain for black (finding the false margins) and then for white
// (reading them) would make them, in one scan of the board: the same
// false-margin questions are asked in the same order.
static void primary_domains_of_both(int lively[],
                                    const unsigned char neighbours[])
{
  const int end = board_scan_end();
  const unsigned char black_bit = (unsigned char) (1 << BLACK);
  const unsigned char white_bit = (unsigned char) (1 << WHITE);
  DomainGrowth b;
  DomainGrowth w;
  b.clear();
  w.clear();

  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos))
      continue;
    if (lively[pos]) {
      if (board[pos] == BLACK) {
        black_domain[pos] = 1;
        b.score[pos]++;
      }
      else
        b.score[pos]--;
      if (board[pos] == WHITE) {
        white_domain[pos] = 1;
        w.score[pos]++;
      }
      else
        w.score[pos]--;
      continue;
    }

    /* The stones beside the point come from the marks: this runs for
     * every point of the board once per eye-space analysis, and the owl
     * asks for one at every node. */
    const unsigned char beside = neighbours[pos];
    const bool black_neighbour = (beside & black_bit) != 0;
    const bool white_neighbour = (beside & white_bit) != 0;
    /* A false margin is looked for beside a lively black stone only, as
     * black's pass would; white's pass reads what black's found. */
    bool is_false_margin = false;
    if (black_neighbour && board[pos] == EMPTY && (beside & DEAD_NEIGHBOUR)
        && (false_margin(pos, BLACK, lively)
            || false_margin(pos, WHITE, lively)))
      is_false_margin = true;
    b.classify(pos, black_domain, black_neighbour, !is_false_margin,
               white_neighbour);
    w.classify(pos, white_domain, white_neighbour, !is_false_margin,
               black_neighbour);
  }
  b.grow(black_domain);
  w.grow(white_domain);
}

int false_margin(int pos, int color, int lively[])
{
  int other = OTHER_COLOR(color);
  int own_stone = 0;
  int other_not_lively = 0;
  int lively_other[4];
  int lively_others = 0;

  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (!ON_BOARD(n))
      continue;
    if (board[n] == color)
      own_stone = 1;
    else if (board[n] == other) {
      if (!lively[n])
        other_not_lively = 1;
      else
        lively_other[lively_others++] = n;
    }
  }

  // The cheap conditions first: the capture of a lively neighbour is read
  // only when the point can still be a false margin.
  if (!own_stone || !other_not_lively || lively_others == 0)
    return 0;
  int other_uncapturable = 0;
  for (int k = 0; k < lively_others && !other_uncapturable; k++) {
    int n = lively_other[k];
    if (stackp == 0)
      other_uncapturable = worm[n].attack_code_list[0] == 0;
    else
      other_uncapturable = attack(n, NULL) == 0;
  }
  if (!other_uncapturable)
    return 0;
  if (safe_move(pos, other) != 0)
    return 0;
  if (debug & 0x2)
    gprintf("False margin for %C at %1m.\n", color, pos);
  return 1;
}

// Labels for the eye-space fill: 0 on the board, -1 off it (no origin is
// negative), remade when the board size changes.
static short unlabelled_board[BOARDSIZE];
static int unlabelled_board_size = -1;

void partition_eyespaces(struct eye_space_record eye[], int color)
{
  const int end = board_scan_end();
  if (!eye)
    return;

  if (unlabelled_board_size != board_size) {
    for (int pos = 0; pos < BOARDSIZE; pos++)
      unlabelled_board[pos] = (short) (ON_BOARD1(pos) ? 0 : -1);
    unlabelled_board_size = board_size;
  }
  short label[BOARDSIZE];
  memcpy(label, unlabelled_board, sizeof(label));

  // An eye space grows from its first point: a point joins a neighbour of
  // its colour unless both are marginal.  That relation goes both ways,
  // so the space does not depend on the order of the fill; it is filled
  // through a list of its points, and the list then gives every point
  // its sizes and neighbour counts.  A point of another colour gets no
  // origin.
  int members[POS_ARRAY_SIZE];
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (label[pos] != 0)
      continue;
    if (eye[pos].color != color) {
      eye[pos].origin = 0;
      continue;
    }
    const int origin = pos;
    int size = 0;
    int msize = 0;
    label[origin] = (short) origin;
    eye[origin].origin = origin;
    members[size++] = origin;
    for (int k = 0; k < size; k++) {
      const int p = members[k];
      const bool marginal = eye[p].is_marginal;
      if (marginal)
        msize++;
      auto grow = [&](int n) {
        if (label[n] == 0 && eye[n].color == color
            && (!marginal || !eye[n].is_marginal)) {
          label[n] = (short) origin;
          eye[n].origin = origin;
          members[size++] = n;
        }
      };
      grow(SOUTH(p));
      grow(WEST(p));
      grow(NORTH(p));
      grow(EAST(p));
    }

    for (int k = 0; k < size; k++) {
      const int p = members[k];
      eye[p].esize = size;
      eye[p].msize = msize;
      int neighbours = 0;
      int marginal_neighbours = 0;
      auto count = [&](int n) {
        if (label[n] == origin) {
          neighbours++;
          if (eye[n].is_marginal)
            marginal_neighbours++;
        }
      };
      count(SOUTH(p));
      count(WEST(p));
      count(NORTH(p));
      count(EAST(p));
      eye[p].neighbor_count = (char) neighbours;
      eye[p].marginal_neighbor_count = (char) marginal_neighbours;
    }
  }
}

void propagate_eye(int origin, struct eye_space_record eye[])
{
  const int end = board_scan_end();
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos) || eye[pos].origin != origin)
      continue;
    eye[pos].color = eye[origin].color;
    eye[pos].esize = eye[origin].esize;
    eye[pos].msize = eye[origin].msize;
    eye[pos].origin = eye[origin].origin;
    eye[pos].value = eye[origin].value;
    eye[pos].attack_point = eye[origin].attack_point;
    eye[pos].defense_point = eye[origin].defense_point;
  }
}

int find_eye_dragons(int origin, struct eye_space_record eye[],
                     int eye_color, int dragons[], int max_dragons)
{
  const int end = board_scan_end();
  char seen[POS_ARRAY_SIZE];
  int num_dragons = 0;

  if (debug & 0x800000)
    gprintf("find_eye_dragons: %1m %C\n", origin, eye_color);

  memset(seen, 0, sizeof(seen));
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos) || eye[pos].origin != origin || eye[pos].is_marginal)
      continue;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] != eye_color || seen[dragon[n].origin])
        continue;
      seen[dragon[n].origin] = 1;
      if (dragons && num_dragons < max_dragons)
        dragons[num_dragons] = dragon[n].origin;
      num_dragons++;
      if (debug & 0x800000)
        gprintf("  dragon: %1m %1m\n", n, dragon[n].origin);
    }
  }
  return num_dragons;
}

void eye_space_dragons(const struct eye_space_record eye[], int eye_color,
                       int first[], char several[])
{
  const int end = board_scan_end();
  for (int pos = BOARDMIN; pos < end; pos++)
    if (ON_BOARD(pos) && eye[pos].origin == pos) {
      first[pos] = NO_MOVE;
      several[pos] = 0;
    }
  for (int pos = BOARDMIN; pos < end; pos++) {
    if (!ON_BOARD(pos) || eye[pos].is_marginal)
      continue;
    int origin = eye[pos].origin;
    if (!ON_BOARD1(origin) || eye[origin].origin != origin)
      continue;
    for (int k = 0; k < 4; k++) {
      int n = pos + delta[k];
      if (board[n] != eye_color)
        continue;
      if (first[origin] == NO_MOVE)
        first[origin] = dragon[n].origin;
      else if (dragon[n].origin != first[origin])
        several[origin] = 1;
    }
  }
}

int is_eye_space(int pos)
{
  return white_eye[pos].color == WHITE || black_eye[pos].color == BLACK;
}

int is_proper_eye_space(int pos)
{
  return (white_eye[pos].color == WHITE && !white_eye[pos].is_marginal)
         || (black_eye[pos].color == BLACK && !black_eye[pos].is_marginal);
}

int is_marginal_eye_space(int pos)
{
  return white_eye[pos].is_marginal || black_eye[pos].is_marginal;
}

int max_eye_value(int pos)
{
  int max_white = 0;
  int max_black = 0;
  if (white_eye[pos].color == WHITE)
    max_white = max_eyes(&white_eye[pos].value);
  if (black_eye[pos].color == BLACK)
    max_black = max_eyes(&black_eye[pos].value);
  return max_white > max_black ? max_white : max_black;
}
