/* strategic_effect: what the players' plays of each shape-table entry do to
 * the weak dragons beside them, by the engine's own dragon analysis.
 *
 *   strategic_effect GAMES_DIR OUT_FILE [--per-month N] [--skip-games N]
 *                    [--rounds R] [--from M] [--to M] [--every K] [--cap C]
 *                    [--level L] [--jobs J] [--prior FILE]
 *
 * Reads GAMES_DIR/2010-01.txt.xz .. 2010-05.txt.xz only (2010-06 is the
 * move-prediction benchmark's test set) with the opening miners' game
 * reader, games --skip-games+1 .. --skip-games+--per-month (200) of each
 * month, the players' moves M (20) to M' (180), counted from 1.  With
 * --rounds R the months take turns: round r reads the next --per-month
 * games of each month in turn, R rounds in all, so that a run stopped early
 * has sampled every month alike.
 *
 * A position is examined at level L (2; the dragon records need no deep
 * owl reading to tell a weak dragon from a safe one) when it is one of the
 * base sample (every K-th move of a game, K 3), or when an entry of the
 * shape table the build compiled fits the player's move by its diagram
 * and that entry has fewer than C (40) counted plays in this process:
 * rare entries get every play, common ones a sample (an entry that fits
 * often but is seldom counted stops asking, see hopeless()).  The table is
 * then matched at the move for the player, with the entries' own
 * constraints.  When the move was played and examined, that examination
 * is the next move's position: it is not examined twice.
 *
 * A dragon is weak as the engine counts it (weakness above 0.40001).  When
 * the move has a weak dragon among the stones of a matched entry (the
 * dragons the entry's strategic class would name: the player's stones
 * that count for the move, as the shape matcher counts them, and every
 * opponent stone), or, at a base position, in the 5x5 square around the
 * move, the move is played and the position examined again.  The play
 * defends when one of the player's weak dragons loses more than 0.1 of its
 * weakness (the miner's least change), attacks when one of the opponent's
 * weak dragons gains more than 0.1 or is captured.
 *
 * OUT_FILE gets one line per counted play:
 *   W own_weak opp_weak defended attacked example   (base, 5x5 square)
 *   N own_weak opp_weak defended attacked example   (base, 3x3 square)
 *   E name own_weak opp_weak defended attacked example   (an entry)
 * J processes share the games; each writes OUT_FILE.partJ after every game
 * (readable while the run goes on), joined into OUT_FILE at the end.
 * stratbits.py reads it.  --prior FILE (an earlier run's output, over other
 * games) starts each entry's count at its plays there shared among the
 * processes, so that the cap spends the run on the entries still short of
 * plays.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"
#include "engine/mokan.h"
#include "engine/movegen/genmove.h"
#include "engine/reading/reading.h"
#include "patterns/db/databases.h"
#include "patterns/matchpat.h"
#include "tools/knowledge/gameopenings/games.h"
#include "tools/knowledge/shapemine/engine_jobs.h"

namespace {

const float WEAK = 0.40001f;  /* the engine's dragon_weak() */
const float CHANGE = 0.1f;    /* the miner's least change of weakness */

struct Match {
  std::string name;
  std::vector<int> own, opp; /* dragon origins the entry names */
};

std::vector<Match> found;
int played_point;
bool geometric_only;                  /* collect without any analysis */
std::map<std::string, long> counted;  /* plays written per entry */
long cap;
/* Examinations an entry's diagram asked for in this process, and the plays
 * it was counted at there.  An entry that fits often but seldom matches
 * beside a weak dragon (its constraints fail, or no dragon it names is
 * weak) asks no more once its hits fall below one in 50 of 200 or more
 * tries: it would not reach a sample in this run, and which entries are
 * examined does not depend on what their plays did. */
std::map<std::string, long> tries, hits;

bool hopeless(const std::string& name)
{
  long t = tries[name];
  return t >= 200 && hits[name] * 50 < t;
}

void add_unique(std::vector<int>& v, int d)
{
  if (std::find(v.begin(), v.end(), d) == v.end())
    v.push_back(d);
}

void collect(int anchor, int color, pattern_record* pattern, int ll, void*)
{
  int move = anchor + transformation[pattern->suggested_move][ll];
  if (move != played_point)
    return;
  if (geometric_only) {
    found.push_back({pattern->pattern_name, {}, {}});
    return;
  }
  if ((pattern->autohelper_kinds & HAVE_CONSTRAINT)
      && !pattern->autohelper_fn(ll, move, color, 0))
    return;
  for (const Match& m : found)
    if (m.name == pattern->pattern_name)
      return; /* found in a second symmetry */
  Match m;
  m.name = pattern->pattern_name;
  int other = OTHER_COLOR(color);
  for (int k = 0; k < pattern->element_count; k++) {
    if (pattern->patn[k].att == ELEM_EMPTY)
      continue;
    int pos = anchor + transformation[pattern->patn[k].offset_index][ll];
    if (board[pos] == color) {
      /* as the shape matcher: an own stone counts unless it can be
       * captured and the move does not save it */
      if (worm[pos].attack_code_list[0] == 0 || does_defend(move, pos))
        add_unique(m.own, dragon[pos].origin);
    } else if (board[pos] == other)
      add_unique(m.opp, dragon[pos].origin);
  }
  found.push_back(m);
}

float weakness_at(int d) { return DRAGON2(dragon[d].origin).weakness; }

struct Effect {
  bool own_weak = false, opp_weak = false, defended = false, attacked = false;
};

/* Before the move: the weak dragons of the two lists with their weakness. */
struct Before {
  std::vector<std::pair<int, float>> own, opp;
};

Before weak_of(const std::vector<int>& own, const std::vector<int>& opp)
{
  Before b;
  for (int d : own)
    if (DRAGON2(d).weakness > WEAK)
      b.own.push_back({d, DRAGON2(d).weakness});
  for (int d : opp)
    if (DRAGON2(d).weakness > WEAK)
      b.opp.push_back({d, DRAGON2(d).weakness});
  return b;
}

/* After the move (the position examined again). */
Effect effect_of(const Before& b, int color)
{
  Effect e;
  e.own_weak = !b.own.empty();
  e.opp_weak = !b.opp.empty();
  for (auto& [d, w] : b.own)
    if (board[d] == color && weakness_at(d) < w - CHANGE)
      e.defended = true;
  for (auto& [d, w] : b.opp)
    if (board[d] != OTHER_COLOR(color) || weakness_at(d) > w + CHANGE)
      e.attacked = true;
  return e;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    fprintf(stderr,
            "usage: strategic_effect GAMES_DIR OUT_FILE [--per-month N] [--skip-games N]\n"
            "       [--rounds R] [--from M] [--to M] [--every K] [--cap C] [--level L]\n"
            "       [--jobs J] [--prior FILE]\n");
    return 2;
  }
  std::string dir = argv[1], out = argv[2];
  long per_month = 200, skip = 0, rounds = 1;
  cap = 40;
  int from = 20, to = 180, every = 3, lvl = 2, jobs = 2;
  std::string prior;
  for (int k = 3; k + 1 < argc; k += 2) {
    std::string o = argv[k];
    if (o == "--prior") {
      prior = argv[k + 1];
      continue;
    }
    long v = atol(argv[k + 1]);
    if (o == "--per-month") per_month = v;
    else if (o == "--skip-games") skip = v;
    else if (o == "--from") from = (int) v;
    else if (o == "--to") to = (int) v;
    else if (o == "--every") every = std::max(1, (int) v);
    else if (o == "--level") lvl = (int) v;
    else if (o == "--jobs") jobs = std::max(1, (int) v);
    else if (o == "--cap") cap = v;
    else if (o == "--rounds") rounds = std::max(1L, v);
    else {
      fprintf(stderr, "unknown option %s\n", o.c_str());
      return 2;
    }
  }

  if (!prior.empty()) {
    FILE* pf = fopen(prior.c_str(), "r");
    if (!pf) {
      perror(prior.c_str());
      return 1;
    }
    char line[512], name[128];
    while (fgets(line, sizeof line, pf))
      if (sscanf(line, "E %127s", name) == 1)
        counted[name]++;
    fclose(pf);
    for (auto& [name, c] : counted)
      c /= jobs;
  }

  int bad = run_engine_jobs(jobs, lvl, [&](int job) {
    std::string part = out + ".part" + std::to_string(job);
    FILE* f = fopen(part.c_str(), "w");
    if (!f) return false;
    games::Stats st;
    long n = 0;
    bool ok = true;
    for (long r = 0; ok && r < rounds; r++) {
      long first = skip + r * per_month;
      ok = games::read_training_months(dir, first + per_month, &st,
                                       [&](int month, long game,
                                           const std::vector<games::Move>& moves) {
        if (game <= first || (n++) % jobs != job)
          return;
        mokan_clear_board(19);
        bool examined = false;
        for (size_t m = 0; m < moves.size() && (int) m < to; m++) {
          const games::Move& mv = moves[m];
          int color = mv.color == 1 ? BLACK : WHITE;
          int num = (int) m + 1;
          bool base_pos = num >= from && (num - from + (int) game) % every == 0;
          int move = POINT_AT(mv.r, mv.c);
          bool wanted = base_pos;
          if (!wanted && num >= from) {
            /* the entries whose diagram fits at the move, before any
             * analysis: worth examining while one of them is short of plays */
            played_point = move;
            found.clear();
            geometric_only = true;
            matchpat(collect, color, &pat_db, nullptr, nullptr);
            geometric_only = false;
            for (const Match& mt : found)
              if (counted[mt.name] < cap && !hopeless(mt.name)) {
                wanted = true;
                tries[mt.name]++;
              }
          }
          if (wanted) {
            if (!examined) {
              reset_engine();
              examine_position(STAGE_ALL);
            }
            examined = false;
            played_point = move;
            found.clear();
            matchpat(collect, color, &pat_db, nullptr, nullptr);
            std::vector<int> own, opp, own1, opp1;
            for (int a = -2; a <= 2; a++)
              for (int b = -2; b <= 2; b++) {
                int r = mv.r + a, c = mv.c + b;
                if (r < 0 || c < 0 || r >= 19 || c >= 19) continue;
                int p = POINT_AT(r, c);
                bool near = abs(a) <= 1 && abs(b) <= 1;
                if (board[p] == color) {
                  add_unique(own, dragon[p].origin);
                  if (near) add_unique(own1, dragon[p].origin);
                } else if (board[p] == OTHER_COLOR(color)) {
                  add_unique(opp, dragon[p].origin);
                  if (near) add_unique(opp1, dragon[p].origin);
                }
              }
            Before base = weak_of(own, opp), base1 = weak_of(own1, opp1);
            std::vector<Before> per;
            bool any = !base.own.empty() || !base.opp.empty();
            for (const Match& mt : found) {
              per.push_back(weak_of(mt.own, mt.opp));
              any = any || !per.back().own.empty() || !per.back().opp.empty();
            }
            if (any && is_legal(move, color)) {
              mokan_play_move(mv.r, mv.c, color);
              reset_engine();
              examine_position(STAGE_ALL);
              std::string ex = games::training_example(month, game, num);
              Effect e = effect_of(base, color), e1 = effect_of(base1, color);
              if (base_pos && (e.own_weak || e.opp_weak))
                fprintf(f, "W %d %d %d %d %s\n", e.own_weak, e.opp_weak, e.defended,
                        e.attacked, ex.c_str());
              if (base_pos && (e1.own_weak || e1.opp_weak))
                fprintf(f, "N %d %d %d %d %s\n", e1.own_weak, e1.opp_weak, e1.defended,
                        e1.attacked, ex.c_str());
              for (size_t i = 0; i < found.size(); i++) {
                Effect ei = effect_of(per[i], color);
                if (!ei.own_weak && !ei.opp_weak)
                  continue;
                if (!base_pos && counted[found[i].name] >= cap)
                  continue;
                counted[found[i].name]++;
                hits[found[i].name]++;
                fprintf(f, "E %s %d %d %d %d %s\n", found[i].name.c_str(), ei.own_weak,
                          ei.opp_weak, ei.defended, ei.attacked, ex.c_str());
              }
              /* the position after the move is the next one's: its
               * examination serves there too */
              examined = true;
              continue;
            }
          }
          examined = false;
          mokan_play_move(mv.r, mv.c, color);
        }
        fflush(f);
      });
    }
    fclose(f);
    return ok;
  });
  if (bad < 0)
    return 1;
  FILE* f = fopen(out.c_str(), "w");
  if (!f) {
    perror(out.c_str());
    return 1;
  }
  for (int job = 0; job < jobs; job++) {
    std::string part = out + ".part" + std::to_string(job);
    FILE* pf = fopen(part.c_str(), "r");
    char line[512];
    while (pf && fgets(line, sizeof line, pf)) fputs(line, f);
    if (pf) fclose(pf);
    remove(part.c_str());
  }
  fclose(f);
  if (bad) {
    fprintf(stderr, "%d of the processes failed\n", bad);
    return 1;
  }
  return 0;
}
