/*
 * Checks goplay's screen-free helpers: board geometry and star points, status-panel text (move
 * labels, wrapping, UTF-8 reduction, scores), menu stepping and layout, the name editor, list and
 * help scrolling, paths and clock register values. Each test calls the functions directly and
 * compares them with worked values.
 */
#include "hnd_clock.h"
#include "hnd_logic.h"
#include "hnd_menu.h"
#include "hnd_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Geometry, SquareAndOrigin) {
  // Larger boards get smaller squares. For example, 9x9 gives 24-pixel squares starting 24 pixels
  // in, and 13x13 gives 17-pixel squares starting at 18.
  struct { int w, square, origin; } cases[] = {{9, 24, 24}, {13, 17, 18}, {19, 12, 12}, {5, 40, 40}};
  for (auto c : cases) {
    BoardGeometry g = hnd_board_geometry(c.w);
    EXPECT_EQ(g.square, c.square) << c.w;
    EXPECT_EQ(g.origin, c.origin) << c.w;
  }
  int px, py;
  // Row 0 lies at the bottom, so on 9x9 py is the origin plus eight squares: 24 + 8 * 24 = 216.
  hnd_go_get_pix_xy(9, 0, 0, &px, &py);  // bottom-left corner
  EXPECT_EQ(px, 24);
  EXPECT_EQ(py, 216);
  // With the third argument at 8 the point lands on the origin row itself, so py is 24.
  hnd_go_get_pix_xy(9, 0, 8, &px, &py);  // engine row 0, column 8: top-left
  EXPECT_EQ(px, 24);
  EXPECT_EQ(py, 24);
}

TEST(Geometry, StarPoints) {
  using P = std::pair<int, int>;
  auto sorted = [](std::vector<P> v) { std::sort(v.begin(), v.end()); return v; };
  // Odd sizes get a centre point, while even sizes such as 10 and 12 get only the four corners. On
  // 9x9 they sit at index 2; on 13x13 they sit at index 3 and add points on the sides.
  EXPECT_EQ(sorted(hnd_star_points(5)), sorted({{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 2}}));
  EXPECT_EQ(sorted(hnd_star_points(9)), sorted({{2, 2}, {6, 2}, {2, 6}, {6, 6}, {4, 4}}));
  EXPECT_EQ(sorted(hnd_star_points(10)), sorted({{2, 2}, {7, 2}, {2, 7}, {7, 7}}));
  EXPECT_EQ(hnd_star_points(19).size(), 9u);
  EXPECT_EQ(sorted(hnd_star_points(13)),
            sorted({{3, 3}, {9, 3}, {3, 9}, {9, 9}, {3, 6}, {6, 3}, {6, 9}, {9, 6}, {6, 6}}));
  EXPECT_EQ(hnd_star_points(12).size(), 4u);
}

TEST(StatusText, MoveLabelSkipsI) {
  EXPECT_EQ(hnd_point_label(3, 2), "D3");
  EXPECT_EQ(hnd_point_label(7, 0), "H1");
  EXPECT_EQ(hnd_point_label(8, 8), "J9");
  EXPECT_EQ(hnd_point_label(18, 18), "T19");
}

TEST(StatusText, CommentWrap) {
  using Lines = std::vector<std::string>;
  // The status panel at x 246 holds nine glyphs a line; a line from x 0
  // holds 39.
  EXPECT_EQ(hnd_text_columns(246), 9);
  // A line that starts at x 0 holds 39 glyphs, which agrees with the wrap shown in the screen
  // tests.
  EXPECT_EQ(hnd_text_columns(0), 39);
  struct {
    std::string text;
    int max_lines;
    Lines want;
  } cases[] = {
      {std::string(40, 'x'), 7, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxx"}},
      {"a good move here for black", 7, {"a good", "move here", "for black"}},
      {"short", 7, {"short"}},
      {"", 7, {}},
      {"  \t ", 7, {}},
      {"abcdefghij klm", 7, {"abcdefghi", "j klm"}},
      // Line breaks of any kind start a line; empty lines and runs of
      // blanks are dropped; tabs are blanks.
      {"Move 1\r\nBlack\n\n\ropens\tthe  game", 7, {"Move 1", "Black", "opens the", "game"}},
      // More than fits: the last line shown says the text goes on.
      {"Black has a strong position on the left side", 3, {"Black has", "a strong", "positi..."}},
      {"one two three four", 2, {"one two", "three..."}},
      {std::string(200, 'y'), 7, {"yyyyyyyyy", "yyyyyyyyy", "yyyyyyyyy", "yyyyyyyyy", "yyyyyyyyy",
                                  "yyyyyyyyy", "yyyyyy..."}},
  };
  for (const auto& c : cases) EXPECT_EQ(hnd_wrap_comment(c.text, 9, c.max_lines), c.want) << c.text;
  // Even a 500-letter word is cut so that no line passes the width.
  for (const std::string& line : hnd_wrap_comment(std::string(500, 'w') + " a b c", 9, 7))
    EXPECT_LE(line.size(), 9u);
  // Bigger squares leave fewer lines for the comment: 7 on 19x19 and only 4 on 5x5.
  EXPECT_EQ(hnd_comment_lines(12 + 150), 7);   // 19x19
  EXPECT_EQ(hnd_comment_lines(24 + 150), 6);   // 9x9
  EXPECT_EQ(hnd_comment_lines(40 + 150), 4);   // 5x5
}

// Comments from other programs come in UTF-8; the font has plain letters
// only, and a raw byte above 127 would draw one of its symbol glyphs.
TEST(StatusText, CommentsInUtf8ShowPlainLetters) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"plain ASCII ~", "plain ASCII ~"},
      {"Caf\xC3\xA9 \xC3\x85ngstr\xC3\xB6m", "Cafe Angstrom"},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\x98 \xC5\xBE", "Lodz O z"},  // stroke letters too
      {"\xC3\x86 \xC3\x9F \xC3\x97", "? ? ?"},            // ligature, sharp s, sign
      {"\xE5\x9B\xB2\xE7\xA2\x81", "??"},                  // one ? per character
      {"go \xF0\x9F\x98\x80!", "go ?!"},                      // 4 bytes
      {"e\xCC\x81t\xC3\xA9", "ete"},                           // combining accent dropped
      {"a\xC2\xA0" "b", "a b"},                                  // no-break space
      {"\xFF\xC3", "??"},                                        // stray and cut-off bytes
      {"\xC0\xAF \xE0\x80\xAF \xED\xA0\x80", "?? ??? ???"},  // overlong, surrogate
      {"\xE5\x9Bx", "?x"},                                       // cut-off sequence, then ASCII
      {"\xE9t\xE9", "?t?"},                                      // Latin-1, not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(hnd_plain_text(c.text), c.want) << c.text;
}

TEST(StatusText, LinesFitThePanel) {
  EXPECT_EQ(hnd_fit_line("White: 5", 9), "White: 5");
  // Ten characters do not fit in nine, so the blank after the colon is dropped first.
  EXPECT_EQ(hnd_fit_line("White: 100", 9), "White:100");
  EXPECT_EQ(hnd_fit_line("1234:pass", 9), "1234:pass");
  // With no blank to drop, the text is cut at nine characters.
  EXPECT_EQ(hnd_fit_line("12345:pass", 9), "12345:pas");
}

TEST(StatusText, ScoreShowsOneDecimal) {
  EXPECT_EQ(hnd_score_text(6.5f), "White wins with 6.5 points");
  EXPECT_EQ(hnd_score_text(-0.5f), "Black wins with 0.5 points");
  EXPECT_EQ(hnd_score_text(0.0f), "No winner, Jigo");
  // The record's result says what the box says.
  struct { float score; const char* box; const char* result; } cases[] = {
      {6.5f, "White wins with 6.5 points", "W+6.5"},
      {-3.5f, "Black wins with 3.5 points", "B+3.5"},
      {-12.25f, "Black wins with 12.2 points", "B+12.2"},
      {0.0f, "No winner, Jigo", "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(hnd_score_text(c.score), c.box);
    EXPECT_EQ(hnd_score_result(c.score), c.result);
  }
  EXPECT_EQ(hnd_resign_text('W'), "White wins by resignation");
  EXPECT_EQ(hnd_resign_text('B'), "Black wins by resignation");
}

TEST(Menu, SettingSteps) {
  // Komi runs from 0 to 100 in steps of 5 and wraps around at both ends.
  EXPECT_EQ(hnd_komi_step(100, 1), 0);
  EXPECT_EQ(hnd_komi_step(0, -1), 100);
  EXPECT_EQ(hnd_komi_step(65, 1), 70);
  // The clock runs from 200 to 300 in steps of 10 and stops at its ends instead of wrapping.
  EXPECT_EQ(hnd_clock_step(300, 1), 300);
  EXPECT_EQ(hnd_clock_step(200, -1), 200);
  EXPECT_EQ(hnd_clock_step(250, -1), 240);
  // Settings off the steps (from the file) step onto them, inside the range.
  struct { int (*step)(int, int); int from, dir, want; } off_grid[] = {
      {hnd_komi_step, 33, 1, 35},    {hnd_komi_step, 33, -1, 30},  {hnd_komi_step, 98, 1, 100},
      {hnd_komi_step, 3, -1, 0},     {hnd_komi_step, 99, -1, 95},  {hnd_clock_step, 255, 1, 260},
      {hnd_clock_step, 255, -1, 250}, {hnd_clock_step, 295, 1, 300}, {hnd_clock_step, 205, -1, 200},
      {hnd_clock_step, 299, 1, 300}};
  // A value off the grid moves to the next grid value in the step's direction. For example, komi
  // 33 goes to 35 up and 30 down, and 99 goes down to 95.
  for (const auto& c : off_grid) EXPECT_EQ(c.step(c.from, c.dir), c.want) << c.from << " " << c.dir;
  // Stepping from every value in range stays in range.
  for (int k = 0; k <= 100; ++k)
    for (int dir : {1, -1}) {
      int v = hnd_komi_step(k, dir);
      EXPECT_TRUE(v >= 0 && v <= 100 && v % 5 == 0) << k << " " << dir << " -> " << v;
    }
  for (int c = 200; c <= 300; ++c)
    for (int dir : {1, -1}) {
      int v = hnd_clock_step(c, dir);
      EXPECT_TRUE(v >= 200 && v <= 300 && v % 10 == 0) << c << " " << dir << " -> " << v;
    }
  MenuSettings s{19, 1, 10, 2, 65, 9, 200};
  // Board size wraps from 19 up to 5, and back down again.
  hnd_menu_step(1, 1, &s);
  EXPECT_EQ(s.go_board_size, 5);
  hnd_menu_step(1, -1, &s);
  EXPECT_EQ(s.go_board_size, 19);
  hnd_menu_step(1, 0, &s);  // B and Y step backwards
  EXPECT_EQ(s.go_board_size, 18);
  hnd_menu_step(0, 1, &s);
  EXPECT_EQ(s.go_game_mode, 0);
  hnd_menu_step(3, 1, &s);
  EXPECT_EQ(s.go_handicap, 0);
  hnd_menu_step(5, 1, &s);
  EXPECT_EQ(s.go_level, 0);
  hnd_menu_step(2, 1, &s);
  EXPECT_EQ(s.go_player_color, 2);
  hnd_menu_step(2, -1, &s);
  EXPECT_EQ(s.go_player_color, 1);
}

TEST(Menu, ValuesAndLayout) {
  MenuSettings s{13, 2, 5, 1, 65, 3, 250};
  EXPECT_EQ(hnd_menu_value(0, s), "Human vs Human ");
  EXPECT_EQ(hnd_menu_value(1, s), "13  ");
  EXPECT_EQ(hnd_menu_value(2, s), "white");
  EXPECT_EQ(hnd_menu_value(4, s), "6.5   ");
  EXPECT_EQ(hnd_menu_value(6, s), "250 ");
  // Rows are 10 pixels apart within a group, with 18-pixel gaps between groups: 105 to 123, 173 to
  // 191, and 191 to 209.
  int ys[] = {35, 45, 55, 65, 75, 85, 95, 105, 123, 133, 143, 153, 163, 173, 191, 209};
  for (int id = 0; id < HND_MENU_ITEMS; ++id) EXPECT_EQ(hnd_menu_item_y(id), ys[id]) << id;
  EXPECT_STREQ(menu_list[12].title, "Back to game");
  // The menu starts on item 12.
  EXPECT_EQ(cur_menu_id, 12);
}

TEST(NameEditor, EditingRules) {
  NameEditor e("SAVE");
  // Button 6 moves right, and past the last letter it appends a copy of that letter.
  e.press(6);
  EXPECT_EQ(e.name, "SAVEE");
  // Button 0 steps the letter under the cursor back by one, so E becomes D.
  e.press(0);
  EXPECT_EQ(e.name, "SAVED");
  for (int i = 0; i < 4; ++i) e.press(6);
  EXPECT_EQ(e.name, "SAVEDDDDD");
  // Names stop at nine letters, and the cursor stays on the last one, index 8.
  e.press(6);
  EXPECT_EQ(e.name, "SAVEDDDDD");
  EXPECT_EQ(e.cursor, 8);
  for (int i = 0; i < 20; ++i) e.press(2);
  EXPECT_EQ(e.cursor, 0);
  // Button 4 steps the letter forward by one, so S becomes T.
  e.press(4);
  EXPECT_EQ(e.name, "TAVEDDDDD");

  // Letters cycle through A..Z and then 0..9. A character outside that cycle, such as _, goes to 0
  // forward and to Z backward.
  EXPECT_EQ(hnd_name_char_next('Z'), '0');
  EXPECT_EQ(hnd_name_char_prev('0'), 'Z');
  EXPECT_EQ(hnd_name_char_prev('A'), '9');
  EXPECT_EQ(hnd_name_char_next('9'), 'A');
  EXPECT_EQ(hnd_name_char_next('_'), '0');
  EXPECT_EQ(hnd_name_char_prev('_'), 'Z');
  // An empty name starts as A.
  EXPECT_EQ(NameEditor("").name, "A");
}

TEST(Lists, BrowserWindow) {
  int sel = 0, top = 0;
  for (int i = 0; i < 20; ++i) {
    sel += 1;
    // With 30 entries and 18 rows, top follows sel so that sel stays on the last row: 20 - 18 + 1
    // = 3.
    hnd_list_window(30, 18, &sel, &top);
  }
  EXPECT_EQ(sel, 20);  // entry 21, counted from 1
  EXPECT_EQ(top, 3);   // entries 4 to 21 shown
  sel = 24;
  sel += 10;
  // A sel of 34 is clamped to the last entry, 29, and top becomes 29 - 18 + 1 = 12.
  hnd_list_window(30, 18, &sel, &top);
  EXPECT_EQ(sel, 29);
  EXPECT_EQ(top, 12);
  sel = -7;
  // An empty list sets both values to 0, even from a negative sel.
  hnd_list_window(0, 18, &sel, &top);  // empty list
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(top, 0);
}

TEST(Lists, HelpPager) {
  int cur = 0;
  std::vector<int> pages;
  for (int i = 0; i < 6; ++i) {
    cur = hnd_help_scroll(cur, 100, 19, 6);
    pages.push_back(cur);
  }
  EXPECT_EQ(pages, (std::vector<int>{19, 38, 57, 76, 95, 95}));
  // Button 2 pages back by 19 lines, but not below 0. Buttons 0 and 4 move one line and stay
  // within 0..99.
  EXPECT_EQ(hnd_help_scroll(95, 100, 19, 2), 76);
  EXPECT_EQ(hnd_help_scroll(19, 100, 19, 2), 0);
  EXPECT_EQ(hnd_help_scroll(0, 100, 19, 0), 0);
  EXPECT_EQ(hnd_help_scroll(99, 100, 19, 4), 99);
  EXPECT_EQ(hnd_help_scroll(5, 100, 19, 4), 6);
}

TEST(Paths, JoinIsBoundedAndUpStopsAtRoot) {
  std::string out;
  EXPECT_TRUE(hnd_path_join("/home/me", "games", 1023, &out));
  EXPECT_EQ(out, "/home/me/games");
  EXPECT_TRUE(hnd_path_join("/", "x.sgf", 1023, &out));
  EXPECT_EQ(out, "/x.sgf");
  // 1020 letters, a slash and 8 more characters make 1029, which is over the 1023 limit, so the
  // join fails.
  EXPECT_FALSE(hnd_path_join(std::string(1020, 'a'), "long.sgf", 1023, &out));
  EXPECT_EQ(hnd_path_up("/home/me"), "/home");
  EXPECT_EQ(hnd_path_up("/home"), "/");
  EXPECT_EQ(hnd_path_up("/"), "/");
  // Pads with blanks, or cuts, to exactly the given width.
  EXPECT_EQ(string_fill_with_space("abc", 5), "abc  ");
  EXPECT_EQ(string_fill_with_space("abcdefgh", 5), "abcde");
}

TEST(Clock, RegisterValues) {
  struct { int mhz; unsigned pll, high; } cases[] = {
      {60, 0x1004, 0x44}, {200, 0x4904, 0x4E}, {220, 0x5104, 0x4F}, {300, 0x7204, 0x55}};
  for (auto c : cases) {
    ClockRegisters r = hnd_clock_registers(c.mhz);
    EXPECT_EQ(r.pll, c.pll) << c.mhz;
    EXPECT_EQ(r.display_high, c.high) << c.mhz;
  }
  set_speed_clock(300);  // off the console: no effect, no crash
}

}  // namespace
