// The rules of goplay's screens that need neither the screen nor the engine:
// board geometry, star points, status texts, comment wrapping, the game-over
// text, menu steps, the file-name editor and the scrolling of lists.
#ifndef GP2X_HND_LOGIC_H
#define GP2X_HND_LOGIC_H

#include <string>
#include <utility>
#include <vector>

// Board geometry for a board of side w (all in pixels).
struct BoardGeometry {
  int square;  // distance between lines
  int span;    // length of a grid line
  int origin;  // pixel of the first line, in x and in y
};
BoardGeometry hnd_board_geometry(int w);

// Pixel of screen point (x from the left, y from the bottom).
void hnd_go_get_pix_xy(int w, int x, int y, int* px, int* py);

// Star points of a board of side w, in screen points.
std::vector<std::pair<int, int>> hnd_star_points(int w);

// Last-move label "D3" of an engine point (row, column): the letter from the
// row (skipping I), the number from the column.
std::string hnd_point_label(int row, int column);

// Number of glyphs a line of text started at x holds before the text
// routines wrap it (they wrap before a glyph that would start at x 312).
int hnd_text_columns(int x);

// Splits text into lines of at most width characters, at blanks where
// possible (a word longer than a line is cut), at most max_lines of them.
// Line breaks in the text start a new line; other control characters count
// as blanks, and runs of blanks and empty lines are dropped.  When the text
// needs more lines, the last line shown ends in "..." to mark that it goes on.
std::vector<std::string> hnd_wrap_comment(const std::string& text, size_t width, int max_lines);

// Text in the font's plain letters: UTF-8 is decoded, a Latin letter with
// an accent is shown as its base letter (e with acute as e, O with stroke as
// O), a combining accent is dropped, a no-break space becomes a blank, and
// every other character beyond ASCII, as well as every byte that is not
// part of a well-formed character, becomes one "?".
std::string hnd_plain_text(const std::string& utf8);

// A status line made to fit width characters: the blank after a colon goes
// first, then the end is cut.
std::string hnd_fit_line(const std::string& text, size_t width);

// Number of comment lines that fit below y0 (lines 10 pixels apart, the last
// one starting at y 227 or above).
int hnd_comment_lines(int y0);

// Result text of the game-over box: the score is positive when White leads.
std::string hnd_score_text(float score);
// The same result as the record's RE value: "W+6.5", "B+0.5", "0" (jigo).
std::string hnd_score_result(float score);
// Result text after a resignation: winner is 'B' or 'W'.
std::string hnd_resign_text(char winner);

// Pads text with blanks to size characters, or cuts it there.
std::string string_fill_with_space(const std::string& text, size_t size);

// One step of a cycling menu value.
int hnd_cycle(int value, int step, int lo, int hi);
// Komi steps of five tenths, 0..100, wrapping at both ends.  A value off
// the steps goes to the next step that way, never past the ends.
int hnd_komi_step(int komi, int step);
// Clock steps of 10 MHz between 200 and 300, without wrapping; a value off
// the steps goes to the next step that way.
int hnd_clock_step(int clock, int step);

// File-name editor: the character after / before c in the cycle 0-9, A-Z.
char hnd_name_char_next(char c);
char hnd_name_char_prev(char c);

// The editor's state: the name and the cursor.
struct NameEditor {
  std::string name;
  int cursor = 0;
  explicit NameEditor(const std::string& start);
  // Applies a button (0 up, 2 left, 4 down, 6 right); other buttons do nothing.
  void press(int button);
  static constexpr int MAX_LENGTH = 9;
};

// A scrolling list window: sel is the highlighted entry, top the first one
// shown, rows the number shown.
void hnd_list_window(int n, int rows, int* sel, int* top);

// Help pager: the first line shown after a button, for a text of n lines and
// a page of rows lines.
int hnd_help_scroll(int current, int n, int rows, int button);

// Joins a directory and a name with "/", refusing results longer than limit.
bool hnd_path_join(const std::string& dir, const std::string& name,
                   size_t limit, std::string* out);
// The directory above path ("/" stays "/").
std::string hnd_path_up(const std::string& path);

#endif
