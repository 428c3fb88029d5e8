// GoogleTest glue for the end-to-end plumbing in e2e.h.
#ifndef TESTS_SUPPORT_E2E_GTEST_H
#define TESTS_SUPPORT_E2E_GTEST_H

#include "e2e.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace e2e {

// Runs the program; a time-out is a test failure as well.
inline Result run_checked(const Run& r) {
  Result res = run(r);
  if (res.timed_out) ADD_FAILURE() << r.program << " did not end in time";
  return res;
}

// A fixture that gives every test a fresh directory e2e/<test name> below
// the current one, left in place afterwards for a look.
class WorkDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    work_ = fresh_dir((std::filesystem::path("e2e") / info->name()).string());
  }

  std::string path(const std::string& name) const { return (work_ / name).string(); }

  // A run of `program` whose script and output files stay in the test's
  // directory; the launcher is a file that does not exist there.
  e2e::Run setup_run(const std::string& program, const std::string& script) const {
    e2e::Run r;
    r.program = program;
    r.scratch = work_.string();
    r.script = script;
    r.launcher = path("no-launcher");
    return r;
  }

  std::filesystem::path work_;
};

}  // namespace e2e

#endif
