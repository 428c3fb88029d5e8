#include "hnd_play.h"

#include "hnd_clock.h"
#include "hnd_fmgr.h"
#include "hnd_logic.h"
#include "hnd_state.h"

#include "engine/board/board.h"
#include "engine/mokan.h"
#include "utils/random.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

// The game clock of the move generator (reset for every game).
void clock_init(int main_time, int byoyomi_time, int byoyomi_stones);

namespace {

Gameinfo gameinfo;
SGFTree record;      // the current game record and its cursor
int resigned = 0;    // engine colour of the side that gave up, 0 none

int point_index(int row, int column) { return 21 + 20 * row + column; }

bool prop_is(const SGFProperty* p, const char* name) {
  int first = p->name & 0xFF, second = (p->name >> 8) & 0xFF;
  return first == name[0] && second == (name[1] ? name[1] : ' ');
}

// Number of moves (B or W properties) a node holds.
int moves_in(const SGFNode* node) {
  int n = 0;
  for (const SGFProperty* p = node->props; p; p = p->next)
    if (prop_is(p, "B") || prop_is(p, "W")) ++n;
  return n;
}

// True when the node changes the board other than by moves.
bool has_setup(const SGFNode* node) {
  for (const SGFProperty* p = node->props; p; p = p->next)
    if (prop_is(p, "AB") || prop_is(p, "AW") || prop_is(p, "AE")) return true;
  return false;
}

int node_move_color(const SGFNode* node) {
  for (const SGFProperty* p = node->props; p; p = p->next) {
    if (prop_is(p, "B")) return BLACK;
    if (prop_is(p, "W")) return WHITE;
  }
  return EMPTY;
}

SGFNode* cursor() {
  if (record.lastnode) return record.lastnode;
  SGFNode* n = record.root;
  while (n && n->child) n = n->child;
  return n;
}

void write_header_if_needed() {
  if (MKN.sgf_initialized) return;
  MKN.sgf_initialized = 1;
  sgf_write_header(record.root, 1, get_random_seed(), komi, level, chinese_rules);
  sgfOverwritePropertyInt(record.root, "HA", gameinfo.handicap);
  if (gameinfo.handicap > 0) mokan_recordboard(record.root);
}

void record_resignation(int color) {
  resigned = color;
  write_header_if_needed();
  sgfOverwriteProperty(record.root, "RE", color == BLACK ? "W+R" : "B+R");
}

// Removes the record's result (RE of the root), if it has one.
void remove_result() {
  if (!record.root) return;
  for (SGFProperty** p = &record.root->props; *p; p = &(*p)->next) {
    if (prop_is(*p, "RE")) {
      SGFProperty* gone = *p;
      *p = gone->next;
      gone->next = nullptr;
      sgfFreeProperty(gone);
      return;
    }
  }
}

// The child of node that holds just the move (colour, row, column), a pass
// being (-1, -1), and nothing else that changes the board; null if none.
SGFNode* child_with_move(SGFNode* node, int color, int row, int column) {
  for (SGFNode* child = node->child; child; child = child->next) {
    if (moves_in(child) != 1 || has_setup(child) || node_move_color(child) != color) continue;
    for (SGFProperty* p = child->props; p; p = p->next) {
      if (!prop_is(p, "B") && !prop_is(p, "W")) continue;
      int i, j;
      get_moveXY(p, &i, &j, board_size);
      if (i == row && j == column) return child;
    }
  }
  return nullptr;
}

// Adds a move or pass to the record at the cursor.  A move the record
// already holds there (played again after a take-back) is followed rather
// than copied, and like a new move it becomes the main line.  The game goes
// on, so a result written for the line that ended here no longer holds.
void record_play(int color, int row, int column) {
  remove_result();
  SGFNode* at = sgftreeNodeCheck(&record);
  SGFNode* same = child_with_move(at, color, row, column);
  if (!same) {
    sgftreeAddPlay(&record, color, row, column);
    return;
  }
  if (at->child != same) {
    SGFNode* before = at->child;
    while (before->next != same) before = before->next;
    before->next = same->next;
    same->next = at->child;
    at->child = same;
  }
  sgftreeSetLastNode(&record, same);
}

// Consecutive passes that end the record's line at the cursor; a setup node
// or a move on the board ends the count.
int passes_at_cursor() {
  int n = 0;
  for (SGFNode* node = record.lastnode; node; node = node->parent) {
    if (has_setup(node)) break;
    if (!moves_in(node)) continue;
    int row, column;
    if (mokan_get_sgfnode_xy(node, &row, &column)) break;
    ++n;
  }
  return n;
}

// After the cursor moved through the record, the pass count follows it; a
// position after two passes is a game that is over (shown as such, without
// the result box, which belongs to the passes played now).
void follow_record_passes() {
  MKN.passes = passes_at_cursor();
  if (MKN.passes > 1) MKN.game_over = 1;
}

// The last move mark follows the node the record's cursor rests on.
void mark_cursor_move() {
  int row = -1, column = -1;
  SGFNode* node = record.lastnode;
  if (node && moves_in(node) && mokan_get_sgfnode_xy(node, &row, &column)) {
    MKN.last_move_x = row;
    MKN.last_move_y = column;
  } else {
    MKN.last_move_x = MKN.last_move_y = -1;
  }
}

}  // namespace

int hnd_play_init_all(int reset_only) {
  clock_init(3600, 0, 0);
  if (reset_only)
    sgftree_free(&record);
  else
    sgftree_clear(&record);
  resigned = 0;
  if (!reset_only) init_mokan(8.0f, static_cast<int>(getpid()));
  board_size = MKN.board_width;
  komi = 0.0f;
  gameinfo_clear(&gameinfo, MKN.board_width, 0.0f);
  MKN.sgf_initialized = 0;
  sgftreeCreateHeaderNode(&record, board_size, komi);
  gameinfo.game_record = record;
  gameinfo.computer_player = MKN.go_player_color == 2 ? BLACK : WHITE;
  level = MKN.go_level;
  gameinfo.handicap = MKN.go_handicap;
  komi = MKN.go_komi / 10.0f;
  int size;
  if (sgfGetIntProperty(record.root, "SZ", &size)) mokan_clear_board(size);
  gameinfo.to_move = BLACK;
  if (gameinfo.handicap > 0) {
    gameinfo.handicap = mokan_placehand(gameinfo.handicap);
    // White moves first only when stones were really placed.
    if (gameinfo.handicap > 0) gameinfo.to_move = WHITE;
  }
  return gameinfo.handicap;
}

int hnd_play_init() { return hnd_play_init_all(0); }
int hnd_play_reset() { return hnd_play_init_all(1); }

int hnd_play_computer_move() {
  set_speed_clock(MKN.hnd_cpu_clock);
  write_header_if_needed();
  int color = gameinfo.to_move;
  int row = -1, column = -1;
  int value = mokan_genmove(&row, &column, color);
  bool on_board = row >= 0 && column >= 0 && row < board_size && column < board_size;
  if (value < 0 && on_board) {
    MKN.last_move_x = MKN.last_move_y = -1;
    MKN.passes = 2;
    record_resignation(color);
    set_speed_clock(60);
    return 0;
  }
  if (!on_board) row = column = -1;
  if (row < 0)
    MKN.passes++;
  else
    MKN.passes = 0;
  mokan_play_move(row, column, color);
  record_play(color, row, column);
  gameinfo.to_move = OTHER_COLOR(color);
  MKN.last_move_x = row;
  MKN.last_move_y = column;
  set_speed_clock(60);
  return 1;
}

int hnd_play_player_move() {
  int row = MKN.current_x, column = MKN.current_y;
  int color = gameinfo.to_move;
  if (!mokan_is_legal(row, column, color)) return 0;
  MKN.passes = 0;
  write_header_if_needed();
  mokan_play_move(row, column, color);
  record_play(color, row, column);
  MKN.last_move_x = row;
  MKN.last_move_y = column;
  gameinfo.to_move = OTHER_COLOR(color);
  return 1;
}

int hnd_play_player_pass() {
  int color = gameinfo.to_move;
  MKN.passes++;
  write_header_if_needed();
  mokan_play_move(-1, -1, color);
  record_play(color, -1, -1);
  gameinfo.to_move = OTHER_COLOR(color);
  return 1;
}

void hnd_play_init_sgf() { write_header_if_needed(); }

void hnd_go_new_game() {
  hnd_global_reset();
  hnd_play_reset();
  hnd_go_set_move_mode(1);
}

void hnd_resume_game() {
  MKN.game_over = 0;
  // A resignation is taken back with the game's end.
  if (resigned) {
    remove_result();
    resigned = 0;
  }
}

void hnd_record_result(const std::string& result) {
  write_header_if_needed();
  sgfOverwriteProperty(record.root, "RE", result.c_str());
}

void hnd_go_resign_game() {
  if (MKN.game_over) return;
  // Against the computer the human gives up; otherwise the side to move.
  int color = gameinfo.to_move;
  if (MKN.go_game_mode == 0) color = MKN.go_player_color == 2 ? WHITE : BLACK;
  record_resignation(color);
  MKN.passes = 2;
}

namespace {

std::string load_problem;  // what the last load refused or could not use

void note_load_problem(const std::string& problem) {
  if (problem.empty()) return;
  if (!load_problem.empty()) load_problem += "; ";
  load_problem += problem;
}

// A komi that is not a number or is larger than the whole board is of no
// use for scoring: it is clamped (and written back, so that every replay
// of the record reads the same komi) and reported.
void check_loaded_komi() {
  const float limit = static_cast<float>(board_size * board_size);
  if (std::isfinite(komi) && std::fabs(komi) <= limit) return;
  char* raw = nullptr;
  std::string shown = sgfGetCharProperty(record.root, "KM", &raw) && raw ? raw : "";
  if (shown.size() > 12) shown = shown.substr(0, 12) + "...";
  float fixed = std::isnan(komi) ? 0.0f : (komi > 0 ? limit : -limit);
  komi = fixed;
  sgfOverwritePropertyFloat(record.root, "KM", fixed);
  char buf[96];
  std::snprintf(buf, sizeof buf, "komi %s is out of range, %.1f is used", shown.c_str(), fixed);
  note_load_problem(buf);
}

}  // namespace

int hnd_go_load_sgf(const char* file_name) {
  load_problem.clear();
  // Read into a tree of its own: the current game stays when this fails.
  std::string text, why;
  if (!hnd_fmgr_read_record(file_name, &text, &why)) {
    note_load_problem(why);
    return 1;
  }
  SGFTree fresh;
  sgftree_clear(&fresh);
  fresh.root = readsgfstring(text.data(), text.size());
  if (!fresh.root) {
    note_load_problem(*sgf_read_error() ? sgf_read_error() : "not a game record");
    std::fprintf(stderr, "goplay: %s: %s\n", file_name, load_problem.c_str());
    return 1;
  }
  int size = 19, handicap = 0;
  sgfGetIntProperty(fresh.root, "SZ", &size);
  sgfGetIntProperty(fresh.root, "HA", &handicap);
  if (size < HND_MIN_WIDTH || size > HND_MAX_WIDTH || handicap > size * size - 1) {
    char buf[96];
    if (size < HND_MIN_WIDTH || size > HND_MAX_WIDTH)
      std::snprintf(buf, sizeof buf, "board size %d is not playable", size);
    else
      std::snprintf(buf, sizeof buf, "handicap %d is not playable", handicap);
    note_load_problem(buf);
    std::fprintf(stderr, "goplay: %s: %s\n", file_name, buf);
    sgftree_free(&fresh);
    return 1;
  }
  hnd_global_reset();
  hnd_play_init_all(1);
  sgftree_free(&record);
  record = fresh;
  MKN.sgf_initialized = 1;
  if (gameinfo_load_sgfheader(&gameinfo, record.root) < 0 ||
      gameinfo_play_sgftree(&gameinfo, &record, nullptr) == EMPTY) {
    note_load_problem(mokan_sgf_error());
    std::fprintf(stderr, "goplay: %s: %s\n", file_name, mokan_sgf_error());
    hnd_global_reset();
    hnd_play_init_all(1);
    return 1;
  }
  // Loaded, perhaps only in part: the replay stops at a move it cannot
  // play, and the player is told so.
  if (*mokan_sgf_error()) {
    note_load_problem(mokan_sgf_error());
    std::fprintf(stderr, "goplay: %s: %s\n", file_name, mokan_sgf_error());
  }
  check_loaded_komi();
  gameinfo.game_record = record;
  sgfOverwritePropertyInt(record.root, "HA", gameinfo.handicap);
  MKN.go_handicap = gameinfo.handicap < 0 ? 0
                    : gameinfo.handicap > HND_MAX_HANDICAP ? HND_MAX_HANDICAP
                                                           : gameinfo.handicap;
  MKN.board_width = board_size;
  mark_cursor_move();
  follow_record_passes();
  return 0;
}

std::string hnd_load_problem() { return load_problem; }

int hnd_go_save_sgf(const char* file_name) {
  hnd_play_init_sgf();
  return writesgf(record.root, file_name) == 1 ? 0 : 1;
}

int hnd_to_move() { return gameinfo.to_move; }
int hnd_computer_player() { return gameinfo.computer_player; }
void hnd_set_computer_player(int color) { gameinfo.computer_player = color; }

int hnd_step_forward() {
  if (!sgftreeForward(&record)) return 0;
  gameinfo.to_move = mokan_play_sgfnode(record.lastnode, gameinfo.to_move);
  mark_cursor_move();
  follow_record_passes();
  return 1;
}

int hnd_take_back() {
  // The nearest move at or above the cursor; comment and setup nodes on the
  // way are stepped over.
  SGFNode* node = cursor();
  bool single_move = true;
  SGFNode* m = node;
  while (m && !moves_in(m)) {
    if (has_setup(m)) single_move = false;
    m = m->parent;
  }
  if (!m || !m->parent) return 0;
  if (moves_in(m) != 1 || has_setup(m)) single_move = false;
  int color = node_move_color(m);
  if (single_move && mokan_undo_move(1)) {
    sgftreeSetLastNode(&record, m->parent);
    gameinfo.to_move = color;
  } else {
    // Setup stones cannot be undone move by move: replay the record from
    // its start up to the move taken back.
    int number = 0;
    for (SGFNode* n = m; n; n = n->parent) number += moves_in(n);
    number -= moves_in(m) - 1;
    char until[16];
    std::snprintf(until, sizeof until, "%d", number);
    record.lastnode = nullptr;
    gameinfo_play_sgftree(&gameinfo, &record, until);
  }
  mark_cursor_move();
  follow_record_passes();
  return 1;
}

int hnd_replay_to_first_move() {
  record.lastnode = nullptr;
  gameinfo_play_sgftree(&gameinfo, &record, "1");
  mark_cursor_move();
  follow_record_passes();
  return 1;
}

int hnd_stone_at(int row, int column) {
  int c = board[point_index(row, column)];
  return c == BLACK ? HND_BLACK : c == WHITE ? HND_WHITE : HND_EMPTY;
}

int hnd_move_number() { return movenum; }
int hnd_white_captured() { return white_captured; }
int hnd_black_captured() { return black_captured; }

std::string hnd_last_move_label() {
  SGFNode* node = record.lastnode;
  if (!node) return "NC";
  int row, column;
  if (mokan_get_sgfnode_xy(node, &row, &column)) return hnd_point_label(row, column);
  return "pass";
}

std::string hnd_current_comment() {
  SGFNode* node = record.lastnode;
  if (!node) return "";
  const char* c = mokan_get_sgfnode_comment(node);
  return c ? c : "";
}

float hnd_estimate_score() { return mokan_estimate_score(nullptr, nullptr); }

int hnd_resigned_color() { return resigned; }
