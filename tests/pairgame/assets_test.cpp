// The generated data the program loads: pictures, effects, tunes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include "assetgen/tracker.h"

namespace {

// Root of the generated data, fixed at build time; pictures are read from its graphics folder,
// effects and tracks from sound and music.
const std::string kData = PAIRGAME_DATA_DIR;
const std::string kTunes = PAIRGAME_TUNE_DIR;

}  // namespace

TEST(PairgameAssets, PicturesLoadOpaqueWithTheirLayouts) {
  struct Pic {
    const char* name;
    int w, h;  // 0: any size
  } pics[] = {
      {"background0", 320, 240}, {"background1", 320, 240}, {"background2", 320, 240},
      {"splash", 320, 240},      {"logo", 320, 240},        {"help", 320, 240},
      {"font", 98, 98},          {"window", 0, 0},          {"roadmap", 0, 0},
      {"element0", 19, 24},      {"element1", 19, 24},      {"element2", 19, 24},
      {"element3", 19, 24},      {"elementB", 0, 0},        {"movecount", 0, 0},
      {"keyboard", 0, 0},        {"cursor0", 0, 0},         {"cursor1", 0, 0},
      {"marker0", 0, 0},         {"marker1", 0, 0},         {"particle0", 0, 0},
      {"particle1", 0, 0},       {"particle2", 0, 0},
  };
  for (const Pic& p : pics) {
    std::string path = kData + "/graphics/" + p.name + ".png";
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    // An Amask of 0 means the loaded format carries no alpha channel.
    EXPECT_EQ(s->format->Amask, 0u) << p.name << " is opaque";
    // A width of 0 in the table skips the size check for that picture.
    if (p.w) {
      EXPECT_EQ(s->w, p.w) << p.name;
      EXPECT_EQ(s->h, p.h) << p.name;
    }
    SDL_FreeSurface(s);
  }
  // The roadmap holds its seven 8x8 squares at (38, 132 - 20i).
  SDL_Surface* road = IMG_Load((kData + "/graphics/roadmap.png").c_str());
  ASSERT_NE(road, nullptr);
  // Seven squares at y = 132 - 20i lie between y 12 and 140, and x 38 plus 8 gives 46, so the
  // picture must reach at least 46 by 140 and fit in the 320 by 240 screen.
  EXPECT_GE(road->w, 46);
  EXPECT_GE(road->h, 140);
  EXPECT_LE(road->w, 320);
  EXPECT_LE(road->h, 240);
  SDL_FreeSurface(road);
}

TEST(PairgameAssets, EffectsAndTracksLoad) {
  // The last argument 0 keeps any audio driver already set in the environment; otherwise the dummy
  // driver lets the test run without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 512), 0) << Mix_GetError();
  for (int i = 1; i <= 5; ++i) {
    std::string path = kData + "/sound/sfx" + std::to_string(i) + ".wav";
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    ASSERT_NE(c, nullptr) << path;
    // alen is the chunk's length in bytes; above 1000 rules out near-empty effects.
    EXPECT_GT(c->alen, 1000u);
    Mix_FreeChunk(c);
  }
  for (int i = 0; i < 8; ++i) {
    char path[128];
    std::snprintf(path, sizeof path, "%s/music/duvane_common%02d.it", kData.c_str(), i);
    Mix_Music* m = Mix_LoadMUS(path);
    EXPECT_NE(m, nullptr) << path << ": " << Mix_GetError();
    // EXPECT does not stop the loop, so a failed load reaches here with null and is not freed.
    if (m) Mix_FreeMusic(m);
  }
  Mix_CloseAudio();
  SDL_Quit();
}

TEST(PairgameAssets, EveryTuneIsAFiniteLoopOfHalfAMinuteToAMinuteAndAHalf) {
  for (const char* name : {"menu", "play0", "play1", "play2", "play3", "play4", "play5", "play6"}) {
    std::ifstream in(kTunes + "/" + name + ".tune");
    ASSERT_TRUE(in) << name;
    // Reads the whole file; the braces give the end-of-stream iterator.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ag::ItModule m;
    std::string error;
    ASSERT_TRUE(ag::compile_tune(text, m, error)) << name << ": " << error;
    EXPECT_GE(m.seconds(), 30.0) << name;
    EXPECT_LE(m.seconds(), 90.0) << name;
  }
}
