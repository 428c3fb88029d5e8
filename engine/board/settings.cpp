/*
 * Defines the global settings declared in settings.h, with their starting values: level 10 in a 0
 * to 10 range, zero komi, a 19-line board, every evaluation weight at 1.0, zeroed reading
 * statistics, no output file name and no reading trace.
 */
#include "engine/board/settings.h"

int level = 10;
float komi = 0.0f;
int board_size = 19;
int max_level = 10;
int min_level = 0;
// Has the 0x2000 and 0x4000 bits set, which recursive_break and recursive_block test before they
// look in the table, so both lookups are on by default.
int hashflags = 0x7F21;
int josekidb = 1;
int fusekidb = 1;
int alternate_connections = 1;
// With level at 10 this lets break_territories run by default, since it also needs a level above
// 9.
int experimental_break_in = 1;
int mirror_stones_limit = -1;

float followup_weight = 1.0f;
float attack_dragon_weight = 1.0f;
float strategical_weight = 1.0f;
float territorial_weight = 1.0f;
float invasion_malus_weight = 1.0f;
float maximum_value_weight = 1.0f;
float minimum_value_weight = 1.0f;

int chinese_rules = 0;
int allow_suicide = 0;
int debug = 0;
int verbose = 0;
char outfilename[128] = "";
int output_flags = 0;
int count_variations = 0;
// Null means trial moves are not recorded; together with count_variations at 0,
// trial_moves_unrecorded holds from the start.
struct SGFTree *sgf_dumptree = nullptr;

struct ReadingStats stats = {0, 0, 0, 0};

int play_mirror_go = 0;
int large_scale = 0;
int resign_allowed = 0;
int play_out_aftermath = 0;
int capture_all_dead = 0;
int cosmic_mokan = 0;
int experimental_owl_ext = 0;
int owl_threats = 0;
int doing_scoring = 0;
int disable_fuseki = 0;
int use_optimistic_territory = 0;
int printboard = 0;
int printmoyo = 0;
int printworms = 0;
int showscore = 0;
int showtime = 0;
int showstatistics = 0;
int allpats = 0;
int disable_endgame_patterns = 0;
int disable_threat_computation = 0;
int limit_search = 0;

int thrashing_dragon = 0;
double total_time = 0.0;
double slowest_time = 0.0;
int slowest_move = 0;
int slowest_movenum = 0;
