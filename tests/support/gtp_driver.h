// Running the engine's test driver (tools/harness/gtp) on a script, from a test or
// from the fixture runner.
#ifndef TESTS_SUPPORT_GTP_DRIVER_H
#define TESTS_SUPPORT_GTP_DRIVER_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Feeds the script to the driver and returns what it wrote on standard
// output (its standard error is dropped).
inline std::string run_gtp_driver(const std::string &driver,
                                  const std::string &script)
{
  char path[] = "/tmp/gtp_script_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0)
    return "";
  close(fd);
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
  unlink(path);
  return output;
}

// The driver's replies: each starts with '=' or '?' and runs to the next
// empty line; its lines are joined with '\n'.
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
