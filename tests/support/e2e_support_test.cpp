// The shared end-to-end plumbing, run on the shell instead of a game.
#include "e2e.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <filesystem>

namespace {

// With no scratch set, the script and output files go to `dir` as well.
e2e::Run shell(const std::string& dir, const std::string& command) {
  e2e::Run r;
  r.program = "/bin/sh";
  r.args = {"-c", command};
  r.dir = dir;
  return r;
}

// With no `dir`, the child keeps the test's working directory, and the output files go there.
e2e::Run program(const std::string& path) {
  e2e::Run r;
  r.program = path;
  return r;
}

TEST(E2eRun, StatusOutputArgumentsAndEnvironment) {
  e2e::TempDir tmp("e2e_support");
  // The echo checks the default and overridden environment, cat checks the script file, pwd checks
  // the chdir, and the last two commands give stderr and the exit status.
  e2e::Run r = shell(tmp.path(),
                     "echo \"$SDL_VIDEODRIVER $SDL_AUDIODRIVER $DESK_LAUNCHER $EXTRA\"; "
                     "cat \"$DESK_SCRIPT\"; pwd; echo oops >&2; exit 5");
  r.script = "wait 10\nquit\n";
  r.env = {{"EXTRA", "x y"}, {"SDL_AUDIODRIVER", "disk"}};
  const e2e::Result res = e2e::run(r);
  EXPECT_EQ(res.status, 5);
  EXPECT_FALSE(res.timed_out);
  EXPECT_EQ(res.signal, 0);
  // "disk" comes from r.env overriding the default, and the quotes keep the space in "x y".
  EXPECT_EQ(res.out, "dummy disk /nonexistent/launcher x y\nwait 10\nquit\n" + tmp.path() + "\n");
  EXPECT_EQ(res.err, "oops\n");
}

TEST(E2eRun, ScratchAndMergedOutput) {
  e2e::TempDir work("e2e_support"), files("e2e_support");
  // Merged, "two" lands between "one" and "three" in the single file, and err stays empty because
  // its file is not read.
  e2e::Run r = shell(work.path(), "echo one; echo two >&2; echo three; echo \"$DESK_SCRIPT\"");
  r.scratch = files.path();
  r.script = "quit\n";
  r.merge_output = true;
  const e2e::Result res = e2e::run(r);
  EXPECT_EQ(res.status, 0);
  // DESK_SCRIPT is an absolute path under scratch, not under `dir`.
  EXPECT_EQ(res.out, "one\ntwo\nthree\n" + files.path() + "/script.txt\n");
  EXPECT_EQ(res.err, "");
  EXPECT_EQ(e2e::read_file(files / "script.txt"), "quit\n");

  // `r` is replaced whole, so scratch and merge_output are back to their defaults; `name` becomes
  // $0.
  r = shell(work.path(), "echo \"$0\"");
  r.name = "named";
  EXPECT_EQ(e2e::run(r).out, "named\n");
}

TEST(E2eRun, TimeOutKillsAndSignalsAreTold) {
  e2e::TempDir tmp("e2e_support");
  // exec replaces the shell with sleep, so SIGKILL hits the sleeping process itself.
  e2e::Run r = shell(tmp.path(), "exec sleep 20");
  r.timeout_ms = 300;
  const auto start = std::chrono::steady_clock::now();
  e2e::Result res = e2e::run(r);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(res.timed_out);
  // A timed-out run keeps status -1 even though SIGKILL ended it.
  EXPECT_EQ(res.status, -1);

  // The shell sends SIGTERM to itself: signal 15, status 143.
  res = e2e::run(shell(tmp.path(), "kill -TERM $$"));
  EXPECT_FALSE(res.timed_out);
  EXPECT_EQ(res.signal, 15);
  EXPECT_EQ(res.status, 128 + 15);

  e2e::Process p(shell(tmp.path(), "exec sleep 20"));
  res = p.kill();
  EXPECT_EQ(res.signal, 9);

  // The chdir into a missing directory fails in the child (120); a missing program fails at exec
  // (122).
  EXPECT_EQ(e2e::run(shell(tmp.path() + "/missing", "exit 0")).status, 120);
  EXPECT_EQ(e2e::run(program("/nonexistent/program")).status, 122);
}

TEST(E2eImage, LoadsAnyBmpAsRgbAndComparesPictures) {
  e2e::TempDir tmp("e2e_support");
  // A 32-bit surface with red in the highest mask, so from_surface must reorder the bytes into R,
  // G, B.
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
  SDL_Rect one = {2, 1, 1, 1};
  SDL_FillRect(s, &one, SDL_MapRGB(s->format, 0, 0, 255));
  ASSERT_EQ(SDL_SaveBMP(s, (tmp / "a.bmp").c_str()), 0);
  SDL_FreeSurface(s);

  e2e::Image a, b;
  ASSERT_TRUE(a.load(tmp / "a.bmp"));
  EXPECT_EQ(a.w, 3);
  EXPECT_EQ(a.h, 2);
  EXPECT_EQ(a.rgb24(0, 0), 0xFF0000ul);
  EXPECT_EQ(a.rgb24(2, 1), 0x0000FFul);
  const unsigned char red[3] = {255, 0, 0};
  EXPECT_TRUE(a.same(1, 1, red));
  EXPECT_FALSE(a.same(2, 1, red));
  // The failed load leaves `b` empty, so same_share gives 0.
  EXPECT_FALSE(b.load(tmp / "missing.bmp"));
  EXPECT_EQ(e2e::same_share(a, b), 0);
  b = a;
  EXPECT_EQ(e2e::same_share(a, b), 1);
  // Changing one byte of pixel (0, 0) leaves 5 of the 6 pixels equal.
  b.rgb[0] = 0;
  EXPECT_DOUBLE_EQ(e2e::same_share(a, b), 5.0 / 6);
}

TEST(E2eFiles, TempDirGoesAwayUnlessKept) {
  std::string gone, kept;
  {
    e2e::TempDir a("e2e_support"), b("e2e_support");
    ASSERT_FALSE(a.path().empty());
    // Running the script directly checks both its mode bits and its #! line.
    ASSERT_TRUE(e2e::write_executable(a / "x.sh", "#!/bin/sh\nexit 3\n"));
    EXPECT_EQ(e2e::run(program(a / "x.sh")).status, 3);
    gone = a.path();
    kept = b.path();
    b.keep();
  }
  // The directory was removed with `a`, so reading the file gives "".
  EXPECT_EQ(e2e::read_file(gone + "/x.sh"), "");
  EXPECT_TRUE(e2e::write_file(kept + "/f", "data"));
  EXPECT_EQ(e2e::read_file(kept + "/f"), "data");
  // An absolute path comes back unchanged, now empty.
  const std::string again = e2e::fresh_dir(kept);
  EXPECT_EQ(again, kept);
  EXPECT_EQ(e2e::read_file(kept + "/f"), "");
  // Removed by hand, because keep() left it in place.
  std::filesystem::remove_all(kept);
}

}  // namespace
