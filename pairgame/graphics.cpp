// Everything pairgame shows: pictures, text, particles and screens.
#include "graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL/SDL_image.h>

#include "desktop/desktop.h"
#include "input.h"

namespace pairgame {

namespace {

// Bytes per help line slot. fgets splits longer lines over further slots, and both passes of
// load_help_text split them the same way.
constexpr int HELP_LINE_SIZE = 128;
// 23 help lines fit on screen, 10 pixels apart from y 5.
constexpr int HELP_LINES_SHOWN = 23;
// The font sheet is a grid of 14 columns of 7 by 14 pixel glyphs, 96 glyphs starting at code 32.
constexpr int FONT_W = 7;
constexpr int FONT_H = 14;
constexpr int FONT_COLUMNS = 14;
constexpr int FONT_GLYPHS = 96;

// Indexed by event_type - 7 in draw_play_screen.
const char* const kMessages[6] = {
    "MINOR COMBO +5", "COMBO +10", "BIG COMBO +20", "MEGA COMBO +40", "FIELD MASTERED +100",
    "NEW BROOM",
};
// A triangle wave of period 16, up to 4 pixels up or down, read at (phase + i) & 15 so
// neighbouring glyphs sit at neighbouring heights.
const int kWave[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1};
// The score levels draw_roadmap shows, each twice the one before.
const int kMilestones[7] = {2000, 4000, 8000, 16000, 32000, 64000, 128000};
const char* const kMenuItems[7] = {
    "CONTINUE LAST GAME", "NEW ARCADE GAME", "NEW TACTIC GAME", "MULTIPLAYER",
    "HALL OF FAME", "HELP", "EXIT",
};

// Surfaces are loaded once by load_images and kept for the whole run. The msg fields animate the
// floating combo text, and bursts hold the active particle groups.
struct GraphicsState {
  SDL_Surface* screen = nullptr;
  SDL_Surface* background[3] = {};
  SDL_Surface* window = nullptr;
  SDL_Surface* splash = nullptr;
  SDL_Surface* logo = nullptr;
  SDL_Surface* help = nullptr;
  SDL_Surface* font = nullptr;
  SDL_Surface* roadmap = nullptr;
  SDL_Surface* element[4] = {};
  SDL_Surface* obstacle = nullptr;
  SDL_Surface* movecount = nullptr;
  SDL_Surface* keyboard = nullptr;
  SDL_Surface* cursor[2] = {};
  SDL_Surface* marker[2] = {};
  SDL_Surface* particle[3] = {};
  int16_t msg_x = 0, msg_y = 0, msg_index = 0, msg_frames = 0;
  ParticleBurst bursts[BURST_COUNT] = {};
  std::vector<char> help_text;  // HELP_LINE_SIZE bytes per line
  int help_lines = 0;
};

GraphicsState g;

// Values kept from one call to the next.
bool g_draw_flag = true;
// The brooms and scores seen on the previous call. draw_play_screen compares against them to
// detect a broom used or points scored.
int g_seen_brooms = 0;
int g_seen_score[2] = {0, 0};
// Vertical shake offset; draw_play_screen sets it and shrinks it.
int g_shake = 0;
int g_blink = 0;
int g_menu_phase = 0;
int g_message_phase = 0;
int g_last_selection = -1;
int g_hof_calls = 0;

void blit(SDL_Surface* src, int x, int y) {
  if (!src) return;
  SDL_Rect dst = {Sint16(x), Sint16(y), 0, 0};
  SDL_BlitSurface(src, nullptr, g.screen, &dst);
}

void fill(int x, int y, int w, int h, Uint8 r, Uint8 gr, Uint8 b) {
  SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(g.screen, &rect, SDL_MapRGB(g.screen->format, r, gr, b));
}

void draw_glyph(int x, int y, unsigned char ch) {
  // Codes below 32 wrap to 224 or more and are rejected like any other glyph index of 96 or more.
  // Example: 'A' is glyph 33, in column 5 and row 2, so its source is x 35, y 28.
  int glyph = (ch - 32) & 255;
  if (glyph >= FONT_GLYPHS || !g.font) return;
  SDL_Rect src = {Sint16(glyph % FONT_COLUMNS * FONT_W), Sint16(glyph / FONT_COLUMNS * FONT_H),
                  FONT_W, FONT_H};
  SDL_Rect dst = {Sint16(x), Sint16(y), 0, 0};
  SDL_BlitSurface(g.font, &src, g.screen, &dst);
}

int text_len(const char* text) { return int(std::strlen(text)); }

// Centred the way the hall-of-fame and help screens do it.
void draw_text_centred_view(int y, const char* text) {
  // Centres on x 160 counting len - 1 glyphs, so five characters start at 160 - 14 = 146.
  draw_text(160 - ((text_len(text) - 1) * FONT_W) / 2, y, text);
}

void draw_text_centred(int centre, int y, const char* text) {
  draw_text(centre - (text_len(text) * FONT_W) / 2, y, text);
}

void draw_centred_sprite(SDL_Surface* s, int x, int y) {
  if (s) blit(s, x - s->w / 2, y - s->h / 2);
}

void draw_player(const GameState& s, int i, int dx, int dy) {
  const Player& p = s.players[i];
  if (p.row == ROW_FALLEN) return;
  // Row 0 is the bottom row: columns are 52 pixels wide from x 13, and rows are 26 pixels high
  // going up from y 210. The cursor picture alternates with g_blink, and the element sits 10
  // pixels to its right.
  int x = p.col * 52 + 13 + dx, y = 210 - p.row * 26 + dy;
  blit(g.cursor[g_blink], x, y);
  blit(g.element[p.element & 3], x + 10, y);
}

}  // namespace

SDL_Surface* screen_surface() { return g.screen; }
SDL_Surface* keyboard_picture() { return g.keyboard; }

int load_png(const char* path, SDL_Surface** surface) {
  *surface = nullptr;
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return 0;
  // SDL_DisplayFormat needs the video mode to be set, so pictures load only after SDL_SetVideoMode
  // in video_init. The loaded surface is freed once its converted copy exists.
  SDL_Surface* converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  if (!converted) return 0;
  *surface = converted;
  return 1;
}

int load_images() {
  struct Entry {
    const char* name;
    SDL_Surface** slot;
  } entries[] = {
      {"background0.png", &g.background[0]}, {"background1.png", &g.background[1]},
      {"background2.png", &g.background[2]}, {"window.png", &g.window},
      {"splash.png", &g.splash},             {"logo.png", &g.logo},
      {"help.png", &g.help},                 {"font.png", &g.font},
      {"roadmap.png", &g.roadmap},           {"element0.png", &g.element[0]},
      {"element1.png", &g.element[1]},       {"element2.png", &g.element[2]},
      {"element3.png", &g.element[3]},       {"elementB.png", &g.obstacle},
      {"movecount.png", &g.movecount},       {"keyboard.png", &g.keyboard},
      {"cursor0.png", &g.cursor[0]},         {"cursor1.png", &g.cursor[1]},
      {"marker0.png", &g.marker[0]},         {"marker1.png", &g.marker[1]},
      {"particle0.png", &g.particle[0]},     {"particle1.png", &g.particle[1]},
      {"particle2.png", &g.particle[2]},
  };
  char path[96];
  for (const Entry& e : entries) {
    std::snprintf(path, sizeof path, "data/graphics/%s", e.name);
    // The first picture that fails stops the loading and makes video_init fail; pictures already
    // loaded stay in place.
    if (!load_png(path, e.slot)) return 0;
  }
  SDL_SetAlpha(g.window, SDL_SRCALPHA | SDL_RLEACCEL, 200);
  // A missing help text is not an error; the help screen then shows no lines.
  load_help_text("data/text/help.txt");
  return 1;
}

// Works in two passes: the first counts the lines fgets returns, and the second reads each into
// its own zero-filled slot, so every line is terminated. The newline fgets keeps is counted by
// text_len but draws nothing, because draw_glyph rejects codes below 32.
int load_help_text(const char* path) {
  FILE* f = std::fopen(path, "r");
  if (!f) return 0;
  char buf[HELP_LINE_SIZE];
  int count = 0;
  while (std::fgets(buf, sizeof buf, f)) ++count;
  std::rewind(f);
  g.help_text.assign(size_t(count) * HELP_LINE_SIZE, 0);
  int n = 0;
  while (n < count && std::fgets(&g.help_text[size_t(n) * HELP_LINE_SIZE], HELP_LINE_SIZE, f)) ++n;
  std::fclose(f);
  g.help_lines = n;
  return 1;
}

int help_line_count() { return g.help_lines; }
const char* help_line(int i) {
  // Out-of-range lines read as empty.
  if (i < 0 || i >= g.help_lines) return "";
  return &g.help_text[size_t(i) * HELP_LINE_SIZE];
}

int video_init() {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) return 0;
  desk::Options options;
  options.program = "pairgame";
  options.own_keys.assign(OWN_KEYS, OWN_KEYS + OWN_KEY_COUNT);
  options.handles_quit = true;
  options.quit_status = 2;
  desk::init(options);
  if (SDL_NumJoysticks() > 0 && !desk::open_joystick())
    std::fprintf(stderr, "could not open joystick #0\n");
  // Fullscreen is used only when the setting is exactly 1. The screen is always 320 by 240 at 16
  // bits.
  Uint32 flags = get_fullscreen() == 1 ? (SDL_FULLSCREEN | SDL_ANYFORMAT) : 0;
  g.screen = SDL_SetVideoMode(320, 240, 16, flags);
  if (!g.screen) return 0;
  SDL_ShowCursor(0);
  if (!load_images()) return 0;
  particles_clear();
  return 1;
}

void flip() { SDL_Flip(g.screen); }

void wait_frame_end(Uint32 start, Uint32 ms) {
  // One sleep for the rest of the frame, not one wake-up per millisecond.
  const Uint32 spent = SDL_GetTicks() - start;
  // The unsigned difference stays correct when the tick counter wraps. A frame that overran gets
  // no delay.
  if (spent < ms) SDL_Delay(ms - spent);
}

void draw_text(int x, int y, const char* text) {
  for (const char* p = text; *p; ++p, x += FONT_W) draw_glyph(x, y, static_cast<unsigned char>(*p));
}

void draw_wavy_text(int x, int y, const char* text, int phase) {
  for (int i = 0; text[i]; ++i, x += FONT_W)
    draw_glyph(x, y + kWave[(phase + i) & 15], static_cast<unsigned char>(text[i]));
}

void draw_window_text(int x, int y, const char* text) {
  if (!g.window) return;
  blit(g.window, x, y);
  draw_text(x + g.window->w / 2 - (text_len(text) * FONT_W) / 2, y + g.window->h / 2 - 7, text);
}

void particles_clear() {
  for (ParticleBurst& b : g.bursts) std::memset(&b, 0, sizeof b);
}

// Takes the first burst whose life is over; when all are in use, burst 0 is restarted. Each burst
// has four particles leaving the same point at random speeds and lasts 50 updates.
void particles_spawn(int x, int y) {
  int slot = 0;
  for (int i = 0; i < BURST_COUNT; ++i)
    if (g.bursts[i].life <= 0) {
      slot = i;
      break;
    }
  ParticleBurst& b = g.bursts[slot];
  b.life = 50;
  for (int i = 0; i < 4; ++i) {
    b.x[i] = int16_t(x);
    b.y[i] = int16_t(y);
    b.vx[i] = int16_t(20 - random_below(60));
    b.vy[i] = int16_t(random_below(15) - 30);
  }
}

void particles_update() {
  for (ParticleBurst& b : g.bursts) {
    if (b.life <= 0) continue;
    b.life--;
    for (int i = 0; i < 4; ++i) {
      b.x[i] = int16_t(b.x[i] + b.vx[i]);
      b.y[i] = int16_t(b.y[i] + b.vy[i]);
      // vy grows by 4 on each update, so particles arc and then fall.
      b.vy[i] = int16_t(b.vy[i] + 4);
    }
  }
}

void particles_draw() {
  for (const ParticleBurst& b : g.bursts) {
    if (b.life <= 0) continue;
    // A particle picture is picked at random for every particle on every frame, which makes the
    // particles flicker.
    for (int i = 0; i < 4; ++i) draw_centred_sprite(g.particle[random_below(3)], b.x[i], b.y[i]);
  }
}

const ParticleBurst* particle_bursts() { return g.bursts; }

void message_update() {
  if (g.msg_frames > 0) {
    g.msg_frames--;
    // The message rises 10 pixels per frame for its 30 frames.
    g.msg_y = int16_t(g.msg_y - 10);
  }
}

void message_draw() {
  if (g.msg_frames > 0 && g.msg_index >= 0 && g.msg_index < 6) {
    draw_wavy_text(g.msg_x, g.msg_y, kMessages[g.msg_index], g_message_phase);
    g_message_phase = (g_message_phase + 1) % 16;
  }
}

// Returns the index of the lowest milestone above old_score and at most new_score, or -1 when none
// is crossed. Example: going from 3900 to 8100 crosses 4000 and 8000 and returns 1.
int milestone_crossed(int old_score, int new_score) {
  for (int k = 0; k < 7; ++k)
    if (kMilestones[k] > old_score && kMilestones[k] <= new_score) return k;
  return -1;
}

// Blocks the game loop. The levels already passed get red marks, then the reached one blinks 13
// times at 60 ms each, about 0.8 s. Input from that pause is then polled and cleared so it does
// not act on the game.
void draw_roadmap(int old_score, int new_score) {
  int k = milestone_crossed(old_score, new_score);
  if (k < 0 || !g.roadmap) return;
  int x0 = (320 - g.roadmap->w) / 2, y0 = (240 - g.roadmap->h) / 2;
  blit(g.roadmap, x0, y0);
  for (int i = 0; i < k; ++i) fill(x0 + 38, y0 + 132 - 20 * i, 8, 8, 255, 0, 0);
  flip();
  for (int step = 0; step < 13; ++step) {
    fill(x0 + 38, y0 + 132 - 20 * k, 8, 8, step % 2 == 0 ? 255 : 128, 0, 0);
    flip();
    SDL_Delay(60);
  }
  poll_input();
  clear_input();
}

void draw_play_screen(GameState& s) {
  if (g_draw_flag) {
    // An unknown mode falls back to the arcade background.
    int mode = s.mode >= 1 && s.mode <= 3 ? s.mode : 1;
    blit(g.background[mode - 1], 0, 0);

    int dx = 0, dy = 0;
    if (mode != MODE_TACTIC) {
      if (s.countdown <= 1) g_shake = 4;
      if (g_shake != 0) {
        dy = g_shake;
        // Each frame flips the sign and shrinks the size by one: 4, -3, 2, -1, then 0. So the
        // field bounces once a countdown reaches 1.
        g_shake = (g_shake > 0 ? 1 : -1) - g_shake;
      }
      // Horizontal jitter while the countdown is at 8 or below.
      if (s.countdown <= 8) dx = 1 - random_below(3);
    }
    // The cursor picture swaps whenever the countdown is a multiple of 3. Tactic games keep
    // cycling their countdown, so their cursor blinks too.
    if (s.countdown % 3 == 0) g_blink ^= 1;

    int ew = g.element[0]->w, eh = g.element[0]->h;
    for (int r = 0; r < FIELD_ROWS; ++r)
      for (int c = 0; c < FIELD_COLS; ++c) {
        uint8_t v = cell(s, c, r);
        int x = 13 + 52 * c + dx, y = 210 - 26 * r + dy;
        // Values 1 to 199 are pairs: bits 4 and 5 pick the left element and bits 0 and 1 the right
        // one. So 0x21 draws element 2, then element 1 19 pixels further right. Obstacles are
        // centred over the width of a pair.
        if (v >= 1 && v <= 199) {
          blit(g.element[(v >> 4) & 3], x, y);
          blit(g.element[v & 3], x + 19, y);
        } else if (v == CELL_OBSTACLE) {
          blit(g.obstacle, x - (g.obstacle->w - ew - 19) / 2, y - (g.obstacle->h - eh) / 2);
        }
      }

    draw_player(s, 0, dx, dy);
    const Player& p1 = s.players[0];
    // A score that changed since the last frame throws a burst at player 1 and may show the
    // roadmap.
    if (s.score[0] != g_seen_score[0]) {
      if (p1.row != ROW_FALLEN) particles_spawn(p1.col * 52 + 13 + 10 + 9, 210 - p1.row * 26);
      draw_roadmap(g_seen_score[0], s.score[0]);
    }
    // A broom used since the last frame throws bursts up player 1's column, rows 0 to 6.
    if (s.brooms < g_seen_brooms && p1.col < FIELD_COLS)
      for (int k = 0; k < 7; ++k) particles_spawn(p1.col * 52 + 23, 210 - 26 * k);

    char text[64];
    if (mode == MODE_TWO_PLAYERS) {
      const Player& p2 = s.players[1];
      draw_player(s, 1, dx, dy);
      if (s.score[1] != g_seen_score[1] && p2.row != ROW_FALLEN)
        particles_spawn(p2.col * 52 + 13 + 10 + 9, 210 - p2.row * 26);
      for (int i = 0; i < 2; ++i) {
        const Player& p = s.players[i];
        if (p.row != ROW_FALLEN) blit(g.marker[i], p.col * 52 + 41 + dx, 184 - p.row * 26 + dy);
      }
      draw_text(270, 60, " TIME ");
      std::snprintf(text, sizeof text, "%06d", s.countdown);
      draw_text(270, 88, text);
      std::snprintf(text, sizeof text, "PLAYER-1 WINS: %d", s.wins[0]);
      draw_text(12, 20, text);
      std::snprintf(text, sizeof text, "PLAYER-2 WINS: %d", s.wins[1]);
      draw_text(142, 20, text);
    } else if (mode == MODE_TACTIC) {
      for (int i = 0; i < s.moves_left && i < 16; ++i) blit(g.movecount, 276, 74 + i * g.movecount->h);
      draw_text(270, 60, "MOVES:");
      std::snprintf(text, sizeof text, "SCORE : %d", s.score[0]);
      draw_text(12, 20, text);
      std::snprintf(text, sizeof text, "BEST : %d", s.best[2]);
      draw_text(142, 20, text);
      std::snprintf(text, sizeof text, "   %02d", s.brooms);
      draw_text(274, 218, text);
    } else {
      draw_text(270, 60, " TIME ");
      std::snprintf(text, sizeof text, "%06d", s.countdown);
      draw_text(270, 88, text);
      std::snprintf(text, sizeof text, "SCORE : %d", s.score[0]);
      draw_text(12, 20, text);
      std::snprintf(text, sizeof text, "BEST : %d", s.best[1]);
      draw_text(142, 20, text);
      std::snprintf(text, sizeof text, "   %02d", s.brooms);
      draw_text(274, 132, text);
    }

    // Particles are drawn before they move, so a new burst first appears at its spawn point.
    particles_draw();
    particles_update();
    message_update();
    message_draw();
    g_seen_score[0] = s.score[0];
    g_seen_score[1] = s.score[1];

    switch (s.event_type) {
      case EVENT_P1_WINS: draw_window_text(30, 84, "PLAYER-1 WINS THE GAME"); break;
      case EVENT_P2_WINS: draw_window_text(30, 84, "PLAYER-2 WINS THE GAME"); break;
      case EVENT_BOTH_LOST: draw_window_text(30, 84, "BOTH PLAYERS LOST THE GAME"); break;
      case EVENT_GAME_OVER:
        std::snprintf(text, sizeof text, "GAME OVER, SCORE : %d", s.score[0]);
        draw_window_text(30, 84, text);
        break;
      case EVENT_NEW_BEST:
        std::snprintf(text, sizeof text, "CONGRATULATIONS, BEST RESULT : %d",
                      s.best[mode == MODE_TACTIC ? 2 : 1]);
        draw_window_text(30, 84, text);
        break;
      default:
        // Combo events start the floating message at player 1 and are reset to EVENT_NONE, so each
        // starts it only once. End-of-game events stay set, and their window is drawn on every
        // frame.
        if (s.event_type >= EVENT_COMBO && s.event_type <= EVENT_NEW_BROOM) {
          g.msg_frames = 30;
          // kMessages[0] belongs to event value 7.
          g.msg_index = int16_t(s.event_type - 7);
          g.msg_x = int16_t(p1.col * 52 + 13);
          g.msg_y = int16_t(210 - p1.row * 26);
          s.event_type = EVENT_NONE;
        }
        break;
    }
  }
  // Drawing happens only while g_draw_flag is set, and it is set here from running on every call,
  // drawn or not. So the frame in which a game ends is still drawn and later frames leave that
  // picture alone. For a new game, the first call only sets the flag again.
  g_draw_flag = s.running != 0;
  g_seen_brooms = s.brooms;
}

void draw_main_menu(int selection) {
  blit(g.splash, 0, 0);
  draw_text_centred(133, 96, "< MAIN MENU >");
  char text[64];
  for (int i = 0; i < 7; ++i) {
    int y = 113 + 14 * i;
    if (i == selection) {
      std::snprintf(text, sizeof text, "= %s =", kMenuItems[i]);
      draw_wavy_text(133 - (text_len(text) * FONT_W) / 2, y, text, g_menu_phase);
    } else {
      draw_text_centred(133, y, kMenuItems[i]);
    }
  }
  g_menu_phase = (g_menu_phase + 1) % 16;
  // g_last_selection starts at -1, so the first menu frame also throws a burst.
  if (selection != g_last_selection) {
    particles_spawn(160, 113 + 14 * selection);
    g_last_selection = selection;
  }
  particles_update();
  particles_draw();
}

void draw_hall_of_fame(const HallOfFameEntry* tables, int keyboard) {
  blit(g.help, 0, 0);
  const char* titles[2] = {"BEST ARCADE SCORES", "BEST TACTIC SCORES"};
  for (int t = 0; t < 2; ++t) {
    draw_text_centred_view(15 + 100 * t, titles[t]);
    for (int i = 0; i < HOF_ENTRIES; ++i) {
      const HofLine line = hall_of_fame_line(i + 1, tables[t * HOF_ENTRIES + i]);
      draw_text(line.x, 25 + 100 * t + 10 * i, line.text);
    }
  }
  // keyboard 1 draws the touch keyboard at y 74 and 2 at y 126; 0 shows none.
  if (get_touch() == 1 && keyboard == 1) blit(g.keyboard, 74, 74);
  if (get_touch() == 1 && keyboard == 2) blit(g.keyboard, 74, 126);
  // A burst at a random spot on every fourth call.
  if (g_hof_calls++ % 4 == 0) {
    int x = random_below(320);
    particles_spawn(x, random_below(240));
  }
  particles_update();
  particles_draw();
}

// A line holds at most 320 / 7 = 45 glyphs. The head "#1 - " takes 5 and the tail takes 11 for
// scores of up to eight digits, which leaves 29 for the name. Trailing spaces are cut only while
// the name is too long, and then the name is truncated to fit.
HofLine hall_of_fame_line(int rank, const HallOfFameEntry& entry) {
  constexpr int kWidth = 320, kMaxChars = kWidth / FONT_W;
  char head[16], tail[24];
  std::snprintf(head, sizeof head, "#%d - ", rank);
  std::snprintf(tail, sizeof tail, " - %8d", entry.score);
  int name_len = int(strnlen(entry.name, sizeof entry.name));
  const int room = std::max(0, kMaxChars - text_len(head) - text_len(tail));
  while (name_len > room && entry.name[name_len - 1] == ' ') --name_len;
  name_len = std::min(name_len, room);
  HofLine line;
  std::snprintf(line.text, sizeof line.text, "%s%.*s%s", head, name_len, entry.name, tail);
  const int len = text_len(line.text);
  // Centres like draw_text_centred_view but keeps the line between x 0 and the right edge. A
  // 45-glyph line gives min(160 - 154, 320 - 315) = 5.
  line.x = std::max(0, std::min(160 - ((len - 1) * FONT_W) / 2, kWidth - len * FONT_W));
  return line;
}

void draw_help(int* first_line) {
  blit(g.help, 0, 0);
  // first_line is clamped in place so the caller keeps a valid value. With 30 lines it ranges from
  // 0 to 7.
  int last = g.help_lines - HELP_LINES_SHOWN;
  if (last < 0) last = 0;
  if (*first_line > last) *first_line = last;
  if (*first_line < 0) *first_line = 0;
  for (int i = 0; i < HELP_LINES_SHOWN && *first_line + i < g.help_lines; ++i)
    draw_text_centred_view(5 + 10 * i, help_line(*first_line + i));
}

// Fades in over 16 steps from alpha 0 to 240 at 60 ms each, holds full alpha for 1.2 s, then fades
// out over 16 steps from 255 to 15. After 0.6 s of black, input made during the splash is
// discarded.
void show_splash() {
  Uint32 black = SDL_MapRGB(g.screen->format, 0, 0, 0);
  auto frame = [&](int alpha, Uint32 hold) {
    SDL_FillRect(g.screen, nullptr, black);
    SDL_SetAlpha(g.logo, SDL_SRCALPHA, Uint8(alpha));
    blit(g.logo, 0, 0);
    flip();
    SDL_Delay(hold);
  };
  for (int a = 0; a <= 240; a += 16) frame(a, 60);
  frame(255, 1200);
  for (int a = 255; a >= 15; a -= 16) frame(a, 60);
  SDL_FillRect(g.screen, nullptr, black);
  flip();
  SDL_Delay(600);
  poll_input();
  clear_input();
}

}  // namespace pairgame
