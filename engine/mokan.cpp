/* The engine's facade: start-up, the mokan_* operations in rows and
 * columns, game information and the replay of SGF records.
 *
 * Records come from outside and are checked before anything reaches the
 * board: board sizes, handicaps, points and occupied points are refused
 * with a message here rather than by an engine assertion. */

#include "engine/mokan.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/movegen/clock.h"
#include "engine/movegen/genmove.h"
#include "engine/movegen/handicap.h"
#include "engine/movegen/score.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "patterns/matchpat.h"
#include "patterns/symmetry.h"
#include "utils/mkutils.h"
#include "utils/random.h"

namespace {

char sgf_problem[256];

void clear_problem()
{
  sgf_problem[0] = 0;
}

/* Remembers the first problem of a call for mokan_sgf_error(). */
void note_problem(const char *fmt, ...)
{
  if (sgf_problem[0])
    return;
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(sgf_problem, sizeof(sgf_problem), fmt, ap);
  va_end(ap);
}

inline int point_at(int i, int j)
{
  return (i == -1 && j == -1) ? PASS_MOVE : 21 + 20 * i + j;
}

bool valid_size(int size)
{
  return size >= 5 && size <= 19;
}

bool on_board_ij(int i, int j)
{
  return i >= 0 && i < board_size && j >= 0 && j < board_size;
}

bool is_pass_ij(int i, int j)
{
  return i == -1 && j == -1;
}

/* Names of properties, packed as the SGF library packs them. */
const short PROP_B = SGF_NAME('B', ' ');
const short PROP_W = SGF_NAME('W', ' ');
const short PROP_AB = SGF_NAME('A', 'B');
const short PROP_AW = SGF_NAME('A', 'W');
const short PROP_AE = SGF_NAME('A', 'E');
const short PROP_PL = SGF_NAME('P', 'L');
const short PROP_IL = SGF_NAME('I', 'L');

/* The side a PL value names: "W", "w" or "2" is white. */
int player_of(const char *value)
{
  return (value[0] == 'W' || value[0] == 'w' || value[0] == '2') ? WHITE : BLACK;
}

/* What a point value of a move or stone property names. */
enum PointKind {
  POINT_MALFORMED = -1,  /* not two lower-case letters, or one letter off
                          * the board */
  POINT_PASS = 0,        /* the empty value, or "tt" */
  POINT_ON_BOARD = 1,
  POINT_OFF_BOARD = 2    /* both letters beyond the board: a pass by the
                          * format's rule, but not the usual way to write
                          * one, so worth reporting */
};

/* Reads the point of a move or stone property into i, j (row and column;
 * -1, -1 for the passes). */
PointKind read_point(SGFProperty *prop, int *i, int *j)
{
  const char *v = prop->value;
  *i = -1;
  *j = -1;
  if (v[0] == 0)
    return POINT_PASS;
  if (strlen(v) != 2 || !islower((unsigned char) v[0])
      || !islower((unsigned char) v[1]))
    return POINT_MALFORMED;
  int col = v[0] - 'a';
  int row = v[1] - 'a';
  bool col_on = col < board_size;
  bool row_on = row < board_size;
  if (col_on && row_on) {
    *i = row;
    *j = col;
    return POINT_ON_BOARD;
  }
  if (col_on || row_on)
    return POINT_MALFORMED;
  if (strcmp(v, "tt") == 0)
    return POINT_PASS;
  return POINT_OFF_BOARD;
}

/* Why a move of the record cannot be played on the board as it is. */
enum Refusal { PLAYABLE, OCCUPIED, SUICIDE, KO_RETAKE };

Refusal refusal(int pos, int color)
{
  if (pos == PASS_MOVE)
    return PLAYABLE;
  if (board[pos] != EMPTY)
    return OCCUPIED;
  if (is_legal(pos, color))
    return PLAYABLE;
  return is_suicide(pos, color) ? SUICIDE : KO_RETAKE;
}

/* What became of one setup property. */
enum SetupResult { SETUP_DONE, SETUP_OCCUPIED, SETUP_NO_LIBERTIES };

/* True when the stone at pos, or a string of the other colour beside it,
 * has no liberty left. */
bool leaves_string_without_liberties(int pos)
{
  if (countlib(pos) == 0)
    return true;
  for (int k = 0; k < 4; k++) {
    int n = pos + delta[k];
    if (board[n] == OTHER_COLOR(board[pos]) && countlib(n) == 0)
      return true;
  }
  return false;
}

/* Applies the setup properties AB, AW and AE at an on-board point.  A
 * stone is not added on an occupied point, nor where it would leave a
 * string without liberties: the board never holds such a string, and
 * everything that reads the position relies on that. */
SetupResult apply_setup(short name, int i, int j)
{
  int pos = point_at(i, j);
  if (name == PROP_AE) {
    if (board[pos] != EMPTY)
      remove_stone(pos);
    return SETUP_DONE;
  }
  if (board[pos] != EMPTY)
    return SETUP_OCCUPIED;
  add_stone(pos, name == PROP_AB ? BLACK : WHITE);
  if (leaves_string_without_liberties(pos)) {
    remove_stone(pos);
    return SETUP_NO_LIBERTIES;
  }
  return SETUP_DONE;
}

/* The problem note for a setup stone that was not added. */
void note_setup_refusal(SetupResult why, const char *value)
{
  if (why == SETUP_OCCUPIED)
    note_problem("setup stone on the occupied point %s skipped", value);
  else if (why == SETUP_NO_LIBERTIES)
    note_problem("setup stone at %s would leave a string without liberties: "
                 "skipped", value);
}

bool is_setup(short name)
{
  return name == PROP_AB || name == PROP_AW || name == PROP_AE;
}

bool any_stone_on_board()
{
  return stones_on_board(BLACK | WHITE) > 0;
}

/* A value that is a whole number and nothing else ("19", not "19x" or
 * "1e3"). */
bool whole_number(const char *v, int *out)
{
  char *end;
  errno = 0;
  long n = strtol(v, &end, 10);
  if (end == v || *end || errno || n < -1000000 || n > 1000000)
    return false;
  *out = (int) n;
  return true;
}

/* What the root of a record says about the game, read and checked before
 * anything reaches the board. */
struct RecordHeader {
  int size = 19;
  bool has_komi = false;
  float komi = 0.0f;
  bool has_handicap = false;
  int handicap = 0;
};

/* The value of the root's first property of that name; null when there is
 * none or it is empty (some programs write KM[] for "not given"). */
const char *header_value(SGFNode *root, const char *name)
{
  char *v = nullptr;
  if (!sgfGetCharProperty(root, name, &v) || !v || !v[0])
    return nullptr;
  return v;
}

/* Reads SZ, KM and HA of a record's root.  False, with the problem noted
 * and printed, when the record cannot be played: a size that is not one
 * number (or "n:n") from 5 to 19, a komi that is not a finite number, a
 * handicap that is not a number or does not fit on the board.  How large
 * a komi may be is the caller's to judge (mokan_valid_komi). */
bool read_record_header(SGFNode *root, RecordHeader *h)
{
  const char *v;
  if ((v = header_value(root, "SZ"))) {
    int columns, rows;
    const char *colon = strchr(v, ':');
    bool ok;
    if (colon) {
      std::string first(v, colon - v);
      ok = whole_number(first.c_str(), &columns)
           && whole_number(colon + 1, &rows) && columns == rows;
    }
    else
      ok = whole_number(v, &columns);
    if (!ok) {
      note_problem("board size SZ[%s] is not one number of lines", v);
      fprintf(stderr, " Board size SZ[%s] is not supported.\n", v);
      return false;
    }
    h->size = columns;
  }
  if (!valid_size(h->size)) {
    note_problem("board size SZ[%d] is outside 5..19", h->size);
    fprintf(stderr, " Board size SZ[%d] is not supported.\n", h->size);
    return false;
  }
  if ((v = header_value(root, "KM"))) {
    char *end;
    float k = strtof(v, &end);
    if (end == v || *end || !std::isfinite(k)) {
      note_problem("komi KM[%s] is not a number", v);
      fprintf(stderr, " Komi KM[%s] is not supported.\n", v);
      return false;
    }
    h->has_komi = true;
    h->komi = k;
  }
  if ((v = header_value(root, "HA"))) {
    h->has_handicap = true;
    if (!whole_number(v, &h->handicap)) {
      note_problem("handicap HA[%s] is not a number", v);
      fprintf(stderr, " Handicap HA[%s] is unreasonable.\n", v);
      fprintf(stderr, " Modify SGF file.\n");
      return false;
    }
    if (h->handicap < 0)
      h->handicap = 0;
    if (h->handicap > h->size * h->size - 1) {
      note_problem("handicap HA[%d] is unreasonable", h->handicap);
      fprintf(stderr, " Handicap HA[%d] is unreasonable.\n", h->handicap);
      fprintf(stderr, " Modify SGF file.\n");
      return false;
    }
  }
  return true;
}

/* Places the handicap stones before white's first move of a record whose
 * setup does not show them.  A handicap beyond what the board's fixed
 * points hold is placed as far as it goes and reported. */
void place_record_handicap(Gameinfo *gameinfo, SGFNode *root)
{
  int wanted = gameinfo->handicap;
  int placed = place_fixed_handicap(wanted);
  if (wanted >= 2 && placed < wanted) {
    note_problem("handicap HA[%d] does not fit the fixed points: %d stones "
                 "placed", wanted, placed);
    gameinfo->handicap = placed;
  }
  if (placed > 0)
    sgfOverwritePropertyInt(root, "HA", placed);
}

}  // namespace

const char *mokan_sgf_error(void)
{
  return sgf_problem;
}

int mokan_valid_komi(double k)
{
  return std::isfinite(k) && k > -1000.0 && k < 1000.0;
}

/* ------------------------------------------------------------- start-up */

void init_mokan(float memory, int seed)
{
  set_random_seed(12345);
  reading_cache_init((int) (memory * 1024 * 1024));
  set_random_seed(seed);
  persistent_cache_init();
  clear_board();
  transformation_init();
  dfa_match_init();
  clear_approxlib_cache();
  clear_accuratelib_cache();
  /* Reading budgets follow the level from the start, not only from the
   * first generated move: a game scored before any computer move reads
   * with the level's depths. */
  set_depth_values(level, 0);
}

/* ------------------------------------------------------ plain operations */

void mokan_clear_board(int boardsize)
{
  if (!valid_size(boardsize)) {
    fprintf(stderr, "Board size %d refused: sizes run from 5 to 19.\n",
            boardsize);
    return;
  }
  board_size = boardsize;
  clear_board();
}

void mokan_play_move(int i, int j, int color)
{
  if (color != WHITE && color != BLACK) {
    fprintf(stderr, "Move refused: %d is not a colour.\n", color);
    return;
  }
  if (!is_pass_ij(i, j)) {
    if (!on_board_ij(i, j)) {
      fprintf(stderr, "Move refused: %d,%d is not on the board.\n", i, j);
      return;
    }
    if (board[point_at(i, j)] != EMPTY) {
      fprintf(stderr, "Move refused: %d,%d is occupied.\n", i, j);
      return;
    }
  }
  play_move(point_at(i, j), color);
  clock_push_button(color);
}

int mokan_undo_move(int n)
{
  return undo_move(n);
}

int mokan_is_legal(int i, int j, int color)
{
  if (color != WHITE && color != BLACK)
    return 0;
  if (!is_pass_ij(i, j) && !on_board_ij(i, j))
    return 0;
  return is_legal(point_at(i, j), color);
}

int mokan_genmove(int *i, int *j, int color)
{
  return genmove(i, j, color);
}

float mokan_estimate_score(float *upper, float *lower)
{
  /* The examination reads with the level's depths even when no move has
   * been generated yet (a game between humans, a record scored at once):
   * only the move generator's reset would set them otherwise. */
  set_depth_values(level, 0);
  silent_examine_position(4);
  return estimate_score(upper, lower);
}

int mokan_placehand(int handicap)
{
  return place_fixed_handicap(handicap);
}

void mokan_recordboard(SGFNode *node)
{
  sgffile_recordboard(node);
}

void mokan_set_komi(float new_komi)
{
  komi = new_komi;
}

float mokan_get_komi(void)
{
  return komi;
}

int mokan_get_boardsize(void)
{
  return board_size;
}

int mokan_get_move_number(void)
{
  return movenum;
}

void mokan_add_stone(int i, int j, int color)
{
  if ((color != WHITE && color != BLACK) || !on_board_ij(i, j)
      || board[point_at(i, j)] != EMPTY) {
    fprintf(stderr, "Stone refused at %d,%d.\n", i, j);
    return;
  }
  add_stone(point_at(i, j), color);
}

void mokan_remove_stone(int i, int j)
{
  if (!on_board_ij(i, j) || board[point_at(i, j)] == EMPTY) {
    fprintf(stderr, "No stone to remove at %d,%d.\n", i, j);
    return;
  }
  remove_stone(point_at(i, j));
}

int mokan_is_pass(int i, int j)
{
  return is_pass(point_at(i, j));
}

int mokan_is_suicide(int i, int j, int color)
{
  if (!on_board_ij(i, j) || board[point_at(i, j)] != EMPTY)
    return 0;
  return is_suicide(point_at(i, j), color);
}

void mokan_get_board(int b[19][19])
{
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      b[i][j] = board[point_at(i, j)];
}

int mokan_sethand(int handicap, SGFNode *node)
{
  int placed = place_fixed_handicap(handicap);
  sgffile_recordboard(node);
  return placed;
}

int mokan_attack(int i, int j, int *ai, int *aj)
{
  int move = PASS_MOVE;
  if (!on_board_ij(i, j) || board[point_at(i, j)] == EMPTY)
    return 0;
  int result = attack(point_at(i, j), &move);
  if (ai)
    *ai = move / 20 - 1;
  if (aj)
    *aj = move % 20 - 1;
  return result;
}

int mokan_find_defense(int i, int j, int *di, int *dj)
{
  int move = PASS_MOVE;
  if (!on_board_ij(i, j) || board[point_at(i, j)] == EMPTY)
    return 0;
  int result = find_defense(point_at(i, j), &move);
  if (di)
    *di = move / 20 - 1;
  if (dj)
    *dj = move % 20 - 1;
  return result;
}

void mokan_who_wins(int color, FILE *outfile)
{
  who_wins(color, outfile);
}

/* ------------------------------------------------------ SGF node replay */

int mokan_get_sgfnode_xy(SGFNode *node, int *i, int *j)
{
  int found = 0;
  *i = -1;
  *j = -1;
  for (SGFProperty *p = node->props; p; p = p->next) {
    if (p->name != PROP_B && p->name != PROP_W && p->name != PROP_AB
        && p->name != PROP_AW)
      continue;
    int pi, pj;
    if (read_point(p, &pi, &pj) == POINT_ON_BOARD) {
      *i = pi;
      *j = pj;
      found = 1;
    }
  }
  return found;
}

char *mokan_get_sgfnode_comment(SGFNode *node)
{
  char *text = nullptr;
  if (sgfGetCharProperty(node, "C", &text))
    return text;
  return nullptr;
}

int mokan_play_sgfnode(SGFNode *node, int to_move)
{
  clear_problem();
  int next = to_move;
  for (SGFProperty *p = node->props; p; p = p->next) {
    int i, j;
    if (p->name == PROP_B || p->name == PROP_W) {
      int color = p->name == PROP_B ? BLACK : WHITE;
      PointKind kind = read_point(p, &i, &j);
      if (kind == POINT_MALFORMED) {
        note_problem("malformed move \"%s\" skipped", p->value);
        continue;
      }
      if (kind == POINT_OFF_BOARD)
        note_problem("move \"%s\" is off the board: played as a pass",
                     p->value);
      int pos = point_at(i, j);
      Refusal why = refusal(pos, color);
      if (why == OCCUPIED)
        note_problem("move onto the occupied point %s skipped", p->value);
      else if (why == SUICIDE)
        note_problem("suicide move at %s skipped", p->value);
      else if (why == KO_RETAKE)
        note_problem("immediate ko retake at %s skipped", p->value);
      if (why != PLAYABLE)
        continue;
      play_move(pos, color);
      clock_push_button(color);
      next = OTHER_COLOR(color);
    }
    else if (is_setup(p->name)) {
      if (read_point(p, &i, &j) != POINT_ON_BOARD) {
        note_problem("setup point \"%s\" is not on the board", p->value);
        continue;
      }
      note_setup_refusal(apply_setup(p->name, i, j), p->value);
    }
    else if (p->name == PROP_PL)
      next = player_of(p->value);
  }
  if (sgf_problem[0])
    fprintf(stderr, "SGF node: %s.\n", sgf_problem);
  return next;
}

/* ------------------------------------------------------ game information */

void gameinfo_clear(Gameinfo *gameinfo, int boardsize, float new_komi)
{
  if (!valid_size(boardsize)) {
    fprintf(stderr, "Board size %d refused: sizes run from 5 to 19.\n",
            boardsize);
    return;
  }
  gameinfo->handicap = 0;
  board_size = boardsize;
  clear_board();
  gameinfo->to_move = BLACK;
  komi = new_komi;
  sgftree_clear(&gameinfo->game_record);
  gameinfo->computer_player = WHITE;
}

int gameinfo_load_sgfheader(Gameinfo *gameinfo, SGFNode *head)
{
  clear_problem();
  RecordHeader h;
  if (!read_record_header(head, &h))
    return -1;
  board_size = h.size;
  clear_board();
  komi = h.has_komi ? h.komi : 5.5f;
  gameinfo->handicap = h.handicap;
  return h.has_handicap ? 1 : 0;
}

int gameinfo_play_sgftree(Gameinfo *gameinfo, SGFTree *tree, const char *until)
{
  return gameinfo_play_sgftree_rot(gameinfo, tree, until, 0);
}

int gameinfo_play_sgftree_rot(Gameinfo *gameinfo, SGFTree *tree,
                              const char *until, int orientation)
{
  clear_problem();
  if (!tree->root) {
    note_problem("the record is empty");
    return EMPTY;
  }
  SGFNode *root = tree->root;
  RecordHeader h;
  if (!read_record_header(root, &h))
    return EMPTY;
  if (orientation < 0 || orientation > 7) {
    note_problem("orientation %d is not one of 0..7", orientation);
    return EMPTY;
  }
  board_size = h.size;
  clear_board();
  if (h.has_komi)
    komi = h.komi;
  else
    komi = gameinfo->handicap ? 0.5f : 5.5f;

  /* Where to stop: a move number or a point. */
  int until_move = -1;
  int until_i = -1;
  int until_j = -1;
  bool until_point = false;
  if (until && until[0]) {
    if (until[0] >= '1' && until[0] <= '9') {
      until_move = atoi(until);
      if (debug & DEBUG_LOADSGF)
        gprintf("Loading until move %d\n", until_move);
    }
    else {
      int col = tolower((unsigned char) until[0]) - 'a';
      if (col > 7)
        col--;  /* there is no I */
      until_i = board_size - atoi(until + 1);
      until_j = col;
      until_point = true;
      if ((debug & DEBUG_LOADSGF) && on_board_ij(until_i, until_j))
        gprintf("Loading until move at %d,%d (%m)\n", until_i, until_j,
                until_i, until_j);
    }
  }

  int next = BLACK;
  if (h.handicap > 1) {
    gameinfo->handicap = h.handicap;
    next = WHITE;
  }

  tree->lastnode = nullptr;
  while (sgftreeForward(tree)) {
    for (SGFProperty *p = tree->lastnode->props; p; p = p->next) {
      if (debug & DEBUG_LOADSGF)
        gprintf("%c%c[%s]\n", p->name & 0xff, (p->name >> 8) & 0xff, p->value);
      int i, j;
      if (is_setup(p->name)) {
        if (read_point(p, &i, &j) != POINT_ON_BOARD) {
          note_problem("setup point \"%s\" is not on the board", p->value);
          fprintf(stderr, "Illegal SGF! setup point \"%s\" is not on the board\n",
                  p->value);
          continue;
        }
        rotate(i, j, &i, &j, board_size, orientation);
        SetupResult why = apply_setup(p->name, i, j);
        note_setup_refusal(why, p->value);
        if (why == SETUP_OCCUPIED)
          gprintf("Illegal SGF! attempt to add a stone at occupied point %m\n",
                  i, j);
        else if (why == SETUP_NO_LIBERTIES)
          gprintf("Illegal SGF! a stone at %m would leave a string without "
                  "liberties\n", i, j);
      }
      else if (p->name == PROP_PL) {
        next = player_of(p->value);
        if (!any_stone_on_board() && next == WHITE)
          place_record_handicap(gameinfo, root);
      }
      else if (p->name == PROP_IL) {
        if (read_point(p, &i, &j) != POINT_ON_BOARD) {
          note_problem("ko point IL[%s] is not on the board", p->value);
          continue;
        }
        rotate(i, j, &i, &j, board_size, orientation);
        int pos = point_at(i, j);
        int beside = (i == 0) ? point_at(i + 1, j) : point_at(i - 1, j);
        int color = board[beside];
        if (board[pos] != EMPTY || (color != WHITE && color != BLACK)) {
          note_problem("ko point IL[%s] is not next to a stone", p->value);
          fprintf(stderr, "Illegal SGF! ko point IL[%s] ignored\n", p->value);
          continue;
        }
        if (is_ko(pos, OTHER_COLOR(color), nullptr)) {
          if (board_ko_pos != NO_MOVE)
            hashdata_invert_ko(&board_hash, board_ko_pos);
          board_ko_pos = pos;
          hashdata_invert_ko(&board_hash, pos);
        }
      }
      else if (p->name == PROP_B || p->name == PROP_W) {
        int color = p->name == PROP_B ? BLACK : WHITE;
        PointKind kind = read_point(p, &i, &j);
        if (!any_stone_on_board() && color == WHITE)
          place_record_handicap(gameinfo, root);
        if (movenum + 1 == until_move
            || (until_point && kind == POINT_ON_BOARD && i == until_i
                && j == until_j)) {
          gameinfo->to_move = color;
          sgftreeBack(tree);
          return color;
        }
        if (kind == POINT_MALFORMED) {
          note_problem("malformed move \"%s\" at move %d", p->value,
                       movenum + 1);
          fprintf(stderr,
                  "WARNING: Move off board or on occupied position found in sgf-file.\n");
          fprintf(stderr, "Move \"%s\" ignored, trying to proceed.\n", p->value);
          return color;
        }
        if (kind == POINT_OFF_BOARD)
          note_problem("move %d \"%s\" is off the board: played as a pass",
                       movenum + 1, p->value);
        if (kind == POINT_ON_BOARD)
          rotate(i, j, &i, &j, board_size, orientation);
        int pos = point_at(i, j);
        Refusal why = refusal(pos, color);
        if (why != PLAYABLE) {
          if (why == OCCUPIED)
            note_problem("move %d onto the occupied point %s", movenum + 1,
                         p->value);
          else
            note_problem("move %d at %s %s", movenum + 1, p->value,
                         why == SUICIDE ? "is a suicide"
                                        : "retakes the ko at once");
          if (why == OCCUPIED)
            gprintf("WARNING: Move off board or on occupied position found in sgf-file.\n");
          else
            gprintf("WARNING: Illegal move found in sgf-file.\n");
          gprintf("Move at %m ignored, trying to proceed.\n", i, j);
          return color;
        }
        play_move(pos, color);
        clock_push_button(color);
        next = OTHER_COLOR(color);
      }
    }
  }
  /* A handicap the fixed points cannot hold and the record does not set
   * up either is reported (it is placed, as far as it goes, only before a
   * white move). */
  int black_stones = stones_on_board(BLACK);
  if (h.handicap > max_fixed_handicap() && black_stones < h.handicap)
    note_problem("handicap HA[%d] is more than the fixed points (%d) and "
                 "the record's black stones (%d)", h.handicap,
                 max_fixed_handicap(), black_stones);
  gameinfo->to_move = next;
  return next;
}

void gameinfo_play_move(Gameinfo *gameinfo, int i, int j, int color)
{
  mokan_play_move(i, j, color);
  sgftreeAddPlay(&gameinfo->game_record, color, i, j);
  gameinfo->to_move = OTHER_COLOR(color);
}

void gameinfo_print(Gameinfo *gameinfo)
{
  printf("Board Size:   %d\n", board_size);
  printf("Handicap      %d\n", gameinfo->handicap);
  printf("Komi:         %.1f\n", komi);
  printf("Move Number:  %d\n", movenum);
  printf("To Move:      %s\n", color_to_string(gameinfo->to_move));
  printf("Computer player: ");
  if (gameinfo->computer_player == WHITE)
    printf("White\n");
  else if (gameinfo->computer_player == BLACK)
    printf("Black\n");
  else if (gameinfo->computer_player == EMPTY)
    printf("Both (solo)\n");
  else
    printf("Nobody\n");
}

int mokan_play_sgftree(SGFTree *tree, int *until, SGFNode **node)
{
  clear_problem();
  if (!tree->root)
    return EMPTY;
  RecordHeader h;
  if (!read_record_header(tree->root, &h))
    return EMPTY;
  board_size = h.size;
  clear_board();
  int next = BLACK;
  int played = 0;
  for (SGFNode *n = tree->root; n; n = n->child) {
    for (SGFProperty *p = n->props; p; p = p->next) {
      int i, j;
      if (p->name == PROP_B || p->name == PROP_W) {
        int color = p->name == PROP_B ? BLACK : WHITE;
        if (movenum + 1 == *until) {
          *node = n->parent;
          return color;
        }
        PointKind kind = read_point(p, &i, &j);
        if (kind == POINT_MALFORMED
            || refusal(point_at(i, j), color) != PLAYABLE) {
          note_problem("move %d \"%s\" cannot be played", movenum + 1, p->value);
          *until = played;
          return color;
        }
        if (kind == POINT_OFF_BOARD)
          note_problem("move %d \"%s\" is off the board: played as a pass",
                       movenum + 1, p->value);
        play_move(point_at(i, j), color);
        played++;
        next = OTHER_COLOR(color);
      }
      else if (is_setup(p->name)) {
        if (read_point(p, &i, &j) != POINT_ON_BOARD
            || apply_setup(p->name, i, j) != SETUP_DONE)
          note_problem("setup point \"%s\" skipped", p->value);
      }
      else if (p->name == PROP_PL)
        next = player_of(p->value);
    }
  }
  *until = played;
  return next;
}
