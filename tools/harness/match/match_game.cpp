/*
 * Plays and records one game between two GTP programs, reads a start position from SGF, and writes
 * a finished game back as SGF. play_game fills a GameRecord with the settings and which program
 * plays black, then runs a Game. set_up starts and configures both programs. play_moves replays
 * the start placements and then alternates genmove and play, checking every move on its own
 * RulesBoard. After two passes or the move limit, score counts the board by area. Any failure goes
 * through lose(), which fills in the ending and sets over_; each later step checks over_. run
 * always stops both programs and copies their exit data into the record, even after a fault.
 */
#include "tools/harness/match/match_game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/harness/match/gtp_client.h"
#include "tools/harness/match/playout.h"
#include "utils/sgftree.h"

namespace gomatch {

const char *ending_name(Ending e)
{
  switch (e) {
  case Ending::SCORED: return "scored";
  case Ending::MOVE_LIMIT: return "move limit";
  case Ending::RESIGNED: return "resigned";
  case Ending::ILLEGAL_MOVE: return "illegal move";
  case Ending::TIME_OUT: return "time-out";
  case Ending::CRASH: return "crash";
  case Ending::PROTOCOL_ERROR: return "protocol error";
  }
  return "?";
}

// Resignations, scored games and move-limit games are not faults.
bool is_fault(Ending e)
{
  return e == Ending::ILLEGAL_MOVE || e == Ending::TIME_OUT || e == Ending::CRASH ||
         e == Ending::PROTOCOL_ERROR;
}

namespace {

std::string color_word(int color)
{
  return color == BLACK ? "black" : "white";
}

// Escapes a text for an SGF value.
std::string sgf_text(const std::string &s)
{
  std::string out;
  for (char c : s) {
    if (c == ']' || c == '\\')
      out += '\\';
    out += c;
  }
  return out;
}

// %g gives the shortest form, for example "7.5" for 7.5 and "6" for 6.0.
std::string format_number(double v)
{
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", v);
  return buf;
}

}  // namespace

// Follows only the main line (each node's first child) and plays each AB, AW, B and W property
// onto a board in file order, so captures and legality are checked as it goes. The side to move is
// taken from PL when present, otherwise it is the opposite of the last B or W move, and otherwise
// Black. On failure, why explains the reason and pos holds partial placements.
bool load_position(const std::string &path, StartPosition *pos, std::string *why)
{
  SGFNode *root = readsgffile(path.c_str());
  if (!root) {
    *why = std::string("cannot read ") + path + ": " + sgf_read_error();
    return false;
  }
  // Without an SZ property, the board size is 19.
  int size = 19;
  sgfGetIntProperty(root, "SZ", &size);
  if (size < 2 || size > MAX_SIZE) {
    *why = "unsupported board size " + std::to_string(size);
    sgfFreeNode(root);
    return false;
  }
  *pos = StartPosition();
  pos->size = size;
  RulesBoard board(size);
  int last_mover = EMPTY;
  bool setup_only = true;
  std::string pl;
  bool ok = true;
  for (SGFNode *node = root; node && ok; node = node->child) {
    for (SGFProperty *p = node->props; p && ok; p = p->next) {
      std::string name;
      // A property name is packed into an int with the first letter in the low byte; a space in
      // the second byte means a one-letter name.
      name += char(p->name & 0xff);
      if (((p->name >> 8) & 0xff) != ' ')
        name += char((p->name >> 8) & 0xff);
      int color = name == "AB" || name == "B" ? BLACK : name == "AW" || name == "W" ? WHITE : EMPTY;
      if (name == "PL")
        pl = p->value;
      if (color == EMPTY)
        continue;
      std::string value = p->value;
      int point = board.parse_sgf_point(value);
      // Two-letter names (AB, AW) are setup stones and cannot be passes. One-letter names are
      // moves and may be passes.
      bool setup = name.size() == 2;
      if (point < 0 || (setup && point == PASS)) {
        *why = name + "[" + value + "] names no point of the board";
        ok = false;
        break;
      }
      int captured_before = board.stones_captured_by(color);
      Verdict v = board.play(color, point);
      if (v != Verdict::LEGAL) {
        *why = name + "[" + value + "]: " + verdict_name(v);
        ok = false;
        break;
      }
      // Setup stones must not capture anything; a change in the capture count shows that they did.
      if (setup && board.stones_captured_by(color) != captured_before) {
        *why = name + "[" + value + "]: the setup leaves stones without liberties";
        ok = false;
        break;
      }
      if (!setup) {
        last_mover = color;
        setup_only = false;
      }
      pos->placements.push_back({color, point});
    }
  }
  sgfFreeNode(root);
  if (!ok)
    return false;
  if (!pl.empty())
    pos->to_move = (pl[0] == 'W' || pl[0] == 'w') ? WHITE : BLACK;
  else if (!setup_only)
    pos->to_move = other(last_mover);
  else
    pos->to_move = BLACK;
  return true;
}

// Turns separators into spaces and reads words. Each number goes to the word before it, or to bare
// when no name comes first, and repeated names add up. For example, "nodes: 120, owl 30" gives
// {nodes: 120, owl: 30}, and "4500" with bare "owl" gives {owl: 4500}. A word that does not parse
// completely, such as "12k", counts as a name.
std::map<std::string, long> parse_counters(const std::string &text, const std::string &bare)
{
  std::map<std::string, long> out;
  std::string cleaned;
  for (char c : text)
    cleaned += (c == ',' || c == ':' || c == '=' || c == ';') ? ' ' : c;
  std::istringstream in(cleaned);
  std::string word, name;
  while (in >> word) {
    char *end;
    long v = strtol(word.c_str(), &end, 10);
    if (*end == 0) {
      out[name.empty() ? bare : name] += v;
      name.clear();
    } else {
      name = word;
    }
  }
  return out;
}

// A draw gives "0". Otherwise the winner's colour letter is followed by the margin, R, T or F. For
// example, a margin of -3.5 with White winning gives "W+3.5".
std::string GameRecord::result_text() const
{
  std::string winner_letter = winner < 0 ? "" : (winner == black_player ? "B" : "W");
  if (winner < 0)
    return "0";
  switch (ending) {
  case Ending::SCORED:
  case Ending::MOVE_LIMIT:
    return winner_letter + "+" + format_number(margin < 0 ? -margin : margin);
  case Ending::RESIGNED:
    return winner_letter + "+R";
  case Ending::TIME_OUT:
    return winner_letter + "+T";
  default:
    return winner_letter + "+F";
  }
}

std::string GameRecord::sgf(const std::string &application) const
{
  std::ostringstream out;
  out << "(;GM[1]FF[4]CA[UTF-8]AP[" << sgf_text(application) << "]SZ[" << size << "]KM["
      << format_number(komi) << "]RU[Chinese]";
  out << "PB[" << sgf_text(names[black_player]) << "]PW[" << sgf_text(names[1 - black_player])
      << "]RE[" << result_text() << "]";
  // The starting position as setup stones (its captures already done).
  RulesBoard setup(size);
  // Replaying the placements leaves only the stones that survive, and those are written as AB and
  // AW.
  for (auto [color, point] : start.placements)
    setup.play(color, point);
  std::string ab, aw;
  for (int r = 0; r < size; r++)
    for (int c = 0; c < size; c++) {
      int p = setup.point(r, c);
      if (setup.at(p) == BLACK)
        ab += "[" + setup.sgf_point(p) + "]";
      else if (setup.at(p) == WHITE)
        aw += "[" + setup.sgf_point(p) + "]";
    }
  if (!ab.empty())
    out << "AB" << ab;
  if (!aw.empty())
    out << "AW" << aw;
  if (!start.placements.empty())
    out << "PL[" << (start.to_move == BLACK ? "B" : "W") << "]";
  out << "GC[game " << number << ", seed " << seed << "]\n";
  int count = 0;
  for (const MoveRecord &m : moves) {
    out << ";" << (m.color == BLACK ? "B" : "W") << "[" << setup.sgf_point(m.point) << "]";
    // Starts a new line after every tenth move.
    if (++count % 10 == 0)
      out << "\n";
  }
  std::string comment = std::string(ending_name(ending)) + ": " + detail;
  if (!scoring.empty())
    comment += "\n" + scoring;
  out << "C[" << sgf_text(comment) << "]";
  if (!dead.empty()) {
    // Dead stones are marked as the other side's territory.
    RulesBoard end = setup;
    // Replays the moves on top of the setup to recover the final board, so each dead stone's
    // colour is known.
    for (const MoveRecord &m : moves)
      end.play(m.color, m.point);
    std::string tb, tw;
    for (int p : dead)
      (end.at(p) == BLACK ? tw : tb) += "[" + end.sgf_point(p) + "]";
    if (!tb.empty())
      out << "TB" << tb;
    if (!tw.empty())
      out << "TW" << tw;
  }
  out << ")\n";
  return out.str();
}

namespace {

// The state of one game while it is played.
class Game {
public:
  // Keeps a pointer to the caller's players array and a reference to the settings; both must
  // outlive the Game, which holds within play_game.
  Game(const PlayerSpec players[2], const MatchSettings &s, GameRecord *rec)
    : spec_(players), settings_(s), rec_(rec), board_(s.size)
  {
  }

  void run();

private:
  // Ends the game with player `who` at fault or resigning.
  void lose(int who, Ending why, const std::string &detail)
  {
    rec_->ending = why;
    rec_->loser = who;
    rec_->winner = 1 - who;
    // The detail starts with the player's label, for example "A gave no answer to ...".
    rec_->detail = spec_[who].label + " " + detail;
    over_ = true;
  }

  // Asks player `who`; a dead, late or garbled answer ends the game.
  bool ask(int who, const std::string &command, double seconds, GtpAnswer *a,
           bool must_succeed = true)
  {
    *a = client_[who].ask(command, seconds);
    // A FAILED answer with must_succeed false returns false without ending the game, so callers
    // check over_ to tell a tolerated refusal from a fault. After a time-out or a garbled answer,
    // the program is killed before the loss is recorded.
    switch (a->status) {
    case GtpAnswer::OK:
      return true;
    case GtpAnswer::FAILED:
      if (!must_succeed)
        return false;
      lose(who, Ending::PROTOCOL_ERROR, "refused \"" + command + "\": " + a->text);
      return false;
    case GtpAnswer::TIMEOUT:
      client_[who].kill_now();
      lose(who, Ending::TIME_OUT, "gave no answer to \"" + command + "\" within " +
                                      format_number(seconds) + " s");
      return false;
    case GtpAnswer::GARBLED:
      client_[who].kill_now();
      lose(who, Ending::PROTOCOL_ERROR, "answered \"" + command + "\" with \"" + a->text + "\"");
      return false;
    case GtpAnswer::DIED:
      lose(who, Ending::CRASH, "ended during \"" + command + "\" (" + client_[who].exit_text() + ")");
      return false;
    }
    return false;
  }

  bool set_up(int who);
  void play_moves();
  void score();
  std::vector<int> dead_list(int who, bool *ok);

  const PlayerSpec *spec_;
  const MatchSettings &settings_;
  GameRecord *rec_;
  RulesBoard board_;
  GtpClient client_[2];
  bool knows_nodes_[2] = {false, false};
  bool knows_owl_nodes_[2] = {false, false};
  bool knows_status_[2] = {false, false};
  bool over_ = false;
};

// A refused "name" is tolerated, while a refused boardsize, clear_board or komi, or any setup
// command, loses the game. set_random_seed is sent only to programs that report knowing it. The
// nodes, owl_nodes and final_status_list checks decide which later queries are made.
bool Game::set_up(int who)
{
  GtpAnswer a;
  if (!client_[who].start(spec_[who].command, spec_[who].dir, spec_[who].stderr_path)) {
    lose(who, Ending::CRASH, "could not be started");
    return false;
  }
  // The name falls back to the label when refused; the game stops here only when the answer was a
  // fault, which sets over_.
  if (!ask(who, "name", settings_.command_seconds, &a, false) && over_)
    return false;
  rec_->names[who] = a.status == GtpAnswer::OK && !a.text.empty() ? a.text : spec_[who].label;
  if (!ask(who, "boardsize " + std::to_string(settings_.size), settings_.command_seconds, &a) ||
      !ask(who, "clear_board", settings_.command_seconds, &a) ||
      !ask(who, "komi " + format_number(settings_.komi), settings_.command_seconds, &a))
    return false;
  if (client_[who].knows("set_random_seed", settings_.command_seconds) &&
      !ask(who, "set_random_seed " + std::to_string(rec_->seed), settings_.command_seconds, &a))
    return false;
  for (const std::string &command : spec_[who].setup)
    if (!ask(who, command, settings_.command_seconds, &a))
      return false;
  knows_nodes_[who] = client_[who].knows("nodes", settings_.command_seconds);
  knows_owl_nodes_[who] = client_[who].knows("owl_nodes", settings_.command_seconds);
  knows_status_[who] = client_[who].knows("final_status_list", settings_.command_seconds);
  return !over_;
}

// Each start placement is sent to both programs as a play command, and play then starts with the
// position's side to move. The default limit is three moves per point, for example 243 on 9x9. The
// counter queries are asked before the move is sent to the opponent, and their time is not added
// to the move's seconds.
void Game::play_moves()
{
  int color = BLACK;
  if (settings_.start) {
    for (auto [c, point] : settings_.start->placements) {
      board_.play(c, point);
      for (int who = 0; who < 2 && !over_; who++) {
        GtpAnswer a;
        ask(who, "play " + color_word(c) + " " + board_.vertex(point), settings_.command_seconds, &a);
      }
      if (over_)
        return;
    }
    color = settings_.start->to_move;
  }
  int limit = settings_.max_moves > 0 ? settings_.max_moves : 3 * settings_.size * settings_.size;
  int passes = 0;
  while (passes < 2) {
    if (int(rec_->moves.size()) >= limit) {
      rec_->ending = Ending::MOVE_LIMIT;
      break;
    }
    // black_player is the index of the program playing black, so the other index plays white.
    int who = color == BLACK ? rec_->black_player : 1 - rec_->black_player;
    GtpAnswer a;
    if (!ask(who, "genmove " + color_word(color), settings_.move_seconds, &a))
      return;
    MoveRecord m;
    m.color = color;
    m.player = who;
    m.seconds = a.seconds;
    m.cpu = a.cpu;
    std::string word;
    // The answer is lowercased, so "PASS" and "Resign" are accepted too.
    for (char c : a.text)
      word += char(tolower((unsigned char) c));
    if (word == "resign") {
      rec_->ending = Ending::RESIGNED;
      rec_->loser = who;
      rec_->winner = 1 - who;
      rec_->detail = spec_[who].label + " resigned";
      over_ = true;
      return;
    }
    int point = board_.parse_vertex(word);
    if (point < 0) {
      lose(who, Ending::PROTOCOL_ERROR, "answered genmove with \"" + a.text + "\"");
      return;
    }
    // The move is checked before it is played, so an illegal move never changes board_.
    Verdict v = board_.check(color, point);
    if (v != Verdict::LEGAL) {
      lose(who, Ending::ILLEGAL_MOVE, "played " + board_.vertex(point) + " as " +
                                          color_word(color) + " (" + verdict_name(v) + ")");
      return;
    }
    if (knows_nodes_[who]) {
      GtpAnswer n;
      if (ask(who, "nodes", settings_.command_seconds, &n, false))
        m.counters = parse_counters(n.text);
      else if (over_)
        return;
    }
    // Our driver tells the life-and-death work of the move apart.
    if (knows_owl_nodes_[who]) {
      GtpAnswer n;
      if (ask(who, "owl_nodes", settings_.command_seconds, &n, false))
        for (const auto &[name, v] : parse_counters(n.text, "owl"))
          m.counters[name] += v;
      else if (over_)
        return;
    }
    board_.play(color, point);
    m.point = point;
    // The move is recorded before the opponent is told. If the opponent then fails, the move still
    // appears in the record and the SGF.
    rec_->moves.push_back(m);
    if (!ask(1 - who, "play " + color_word(color) + " " + board_.vertex(point),
             settings_.command_seconds, &a))
      return;
    // Any move other than a pass resets the count, so only two passes in a row end the game.
    passes = point == PASS ? passes + 1 : 0;
    color = other(color);
  }
  score();
}

// ok becomes true only when every word names an occupied point. The list is sorted and duplicates
// are removed, so two programs' lists compare equal whatever their order. A program that does not
// know the command, or refuses it, gives ok false without losing.
std::vector<int> Game::dead_list(int who, bool *ok)
{
  std::vector<int> out;
  GtpAnswer a;
  *ok = false;
  if (!knows_status_[who] || !ask(who, "final_status_list dead", settings_.command_seconds, &a, false))
    return out;
  std::istringstream in(a.text);
  std::string word;
  while (in >> word) {
    int p = board_.parse_vertex(word);
    if (p <= 0 || board_.at(p) == EMPTY)
      return out;
    out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  *ok = true;
  return out;
}

void Game::score()
{
  bool ok_a = false, ok_b = false;
  std::vector<int> dead_a = dead_list(0, &ok_a);
  if (over_)
    return;
  std::vector<int> dead_b = dead_list(1, &ok_b);
  if (over_)
    return;
  // The side to move for the play-outs is the opposite of the last move's colour, or Black when no
  // move was made.
  int to_move = rec_->moves.empty() ? BLACK : other(rec_->moves.back().color);
  if (ok_a && ok_b && dead_a == dead_b) {
    rec_->dead = dead_a;
    rec_->scoring = "dead stones agreed by both programs (" + std::to_string(dead_a.size()) + ")";
  } else {
    rec_->dead = dead_by_playouts(board_, to_move, settings_.status_playouts, rec_->seed);
    rec_->scoring = std::string(ok_a && ok_b ? "the programs disagree on dead stones"
                                             : "not both programs list dead stones") +
                    "; " + std::to_string(rec_->dead.size()) + " dead by " +
                    std::to_string(settings_.status_playouts) + " random play-outs";
  }
  // A positive margin means Black wins, a negative one White. With an area difference of 10 and
  // komi 7.5, the margin is 2.5 and the detail reads "two passes, area count Black by 2.5". A
  // margin of exactly zero leaves winner as it is.
  rec_->margin = board_.area_difference(rec_->dead) - settings_.komi;
  if (rec_->margin > 0)
    rec_->winner = rec_->black_player;
  else if (rec_->margin < 0)
    rec_->winner = 1 - rec_->black_player;
  // A move-limit game keeps its ending but is counted in the same way.
  if (rec_->ending != Ending::MOVE_LIMIT)
    rec_->ending = Ending::SCORED;
  rec_->detail = rec_->ending == Ending::MOVE_LIMIT
                     ? "stopped after " + std::to_string(rec_->moves.size()) + " moves"
                     : "two passes";
  char buf[64];
  snprintf(buf, sizeof(buf), ", area count %s by %g", rec_->margin > 0 ? "Black" : "White",
           rec_->margin < 0 ? -rec_->margin : rec_->margin);
  rec_->detail += rec_->margin == 0 ? ", area count even" : buf;
}

void Game::run()
{
  // Setup stops at the first program that fails, and moves are played only when both programs are
  // ready.
  for (int who = 0; who < 2 && !over_; who++)
    set_up(who);
  if (!over_)
    play_moves();
  // stop returns at once for a program that never started or was already killed, so this loop is
  // run for both programs in every case.
  for (int who = 0; who < 2; who++) {
    client_[who].stop(settings_.command_seconds);
    rec_->peak_rss_kb[who] = client_[who].peak_rss_kb();
    rec_->cpu_seconds[who] = client_[who].cpu_seconds();
    rec_->exit_text[who] = client_[who].exit_text();
    rec_->exited_cleanly[who] = client_[who].ended_cleanly();
  }
}

}  // namespace

GameRecord play_game(const PlayerSpec players[2], const MatchSettings &settings, int number,
                     bool alternate, uint64_t seed)
{
  GameRecord rec;
  rec.number = number;
  rec.seed = seed;
  rec.size = settings.size;
  rec.komi = settings.komi;
  // With alternation, even-numbered games give B (index 1) black: game 1 has A black and game 2
  // has B black. Without it, A is always black.
  rec.black_player = alternate && number % 2 == 0 ? 1 : 0;
  // The start position is copied into the record so sgf() can write it as setup stones.
  if (settings.start)
    rec.start = *settings.start;
  Game game(players, settings, &rec);
  game.run();
  return rec;
}

}  // namespace gomatch
