// Running the engine's test driver (tools/gtp) on a script from a test.
#ifndef TESTS_SUPPORT_GTP_DRIVER_H
#define TESTS_SUPPORT_GTP_DRIVER_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Feeds the script to the driver and returns what it wrote on standard
// output (its standard error is dropped).
inline std::string run_gtp_driver(const std::string &driver,
                                  const std::string &script)
{
  std::string path =
      testing::TempDir() + "gtp_driver_"
      + testing::UnitTest::GetInstance()->current_test_info()->name() + ".gtp";
  std::ofstream(path) << script;
  std::string command =
      "\"" + driver + "\" < \"" + path + "\" 2>/dev/null";
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
      output.append(buf, n);
    pclose(pipe);
  }
  std::remove(path.c_str());
  return output;
}

// The driver's replies: each starts with '=' or '?' and runs to the next
// empty line.
inline std::vector<std::string> gtp_replies(const std::string &output)
{
  std::vector<std::string> replies;
  std::istringstream in(output);
  std::string line;
  std::string reply;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!reply.empty())
        replies.push_back(reply);
      reply.clear();
    }
    else
      reply += (reply.empty() ? "" : "\n") + line;
  }
  if (!reply.empty())
    replies.push_back(reply);
  return replies;
}

#endif
