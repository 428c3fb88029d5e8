/*
 * Checks goplay's file browser: which names a directory listing keeps, how directories are told
 * apart, and which paths hnd_fmgr_read_record agrees to read, with the reason it gives when it
 * refuses. Each test makes its own temporary tree and removes it afterwards.
 */
#include "hnd_fmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Browser, ListsSgfFilesAndDirectoriesOnly) {
  char tmpl[] = "/tmp/goplay_fmgr_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  // Only a lowercase .sgf ending counts, so A.SGF, notes.txt and a bare "sgf" are left out, while
  // directories are listed whatever their names.
  for (const char* f : {"b.sgf", "A.SGF", "notes.txt", "sgf"}) std::ofstream(dir + "/" + f) << "x";
  mkdir((dir + "/games").c_str(), 0755);
  mkdir((dir + "/old.sgf.d").c_str(), 0755);
  std::vector<std::string> names = hnd_fmgr_list(dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.sgf", "games", "old.sgf.d"}));
  EXPECT_EQ(isDirectory(dir, "games"), 1);
  EXPECT_EQ(isDirectory(dir, "b.sgf"), 0);
  // The dot entries are not reported as directories.
  EXPECT_EQ(isDirectory(dir, "."), 0);
  EXPECT_EQ(isDirectory(dir, ".."), 0);
  // A missing directory and an empty path both give an empty list rather than an error.
  EXPECT_TRUE(hnd_fmgr_list(dir + "/missing").empty());
  EXPECT_TRUE(hnd_fmgr_list("").empty());
  for (const char* f : {"b.sgf", "A.SGF", "notes.txt", "sgf"}) std::remove((dir + "/" + f).c_str());
  rmdir((dir + "/games").c_str());
  rmdir((dir + "/old.sgf.d").c_str());
  rmdir(dir.c_str());
}

TEST(Browser, ReadsOnlyPlainFilesOfBoundedSize) {
  char tmpl[] = "/tmp/goplay_fmgr_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::ofstream(dir + "/game.sgf") << "(;SZ[9];B[aa])";
  ASSERT_EQ(symlink((dir + "/game.sgf").c_str(), (dir + "/link.sgf").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/pipe.sgf").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.sgf").c_str()), 0);
  mkdir((dir + "/dir.sgf").c_str(), 0755);
  // A file of exactly HND_RECORD_MAX_BYTES is read, and a file one byte larger is refused.
  const std::pair<const char*, off_t> sized[] = {{"limit.sgf", HND_RECORD_MAX_BYTES},
                                                 {"big.sgf", HND_RECORD_MAX_BYTES + 1}};
  for (const auto& f : sized) {
    std::string path = dir + "/" + f.first;
    std::ofstream{path};
    // truncate gives the empty file its full size without writing any bytes.
    ASSERT_EQ(truncate(path.c_str(), f.second), 0);
  }
  struct {
    const char* name;
    bool read;
    const char* why;
  } cases[] = {
      {"game.sgf", true, ""},
      {"link.sgf", true, ""},               // a link to a plain file is followed
      {"limit.sgf", true, ""},
      {"pipe.sgf", false, "not a plain file"},  // would block the program
      {"zero.sgf", false, "not a plain file"},  // would never end
      {"dir.sgf", false, "not a plain file"},
      {"big.sgf", false, "the file is larger than 1 MB"},
      {"missing.sgf", false, "the file cannot be read"},
  };
  for (const auto& c : cases) {
    std::string text, why;
    // why stays empty when the read succeeds and holds the refusal reason otherwise.
    EXPECT_EQ(hnd_fmgr_read_record(dir + "/" + c.name, &text, &why), c.read) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    if (std::string(c.name) == "game.sgf") {
      EXPECT_EQ(text, "(;SZ[9];B[aa])");
    }
    if (std::string(c.name) == "limit.sgf") {
      EXPECT_EQ(text.size(), size_t(HND_RECORD_MAX_BYTES));
    }
  }
  // rm -rf clears the fifo, the links and the directory in one step.
  std::string cmd = "rm -rf " + dir;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
