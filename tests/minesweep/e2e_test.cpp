// Runs the real minesweep under the dummy video driver, drives it with a
// desktop-layer script and checks its screenshots, exit status and messages.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PROGRAM = MINESWEEP_PROGRAM;
const std::string RUN_DIR = fs::path(MINESWEEP_PROGRAM).parent_path().string();

struct Outcome {
  int status = -1;
  std::string err;
};

// A picture as 24-bit RGB.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool load(const std::string& file) {
    SDL_Surface* s = SDL_LoadBMP(file.c_str());
    if (!s) return false;
    SDL_PixelFormat fmt{};
    fmt.BitsPerPixel = 24;
    fmt.BytesPerPixel = 3;
    fmt.Rmask = 0xff;
    fmt.Gmask = 0xff00;
    fmt.Bmask = 0xff0000;
    fmt.Gshift = 8;
    fmt.Bshift = 16;
    fmt.alpha = 255;
    SDL_Surface* c = SDL_ConvertSurface(s, &fmt, SDL_SWSURFACE);
    SDL_FreeSurface(s);
    if (!c) return false;
    w = c->w;
    h = c->h;
    rgb.resize(3 * w * h);
    for (int y = 0; y < h; y++)
      std::copy_n(static_cast<unsigned char*>(c->pixels) + y * c->pitch, 3 * w,
                  rgb.begin() + 3 * w * y);
    SDL_FreeSurface(c);
    return true;
  }
  const unsigned char* at(int x, int y) const { return &rgb[3 * (y * w + x)]; }
  bool same(int x, int y, const unsigned char* p) const {
    const unsigned char* q = at(x, y);
    return q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
  }
};

Picture loadPicture(const std::string& name) {
  Picture p;
  EXPECT_TRUE(p.load(RUN_DIR + "/" + name)) << name;
  return p;
}

// True when the screen at (x, y) shows the w x h region (sx, sy) of `pic`;
// with `keyed`, pixels of the picture's top-left colour are not compared.
bool shows(const Picture& screen, int x, int y, const Picture& pic, int sx, int sy,
           int w, int h, bool keyed) {
  const unsigned char* key = pic.at(0, 0);
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      const unsigned char* p = pic.at(sx + i, sy + j);
      if (keyed && p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) continue;
      if (!screen.same(x + i, y + j, p)) return false;
    }
  return true;
}

void putInt(std::string& out, int32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A closed 3 x 3 board with one mine at (2, 2).
std::string oneMineBoard() {
  const int counts[9] = {0, 0, 0, 0, 1, 1, 0, 1, 0};
  std::string out;
  putInt(out, 3);
  putInt(out, 3);
  for (int c : counts) {
    putInt(out, 0);
    putInt(out, c);
    putInt(out, 0);
  }
  putInt(out, 8);
  putInt(out, 1);
  for (int v : {2, 2, 5, 5}) putInt(out, v);
  return out;
}

class MinesweepRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    work_ = fs::absolute(fs::path("e2e") / info->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
  }

  std::string path(const std::string& name) const { return (work_ / name).string(); }

  Outcome run(const std::string& script, const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& env = {},
              const std::string& dir = RUN_DIR) {
    std::ofstream(path("script.txt")) << script;
    const std::string err = path("stderr.txt");
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(120);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("DESK_SCRIPT", path("script.txt").c_str(), 1);
      setenv("DESK_LAUNCHER", path("no-launcher").c_str(), 1);
      for (const auto& kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
      if (!freopen(err.c_str(), "w", stderr)) _exit(121);
      std::vector<char*> argv{const_cast<char*>(PROGRAM.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(PROGRAM.c_str(), argv.data());
      _exit(122);
    }
    Outcome r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end in time";
        return r;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
  }

  Picture shot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(p.load(path(name))) << name;
    return p;
  }

  fs::path work_;
};

// The default board seen right after the start: view at (240, 120), cursor
// on cell (25, 15), so at screen (160, 120), markers on all four edges.
void expectDefaultStart(const Picture& s) {
  const Picture other = loadPicture("other.bmp");
  const Picture tiles = loadPicture("tiles.bmp");
  EXPECT_TRUE(shows(s, 160, 120, other, 32, 32, 16, 16, true)) << "cursor";
  EXPECT_TRUE(shows(s, 0, 112, other, 16, 32, 16, 16, true)) << "left marker";
  EXPECT_TRUE(shows(s, 304, 112, other, 16, 48, 16, 16, true)) << "right marker";
  EXPECT_TRUE(shows(s, 160, 0, other, 0, 32, 16, 16, true)) << "top marker";
  EXPECT_TRUE(shows(s, 160, 224, other, 0, 48, 16, 16, true)) << "bottom marker";
  EXPECT_TRUE(shows(s, 64, 72, tiles, 0, 16, 16, 16, false)) << "closed cell";
}

}  // namespace

TEST_F(MinesweepRun, OneMineBoardWonAndLostByScriptedPresses) {
  std::ofstream(path("one.board"), std::ios::binary) << oneMineBoard();
  // The cursor starts on (1, 1); up-left and A open (0, 0), which floods.
  Outcome won = run("wait 300\nbutton 2\nbutton 0\nbutton 12\nwait 300\nscreenshot " +
                        path("won.bmp") + "\nbutton 8\n",
                    {path("one.board")});
  EXPECT_EQ(won.status, 0) << won.err;
  const Picture other = loadPicture("other.bmp");
  const Picture tiles = loadPicture("tiles.bmp");
  Picture s = shot("won.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 16, 128, 16, true)) << "won banner";
  // The 3 x 3 board sits in the bottom-right corner: cell (x, y) at
  // (272 + 16 x, 192 + 16 y).
  EXPECT_TRUE(shows(s, 304, 224, tiles, 0, 192, 16, 16, false)) << "mine shown";
  EXPECT_TRUE(shows(s, 288, 192, tiles, 0, 0, 16, 16, false)) << "opened empty";
  EXPECT_TRUE(shows(s, 288, 208, tiles, 0, 48 + 16, 16, 16, false)) << "a 1";

  // Down-right onto the mine loses.
  Outcome lost = run("wait 300\nbutton 5\nbutton 13\nwait 300\nscreenshot " +
                         path("lost.bmp") + "\nbutton 12\nbutton 14\nwait 300\nscreenshot " +
                         path("flag.bmp") + "\nquit\n",
                     {path("one.board")});
  EXPECT_EQ(lost.status, 0) << lost.err;
  s = shot("lost.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 0, 128, 16, true)) << "lost banner";
  // After the loss A does nothing, X still flags; the mine picture is drawn
  // over the flag.
  s = shot("flag.bmp");
  EXPECT_TRUE(shows(s, 96, 112, other, 0, 0, 128, 16, true));
  EXPECT_TRUE(shows(s, 272, 192, tiles, 0, 16, 16, 16, false)) << "still closed";
}

TEST_F(MinesweepRun, DefaultStartShowsTheMiddleOfTheBoard) {
  Outcome r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n", {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  expectDefaultStart(shot("start.bmp"));
}

TEST_F(MinesweepRun, BoardThatFitsTheScreenHasNoMarkers) {
  Outcome r = run("wait 300\nscreenshot " + path("fit.bmp") + "\nbutton 8\n", {"20", "15", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Picture tiles = loadPicture("tiles.bmp");
  Picture s = shot("fit.bmp");
  for (int y = 0; y < 240; y += 16)
    for (int x = 0; x < 320; x += 16) {
      if (x == 160 && y == 112) continue;  // the cursor on (10, 7)
      ASSERT_TRUE(shows(s, x, y, tiles, 0, 16, 16, 16, false)) << x << "," << y;
    }
}

TEST_F(MinesweepRun, CursorLeavesNoTrailBesideASmallBoard) {
  // 10 x 10 sits at (160, 80); the cursor walks left off the board.
  std::string script = "wait 300\n";
  for (int i = 0; i < 8; i++) script += "button 2\nwait 50\n";
  script += "wait 200\nscreenshot " + path("small.bmp") + "\nbutton 8\n";
  Outcome r = run(script, {"10", "10", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  Picture s = shot("small.bmp");
  const Picture other = loadPicture("other.bmp");
  // Cursor on column -3, row 5: screen (112, 160).
  EXPECT_TRUE(shows(s, 112, 160, other, 32, 32, 16, 16, true));
  const unsigned char black[3] = {0, 0, 0};
  int marks = 0;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 160; x++) {
      const bool inCursor = x >= 112 && x < 128 && y >= 160 && y < 176;
      if (!inCursor && !s.same(x, y, black)) marks++;
    }
  EXPECT_EQ(marks, 0);
}

TEST_F(MinesweepRun, StartAndWindowCloseEndWithTheLauncherOrStatusZero) {
  EXPECT_EQ(run("wait 200\nbutton 8\n", {}).status, 0);
  EXPECT_EQ(run("wait 200\nquit\n", {}).status, 0);
  const std::string launcher = path("launcher.sh");
  std::ofstream(launcher) << "#!/bin/sh\nexit 7\n";
  fs::permissions(launcher, fs::perms::owner_all);
  EXPECT_EQ(run("wait 200\nbutton 8\n", {}, {{"DESK_LAUNCHER", launcher}}).status, 7);
}

TEST_F(MinesweepRun, BadArgumentsAndBoardFilesFallBackToTheDefaultBoard) {
  std::ofstream(path("short.board"), std::ios::binary) << oneMineBoard().substr(0, 30);
  std::string doubled = oneMineBoard();
  putInt(doubled, 0);  // one more byte group: wrong length
  std::ofstream(path("long.board"), std::ios::binary) << doubled;
  const std::vector<std::vector<std::string>> cases = {
      {"10", "10", "150"}, {"-5", "10", "10"}, {"10", "1001", "10"},
      {"ten", "10", "10"}, {path("short.board")}, {path("long.board")}};
  for (const auto& args : cases) {
    Outcome r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n", args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args[0] << ": " << r.err;
    expectDefaultStart(shot("start.bmp"));
  }
  // A board file that cannot be opened falls back without a word.
  Outcome r = run("wait 300\nscreenshot " + path("start.bmp") + "\nbutton 8\n",
                  {path("missing.board")});
  EXPECT_EQ(r.err, "");
  expectDefaultStart(shot("start.bmp"));
}

TEST_F(MinesweepRun, DisplayFailures) {
  // No screen: one line and status 1.
  Outcome r = run("wait 200\nbutton 8\n", {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Couldn't init the display\n");
  // Pictures missing: the line, and the game still runs.
  r = run("wait 200\nbutton 12\nbutton 14\nwait 200\nbutton 8\n", {}, {}, work_.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Couldn't init the display\n");
}
