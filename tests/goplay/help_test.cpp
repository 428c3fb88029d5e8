/*
 * Checks how hnd_initialize_help reads help.txt from the working directory into hnd_help, and what
 * it shows when that file is missing.
 */
#include "hnd_help.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class Help : public ::testing::Test {
 protected:
  // Each test runs in an empty temporary directory and starts with the help forgotten, because the
  // help lines are kept between calls.
  void SetUp() override {
    char tmpl[] = "/tmp/goplay_help_XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_TRUE(getcwd(old_, sizeof old_));
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    hnd_help_forget();
  }
  void TearDown() override {
    std::remove("help.txt");
    ASSERT_EQ(chdir(old_), 0);
    rmdir(dir_.c_str());
    hnd_help_forget();
  }
  std::string dir_;
  char old_[1024];
};

TEST_F(Help, MissingFileGivesOneLine) {
  hnd_initialize_help();
  ASSERT_EQ(hnd_help_size, 1);
  EXPECT_EQ(hnd_help[0], "no help file found !");
}

TEST_F(Help, WindowsLineEndsAndLongFiles) {
  {
    std::ofstream f("help.txt", std::ios::binary);
    // The file holds 304 lines: two with CRLF ends, one 600-character line, then 301 more.
    f << "first\r\nsecond\r\n" << std::string(600, 'z') << "\nafter\n";
    for (int i = 0; i < 300; ++i) f << "line " << i << "\n";
  }
  hnd_initialize_help();
  // Only the first 256 lines are kept, a long line is cut to 511 characters, and the CR before
  // each line end is dropped.
  ASSERT_EQ(hnd_help_size, 256);
  EXPECT_EQ(hnd_help[0], "first");
  EXPECT_EQ(hnd_help[1], "second");
  EXPECT_EQ(hnd_help[2], std::string(511, 'z'));
  EXPECT_EQ(hnd_help[3], "after");
}

}  // namespace
