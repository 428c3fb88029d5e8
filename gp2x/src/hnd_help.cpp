/*
 * Loads the help text and pages through it on the screen. hnd_help_menu reads the file whenever
 * hnd_help_size is below 1, which holds at start and after hnd_help_forget. hnd_help_current, the
 * first line shown, carries over between visits. The pager redraws, waits for a button, leaves on
 * button 8 and otherwise lets hnd_help_scroll move the page.
 */
#include "hnd_help.h"

#include "hnd_clock.h"
#include "hnd_joy.h"
#include "hnd_logic.h"
#include "hnd_screen.h"

#include <cstdio>
#include <cstring>

std::vector<std::string> hnd_help;
int hnd_help_size = -1;
int hnd_help_current = 0;

void hnd_help_forget() {
  hnd_help.clear();
  hnd_help_size = -1;
  hnd_help_current = 0;
}

void hnd_initialize_help() {
  hnd_help.clear();
  hnd_help_current = 0;
  FILE* f = std::fopen("./help.txt", "r");
  if (f) {
    char line[512];
    // At most 256 lines are kept. Each line holds up to 510 characters plus its newline.
    while (hnd_help.size() < HND_HELP_MAX_LINES && std::fgets(line, sizeof line, f)) {
      size_t len = std::strlen(line);
      bool complete = len > 0 && line[len - 1] == '\n';
      // Both CR and LF are cut, so CRLF files show no stray characters.
      line[std::strcspn(line, "\r\n")] = '\0';
      hnd_help.push_back(line);
      // The rest of an over-long line is dropped, not taken as a new line.
      if (!complete) {
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {}
      }
    }
    std::fclose(f);
  } else {
    // A missing file leaves a one-line text. The size becomes 1, so the file is not looked for
    // again until hnd_help_forget.
    hnd_help.push_back("no help file found !");
  }
  hnd_help_size = static_cast<int>(hnd_help.size());
}

void hnd_display_screen_help() {
  set_speed_clock(200);
  hnd_sdl_blit_background();
  int white = hnd_sdl_rgb(255, 255, 255);
  // Near the end of the text, fewer than 19 rows are drawn.
  for (int i = 0; i < HND_HELP_ROWS && hnd_help_current + i < hnd_help_size; ++i) {
    std::string line = string_fill_with_space(hnd_help[hnd_help_current + i], HND_HELP_WIDTH);
    hnd_sdl_print_shadow(20, 25 + 10 * i, line.c_str(), white);
  }
  hnd_sdl_flip();
  set_speed_clock(60);
}

int hnd_help_menu() {
  if (hnd_help_size < 1) hnd_initialize_help();
  for (;;) {
    hnd_display_screen_help();
    int b = GetJoyEvent();
    if (b == 8) return 1;
    hnd_help_current = hnd_help_scroll(hnd_help_current, hnd_help_size, HND_HELP_ROWS, b);
  }
}
