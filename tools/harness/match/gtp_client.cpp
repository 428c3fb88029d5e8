/*
 * Runs one Go Text Protocol program as a child process joined by two pipes, and exchanges commands
 * with it under time limits. start forks /bin/sh, which execs the program in its own process
 * group. ask writes one command line and reads into buffer_ until it has a full answer, a
 * time-out, a line that is not an answer, or end of output. buffer_ persists between calls, so
 * bytes read past one answer are kept for the next. reap collects the exit status and resource use
 * once. stop, wait_end and kill_now make sure the process has ended and been reaped before those
 * values are read.
 */
#include "tools/harness/match/gtp_client.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gomatch {

// Gives the text used in game details and reports for each answer status.
const char *status_name(GtpAnswer::Status s)
{
  switch (s) {
  case GtpAnswer::OK: return "ok";
  case GtpAnswer::FAILED: return "failed";
  case GtpAnswer::TIMEOUT: return "time-out";
  case GtpAnswer::DIED: return "died";
  case GtpAnswer::GARBLED: return "not a protocol answer";
  }
  return "?";
}

namespace {

// Seconds on a monotonic clock; only differences between two readings mean anything.
double now()
{
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Kills only the main process here, not its group, and waits for it so no zombie is left behind.
GtpClient::~GtpClient()
{
  if (running()) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (to_ >= 0)
    close(to_);
  if (from_ >= 0)
    close(from_);
}

bool GtpClient::start(const std::string &command, const std::string &dir,
                      const std::string &stderr_path)
{
  // A program that dies must not take the runner with it.
  signal(SIGPIPE, SIG_IGN);
  // in carries our writes to the program's standard input; out carries its standard output back to
  // us. Every failure before or at fork closes what was already opened and returns false.
  int in[2], out[2];
  if (pipe(in) != 0)
    return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  int err = -1;
  if (!stderr_path.empty()) {
    // O_CLOEXEC keeps this descriptor out of the executed program except as the dup2'd descriptor
    // 2, since dup2 clears the flag on the copy.
    err = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (err < 0) {
      close(in[0]); close(in[1]); close(out[0]); close(out[1]);
      return false;
    }
  }
  pid_ = fork();
  if (pid_ < 0) {
    close(in[0]); close(in[1]); close(out[0]); close(out[1]);
    if (err >= 0)
      close(err);
    return false;
  }
  if (pid_ == 0) {
    // In the child, the pipe ends become descriptors 0, 1 and optionally 2, and the originals are
    // closed so the program holds only the ends it needs.
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (err >= 0)
      dup2(err, 2);
    close(in[0]); close(in[1]); close(out[0]); close(out[1]);
    // Its own process group, so that a time-out kills whatever it started.
    setpgid(0, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
      perror(dir.c_str());
      _exit(127);
    }
    // "exec" makes the shell replace itself, so pid_ is the program itself, and signals and the
    // wait status belong to the program rather than to sh.
    std::string line = "exec " + command;
    execl("/bin/sh", "sh", "-c", line.c_str(), (char *) nullptr);
    // Reached only when execl fails. 127 follows the shell's convention for a command that cannot
    // be run.
    _exit(127);
  }
  // The parent sets the process group as well, so the group exists before any kill(-pid_),
  // whichever process runs first.
  setpgid(pid_, pid_);
  close(in[0]);
  close(out[1]);
  if (err >= 0)
    close(err);
  to_ = in[1];
  from_ = out[0];
  // Close-on-exec on our pipe ends keeps the other player's program from inheriting them.
  // Otherwise closing to_ would not give this program end of input.
  fcntl(to_, F_SETFD, FD_CLOEXEC);
  fcntl(from_, F_SETFD, FD_CLOEXEC);
  reaped_ = false;
  buffer_.clear();
  exit_text_ = "running";
  return true;
}

// Returns -1 when /proc cannot be read, for example after the process is gone. p + 2 skips ") ".
// %*c is field 3, the five %*d are fields 4 to 8, the five %*u are fields 9 to 13, and the two %lu
// are fields 14 and 15.
double GtpClient::child_cpu() const
{
  // Fields 14 and 15 of /proc/PID/stat: user and system time in ticks.
  char path[64];
  snprintf(path, sizeof(path), "/proc/%d/stat", int(pid_));
  FILE *f = fopen(path, "r");
  if (!f)
    return -1;
  char buf[1024];
  size_t n = fread(buf, 1, sizeof(buf) - 1, f);
  fclose(f);
  buf[n] = 0;
  // The command name (field 2) may hold spaces; count fields after ')'.
  const char *p = strrchr(buf, ')');
  if (!p)
    return -1;
  unsigned long utime = 0, stime = 0;
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
    return -1;
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Returns status DIED (the default) when the program is not running, when the write fails, or when
// its output ends. The deadline is counted from before the write, and cpu is the difference of two
// /proc samples.
GtpAnswer GtpClient::ask(const std::string &command, double timeout_seconds)
{
  GtpAnswer a;
  if (!running())
    return a;
  double start = now();
  double cpu_start = child_cpu();
  std::string line = command + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    ssize_t w = write(to_, line.data() + sent, line.size() - sent);
    if (w < 0 && errno == EINTR)
      continue;
    if (w <= 0) {
      reap(false);
      return a;
    }
    sent += size_t(w);
  }
  double deadline = start + timeout_seconds;
  for (;;) {
    // Blank lines before an answer are tolerated; then an answer is
    // everything up to the first empty line.
    size_t skip = 0;
    while (skip < buffer_.size() && (buffer_[skip] == '\n' || buffer_[skip] == '\r'))
      skip++;
    buffer_.erase(0, skip);
    // After blank lines, the first character must be '=' or '?'. Otherwise the first line is
    // returned as GARBLED and the process is left running for the caller to deal with.
    if (!buffer_.empty() && buffer_[0] != '=' && buffer_[0] != '?') {
      a.status = GtpAnswer::GARBLED;
      size_t eol = buffer_.find('\n');
      a.text = buffer_.substr(0, eol);
      a.seconds = now() - start;
      return a;
    }
    size_t end = std::string::npos;
    // The answer ends at "\n\n" or "\n\r\n". For example, "= C3\n\nrest" gives end = 4 and body "=
    // C3"; "rest" stays in buffer_.
    for (size_t k = 0; k + 1 < buffer_.size(); k++)
      if (buffer_[k] == '\n' && (buffer_[k + 1] == '\n' ||
                                 (buffer_[k + 1] == '\r' && k + 2 < buffer_.size() &&
                                  buffer_[k + 2] == '\n'))) {
        end = k;
        break;
      }
    if (end != std::string::npos) {
      std::string body = buffer_.substr(0, end);
      // end + 2 covers "\n\n". For "\n\r\n", the loop then eats the remaining '\n' along with any
      // further blank lines.
      size_t consumed = end + 2;
      while (consumed < buffer_.size() && (buffer_[consumed] == '\n' || buffer_[consumed] == '\r'))
        consumed++;
      buffer_.erase(0, consumed);
      a.status = body[0] == '=' ? GtpAnswer::OK : GtpAnswer::FAILED;
      // Skips an optional numeric id after '=' or '?', so "=12 pass" gives the text "pass".
      size_t k = 1;
      while (k < body.size() && isdigit((unsigned char) body[k]))
        k++;
      std::string text;
      for (char c : body.substr(k))
        if (c != '\r')
          text += c;
      size_t first = text.find_first_not_of(" \t");
      // Trims leading spaces and tabs, and trailing spaces, tabs and newlines. Inner newlines of a
      // multi-line answer are kept, while every '\r' has already been removed.
      size_t last = text.find_last_not_of(" \t\n");
      a.text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
      a.seconds = now() - start;
      double cpu_end = child_cpu();
      a.cpu = cpu_start >= 0 && cpu_end >= 0 ? cpu_end - cpu_start : -1;
      return a;
    }
    double left = deadline - now();
    if (left <= 0) {
      a.status = GtpAnswer::TIMEOUT;
      a.seconds = now() - start;
      return a;
    }
    struct pollfd pfd = {from_, POLLIN, 0};
    // The extra millisecond keeps truncation from turning a short remaining time into a
    // zero-timeout poll. Both a poll time-out and an error loop back to the deadline check.
    int r = poll(&pfd, 1, int(left * 1000) + 1);
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      continue;
    char chunk[4096];
    ssize_t n = read(from_, chunk, sizeof(chunk));
    if (n < 0 && errno == EINTR)
      continue;
    // End of output or a read error: the status stays DIED, and wait_end gives the process up to 5
    // seconds to exit so its exit text can be reported.
    if (n <= 0) {
      a.seconds = now() - start;
      wait_end(5.0);
      return a;
    }
    buffer_.append(chunk, size_t(n));
  }
}

// Any answer other than OK with exactly "true", including a time-out, counts as not knowing the
// command.
bool GtpClient::knows(const std::string &name, double timeout_seconds)
{
  GtpAnswer a = ask("known_command " + name, timeout_seconds);
  return a.status == GtpAnswer::OK && a.text == "true";
}

// With block false, wait4 returns 0 for a running child and nothing changes. Only the first
// successful wait records anything, and reaped_ makes later calls do nothing. ru_maxrss is in
// kilobytes on Linux.
void GtpClient::reap(bool block)
{
  if (pid_ <= 0 || reaped_)
    return;
  int status = 0;
  struct rusage usage;
  memset(&usage, 0, sizeof(usage));
  pid_t r;
  do
    r = wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
  while (r < 0 && errno == EINTR);
  if (r != pid_)
    return;
  reaped_ = true;
  peak_rss_kb_ = usage.ru_maxrss;
  cpu_seconds_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (WIFEXITED(status)) {
    clean_exit_ = WEXITSTATUS(status) == 0;
    exit_text_ = "exit " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    clean_exit_ = false;
    exit_text_ = "signal " + std::to_string(WTERMSIG(status)) + " (" +
                 strsignal(WTERMSIG(status)) + ")";
  }
}

// Polls every 2 ms until the process is reaped or the time runs out, then kills it and notes the
// kill in exit_text_.
void GtpClient::wait_end(double seconds)
{
  double deadline = now() + seconds;
  while (running() && now() < deadline) {
    reap(false);
    if (running())
      usleep(2000);
  }
  if (running()) {
    kill_now();
    exit_text_ += " (killed: it did not end)";
  }
}

// Signals the whole group first (negative pid), so any processes the program started die too, then
// the process itself. The ending always counts as unclean.
void GtpClient::kill_now()
{
  if (!running())
    return;
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  reap(true);
  clean_exit_ = false;
}

// The reply to quit is awaited for at most grace_seconds. Closing to_ then gives end of input to a
// program that ignored quit, and wait_end kills whatever is still running after the grace time.
void GtpClient::stop(double grace_seconds)
{
  if (!running())
    return;
  ask("quit", grace_seconds);
  if (to_ >= 0) {
    close(to_);
    to_ = -1;
  }
  wait_end(grace_seconds);
}

}  // namespace gomatch
