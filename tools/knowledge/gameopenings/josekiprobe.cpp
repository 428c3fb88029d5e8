// josekiprobe: what the engine's own shape knowledge plays in the frequent
// corner states of the games.
//
//   josekiprobe [--level N] [--min N] STATES OUT
//
// STATES is the list josekimine writes with --states: one corner state a
// line, its stones drawn at the top left corner; the states met at least
// --min (150) times are read.  Each state is set up on
// an empty 19x19 board with the side to move as Black and read by the move
// generator at level N (5) with the corner database, the
// whole-board tables and the opening moves switched off, so that only the
// engine's own judgement (shape patterns, reading, influence) speaks.  The
// best valued move within twelve lines of the corner is written as
// "propose ROW COL" followed by the state; josekimine --antisuji turns
// those the players never chose into antisuji entries.  With --as-played
// (first) the corner database stays on and only the move the engine would
// play is written, when it lies within those twelve lines: the points
// where the engine as it plays leaves the players' lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/value_moves.h"
#include "utils/random.h"

int main(int argc, char** argv)
{
  int probe_level = 5, min_seen = 150;
  bool as_played = false;
  int a = 1;
  for (; a < argc && !strcmp(argv[a], "--as-played"); a++)
    as_played = true;
  for (; a + 1 < argc && argv[a][0] == '-'; a += 2) {
    if (!strcmp(argv[a], "--level"))
      probe_level = atoi(argv[a + 1]);
    else if (!strcmp(argv[a], "--min"))
      min_seen = atoi(argv[a + 1]);
    else
      break;
  }
  if (argc - a != 2) {
    fprintf(stderr, "usage: josekiprobe [--as-played] [--level N] [--min N] STATES OUT\n");
    return 2;
  }
  std::ifstream in(argv[a]);
  if (!in) {
    perror(argv[a]);
    return 1;
  }
  FILE* out = fopen(argv[a + 1], "w");
  if (!out) {
    perror(argv[a + 1]);
    return 1;
  }
  init_mokan(32.0f, 1);
  level = probe_level;
  josekidb = as_played ? 1 : 0;
  fusekidb = 0;
  disable_fuseki = 1;
  fprintf(out, "# josekiprobe: the engine's best move near the corner, then the state\n");
  std::string l;
  int states = 0, proposed = 0;
  while (std::getline(in, l)) {
    std::istringstream w(l);
    std::string word;
    long seen;
    if (!(w >> word >> seen) || word != "state" || seen < min_seen)
      continue;
    std::vector<std::string> rest;
    mokan_clear_board(19);
    std::string stones;
    int r, c;
    char col;
    while (w >> r >> c >> col) {
      mokan_play_move(r, c, col == 'O' ? BLACK : WHITE);
      stones += " " + std::to_string(r) + " " + std::to_string(c) + " " + col;
    }
    states++;
    set_random_seed(1);
    int i, j;
    mokan_genmove(&i, &j, BLACK);
    for (int k = 0; k < (as_played ? 1 : BEST_MOVES) && best_move_values[k] > 0.0f; k++) {
      int pr = POS_ROW(best_moves[k]), pc = POS_COL(best_moves[k]);
      if (pr < 12 && pc < 12) {
        fprintf(out, "propose %d %d %s  # value %.2f, best %.2f\n", pr, pc, stones.c_str(),
                best_move_values[k], best_move_values[0]);
        proposed++;
        break;
      }
    }
  }
  fclose(out);
  fprintf(stderr, "josekiprobe: %d states, %d proposals\n", states, proposed);
  return 0;
}
