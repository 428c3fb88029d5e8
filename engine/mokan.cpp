/* The engine's facade: start-up, the mokan_* operations in rows and
 * columns, game information and the replay of SGF records.
 *
 * Records come from outside and are checked before anything reaches the
 * board: board sizes, handicaps, points and occupied points are refused
 * with a message here rather than by an engine assertion. */

#include "engine/mokan.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/movegen/clock.h"
#include "engine/movegen/handicap.h"
#include "engine/movegen/score.h"
#include "engine/placeholders.h"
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
const short PROP_PL = SGF_NAME('P', 'L');
const short PROP_IL = SGF_NAME('I', 'L');

/* The side a PL value names: "W", "w" or "2" is white. */
int player_of(const char *value)
{
  return (value[0] == 'W' || value[0] == 'w' || value[0] == '2') ? WHITE : BLACK;
}

/* Reads the point of a move or stone property.  Returns 1 for a point on
 * the board, 0 for a pass (an empty value or one beyond the board in both
 * coordinates), -1 for a malformed point (one coordinate only). */
int read_point(SGFProperty *prop, int *i, int *j)
{
  int found = get_moveXY(prop, i, j, board_size);
  if (!found)
    return 0;
  if (*i == -1 || *j == -1)
    return -1;
  return 1;
}

bool any_stone_on_board()
{
  return stones_on_board(BLACK | WHITE) > 0;
}

/* Places the handicap stones before white's first move of a record whose
 * setup does not show them. */
void place_record_handicap(Gameinfo *gameinfo, SGFNode *root)
{
  int placed = place_fixed_handicap(gameinfo->handicap);
  if (placed > 0)
    sgfOverwritePropertyInt(root, "HA", placed);
}

}  // namespace

const char *mokan_sgf_error(void)
{
  return sgf_problem;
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
    if (read_point(p, &pi, &pj) == 1) {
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
      int kind = read_point(p, &i, &j);
      if (kind < 0) {
        note_problem("malformed move \"%s\" skipped", p->value);
        continue;
      }
      if (kind == 0) {
        i = -1;
        j = -1;
      }
      else if (board[point_at(i, j)] != EMPTY) {
        note_problem("move onto the occupied point %c%c skipped",
                     p->value[0], p->value[1]);
        continue;
      }
      play_move(point_at(i, j), color);
      clock_push_button(color);
      next = OTHER_COLOR(color);
    }
    else if (p->name == PROP_AB || p->name == PROP_AW) {
      if (read_point(p, &i, &j) != 1) {
        note_problem("setup stone \"%s\" is not on the board", p->value);
        continue;
      }
      if (board[point_at(i, j)] != EMPTY) {
        note_problem("setup stone on the occupied point %s skipped", p->value);
        continue;
      }
      add_stone(point_at(i, j), p->name == PROP_AB ? BLACK : WHITE);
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
  int bsize = 19;
  float new_komi = 5.5f;
  int handicap = 0;
  if (!sgfGetIntProperty(head, "SZ", &bsize))
    bsize = 19;
  if (!sgfGetFloatProperty(head, "KM", &new_komi))
    new_komi = 5.5f;
  int has_ha = sgfGetIntProperty(head, "HA", &handicap);
  if (handicap < 0)
    handicap = 0;

  if (!valid_size(bsize)) {
    note_problem("board size SZ[%d] is outside 5..19", bsize);
    fprintf(stderr, " Board size SZ[%d] is not supported.\n", bsize);
    return -1;
  }
  if (handicap > bsize * bsize - 1) {
    note_problem("handicap HA[%d] is unreasonable", handicap);
    fprintf(stderr, " Handicap HA[%d] is unreasonable.\n", handicap);
    fprintf(stderr, " Modify SGF file.\n");
    return -1;
  }
  board_size = bsize;
  clear_board();
  komi = new_komi;
  gameinfo->handicap = handicap;
  return has_ha ? 1 : 0;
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
  int bs = 19;
  float new_komi;
  if (!sgfGetFloatProperty(root, "KM", &new_komi))
    new_komi = gameinfo->handicap ? 0.5f : 5.5f;
  if (!sgfGetIntProperty(root, "SZ", &bs))
    bs = 19;
  if (!valid_size(bs)) {
    note_problem("board size SZ[%d] is outside 5..19", bs);
    fprintf(stderr, "Board size SZ[%d] is not supported.\n", bs);
    return EMPTY;
  }
  if (orientation < 0 || orientation > 7) {
    note_problem("orientation %d is not one of 0..7", orientation);
    return EMPTY;
  }
  board_size = bs;
  clear_board();
  komi = new_komi;

  /* Where to stop: a move number or a point. */
  int until_move = -1;
  int until_i = -1;
  int until_j = -1;
  bool until_point = false;
  if (until && until[0]) {
    if (until[0] >= '1' && until[0] <= '9') {
      until_move = atoi(until);
      if (debug & 0x80)
        gprintf("Loading until move %d\n", until_move);
    }
    else {
      int col = tolower((unsigned char) until[0]) - 'a';
      if (col > 7)
        col--;  /* there is no I */
      until_i = board_size - atoi(until + 1);
      until_j = col;
      until_point = true;
      if ((debug & 0x80) && on_board_ij(until_i, until_j))
        gprintf("Loading until move at %d,%d (%m)\n", until_i, until_j,
                until_i, until_j);
    }
  }

  int next = BLACK;
  int ha = 0;
  if (sgfGetIntProperty(root, "HA", &ha) && ha > 1) {
    gameinfo->handicap = ha;
    next = WHITE;
  }

  tree->lastnode = nullptr;
  while (sgftreeForward(tree)) {
    for (SGFProperty *p = tree->lastnode->props; p; p = p->next) {
      if (debug & 0x80)
        gprintf("%c%c[%s]\n", p->name & 0xff, (p->name >> 8) & 0xff, p->value);
      int i, j;
      if (p->name == PROP_AB || p->name == PROP_AW) {
        if (read_point(p, &i, &j) != 1) {
          note_problem("setup stone \"%s\" is not on the board", p->value);
          fprintf(stderr, "Illegal SGF! setup stone \"%s\" is not on the board\n",
                  p->value);
          continue;
        }
        rotate(i, j, &i, &j, board_size, orientation);
        if (board[point_at(i, j)] == EMPTY)
          add_stone(point_at(i, j), p->name == PROP_AB ? BLACK : WHITE);
        else {
          note_problem("setup stone on the occupied point %s skipped", p->value);
          gprintf("Illegal SGF! attempt to add a stone at occupied point %m\n",
                  i, j);
        }
      }
      else if (p->name == PROP_PL) {
        next = player_of(p->value);
        if (!any_stone_on_board() && next == WHITE)
          place_record_handicap(gameinfo, root);
      }
      else if (p->name == PROP_IL) {
        if (read_point(p, &i, &j) != 1) {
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
        int kind = read_point(p, &i, &j);
        if (kind == 0) {
          i = -1;
          j = -1;
        }
        if (!any_stone_on_board() && color == WHITE)
          place_record_handicap(gameinfo, root);
        if (movenum + 1 == until_move
            || (until_point && kind == 1 && i == until_i && j == until_j)) {
          gameinfo->to_move = color;
          sgftreeBack(tree);
          return color;
        }
        if (kind < 0) {
          note_problem("malformed move \"%s\" at move %d", p->value,
                       movenum + 1);
          fprintf(stderr,
                  "WARNING: Move off board or on occupied position found in sgf-file.\n");
          fprintf(stderr, "Move \"%s\" ignored, trying to proceed.\n", p->value);
          return color;
        }
        if (kind == 1)
          rotate(i, j, &i, &j, board_size, orientation);
        if (kind == 0 || board[point_at(i, j)] == EMPTY) {
          play_move(point_at(i, j), color);
          clock_push_button(color);
          next = OTHER_COLOR(color);
        }
        else {
          note_problem("move %d onto the occupied point %s", movenum + 1,
                       p->value);
          gprintf("WARNING: Move off board or on occupied position found in sgf-file.\n");
          gprintf("Move at %m ignored, trying to proceed.\n", i, j);
          return color;
        }
      }
    }
  }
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
  int bs = 19;
  if (!tree->root)
    return EMPTY;
  if (!sgfGetIntProperty(tree->root, "SZ", &bs))
    bs = 19;
  if (!valid_size(bs)) {
    note_problem("board size SZ[%d] is outside 5..19", bs);
    return EMPTY;
  }
  board_size = bs;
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
        int kind = read_point(p, &i, &j);
        if (kind < 0 || (kind == 1 && board[point_at(i, j)] != EMPTY)) {
          note_problem("move %d \"%s\" cannot be played", movenum + 1, p->value);
          *until = played;
          return color;
        }
        if (kind == 0)
          i = j = -1;
        play_move(point_at(i, j), color);
        played++;
        next = OTHER_COLOR(color);
      }
      else if (p->name == PROP_AB || p->name == PROP_AW) {
        if (read_point(p, &i, &j) == 1 && board[point_at(i, j)] == EMPTY)
          add_stone(point_at(i, j), p->name == PROP_AB ? BLACK : WHITE);
        else
          note_problem("setup stone \"%s\" skipped", p->value);
      }
      else if (p->name == PROP_PL)
        next = player_of(p->value);
    }
  }
  *until = played;
  return next;
}
