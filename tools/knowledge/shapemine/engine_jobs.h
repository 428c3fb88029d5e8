/* Work shared out among processes: each child starts a fresh engine at the
 * reading level given, runs work(job) for its job number (0 .. jobs-1) and
 * exits with 0 when the work returns true.  Each job writes its results to
 * a file of its own, which the caller reads back after the wait.
 */
#ifndef SHAPEMINE_ENGINE_JOBS_H
#define SHAPEMINE_ENGINE_JOBS_H

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/board/settings.h"
#include "engine/mokan.h"

/* How many of the jobs failed, or -1 when a process could not be started
 * (the ones already started are waited for). */
template <class Work>
int run_engine_jobs(int jobs, int engine_level, Work work)
{
  std::vector<pid_t> children;
  bool started = true;
  for (int job = 0; job < jobs; job++) {
    pid_t pid = fork();
    if (pid < 0) {
      perror("fork");
      started = false;
      break;
    }
    if (pid == 0) {
      init_mokan(16.0f, 1);
      level = engine_level;
      _exit(work(job) ? 0 : 1);
    }
    children.push_back(pid);
  }
  int bad = 0;
  for (pid_t pid : children) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      bad++;
  }
  return started ? bad : -1;
}

#endif
