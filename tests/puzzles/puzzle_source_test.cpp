// The line solver, the puzzle source and the shipped pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "linesolver.h"
#include "qzsource.h"
#include "rules.h"

namespace {

using linesolve::Cell;

// Renders FILLED as '#', EMPTY as '.' and anything else as '?'.
std::string Show(const std::vector<Cell>& cells) {
  std::string s;
  for (Cell c : cells) s += c == linesolve::FILLED ? '#' : c == linesolve::EMPTY ? '.' : '?';
  return s;
}

// The inverse of Show: any character other than '#' or '.' becomes UNKNOWN.
std::vector<Cell> Cells(const std::string& s) {
  std::vector<Cell> cells;
  for (char c : s)
    cells.push_back(c == '#' ? linesolve::FILLED : c == '.' ? linesolve::EMPTY : linesolve::UNKNOWN);
  return cells;
}

TEST(LineSolver, NarrowsALine) {
  struct Case { std::vector<int> runs; const char* before; const char* after; } cases[] = {
      {{3}, "?????", "??#??"},
      {{4}, "?????", "?###?"},
      {{2, 2}, "?????", "##.##"},
      {{}, "?????", "....."},
      {{1}, "?#???", ".#..."},
      {{2}, "?.???", "..?#?"},
      {{1, 1}, "#????", "#.???"},
      {{3, 1}, "???????#", "??????.#"},
      {{3, 1}, "?????", "###.#"},
      {{15}, "???????????????", "###############"},
  };
  for (const Case& c : cases) {
    std::vector<Cell> cells = Cells(c.before);
    ASSERT_TRUE(linesolve::SolveLine(c.runs, cells)) << c.before;
    EXPECT_EQ(Show(cells), c.after) << c.before;
  }
  // SolveLine returns false when no placement fits. Three separated filled cells cannot form one
  // run of 2, and {3, 2} needs 3 + 1 + 2 = 6 cells in five.
  std::vector<Cell> bad = Cells("#.#.#");
  EXPECT_FALSE(linesolve::SolveLine({2}, bad));
  std::vector<Cell> tooLong = Cells("?????");
  EXPECT_FALSE(linesolve::SolveLine({3, 2}, tooLong));
}

TEST(LineSolver, SettlesUniquePicturesOnly) {
  EXPECT_EQ(linesolve::SolvePicture({"#####", "#...#", "#...#", ".###.", "#####"}).outcome,
            linesolve::Outcome::UNIQUE);
  // Two diagonals give the same clues: nothing proves which one.
  linesolve::Result r = linesolve::SolvePicture({"#....", ".#...", ".....", ".....", "....."});
  EXPECT_EQ(r.outcome, linesolve::Outcome::AMBIGUOUS);
  // Only the 2x2 top-left corner stays open; every other cell is proved empty.
  EXPECT_EQ(Show(r.grid[0]), "??...");
  EXPECT_EQ(linesolve::Solve({{1}, {1}}, {{2}, {}}).outcome, linesolve::Outcome::UNIQUE);
  // Here a line whose clue needs two filled cells crosses a line whose clue needs none, so no grid
  // fits.
  EXPECT_EQ(linesolve::Solve({{2}, {}}, {{2}, {}}).outcome, linesolve::Outcome::CONTRADICTION);
}

TEST(PuzzleSource, ReportsMalformedLines) {
  // Errors carry 1-based line numbers. A file with no malformed line but no picture fails with "no
  // pictures".
  struct Case { const char* text; const char* error; } cases[] = {
      {"title T\n##\n", "line 2: grid before any \"=\" line"},
      {"= A\n#.#\nhello\n", "line 3: not a title, name or grid row"},
      {"=\n#\n", "line 1: picture without a name"},
      {"title 1234567890123456789012345678901\n", "line 1: title over 30 characters"},
      {"; nothing\n", "no pictures"},
  };
  for (const Case& c : cases) {
    qzsource::Source s;
    std::string error;
    EXPECT_FALSE(qzsource::Parse(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PuzzleSource, ChecksSizeShapeAndUniqueness) {
  qzsource::Picture p;
  p.rows = {"####", "####", "####", "####"};
  // Check returns an empty string for a usable picture. Its 5x5 lower bound is stricter than the
  // file reader's 1x1.
  EXPECT_EQ(qzsource::Check(p), "4x4 is outside 5x5 to 15x15");
  p.rows = {"#####", "####", "#####", "#####", "#####"};
  EXPECT_EQ(qzsource::Check(p), "rows of different lengths");
  p.rows = {"#....", ".#...", ".....", ".....", "....."};
  // The four open cells are the 2x2 corner left undecided by the line solver.
  EXPECT_EQ(qzsource::Check(p), "line solving leaves 4 cells open");
  p.rows = std::vector<std::string>(16, "################");
  EXPECT_EQ(qzsource::Check(p), "16x16 is outside 5x5 to 15x15");
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedPictures, TwentyOrMoreAllProvedUnique) {
  qzsource::Source source;
  std::string error;
  ASSERT_TRUE(qzsource::Parse(ReadText(PICTURES_TXT), source, error)) << error;
  EXPECT_GE(source.pictures.size(), 20u);
  EXPECT_LE(source.title.size(), 30u);
  bool small = false, large = false;
  for (const qzsource::Picture& p : source.pictures) {
    EXPECT_EQ(qzsource::Check(p), "") << p.name;
    // "small" needs exactly 5x5, while "large" needs 15 cells along either side.
    small |= p.rows.size() == 5 && p.rows[0].size() == 5;
    large |= p.rows.size() == 15 || p.rows[0].size() == 15;
  }
  EXPECT_TRUE(small) << "no 5x5 picture";
  EXPECT_TRUE(large) << "no picture 15 cells across or down";
}

TEST(ShippedPictures, EncodedFileDecodesToTheSamePictures) {
  qzsource::Source source;
  std::string error;
  ASSERT_TRUE(qzsource::Parse(ReadText(PICTURES_TXT), source, error));
  std::vector<uint8_t> bytes = qzsource::Encode(source);
  // The encoded size matches the layout GetGame reads: a 48-byte header and 33 bytes per picture.
  ASSERT_EQ(bytes.size(), 48 + 33 * source.pictures.size());
  std::string path = ::testing::TempDir() + "shipped_" + std::to_string(getpid()) + ".qz";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(GetGame(path.c_str()), 1);
  for (size_t i = 0; i < source.pictures.size(); ++i) {
    GetStage(int(i) + 1);
    const auto& rows = source.pictures[i].rows;
    ASSERT_EQ(boardYmax, int(rows.size()));
    ASSERT_EQ(boardXmax, int(rows[0].size()));
    for (int y = 0; y < boardYmax; ++y)
      for (int x = 0; x < boardXmax; ++x)
        EXPECT_EQ(stage[y * 15 + x], rows[y][x] == '#') << source.pictures[i].name;
  }
  std::string out = ::testing::internal::GetCapturedStdout();
  // Only the first captured line is compared, because each GetStage call also prints its size
  // line.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1),
            "[" + source.title + "]," + std::to_string(source.pictures.size()) + " games\n");
}

}  // namespace
