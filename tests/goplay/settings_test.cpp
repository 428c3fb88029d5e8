/*
 * Tests the settings reader and writer that fill and save the global MKN structure. Text is parsed
 * line by line into its fields, out-of-range values are replaced, and saving writes seven
 * key=value lines to hndmokan.cfg. The parser changes only the fields its text names, so each test
 * first resets MKN to known values. The file tests run in a fresh temporary directory, so the
 * hndmokan.cfg they read or write is their own.
 */
#include "hnd_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Value-initialises MKN and then sets the fields the tests check, so every case starts from the
// same state whatever ran before.
void defaults() {
  MKN = MKN_t();
  MKN.board_width = 9;
  MKN.go_player_color = 1;
  MKN.go_level = 5;
  MKN.go_komi = 65;
  MKN.hnd_cpu_clock = 200;
}

TEST(Settings, LineRules) {
  struct Case {
    const char* text;
    int level;
  } cases[] = {
      {"GO_LEVEL=3\n", 3},          // keys ignore case
      {"go_level = 3\n", 5},        // blanks around '=' make another key
      {"#go_level=3\n", 5},         // comment
      {"go_level=3x\n", 3},         // digits up to the first other character
      {"go_level=\n", 0},           // no digits reads as 0
      {"go_level=7\r\n", 7},        // CR LF line ends
      {"go_level 7\n", 5},          // no '='
      {"go_level=2\ngo_level=4\n", 4},  // the last value wins
      {"go_level=  8", 8},          // leading blanks, no final line feed
  };
  for (const Case& c : cases) {
    defaults();
    hnd_parse_configuration_text(c.text);
    EXPECT_EQ(MKN.go_level, c.level) << c.text;
  }
}

// Each key is out of range, including a clock value too large for any integer; the expectations
// pin what the reader stores, e.g. width 25 becomes 19, level 11 becomes 10 and player colour 0
// becomes 1.
TEST(Settings, OutOfRangeValuesAreBroughtIntoRange) {
  defaults();
  hnd_parse_configuration_text(
      "go_board_width=25\ngo_handicap=-3\ngo_komi=1000\ngo_level=11\n"
      "hnd_cpu_clock=99999999999999999999\ngo_game_mode=7\ngo_player_color=0\n");
  EXPECT_EQ(MKN.board_width, 19);
  EXPECT_EQ(MKN.go_handicap, 0);
  EXPECT_EQ(MKN.go_komi, 100);
  EXPECT_EQ(MKN.go_level, 10);
  EXPECT_EQ(MKN.hnd_cpu_clock, 300);
  EXPECT_EQ(MKN.go_game_mode, 0);
  EXPECT_EQ(MKN.go_player_color, 1);

  // No reset here, so only the two named fields change: width 1 is raised to 5 and a negative
  // clock reads as 200.
  hnd_parse_configuration_text("go_board_width=1\nhnd_cpu_clock=-5\n");
  EXPECT_EQ(MKN.board_width, 5);
  EXPECT_EQ(MKN.hnd_cpu_clock, 200);
}

class SettingsFile : public ::testing::Test {
 protected:
  // The relative name hndmokan.cfg then resolves inside this test's own directory.
  void SetUp() override {
    char tmpl[] = "/tmp/goplay_settings_XXXXXX";
    dir_ = mkdtemp(tmpl);
    getcwd(old_, sizeof old_);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  // The file must go before rmdir, which removes only an empty directory.
  void TearDown() override {
    std::remove("hndmokan.cfg");
    ASSERT_EQ(chdir(old_), 0);
    rmdir(dir_.c_str());
  }
  std::string dir_;
  char old_[1024];
};

// Only two known keys and one unknown key are in the file; the save writes every field, with
// defaults for the rest, and drops foo.
TEST_F(SettingsFile, SaveWritesSevenLinesInFixedOrder) {
  {
    std::ofstream f("hndmokan.cfg");
    f << "go_board_width=13\nfoo=1\ngo_level=2\n";
  }
  defaults();
  hnd_parse_configuration();
  EXPECT_EQ(MKN.board_width, 13);
  ASSERT_EQ(hnd_save_configuration(), 0);
  std::ifstream f("hndmokan.cfg");
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(),
            "hnd_cpu_clock=200\ngo_handicap=0\ngo_game_mode=0\ngo_komi=65\n"
            "go_level=2\ngo_player_color=1\ngo_board_width=13\n");
}

TEST_F(SettingsFile, MissingFileKeepsDefaults) {
  hnd_global_init();
  EXPECT_EQ(MKN.board_width, 9);
  EXPECT_EQ(MKN.go_komi, 65);
  EXPECT_EQ(MKN.go_level, 5);
  EXPECT_EQ(MKN.hnd_cpu_clock, 200);
  EXPECT_EQ(MKN.go_player_color, 1);
}

TEST_F(SettingsFile, UnwritableFileReportsFailure) {
  // Opening a directory for writing fails, so the save must report 1.
  ASSERT_EQ(mkdir("hndmokan.cfg", 0755), 0);  // a directory in the way
  EXPECT_EQ(hnd_save_configuration(), 1);
  rmdir("hndmokan.cfg");
}

}  // namespace
