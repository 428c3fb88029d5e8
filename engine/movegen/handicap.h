/* Handicap stones: the fixed points, and a free placement driven by a
 * handicap pattern database. */
#ifndef MOKAN_ENGINE_HANDICAP_H
#define MOKAN_ENGINE_HANDICAP_H

struct pattern_record;
struct pattern_database;

/* Puts up to `handicap` black stones on the fixed handicap points of the
 * current board and returns how many it placed. */
int place_fixed_handicap(int handicap);

/* How many fixed handicap points the current board size has. */
int max_fixed_handicap(void);

/* Chooses the points of `handicap` black stones from the handicap pattern
 * database and places them; returns how many it placed. */
int place_free_handicap(int handicap);
void free_handicap_callback(int anchor, int color, pattern_record *pattern,
                            int transformation, void *data);
int free_handicap_remaining_stones(void);
int free_handicap_total_stones(void);

/* The database the free placement matches; set by the code that owns the
 * compiled databases.  Without one the pattern stage places nothing. */
extern pattern_database *handicap_pattern_database;

/* Proposes a point for a further black stone once the patterns have
 * nothing more to say (0 for none).  Set by the move generator; without
 * it the remaining stones stay unplaced. */
typedef int (*handicap_fallback_fn)(void);
extern handicap_fallback_fn handicap_fallback_move;

#endif
