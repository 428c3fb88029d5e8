// The puzzle file reader, stage decoding, clues and the completion test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rules.h"

namespace {

// Maps '#' to 1, 'x' to -1 and any other character to 0. It gets the clue for that single line
// from LineClue and returns all CLUE_LEN bytes, so the tests also pin the bytes after the 255 end
// marker.
std::vector<uint8_t> Clue(const std::string& cells) {
  std::vector<int8_t> line;
  for (char c : cells) line.push_back(c == '#' ? 1 : c == 'x' ? -1 : 0);
  uint8_t out[CLUE_LEN];
  LineClue(line.data(), int(line.size()), 1, out);
  return std::vector<uint8_t>(out, out + CLUE_LEN);
}

TEST(Clues, RunsFromTheRightEndLeftwards) {
  // Clues list runs from the right end leftwards and end with 255; a line with no runs gives {0,
  // 255}. For ".##x###x....#..", reading from the right gives the lone '#' (1), then "###" (3),
  // then "##" (2), then 255. A cross separates runs just as a blank does.
  struct Case { const char* line; std::vector<uint8_t> clue; } cases[] = {
      {".....", {0, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"xxxxx", {0, 255, 0, 0, 0, 0, 0, 0, 0, 0}},  // crosses are no runs
      {"#...#", {1, 1, 255, 0, 0, 0, 0, 0, 0, 0}},  // runs at both ends
      {"##.###", {3, 2, 255, 0, 0, 0, 0, 0, 0, 0}},
      {"#####", {5, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"...............", {0, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"###############", {15, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"#.#.#.#.#.#.#.#", {1, 1, 1, 1, 1, 1, 1, 1, 255, 0}},  // most runs
      {".##x###x....#..", {1, 3, 2, 255, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Clue(c.line), c.clue) << c.line;
}

// A puzzle file built in memory.
struct File {
  // A 48-byte header followed by one 33-byte record per appended stage.
  std::vector<uint8_t> bytes;
  // Header layout: bytes 0-15 hold the 16-character magic, bytes 16-45 the title, and byte 46 the
  // stage count, truncated to 8 bits. Byte 47 stays zero.
  File(int count, const char* title = "Test set") : bytes(48, 0) {
    std::string magic = "GP2X Karmix data";
    std::copy(magic.begin(), magic.end(), bytes.begin());
    // Copying stops at the title's terminator or after 30 characters. A 30-character title is
    // therefore stored with no terminator, and the printed-whole test relies on the reader
    // bounding it.
    for (int i = 0; title[i] && i < 30; ++i) bytes[16 + i] = uint8_t(title[i]);
    bytes[46] = uint8_t(count);
  }
  // Appends a stage drawn as rows of '#' and '.'.
  File& Stage(const std::vector<std::string>& rows, int w = -1, int h = -1) {
    // Record layout: r[0] stays 0, r[1] is the width, r[2] the height, then two bytes per row for
    // up to 15 rows (3 + 2 * 15 = 33).
    uint8_t r[33] = {};
    // Passing w or h declares a size the drawn rows need not match, e.g. kCup declared as 16x5 for
    // the refusal tests.
    r[1] = uint8_t(w >= 0 ? w : int(rows[0].size()));
    r[2] = uint8_t(h >= 0 ? h : int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
      unsigned bits = 0;
      for (size_t x = 0; x < rows[y].size(); ++x)
        if (rows[y][x] == '#') bits |= 1u << (15 - x);
      r[3 + 2 * y] = uint8_t(bits >> 8);
      r[4 + 2 * y] = uint8_t(bits);
    }
    // Records are appended in call order, so stage n (from 1) starts at byte 48 + 33 * (n - 1).
    bytes.insert(bytes.end(), r, r + 33);
    return *this;
  }
  // Test cases run as parallel processes: each writes its own file.
  std::string Write(const std::string& name) const {
    // The process id keeps files of parallel processes apart, and the name keeps files within one
    // test apart. The fopen result is used unchecked.
    std::string path = ::testing::TempDir() + "nonogram_" +
                       std::to_string(getpid()) + "_" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
};

const std::vector<std::string> kCup = {"#####", "#...#", "#...#", ".###.", "#####"};

// Writes the file, captures everything GetGame prints, and returns GetGame's result: 1 on success,
// 0 on refusal in these tests.
int Read(const File& f, std::string* out, const char* name = "t.qz") {
  std::string path = f.Write(name);
  ::testing::internal::CaptureStdout();
  int ok = GetGame(path.c_str());
  *out = ::testing::internal::GetCapturedStdout();
  return ok;
}

TEST(PuzzleFile, ReadsTitleAndCount) {
  std::string out;
  File f(2, "Cups");
  f.Stage(kCup).Stage(kCup);
  ASSERT_EQ(Read(f, &out), 1);
  EXPECT_EQ(out, "[Cups],2 games\n");
  EXPECT_EQ(stageMax, 2);
  // 66 = 2 records * 33 bytes: after loading, map holds the stage records without the 48-byte
  // header.
  EXPECT_EQ(map.size(), 66u);
}

TEST(PuzzleFile, RefusesBadFilesWithOneLine) {
  std::string out;
  // A good file is loaded first so each refused case can check that stageMax still reports this
  // earlier file.
  ASSERT_EQ(Read(File(1).Stage(kCup), &out), 1);  // a good file first
  struct Case { const char* what; File file; const char* message; };
  File badMagic(1);
  // Changes "GP2X" to "GP2Z". The message echoes the magic bytes read, in brackets, with no
  // newline after them.
  badMagic.Stage(kCup).bytes[3] = 'Z';
  File shortHeader(1);
  shortHeader.bytes.resize(30);
  File shortRecords(3);
  shortRecords.Stage(kCup).Stage(kCup);
  // Three stages are declared but only two records are written, less one byte, so the data runs
  // out inside the second record.
  shortRecords.bytes.pop_back();
  File cut(1);
  // Keeps only 20 of the first record's 33 bytes.
  cut.Stage(kCup).bytes.resize(48 + 20);
  Case cases[] = {
      {"wrong magic", badMagic, "Not Karmix data!\n[GP2Z Karmix data]"},
      {"short header", shortHeader, "Karmix data ends inside its header\n"},
      {"no stages", File(0), "Karmix data holds no games\n"},
      {"two of three records", shortRecords, "Karmix data ends inside game 2\n"},
      {"cut record", cut, "Karmix data ends inside game 1\n"},
      {"too wide", File(1).Stage(kCup, 16, 5), "Karmix data: game 1 is 16x5, not 1x1 to 15x15\n"},
      {"too high", File(1).Stage(kCup, 5, 200), "Karmix data: game 1 is 5x200, not 1x1 to 15x15\n"},
      {"no width", File(1).Stage(kCup, 0, 5), "Karmix data: game 1 is 0x5, not 1x1 to 15x15\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.file, &out), 0) << c.what;
    EXPECT_EQ(out, c.message) << c.what;
    // A refused file leaves the previous game data in place.
    EXPECT_EQ(stageMax, 1) << c.what << ": the file read before is kept";
  }
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(GetGame("/nonexistent/test.qz"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Open Error\n");
  // A file shorter than the magic prints only the bytes it has.
  File tiny(1);
  tiny.bytes.resize(4);
  EXPECT_EQ(Read(tiny, &out), 0);
  EXPECT_EQ(out, "Not Karmix data!\n[GP2X]");
}

// Only 100 records are written, yet the read succeeds, so the count is capped to 100 before the
// record lengths are checked.
TEST(PuzzleFile, CountAboveHundredReadsAsHundred) {
  File f(200, "Many");
  for (int i = 0; i < 100; ++i) f.Stage(kCup);
  std::string out;
  ASSERT_EQ(Read(f, &out), 1);
  EXPECT_EQ(stageMax, 100);
  EXPECT_EQ(out, "[Many],100 games\n");
}

TEST(PuzzleFile, TitleOfThirtyCharactersIsPrintedWhole) {
  File f(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
  f.Stage(kCup);
  std::string out;
  ASSERT_EQ(Read(f, &out), 1);
  EXPECT_EQ(out, "[ABCDEFGHIJKLMNOPQRSTUVWXYZabcd],1 games\n");
}

void Load(const File& f) {
  std::string out;
  ASSERT_EQ(Read(f, &out), 1);
}

// Renders row y of mark using the row pitch MAX_SIDE: positive as '#', negative as 'x', zero as
// '.'. Only the first boardXmax cells are shown.
std::string MarkRow(int y) {
  std::string s;
  for (int x = 0; x < boardXmax; ++x) {
    int m = mark[y * MAX_SIDE + x];
    s += m > 0 ? '#' : m < 0 ? 'x' : '.';
  }
  return s;
}

TEST(Stage, DecodesAndPrefillsSettledLines) {
  Load(File(1).Stage({".....", "#.#..", "#####", "..#..", "...#."}));
  ::testing::internal::CaptureStdout();
  GetStage(1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "sizeX[5] sizeY[5]\n");
  EXPECT_EQ(boardXmax, 5);
  EXPECT_EQ(boardYmax, 5);
  // garo holds row clues and sero column clues, in the same right-to-left, 255-terminated format
  // as LineClue. Row 1 "#.#.." gives {1, 1}.
  EXPECT_EQ(garo[0][0], 0);
  EXPECT_EQ(garo[0][1], 255);
  EXPECT_EQ(garo[1][0], 1);
  EXPECT_EQ(garo[1][1], 1);
  EXPECT_EQ(sero[2][0], 3);  // column 2: rows 1 to 3
  EXPECT_EQ(sero[2][1], 255);
  // Row 0 crossed, row 2 filled; column 4 (only row 2) is not settled.
  EXPECT_EQ(MarkRow(0), "xxxxx");
  EXPECT_EQ(MarkRow(1), ".....");
  EXPECT_EQ(MarkRow(2), "#####");
  // The cursor starts at half the board size, rounded down: 5 / 2 = 2. A 3-wide board gives 1 and
  // a 15-wide board gives 7.
  EXPECT_EQ(mx, 2);
  EXPECT_EQ(my, 2);
}

TEST(Stage, SettledColumnsArePrefilledToo) {
  Load(File(1).Stage({"#.#", "#.#", "#.#"}));
  GetStage(1);
  // Columns 0 and 2 have clue 3 on a 3-high board and are filled; column 1 has clue 0 and is
  // crossed.
  EXPECT_EQ(MarkRow(0), "#x#");
  EXPECT_EQ(MarkRow(2), "#x#");
  EXPECT_EQ(mx, 1);
  EXPECT_EQ(my, 1);
}

TEST(Stage, FifteenWideUsesSevenBitsOfTheSecondByte) {
  std::vector<std::string> rows(15, "###############");
  File f(1);
  f.Stage(rows);
  // Set the unused lowest bit of every row's second byte.
  for (int y = 0; y < 15; ++y) f.bytes[48 + 4 + 2 * y] |= 1;
  Load(f);
  GetStage(1);
  EXPECT_EQ(boardXmax, 15);
  for (int y = 0; y < 15; ++y) {
    EXPECT_EQ(garo[y][0], 15);
    EXPECT_EQ(garo[y][1], 255);
    for (int x = 0; x < 15; ++x) EXPECT_EQ(stage[y * 15 + x], 1);
  }
  EXPECT_EQ(mx, 7);
  EXPECT_EQ(my, 7);
}

TEST(Stage, FifteenByFifteenClues) {
  std::vector<std::string> rows = {
      "#.#.#.#.#.#.#.#", "###############", "...............", "##...##...##..#",
      ".#############.", "#..............", "..............#", "#######.#######",
      "#.#.#.#.#.#.#.#", "###############", "...............", "##...##...##..#",
      ".#############.", "#..............", "..............#"};
  Load(File(1).Stage(rows));
  GetStage(1);
  // Row 3 "##...##...##..#" read from the right gives 1, then three runs of 2.
  const std::vector<uint8_t> want[] = {{1, 1, 1, 1, 1, 1, 1, 1, 255}, {15, 255}, {0, 255},
                                       {1, 2, 2, 2, 255}, {13, 255}, {1, 255}, {1, 255},
                                       {7, 7, 255}};
  for (int y = 0; y < 8; ++y)
    for (size_t k = 0; k < want[y].size(); ++k) EXPECT_EQ(garo[y][k], want[y][k]) << y << k;
  // Column 0 from the bottom: rows 13, 11, 9-8-7, 5, 3, 1-0.
  const uint8_t col0[] = {1, 1, 3, 1, 1, 2, 255};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(sero[0][k], col0[k]) << k;
}

TEST(Completion, RunsMatterNotThePicture) {
  // Two pictures share these clues; the other one counts as solved.
  Load(File(1).Stage({"#....", ".#...", "..###", "..###", "..###"}));
  GetStage(1);
  // SetPan(v) writes v into every mark cell, so 0 blanks the board.
  SetPan(0);
  EXPECT_EQ(isComplete(), 0);
  EXPECT_EQ(isSolved, 0);
  const char* other[] = {".#...", "#....", "..###", "..###", "..###"};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) mark[y * 15 + x] = other[y][x] == '#' ? 1 : -1;
  // isComplete also records its result in isSolved.
  EXPECT_EQ(isComplete(), 1);
  EXPECT_EQ(isSolved, 1);
  // Crossed and blank cells count the same.
  for (int i = 0; i < 225; ++i)
    if (mark[i] < 0) mark[i] = 0;
  EXPECT_EQ(isComplete(), 1);
  mark[0] = 1;  // one more filled cell breaks row 0 and column 0
  EXPECT_EQ(isComplete(), 0);
  // CheckGaro and CheckSero return 1 when one row or column of marks matches its clue. Row 0 is
  // now "##..." with runs {2} against clue {1}.
  EXPECT_EQ(CheckGaro(0), 0);
  EXPECT_EQ(CheckSero(0), 0);
  EXPECT_EQ(CheckGaro(2), 1);
}

TEST(Completion, SetPanMarksEveryCell) {
  Load(File(1).Stage({"#####", "#####", "#####", "#####", "#####"}));
  GetStage(1);
  // Every row and column of a full 5x5 has clue 5, so the pre-fill alone fills every cell.
  EXPECT_EQ(isComplete(), 1);  // settled by the pre-fill alone
  // Crossing every cell removes all filled runs, so no line matches.
  SetPan(-1);
  EXPECT_EQ(MarkRow(4), "xxxxx");
  EXPECT_EQ(isComplete(), 0);
  SetPan(1);
  EXPECT_EQ(isComplete(), 1);
}

}  // namespace
