/* The move generator's driver: the staged examination of a position, the
 * per-move reset of the engine, and genmove with its phases and fallbacks.
 *
 * One generation: read the "level" file, let the clock adapt the level,
 * reset the engine (same random seed every time, empty caches and store),
 * examine the position, collect move reasons (tactics, races, owl,
 * break-ins, opening, shapes, combinations), have them valued and the
 * best chosen, and fall back on re-examinations, endgame moves, liberty
 * filling and the aftermath before passing. */
#ifndef MOKAN_ENGINE_GENMOVE_H
#define MOKAN_ENGINE_GENMOVE_H

#include "engine/board/board.h"

/* Stages of examine_position; each includes the ones before it.  There
 * is no stage 5. */
#define STAGE_WORMS                1
#define STAGE_INITIAL_INFLUENCE    2
#define STAGE_DRAGONS_WITHOUT_OWL  3
#define STAGE_DRAGONS              4
#define STAGE_DRAGON_INFLUENCE     6
#define STAGE_REFINED_DRAGONS      7
#define STAGE_ALL                  99

/* The highest value considered for each point (19 * row + column) in the
 * current generation; the engine's SGF annotation shows it. */
extern float potential_moves[361];

/* Search area: used only while limit_search is set. */
extern int search_mask[POS_ARRAY_SIZE];

/* The engine's move for color: row and column through i and j (-1, -1
 * for a pass; either pointer may be null); returns the move's value
 * truncated toward zero, negative for a pass or (with resign_allowed) a
 * resignation. */
int genmove(int *i, int *j, int color);
/* The same with no pure-threat value, inside allowed_points (int[POS_ARRAY_SIZE],
 * non-zero allowed), and without any restriction. */
int genmove_restricted(int *i, int *j, int color, int allowed_points[POS_ARRAY_SIZE]);
int genmove_conservative(int *i, int *j, int color);
/* The generation itself: the move in *move, genmove_result of its value
 * as result.  allowed_points may be null. */
int do_genmove(int *move, int color, float threat_only_value,
               int allowed_points[POS_ARRAY_SIZE]);
/* What a generation returns for a move valued value: a positive value
 * truncated toward zero; a negative one (a pass, or a resignation's
 * negated value) rounded away from zero, so that a resignation of a move
 * worth less than one point is still negative. */
int genmove_result(float value);

/* Builds the analysis of the real position up to stage how_much; a stage
 * already built for this position is not built again. */
void examine_position(int how_much);
/* The same with every trace switched off. */
void silent_examine_position(int how_much);
/* The reset before each generation: random seed, transposition table,
 * hash, stage stamps, move-reason store, break-in list, depths. */
void reset_engine(void);

/* The analysis' own move reasons for color: tactics, races, owl,
 * break-ins. */
void collect_move_reasons(int color);
/* Raises the potential_moves entry of pos to value. */
void move_considered(int pos, float value);

/* Level bounds: every source of the level (the level file, the clock,
 * the front end's settings, the test driver) is held to these. */
#define MIN_PLAYING_LEVEL 0
#define MAX_PLAYING_LEVEL 10
/* Sets `level` to new_level held to the bounds; a value out of bounds is
 * reported on standard error.  Returns the level set. */
int set_level(int new_level);
/* Reads the first line of the file at path as a level (at most 127
 * characters).  Returns 1 and sets `level` (held to the bounds, printed
 * as "level = N") when the line starts with a number; 0 leaves `level`
 * unchanged. */
int read_level_file(const char *path);

/* Search area helpers. */
int within_search_area(int pos);
void reset_search_mask(void);
void set_search_limit(int pos, int value);
void set_search_diamond(int pos);
void draw_search_area(void);

#endif
