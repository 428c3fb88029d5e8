/*
 * Checks the script parser, which turns text lines into timed steps, and its key-name lookup. Each
 * step carries the delay before it, a kind and two numbers. Shorthand commands expand into down
 * and up pairs, and errors begin with the line number.
 */
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace {

using desk::ScriptStep;
using desk::StepKind;

TEST(Script, ParsesEveryCommand) {
  const char* text =
      "# a comment\n"
      "\n"
      "wait 200\n"
      "press 4   # trailing comment\n"
      "release 4\n"
      "button 12\n"
      "key kp8\n"
      "tap 10 20\n"
      "wait 5\n"
      "wait 5\n"
      "screenshot shot.bmp\n"
      "quit\n";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(desk::parse_script(text, &steps, &error)) << error;
  struct Want { Uint32 delay; StepKind kind; int a, b; };
  // A wait becomes the delay of the next step, so the two "wait 5" lines add up to 10 on the
  // screenshot. Button and key hold 100 ms before their release, and a tap holds 50.
  const Want want[] = {
      {200, StepKind::Press, 4, 0},     {0, StepKind::Release, 4, 0},
      {0, StepKind::Press, 12, 0},      {100, StepKind::Release, 12, 0},
      {0, StepKind::KeyDown, SDLK_KP8, 0}, {100, StepKind::KeyUp, SDLK_KP8, 0},
      {0, StepKind::MouseDown, 10, 20}, {50, StepKind::MouseUp, 10, 20},
      {10, StepKind::Screenshot, 0, 0}, {0, StepKind::Quit, 0, 0},
  };
  ASSERT_EQ(steps.size(), sizeof want / sizeof want[0]);
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].delay, want[i].delay) << i;
    EXPECT_EQ(steps[i].kind, want[i].kind) << i;
    EXPECT_EQ(steps[i].a, want[i].a) << i;
    EXPECT_EQ(steps[i].b, want[i].b) << i;
  }
  // The source line counts comments and blank lines too.
  EXPECT_EQ(steps[8].text, "shot.bmp");
  EXPECT_EQ(steps[8].line, 11);
}

TEST(Script, MalformedLinesNameTheirLine) {
  struct Case { const char* text; const char* error_start; };
  const Case cases[] = {
      {"jump 3\n", "1: unknown command"},
      {"wait\n", "1: wait"},
      {"wait -5\n", "1: wait"},
      {"wait 10ms\n", "1: wait"},
      {"quit\npress 19\n", "2: press"},
      {"press\n", "1: press"},
      {"\n\nkey nosuchkey\n", "3: unknown key"},
      {"tap 10\n", "1: tap"},
      {"screenshot\n", "1: screenshot"},
      {"quit now\n", "1: quit"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(desk::parse_script(c.text, &steps, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(Script, KeyNames) {
  EXPECT_EQ(desk::key_from_name("a"), SDLK_a);
  EXPECT_EQ(desk::key_from_name("7"), SDLK_7);
  EXPECT_EQ(desk::key_from_name("kp5"), SDLK_KP5);
  EXPECT_EQ(desk::key_from_name("f12"), SDLK_F12);
  EXPECT_EQ(desk::key_from_name("return"), SDLK_RETURN);
  EXPECT_EQ(desk::key_from_name("lshift"), SDLK_LSHIFT);
  // Only lowercase names are known.
  EXPECT_EQ(desk::key_from_name("A"), SDLK_UNKNOWN);
  EXPECT_EQ(desk::key_from_name("f0"), SDLK_UNKNOWN);
  EXPECT_EQ(desk::key_from_name(""), SDLK_UNKNOWN);
}

}  // namespace
