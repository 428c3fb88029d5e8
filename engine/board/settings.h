// Engine settings: global switches and weights read throughout the engine.
// The front end sets board_size, komi and level for each game.
#ifndef ENGINE_SETTINGS_H
#define ENGINE_SETTINGS_H

extern int level;
extern float komi;
extern int board_size;
extern int max_level;
extern int min_level;
extern int hashflags;
extern int josekidb;
extern int fusekidb;
extern int alternate_connections;
extern int experimental_break_in;
extern int mirror_stones_limit;

extern float followup_weight;
extern float attack_dragon_weight;
extern float strategical_weight;
extern float territorial_weight;
extern float invasion_malus_weight;
extern float maximum_value_weight;
extern float minimum_value_weight;

extern int chinese_rules;
extern int allow_suicide;
extern int debug;
extern int verbose;

// Trace bits of debug (all 0 in normal play; traces go to standard error
// through gprintf).  One list for the whole engine.
enum debug_bits {
  DEBUG_INFLUENCE = 0x1,             // influence and non-territory marks
  DEBUG_EYES = 0x2,                  // eye spaces
  DEBUG_LIFE = 0x4,                  // owl life estimate, owl move reasons
  DEBUG_ESCAPE_INFLUENCE = 0x8,      // escape values, escape influence
  DEBUG_MATCHER = 0x10,              // pattern matchers
  DEBUG_DRAGONS = 0x20,              // dragons
  DEBUG_SEMEAI = 0x40,               // capturing races
  DEBUG_LOADSGF = 0x80,              // replay of game records
  DEBUG_HELPER = 0x100,              // pattern helpers
  DEBUG_WORMS = 0x400,               // worms
  DEBUG_MOVE_REASONS = 0x800,        // move-reason store, discard rules
  DEBUG_OWL_PERFORMANCE = 0x1000,    // one line per owl or semeai call
  DEBUG_BREAKIN = 0x2000,            // break-in reading and analysis
  DEBUG_FILLLIB = 0x4000,            // liberty filling
  DEBUG_READING_PERFORMANCE = 0x8000,  // expensive readings, reading shadow
  DEBUG_SCORING = 0x10000,           // score estimate
  DEBUG_AFTERMATH = 0x20000,         // aftermath
  DEBUG_ATARI_ATARI = 0x40000,       // combinations
  DEBUG_TERRITORY = 0x100000,        // territory changes and erasures
  DEBUG_PERSISTENT_CACHE = 0x200000, // persistent cache hits and stores
  DEBUG_TOP_MOVES = 0x400000,        // top-move listing
  DEBUG_EYE_OWNERSHIP = 0x800000,    // eye-space ownership
  DEBUG_LARGE_SCALE = 0x1000000,     // large-scale owl attacks
};
extern char outfilename[128];
extern int output_flags;
extern int count_variations;

// The reading-trace tree; null while no trace runs.
struct SGFTree;
extern struct SGFTree *sgf_dumptree;

// Switches the reading trace off for a scope (searches that read on the
// side, whose trial moves do not belong in the trace).
struct TraceOff {
  struct SGFTree *saved;
  TraceOff() : saved(sgf_dumptree) { sgf_dumptree = nullptr; }
  ~TraceOff() { sgf_dumptree = saved; }
};

// Whether trial moves go unrecorded: no reading trace and no variation
// count.  Only then may a reader leave a trial move out, or keep one on
// the board for a second question, and add its counts by hand.
inline bool trial_moves_unrecorded()
{
  return !sgf_dumptree && !count_variations;
}

// Lowers a positive verbose level by one for a scope (the searches a query
// starts trace less than the query itself).
struct QuieterVerbose {
  int saved;
  QuieterVerbose() : saved(verbose) { if (verbose > 0) verbose--; }
  ~QuieterVerbose() { verbose = saved; }
};

// Reading statistics, raised by the board and table code.
struct ReadingStats {
  int nodes;
  int read_results_entered;
  int read_result_hits;
  int trusted_read_result_hits;
};
extern struct ReadingStats stats;

// Settings that stay 0 in this program; their readers are in the analysis,
// the move generator and the pattern helpers.
extern int play_mirror_go;
extern int large_scale;
extern int resign_allowed;
extern int play_out_aftermath;
extern int capture_all_dead;
extern int cosmic_mokan;
extern int experimental_owl_ext;
extern int owl_threats;
extern int doing_scoring;
extern int disable_fuseki;
extern int use_optimistic_territory;
extern int printboard;
extern int printmoyo;
extern int printworms;
extern int showscore;
extern int showtime;
extern int showstatistics;
extern int allpats;
extern int disable_endgame_patterns;
extern int disable_threat_computation;
extern int limit_search;

// Written by the engine itself.
extern int thrashing_dragon;
extern double total_time;
extern double slowest_time;
extern int slowest_move;
extern int slowest_movenum;

#endif
