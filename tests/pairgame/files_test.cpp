/*
 * Pins down the on-disk formats the game reads and writes: the 116-byte saved game, the 504-byte
 * hall of fame, the line-ordered settings text and the little-endian integer helpers, plus the
 * name-entry character helpers. Every file test runs in a temporary directory that the fixture
 * creates and removes, so the relative paths AUTOSAVE_FILE, HALL_OF_FAME_FILE and CONFIG_FILE land
 * there. Saves are checked byte by byte through le(), then read back, patched at chosen offsets or
 * resized, to show that a rejected file returns 0 and leaves the target state untouched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pairgame/files.h"

using namespace pairgame;

namespace {

// Each test runs in a fresh empty working directory.
class PairgameFiles : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX of tmpl in place, so afterwards tmpl names the created directory;
  // the old working directory is kept so TearDown can return to it.
  void SetUp() override {
    char tmpl[] = "/tmp/pairgame_files_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_ = buf;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    // The process steps back out before rm -rf so the removed directory is not its working
    // directory; the single quotes keep the path as one shell word.
    ASSERT_EQ(chdir(old_.c_str()), 0);
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir_, old_;
};

// A missing file makes the stream fail, so the iterator range is empty and an empty vector comes
// back.
std::vector<uint8_t> read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Overwrites the file with exactly these bytes, which is how truncated, extended and patched saves
// are planted.
void write_bytes(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_text(const char* path, const char* text) {
  std::ofstream out(path);
  out << text;
}

// Decodes size bytes starting at at as little-endian: the loop starts at the highest byte and
// shifts it up, so bytes 04 03 02 01 give 0x01020304. Callers check the buffer size first.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

// A running arcade game in the middle of pattern 4, every field distinct.
GameState sample_game() {
  // Zeroing the whole struct, padding included, makes every field not set below 0 and keeps the
  // memcmp comparisons stable.
  GameState s;
  std::memset(&s, 0, sizeof s);
  s.players[0] = {3, 2, 1};
  s.players[1] = {4, 6, 2};
  // Cells are numbered col * 7 + row, as the corruption offsets show, so i % 7 is the row and each
  // row holds one value across all columns.
  for (int i = 0; i < FIELD_CELLS; ++i) {
    static const uint8_t values[] = {0x01, 0x10, 0x23, 0x32, CELL_OBSTACLE, CELL_EMPTY, 0x13};
    s.field[i] = values[i % 7];
  }
  // Player 1 stands at column 3, row 2, which is field index 23; its cell must carry the player
  // mark for the save to be accepted.
  cell(s, 3, 2) = CELL_PLAYER;
  s.mode = MODE_ARCADE;
  s.score[0] = 123456;
  s.score[1] = 7;
  s.wins[0] = 2;
  // Four different bytes make a swapped byte order visible in the file.
  s.wins[1] = 0x01020304;
  for (int i = 0; i < 6; ++i) s.best[i] = 1000 * i + 5;
  s.countdown = 33;
  s.reload = 31;
  s.moves_left = 3;
  s.brooms = 12;
  s.running = 1;
  s.sound_flags = SND_TAKE | SND_BROOM;
  s.event_type = EVENT_BIG_COMBO;
  s.line_counter = 4242;
  s.pattern_index = 4;
  s.pattern_countdown = 2;
  return s;
}

}  // namespace

// File layout: 4 reserved bytes, 3 bytes per player, 35 cells from 10, padding at 45, mode at 46,
// then scores, wins and six best scores as 4-byte values from 48 to 87, countdown, reload, moves
// left and brooms as 2-byte values from 88, running at 96, three padding bytes, sound flags at
// 100, event at 104, seven zero bytes, and pattern index and countdown at 112 and 114.
TEST_F(PairgameFiles, SavedGameLayoutByteForByte) {
  GameState s = sample_game();
  ASSERT_EQ(autosave_write(s), 1);
  std::vector<uint8_t> b = read_bytes(AUTOSAVE_FILE);
  ASSERT_EQ(b.size(), 116u);
  EXPECT_EQ(le(b, 0, 4), 0u);
  const uint8_t players[6] = {3, 2, 1, 4, 6, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[4 + size_t(i)], players[i]) << i;
  for (int i = 0; i < FIELD_CELLS; ++i) EXPECT_EQ(b[10 + size_t(i)], s.field[i]) << i;
  EXPECT_EQ(b[45], 0);
  EXPECT_EQ(le(b, 46, 2), 1u);
  EXPECT_EQ(le(b, 48, 4), 123456u);
  EXPECT_EQ(le(b, 52, 4), 7u);
  EXPECT_EQ(le(b, 56, 4), 2u);
  EXPECT_EQ(le(b, 60, 4), 0x01020304u);
  EXPECT_EQ(b[60], 0x04) << "little-endian";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(le(b, 64 + 4 * size_t(i), 4), uint32_t(1000 * i + 5));
  EXPECT_EQ(le(b, 88, 2), 33u);
  EXPECT_EQ(le(b, 90, 2), 31u);
  EXPECT_EQ(le(b, 92, 2), 3u);
  EXPECT_EQ(le(b, 94, 2), 12u);
  EXPECT_EQ(b[96], 1);
  EXPECT_EQ(le(b, 97, 3), 0u);
  EXPECT_EQ(le(b, 100, 4), uint32_t(SND_TAKE | SND_BROOM));
  EXPECT_EQ(b[104], EVENT_BIG_COMBO);
  // line_counter is 4242 in the state, yet bytes 105 to 111 stay zero and the count reads back as
  // 0, so it is not stored.
  for (int i = 105; i < 112; ++i) EXPECT_EQ(b[size_t(i)], 0) << i;
  EXPECT_EQ(le(b, 112, 2), 4u);
  EXPECT_EQ(le(b, 114, 2), 2u);

  GameState back;
  // Filling the target with 0x5a first shows that autosave_read sets every field, reserved
  // included.
  std::memset(&back, 0x5a, sizeof back);
  ASSERT_EQ(autosave_read(back), 1);
  GameState expect = s;
  expect.line_counter = 0;
  EXPECT_EQ(std::memcmp(back.players, expect.players, sizeof back.players), 0);
  EXPECT_EQ(std::memcmp(back.field, expect.field, sizeof back.field), 0);
  EXPECT_EQ(back.reserved, 0u);
  EXPECT_EQ(back.mode, expect.mode);
  EXPECT_EQ(std::memcmp(back.score, expect.score, sizeof back.score), 0);
  EXPECT_EQ(std::memcmp(back.wins, expect.wins, sizeof back.wins), 0);
  EXPECT_EQ(std::memcmp(back.best, expect.best, sizeof back.best), 0);
  EXPECT_EQ(back.countdown, expect.countdown);
  EXPECT_EQ(back.reload, expect.reload);
  EXPECT_EQ(back.moves_left, expect.moves_left);
  EXPECT_EQ(back.brooms, expect.brooms);
  EXPECT_EQ(back.running, expect.running);
  EXPECT_EQ(back.sound_flags, expect.sound_flags);
  EXPECT_EQ(back.event_type, expect.event_type);
  EXPECT_EQ(back.line_counter, 0u);
  EXPECT_EQ(back.pattern_index, 4);
  EXPECT_EQ(back.pattern_countdown, 2);

  // Written again, the file is identical.
  ASSERT_EQ(autosave_write(back), 1);
  EXPECT_EQ(read_bytes(AUTOSAVE_FILE), b);
}

// The pattern fields are signed 16-bit values: -1 is written as 0xffff in two's complement and
// must come back as -1, not 65535.
TEST_F(PairgameFiles, NegativeFieldsRoundTrip) {
  GameState s = sample_game();
  s.pattern_index = -1;
  s.pattern_countdown = -1;
  ASSERT_EQ(autosave_write(s), 1);
  std::vector<uint8_t> b = read_bytes(AUTOSAVE_FILE);
  EXPECT_EQ(le(b, 112, 2), 0xffffu);
  EXPECT_EQ(le(b, 114, 2), 0xffffu);
  // The target already holds pattern 4 with countdown 2, so the -1 values can only come from the
  // file.
  GameState back = sample_game();
  ASSERT_EQ(autosave_read(back), 1);
  EXPECT_EQ(back.pattern_index, -1);
  EXPECT_EQ(back.pattern_countdown, -1);
}

// A failed read returns 0 and leaves the target byte for byte as it was, whether the file is
// missing, one byte short, one byte long or empty (116 - 116 = 0 bytes).
TEST_F(PairgameFiles, SavedGameOfWrongSizeOrMissingIsRefused) {
  GameState s = sample_game();
  GameState target;
  std::memset(&target, 0x11, sizeof target);
  GameState before = target;
  EXPECT_EQ(autosave_read(target), 0) << "missing file";
  ASSERT_EQ(autosave_write(s), 1);
  std::vector<uint8_t> good = read_bytes(AUTOSAVE_FILE);
  for (int delta : {-1, 1, -116}) {
    std::vector<uint8_t> b = good;
    if (delta < 0) b.resize(b.size() - size_t(-delta));
    else b.push_back(0);
    write_bytes(AUTOSAVE_FILE, b);
    EXPECT_EQ(autosave_read(target), 0) << "size " << b.size();
    EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0);
  }
}

// Each case patches a valid save at one offset with a value just outside what the reader accepts;
// every one must be refused with the target untouched. Cell cases show that a pair needs two
// different halves, each 0 to 3, and that a player mark needs a player on it.
TEST_F(PairgameFiles, SavedGameWithImpossibleFieldsIsTreatedAsMissing) {
  struct Case {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"reserved not zero", 0, {1}},
      {"player column 5", 4, {5}},
      {"player row 7", 5, {7}},
      {"player element 4", 6, {4}},
      {"player 2 column 200", 7, {200}},
      {"cell with equal halves", 10, {0x11}},
      {"cell with a half above 3", 10, {0x14}},
      {"player mark without a player", 11, {CELL_PLAYER}},
      {"player stands on a pair", 10 + 3 * 7 + 2, {0x12}},
      {"mode 0", 46, {0, 0}},
      {"mode 4", 46, {4, 0}},
      {"negative score", 48, {0, 0, 0, 0x80}},
      {"countdown 0", 88, {0, 0}},
      {"countdown 300", 88, {0x2c, 1}},
      {"reload 0", 90, {0, 0}},
      {"moves left 5", 92, {5, 0}},
      {"brooms 16", 94, {16, 0}},
      {"running 2", 96, {2}},
      {"sound bit 0", 100, {0x01}},
      {"sound bit 6", 100, {0x40}},
      {"event type 13", 104, {13}},
      {"pattern index 14", 112, {14, 0}},
      {"pattern index -2", 112, {0xfe, 0xff}},
      {"pattern countdown past its length", 114, {7, 0}},
      {"pattern countdown -2", 114, {0xfe, 0xff}},
  };
  // Every case starts from the same good file, so each refusal has a single cause.
  ASSERT_EQ(autosave_write(sample_game()), 1);
  const std::vector<uint8_t> good = read_bytes(AUTOSAVE_FILE);
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    // The patch bytes are little-endian, so {0x2c, 1} sets countdown to 0x012c = 300.
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + long(c.offset));
    write_bytes(AUTOSAVE_FILE, b);
    GameState target;
    std::memset(&target, 0x22, sizeof target);
    GameState before = target;
    EXPECT_EQ(autosave_read(target), 0) << c.what;
    EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0) << c.what;
  }
  // No pattern in use with a pattern row still to come.
  std::vector<uint8_t> b = good;
  // 0xffff gives pattern index -1 while the countdown stays 2 from the sample, a combination the
  // reader refuses.
  b[112] = b[113] = 0xff;
  write_bytes(AUTOSAVE_FILE, b);
  GameState target = sample_game();
  EXPECT_EQ(autosave_read(target), 0);
  // Padding bytes are not looked at.
  b = good;
  // 45 follows the field, 97 follows running and 105 follows the event byte; with them changed,
  // the read still returns 1.
  b[45] = b[97] = b[105] = 0x77;
  write_bytes(AUTOSAVE_FILE, b);
  EXPECT_EQ(autosave_read(target), 1);
}

// The hall of fame is 14 entries of 36 bytes: a 29-character name, three zero bytes and a 4-byte
// little-endian score. Entries 0 to 6 are the arcade table and 7 to 13 the tactic table, each
// falling from 7000 to 1000 by default.
TEST_F(PairgameFiles, HallOfFameDefaultsLayoutAndSize) {
  EXPECT_EQ(hall_of_fame_load(), 0);
  const HallOfFameEntry* t = hall_of_fame_tables();
  for (int i = 0; i < 14; ++i) {
    EXPECT_STREQ(t[i].name, "ZELMAR                       ");
    EXPECT_EQ(t[i].score, 7000 - 1000 * (i % 7));
  }
  ASSERT_EQ(hall_of_fame_save(), 1);
  std::vector<uint8_t> b = read_bytes(HALL_OF_FAME_FILE);
  ASSERT_EQ(b.size(), 504u);
  for (int i = 0; i < 14; ++i) {
    size_t at = 36 * size_t(i);
    EXPECT_EQ(std::string(b.begin() + long(at), b.begin() + long(at) + 29),
              "ZELMAR                       ");
    EXPECT_EQ(b[at + 29], 0);
    EXPECT_EQ(b[at + 30], 0);
    EXPECT_EQ(b[at + 31], 0);
    EXPECT_EQ(le(b, at + 32, 4), uint32_t(7000 - 1000 * (i % 7)));
  }

  // A changed table reads back exactly.
  b[0] = 'Q';
  b[36 * 8 + 32] = 0x39;  // tactic second entry: 6000 -> 0x1739 = 5945
  write_bytes(HALL_OF_FAME_FILE, b);
  // Load returns 1 only for a file of exactly 504 bytes and copies it into the same tables that t
  // points at.
  EXPECT_EQ(hall_of_fame_load(), 1);
  EXPECT_EQ(t[0].name[0], 'Q');
  EXPECT_EQ(t[8].score, 5945);
  ASSERT_EQ(hall_of_fame_save(), 1);
  // Saving right after loading reproduces the edited bytes exactly.
  EXPECT_EQ(read_bytes(HALL_OF_FAME_FILE), b);

  // One byte more or less: the whole file is ignored.
  for (size_t size : {size_t(503), size_t(505)}) {
    std::vector<uint8_t> bad = b;
    bad.resize(size, 0);
    write_bytes(HALL_OF_FAME_FILE, bad);
    EXPECT_EQ(hall_of_fame_load(), 0);
    EXPECT_EQ(t[0].name[0], 'Z');
    EXPECT_EQ(t[8].score, 6000);
  }
}

// A score must be strictly above the seventh entry to enter. An equal score goes below the equal
// entries, so 5000 lands at index 3 under the existing 5000 and the last 1000 drops out. The new
// entry gets a 29-space name to be filled in. The tactic table starts at index 7, and two-player
// mode has no table, so it returns -1.
TEST_F(PairgameFiles, HallOfFameInsertionOrder) {
  hall_of_fame_defaults();
  HallOfFameEntry* t = hall_of_fame_tables();
  EXPECT_EQ(hall_of_fame_insert(MODE_ARCADE, 1000), -1) << "equal to the seventh does not enter";
  EXPECT_EQ(hall_of_fame_insert(MODE_ARCADE, 999), -1);
  EXPECT_EQ(hall_of_fame_insert(MODE_ARCADE, 5000), 3) << "equal goes below";
  const int expect[7] = {7000, 6000, 5000, 5000, 4000, 3000, 2000};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t[i].score, expect[i]);
  EXPECT_STREQ(t[3].name, "                             ");
  EXPECT_EQ(t[4].name[0], 'Z');
  EXPECT_EQ(hall_of_fame_insert(MODE_TACTIC, 99999), 0);
  EXPECT_EQ(t[7].score, 99999);
  EXPECT_EQ(t[13].score, 2000);
  EXPECT_EQ(t[0].score, 7000) << "the arcade table is untouched";
  EXPECT_EQ(hall_of_fame_insert(MODE_TWO_PLAYERS, 99999), -1);
}

// Lines are taken in the fixed order SOUND, MUSIC, FULLSCREEN, TOUCH, and each line only sets the
// setting of its position, so a line with another name or a bad value keeps that default while
// later lines still apply. Defaults are sound and music on, fullscreen and touch off; load returns
// 0 only when the file is missing, and an empty file counts as loaded.
TEST_F(PairgameFiles, SettingsLines) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    int sound, music, fullscreen, touch;
    int loaded;
  } cases[] = {
      {"no file", nullptr, 1, 1, 0, 0, 0},
      {"all four", "SOUND=0\nMUSIC=0\nFULLSCREEN=1\nTOUCH=1\n", 0, 0, 1, 1, 1},
      {"only SOUND", "SOUND=0\n", 0, 1, 0, 0, 1},
      {"two lines, no newline at the end", "SOUND=1\nMUSIC=0", 1, 0, 0, 0, 1},
      {"lines out of order keep defaults", "MUSIC=0\nSOUND=0\nTOUCH=1\nFULLSCREEN=1\n", 1, 1, 0,
       0, 1},
      {"a bad line in between", "SOUND=0\nMUSIC=off\nFULLSCREEN=0\nTOUCH=1\n", 0, 1, 0, 1, 1},
      {"empty file", "", 1, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first keeps the previous case's settings from leaking in; the failure when
    // no file exists is ignored.
    std::remove(CONFIG_FILE);
    if (c.text) write_text(CONFIG_FILE, c.text);
    EXPECT_EQ(settings_load(), c.loaded);
    EXPECT_EQ(get_sound(), c.sound);
    EXPECT_EQ(get_music(), c.music);
    EXPECT_EQ(get_fullscreen(), c.fullscreen);
    EXPECT_EQ(get_touch(), c.touch);
  }
}

// The helpers write and read little-endian: 0x1234 becomes 34 12 and 0xdeadbeef becomes ef be ad
// de. file_size gives 0 for a missing file.
TEST_F(PairgameFiles, ByteOrderAndFileSize) {
  FILE* f = std::fopen("bytes", "wb");
  write_u8(0xab, f);
  write_u16(0x1234, f);
  write_u32(0xdeadbeef, f);
  std::fclose(f);
  EXPECT_EQ(read_bytes("bytes"), (std::vector<uint8_t>{0xab, 0x34, 0x12, 0xef, 0xbe, 0xad, 0xde}));
  EXPECT_EQ(file_size("bytes"), 7);
  EXPECT_EQ(file_size("missing"), 0);
  f = std::fopen("bytes", "rb");
  EXPECT_EQ(read_u8(f), 0xab);
  EXPECT_EQ(read_u16(f), 0x1234);
  EXPECT_EQ(read_u32(f), 0xdeadbeefu);
  std::fclose(f);
}

// A name is 29 characters and a terminator; put_char writes only at positions 0 to 28, so 29 and
// -1 are ignored and the terminator survives.
TEST(PairgameNameEntry, CharactersOnlyInsideTheName) {
  char name[32];
  std::memset(name, 0, sizeof name);
  std::memset(name, ' ', 29);
  put_char(0, 'A', name);
  put_char(28, 'Z', name);
  put_char(29, 'X', name);
  put_char(-1, 'X', name);
  EXPECT_EQ(name[0], 'A');
  EXPECT_EQ(name[28], 'Z');
  EXPECT_EQ(name[29], 0);
  blank_char(0, name);
  EXPECT_EQ(name[0], ' ');
  // The cursor blinks on every second call: space -> underscore -> space.
  int changes = 0;
  char last = name[5];
  // Eight calls give four changes, so the cell flips on every second call and ends as it started.
  for (int i = 0; i < 8; ++i) {
    blink_char(5, name);
    if (name[5] != last) ++changes;
    EXPECT_TRUE(name[5] == ' ' || name[5] == '_');
    last = name[5];
  }
  EXPECT_EQ(changes, 4);
  // Position 29 is outside the name, so blinking there leaves the terminator alone.
  blink_char(29, name);
  EXPECT_EQ(name[29], 0);
}
