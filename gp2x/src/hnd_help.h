// Help viewer: "./help.txt", 19 lines a screen, read once on first use.
#ifndef GP2X_HND_HELP_H
#define GP2X_HND_HELP_H

#include <string>
#include <vector>

enum { HND_HELP_MAX_LINES = 256, HND_HELP_ROWS = 19, HND_HELP_WIDTH = 35 };

extern std::vector<std::string> hnd_help;
extern int hnd_help_size;     // -1 until the text is read
extern int hnd_help_current;  // first line shown

void hnd_initialize_help();
void hnd_display_screen_help();
int hnd_help_menu();
// Forgets the text (tests read another file).
void hnd_help_forget();

#endif
