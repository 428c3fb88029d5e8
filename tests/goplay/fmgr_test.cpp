#include "hnd_fmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Browser, ListsSgfFilesAndDirectoriesOnly) {
  char tmpl[] = "/tmp/goplay_fmgr_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (const char* f : {"b.sgf", "A.SGF", "notes.txt", "sgf"}) std::ofstream(dir + "/" + f) << "x";
  mkdir((dir + "/games").c_str(), 0755);
  mkdir((dir + "/old.sgf.d").c_str(), 0755);
  std::vector<std::string> names = hnd_fmgr_list(dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.sgf", "games", "old.sgf.d"}));
  EXPECT_EQ(isDirectory(dir, "games"), 1);
  EXPECT_EQ(isDirectory(dir, "b.sgf"), 0);
  EXPECT_EQ(isDirectory(dir, "."), 0);
  EXPECT_EQ(isDirectory(dir, ".."), 0);
  EXPECT_TRUE(hnd_fmgr_list(dir + "/missing").empty());
  EXPECT_TRUE(hnd_fmgr_list("").empty());
  for (const char* f : {"b.sgf", "A.SGF", "notes.txt", "sgf"}) std::remove((dir + "/" + f).c_str());
  rmdir((dir + "/games").c_str());
  rmdir((dir + "/old.sgf.d").c_str());
  rmdir(dir.c_str());
}

}  // namespace
