/*
 * Draws the handheld's board screen, its status panel and the end-of-game result box.
 * hnd_go_display_board paints the board picture, grid, star points, stones and the cursor ghost;
 * hnd_go_display_status prints the panel text to the right of the board. hnd_go_game_over draws
 * both, overlays the result and waits for a joystick event. All of them read shared state from MKN
 * and hnd_go_move_mode, and hnd_go_is_computer_move decides both whether the ghost is drawn and
 * whether the panel says Thinking.
 */
#include "hnd_board.h"

#include "hnd_clock.h"
#include "hnd_joy.h"
#include "hnd_logic.h"
#include "hnd_play.h"
#include "hnd_screen.h"
#include "hnd_state.h"

#include <cstdio>
#include <string>
#include <vector>

// Returns false in nav mode or once the game is over; game mode 2 returns true whichever side is
// to move, and mode 0 only when the side to move is the computer's player.
bool hnd_go_is_computer_move() {
  if (hnd_go_move_mode != 1 || MKN.game_over) return false;
  if (MKN.go_game_mode == 2) return true;
  return MKN.go_game_mode == 0 && hnd_to_move() == hnd_computer_player();
}

void hnd_go_display_handicap() {
  for (const auto& p : hnd_star_points(MKN.board_width)) {
    int px, py;
    hnd_go_get_pix_xy(MKN.board_width, p.first, p.second, &px, &py);
    hnd_sdl_blit_handicap_xy(px, py);
  }
}

void hnd_go_display_board() {
  // The speed clock is set to 200 while drawing and back to 60 on return, so an early return added
  // here would leave it at 200.
  set_speed_clock(200);
  int w = MKN.board_width;
  BoardGeometry g = hnd_board_geometry(w);
  hnd_sdl_blit_board();
  hnd_sdl_draw_rectangle(g.origin, g.origin, g.span, g.span, MKN.board_color, 0);
  // Line k lies at origin + k*square, so for w = 9 the last line is at origin + 8*square.
  for (int k = 0; k < w; ++k) {
    hnd_sdl_fill_rectangle(g.origin, g.origin + k * g.square, g.span, 0, MKN.board_color, 0);
    hnd_sdl_fill_rectangle(g.origin + k * g.square, g.origin, 0, g.span, MKN.board_color, 0);
  }
  hnd_go_display_handicap();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < w; ++y) {
      int stone = hnd_stone_at(x, y);
      if (stone == HND_EMPTY) continue;
      int px, py;
      hnd_go_get_pix_xy(w, x, y, &px, &py);
      // Tells the stone blit whether this stone is the most recent move.
      bool last = x == MKN.last_move_x && y == MKN.last_move_y;
      hnd_sdl_blit_node_xy(px, py, stone == HND_BLACK, last);
    }
  // The cursor ghost appears only in game mode and only when a human is to play, in the colour of
  // the side to move.
  if (hnd_go_move_mode == 1 && !hnd_go_is_computer_move()) {
    int px, py;
    hnd_go_get_pix_xy(w, MKN.current_x, MKN.current_y, &px, &py);
    hnd_sdl_blit_ghost_xy(px, py, hnd_to_move() == HND_BLACK);
  }
  set_speed_clock(60);
}

void hnd_go_display_status() {
  int o = hnd_board_geometry(MKN.board_width).origin;
  int white = hnd_sdl_rgb(255, 255, 255);
  const int x = 246;
  // Every line is kept to what fits before the right edge, so that the text
  // routine never wraps one line onto the next.
  const size_t columns = static_cast<size_t>(hnd_text_columns(x));
  // dy is measured from the board origin o, so the panel text follows the board's top edge.
  auto line = [&](int dy, const std::string& text, int color) {
    hnd_sdl_print_shadow(x, o + dy, hnd_fit_line(text, columns).c_str(), color);
  };
  char buf[64];
  line(0, hnd_go_move_mode == 1 ? "Game mode" : "Nav mode", white);
  // Once the game is over nobody is to play.
  if (!MKN.game_over) {
    line(20, hnd_to_move() == HND_BLACK ? "Black" : "White", white);
    line(30, "plays", white);
  }
  if (MKN.game_over)
    line(50, "GAME OVER", white);
  else if (hnd_go_is_computer_move())
    line(50, "Thinking", white);
  line(70, "Last move", white);
  // Before the first move there is no last move to name.
  if (hnd_move_number() == 0)
    std::snprintf(buf, sizeof buf, "none");
  else
    std::snprintf(buf, sizeof buf, "%d:%s", hnd_move_number(), hnd_last_move_label().c_str());
  line(80, buf, white);
  line(100, "Captured", white);
  line(110, "stones:", white);
  std::snprintf(buf, sizeof buf, "White: %d", hnd_white_captured());
  line(120, buf, white);
  std::snprintf(buf, sizeof buf, "Black: %d", hnd_black_captured());
  line(130, buf, white);
  // The comment area starts 150 pixels below the origin; its wrapped lines are printed 10 pixels
  // apart, limited to the count hnd_comment_lines gives for y0.
  int y0 = o + 150;
  std::vector<std::string> lines =
      hnd_wrap_comment(hnd_plain_text(hnd_current_comment()), columns,
                       hnd_comment_lines(y0));
  int grey = hnd_sdl_rgb(128, 128, 128);
  for (size_t i = 0; i < lines.size(); ++i)
    hnd_sdl_print_shadow(x, y0 + 10 * static_cast<int>(i), lines[i].c_str(), grey);
}

namespace {

// Prints a line of the result box centred in it when it does not fit at the
// usual place.
void print_in_box(const std::string& text, int y, int color) {
  // Counts 8 pixels per character and starts at x = 25 unless the text would pass 228; then it is
  // centred from 10. For 25 characters (200 pixels), x = 10 + 21/2 = 20. The floor of 12 keeps
  // long text inside the box.
  int width = 8 * static_cast<int>(text.size());
  int x = 25;
  if (x + width > 228) x = 10 + (221 - width) / 2;
  if (x < 12) x = 12;
  hnd_sdl_print(x, y, text.c_str(), color);
}

}  // namespace

void hnd_go_game_over() {
  hnd_go_display_board();
  hnd_go_display_status();
  // Set only after the board and panel are drawn, so that panel still shows the side to move.
  MKN.game_over = 1;
  std::string text;
  int resigned = hnd_resigned_color();
  if (resigned) {
    // The letter passed is that of the colour which did not resign, and a resignation records no
    // score result here.
    text = hnd_resign_text(resigned == HND_BLACK ? 'W' : 'B');
  } else {
    float score = hnd_estimate_score();
    text = hnd_score_text(score);
    hnd_record_result(hnd_score_result(score));
  }
  hnd_sdl_back3_rectangle(10, 90, 220, 45);
  hnd_sdl_draw_rectangle(10, 90, 220, 45, hnd_sdl_rgb(0, 0, 0), 0);
  int red = hnd_sdl_rgb(160, 0, 0);
  // Up to 27 characters (8 * 27 = 216) fit on one line at y = 105; longer text is split over y =
  // 100 and y = 112.
  if (8 * text.size() <= 216) {
    print_in_box(text, 105, red);
  } else {
    // Too long for one line: split before "with" or "by".
    size_t cut = text.find(" with ");
    if (cut == std::string::npos) cut = text.find(" by ");
    print_in_box(text.substr(0, cut), 100, red);
    // cut + 1 skips the space, so the second line begins with the word found.
    print_in_box(text.substr(cut + 1), 112, red);
  }
  hnd_sdl_flip();
  // Blocks until one joystick event, then marks the board for redrawing, clears the pass count and
  // leaves game mode.
  GetJoyEvent();
  hnd_go_board_dirty = 1;
  MKN.passes = 0;
  hnd_go_set_move_mode(0);
}
