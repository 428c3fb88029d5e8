// One Go Text Protocol program run as a child process: commands go to its
// standard input, answers come from its standard output, each within a
// time limit.  A program that dies, answers late or answers something that
// is not a protocol answer is reported as such, never waited on forever.
#ifndef TOOLS_MATCH_GTP_CLIENT_H
#define TOOLS_MATCH_GTP_CLIENT_H

#include <string>
#include <sys/types.h>

namespace gomatch {

struct GtpAnswer {
  enum Status { OK, FAILED, TIMEOUT, DIED, GARBLED } status = DIED;
  std::string text;      // the answer without '='/'?', id and blank line
  double seconds = 0;    // wall time from sending to the full answer
  double cpu = 0;        // the program's processor time meanwhile (-1 unknown)
};

const char *status_name(GtpAnswer::Status s);

class GtpClient {
public:
  GtpClient() = default;
  GtpClient(const GtpClient &) = delete;
  GtpClient &operator=(const GtpClient &) = delete;
  ~GtpClient();

  // Starts `command` with /bin/sh (which replaces itself with the
  // program), in directory `dir` when it is not empty.  The program's
  // standard error is appended to stderr_path, or shared with ours when it
  // is empty.
  bool start(const std::string &command, const std::string &dir,
             const std::string &stderr_path);

  GtpAnswer ask(const std::string &command, double timeout_seconds);

  // Whether the program answers "true" to known_command.
  bool knows(const std::string &name, double timeout_seconds);

  // Sends quit, waits up to grace_seconds for the program to end, kills it
  // if it has not, and collects its exit status and resource use.
  void stop(double grace_seconds);

  // Kills the program at once (after a time-out or a garbled answer).
  void kill_now();

  bool running() const { return pid_ > 0 && !reaped_; }
  // After stop(): peak resident memory (kB), processor seconds, and how the
  // program ended ("exit 0", "exit 1", "signal 11 (Segmentation fault)").
  long peak_rss_kb() const { return peak_rss_kb_; }
  double cpu_seconds() const { return cpu_seconds_; }
  bool ended_cleanly() const { return clean_exit_; }
  const std::string &exit_text() const { return exit_text_; }

private:
  void reap(bool block);
  void wait_end(double seconds);
  double child_cpu() const;

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  bool reaped_ = false;
  std::string buffer_;
  long peak_rss_kb_ = 0;
  double cpu_seconds_ = 0;
  bool clean_exit_ = false;
  std::string exit_text_ = "not started";
};

}  // namespace gomatch

#endif
