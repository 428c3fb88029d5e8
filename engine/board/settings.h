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
extern char outfilename[128];
extern int output_flags;
extern int count_variations;

// The reading-trace tree; null while no trace runs.
struct SGFTree;
extern struct SGFTree *sgf_dumptree;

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

// Kept for completeness; nothing reads them.
extern int gtp_version;
extern int experimental_connections;
extern int oracle_exists;
extern int metamachine;
extern int loading;
extern int profile_patterns;
extern int quiet;
extern int sgf_dump;

// Written by the engine itself.
extern int thrashing_dragon;
extern double total_time;
extern double slowest_time;
extern int slowest_move;
extern int slowest_movenum;

#endif
