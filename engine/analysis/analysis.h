// Analysis records of the position: worms, dragons, eye spaces, half eyes,
// eye values and influence.  The analysis modules rebuild them from the
// board for each examined position; every engine subsystem reads them.
// Also the status words and reader result codes with their names, and the
// debug board display.
#ifndef ENGINE_ANALYSIS_H
#define ENGINE_ANALYSIS_H

#include "engine/board/board.h"

// ---------------------------------------------------------------------------
// Status words, one numbering for strings, dragons, safety and owl results.

enum {
  DEAD = 0,
  ALIVE = 1,
  CRITICAL = 2,
  UNKNOWN = 3,
  UNCHECKED = 4,
  CAN_THREATEN_ATTACK = 5,
  CAN_THREATEN_DEFENSE = 6,
  INESSENTIAL = 7,
  TACTICALLY_DEAD = 8,
  ALIVE_IN_SEKI = 9,
  STRONGLY_ALIVE = 10,
  INVINCIBLE = 11,
  INSUBSTANTIAL = 12,
  WHITE_TERRITORY = 13,
  BLACK_TERRITORY = 14,
  DAME = 15,
  NUM_STATUS = 16
};

// Result codes of every reader; 5 minus a result turns the attacker's view
// into the defender's.
enum {
  KO_B = 1,
  LOSS = 2,
  GAIN = 3,
  KO_A = 4,
  WIN = 5
};
#define REVERSE_RESULT(result) (WIN - (result))

const char *status_to_string(int status);
const char *result_to_string(int result);

// ---------------------------------------------------------------------------
// Eye values: eyes of a space when the attacker moves twice (a), the
// attacker moves first (b), the defender moves first (c), the defender
// moves twice (d).

struct eye_value_record {
  unsigned char a;
  unsigned char b;
  unsigned char c;
  unsigned char d;
};

void set_eyevalue(struct eye_value_record *e, int a, int b, int c, int d);
int min_eye_threat(const struct eye_value_record *e);   // a
int min_eyes(const struct eye_value_record *e);         // b
int max_eyes(const struct eye_value_record *e);         // c
int max_eye_threat(const struct eye_value_record *e);   // d
// 0 when b equals c (counts capped at 2), else (c + d) - (a + b).
int eye_move_urgency(const struct eye_value_record *e);
// The value of two independent eye spaces together.
void add_eyevalues(const struct eye_value_record *e1,
                   const struct eye_value_record *e2,
                   struct eye_value_record *sum);
// "1122", or "[a,b,c,d]" when a count exceeds 9; one static buffer.
char *eyevalue_to_string(const struct eye_value_record *e);

// ---------------------------------------------------------------------------
// Worms

#define MAX_TACTICAL_POINTS 10

struct worm_record {
  int color;
  int size;
  float effective_size;
  int origin;
  int liberties;
  int order2_liberties;
  int order3_liberties;
  int order4_liberties;
  int lunch;
  int cutstone;
  int cutstone2;
  int genus;
  int inessential;
  int invincible;
  int unconditional_life_status;
  int attack_point_list[MAX_TACTICAL_POINTS];
  int attack_code_list[MAX_TACTICAL_POINTS];
  int defense_point_list[MAX_TACTICAL_POINTS];
  int defense_code_list[MAX_TACTICAL_POINTS];
  int attack_threat_point_list[MAX_TACTICAL_POINTS];
  int attack_threat_code_list[MAX_TACTICAL_POINTS];
  int defense_threat_point_list[MAX_TACTICAL_POINTS];
  int defense_threat_code_list[MAX_TACTICAL_POINTS];
};

extern struct worm_record worm[POS_ARRAY_SIZE];

// The closest worms of each point (a stone lists its own worm): origins of
// worms of either colour within distance 3, and of black and of white
// worms within distance 5.  The count is 0 when more than
// MAX_CLOSE_WORMS worms are equally close.
#define MAX_CLOSE_WORMS 4
extern int close_worms[POS_ARRAY_SIZE][MAX_CLOSE_WORMS];
extern int number_close_worms[POS_ARRAY_SIZE];
extern int close_black_worms[POS_ARRAY_SIZE][MAX_CLOSE_WORMS];
extern int number_close_black_worms[POS_ARRAY_SIZE];
extern int close_white_worms[POS_ARRAY_SIZE][MAX_CLOSE_WORMS];
extern int number_close_white_worms[POS_ARRAY_SIZE];

// Builds every worm record and the close-worm tables for the real
// position (stackp 0): sizes, liberties of orders 1 to 4, effective
// sizes, unconditional status, tactical points, cutting stones, genus,
// lunches, threats and inessential stones.
void make_worms(void);

// Copies the worm record at pos to every other stone of its string, after
// one stone's record was changed.  Only on the real position (stackp 0).
void propagate_worm(int pos);

// True when the origin recorded at w is pos; true when w and pos lie in
// one worm.
int is_worm_origin(int w, int pos);
int is_same_worm(int w1, int w2);

// Marks with 1 in safe_stones (cleared first) every stone that is a
// source of influence for color: its worm cannot be captured, or it is of
// color and can be captured but also saved.
void get_lively_stones(int color, char safe_stones[POS_ARRAY_SIZE]);

// The initial influence of both colours from the worm data.
void compute_worm_influence(void);

// Trace printers of a worm's record: report_worm to standard error for
// row m and column n, ascii_report_worm for a coordinate text such as
// "D4", write_worm_report to any stream.
void report_worm(int m, int n);
void ascii_report_worm(char *string);
void write_worm_report(FILE *out, int pos);

// Tactical points of the worms (filled by make_worms).  change_* record a
// move with its result code in one list of the worm whose origin is str,
// keeping the list sorted, best first, and copy the record to the string;
// *_move_known give the code recorded for move, 0 when absent.
void find_worm_attacks_and_defenses(void);
void change_tactical_point(int str, int move, int code,
                           int points[MAX_TACTICAL_POINTS],
                           int codes[MAX_TACTICAL_POINTS]);
void change_attack(int str, int move, int acode);
void change_defense(int str, int move, int dcode);
void change_attack_threat(int str, int move, int acode);
void change_defense_threat(int str, int move, int dcode);
int attack_move_known(int move, int str);
int defense_move_known(int move, int str);
int attack_threat_move_known(int move, int str);
int defense_threat_move_known(int move, int str);

// Registers the worms' tactical points as move reasons for color: attacks
// and attack threats on the opponent's worms, defences and defence
// threats of its own.
void worm_reasons(int color);

// ---------------------------------------------------------------------------
// Dragons

struct influence_record;

struct dragon_record {
  int color;
  int id;
  int origin;
  int size;
  float effective_size;
  int crude_status;
  int status;
};

#define MAX_NEIGHBOR_DRAGONS 10

struct dragon_info_record {
  int origin;
  int neighbor_dragons[MAX_NEIGHBOR_DRAGONS];
  int neighbors;
  int hostile_neighbors;
  int moyo_size;
  float moyo_territorial_value;
  int safety;
  float weakness;
  float weakness_pre_owl;
  int escape_route;
  struct eye_value_record genus;
  int heye;
  int lunch;
  int surround_status;
  int surround_size;
  int semeais;
  int semeai_defense_point;
  int semeai_defense_certain;
  int semeai_defense_target;
  int semeai_attack_point;
  int semeai_attack_certain;
  int semeai_attack_target;
  int owl_threat_status;
  int owl_status;
  int owl_attack_point;
  int owl_attack_code;
  int owl_attack_certain;
  int owl_2nd_attack_point;
  int owl_defense_point;
  int owl_defense_code;
  int owl_defense_certain;
  int owl_2nd_defense_point;
  int owl_attack_kworm;
  int owl_defense_kworm;
};

extern struct dragon_record dragon[POS_ARRAY_SIZE];
// Per-dragon records, number_of_dragons of them, indexed by dragon[pos].id.
extern struct dragon_info_record *dragon2;
extern int number_of_dragons;

#define DRAGON2(pos) (dragon2[dragon[pos].id])

// 0 while dragons may still be joined, 1 once the per-dragon records
// exist.
extern int dragon2_initialized;
// At a worm origin, the next worm origin of its dragon (0 at the end); a
// dragon's list starts at its origin.
extern int next_worm_list[POS_ARRAY_SIZE];
// Dragons of each colour whose crude status is not DEAD.
extern int lively_white_dragons;
extern int lively_black_dragons;
// 1 on the stones of the thrashing dragon (the dead dragon of the last
// move), 2 to 5 on dead dragons of its colour that many neighbour steps
// away.
extern char thrashing_stone[POS_ARRAY_SIZE];
// 1 at half and false eyes that count as their colour's territory.
extern int false_eye_territory[POS_ARRAY_SIZE];
// Cleared by make_dragons; filled by the endgame move generator.
extern int forced_backfilling_moves[POS_ARRAY_SIZE];
// Dragon origins of a hypothetical position (compute_new_dragons).
extern int new_dragon_origins[POS_ARRAY_SIZE];
// Per point, the colours (WHITE 1, BLACK 2 as bits) whose stones can be
// cut there, marked by the cutting patterns.
extern int cutting_points[POS_ARRAY_SIZE];

// Builds every dragon of the real position after make_worms and the
// initial influence; with skip_owl_analysis set it stops after the
// surround test (no owl reading, statuses or safeties).
void make_dragons(int skip_owl_analysis);
// Step one of make_dragons: every worm a dragon of its own.
void initialize_dragon_data(void);
// Merges the dragons of two stones of one colour.  On the real position
// only while the dragons are being joined; inside reading it merges the
// origins of compute_new_dragons.
void join_dragons(int d1, int d2);
// Inside reading: the dragon origin of every point (0 for empty points)
// as the connection patterns join the strings of this position.
void compute_new_dragons(int new_origins[POS_ARRAY_SIZE]);
// Cutting patterns mark cutting_points; connection patterns join dragons.
void find_cuts(void);
void find_connections(void);

int is_same_dragon(int d1, int d2);
int are_neighbor_dragons(int d1, int d2);
int first_worm_in_dragon(int pos);
int next_worm_in_dragon(int w);
void mark_dragon(int pos, char marks[POS_ARRAY_SIZE], char value);
int lively_dragon_exists(int color);
int crude_status(int pos);
int dragon_status(int pos);
int size_of_biggest_critical_dragon(void);
struct dragon_info_record *dragon2_func(int pos);
// The per-dragon record of the point's dragon, null when the point has
// none (an empty point, a stone placed since the last make_dragons, or no
// records yet).
struct dragon_info_record *dragon_info_at(int pos);
// Records dragons a and b (ids) as neighbours of each other; a full list
// (MAX_NEIGHBOR_DRAGONS) takes no more.
void add_adjacent_dragons(int a, int b);
void identify_thrashing_dragons(void);
// The eyes of the dragon at the stone d, leaving out the eye space that
// holds eye_to_exclude (0: none).
void compute_dragon_genus(int d, struct eye_value_record *genus,
                          int eye_to_exclude);

// Trace printers: one dragon's record to a stream, the same for a
// coordinate text to standard error, and every worm and dragon.
void report_dragon(FILE *out, int pos);
void ascii_report_dragon(char *string);
void show_dragons(void);

// Weakness, escape and moyo sizes.
int compute_escape(int pos);
int dragon_escape(char goal[POS_ARRAY_SIZE], int color,
                  char escape_value[POS_ARRAY_SIZE]);
void compute_surrounding_moyo_sizes(const struct influence_record *q);
float crude_dragon_weakness(int safety, struct eye_value_record *genus,
                            int has_lunch, float moyo_value,
                            float escape_route);
float compute_dragon_weakness_value(int d);
void compute_refined_dragon_weaknesses(void);
// True when the point's dragon counts as weak (weakness above 0.40001),
// or the point has no dragon.
int dragon_weak(int pos);
void set_strength_data(int color, char safe_stones[POS_ARRAY_SIZE],
                       float strength[POS_ARRAY_SIZE]);
void compute_dragon_influence(void);
void mark_inessential_stones(int color, char safe_stones[POS_ARRAY_SIZE]);

// The surround test: 0 not surrounded, 1 surrounded, 2 weakly
// surrounded.  apos (0 for none) counts as a hostile stone; show draws
// the polygon (1 always, 2 when surrounded).
#define MAX_SURROUND 10
struct surround_record {
  int dragon_id;
  char map[POS_ARRAY_SIZE];
};
extern struct surround_record surroundings[MAX_SURROUND];
extern int surround_pointer;
int compute_surroundings(int pos, int apos, int show, int *surround_size);
int is_surrounded(int pos);
int does_surround(int move, int dr);
int surround_map(int dr, int pos);
void reset_surround_data(void);
int compare_angles(int a, int b);
void show_surround_map(const char mf[POS_ARRAY_SIZE], const char mn[POS_ARRAY_SIZE]);

// ---------------------------------------------------------------------------
// Eye spaces and half eyes

struct eye_space_record {
  int color;
  int esize;
  int msize;
  int origin;  // the first point of the space in board order
  struct eye_value_record value;
  int attack_point;
  int defense_point;
  char is_marginal;
  char neighbor_count;
  char marginal_neighbor_count;
};

extern struct eye_space_record black_eye[POS_ARRAY_SIZE];
extern struct eye_space_record white_eye[POS_ARRAY_SIZE];

enum { FALSE_EYE = 1, HALFEYE = 2 };
#define MAX_HALF_EYE_POINTS 4

struct half_eye_record {
  float value;
  char type;
  signed char num_attacks;
  short attack_point[MAX_HALF_EYE_POINTS];
  signed char num_defenses;
  short defense_point[MAX_HALF_EYE_POINTS];
};

extern struct half_eye_record half_eye[POS_ARRAY_SIZE];

// Working domains of make_domains: 1 where the point lies in the colour's
// domain.
extern int black_domain[POS_ARRAY_SIZE];
extern int white_domain[POS_ARRAY_SIZE];

// Fills both eye arrays (either may be null) from the board: the domains
// of both colours, colour and marginality of every point, and the
// partition into eye spaces.  With owl_mode the owl frame decides which
// stones are lively.
void make_domains(struct eye_space_record b_eye[],
                  struct eye_space_record w_eye[], int owl_mode);
void compute_primary_domains(int color, int domain[], int lively[],
                             int false_margins[], int initial_pass);
int false_margin(int pos, int color, int lively[]);
void partition_eyespaces(struct eye_space_record eye[], int color);
// Copies colour, sizes, origin, value and vital points of the origin's
// record over its eye space.
void propagate_eye(int origin, struct eye_space_record eye[]);
// Number of distinct dragons of eye_color next to a proper point of the
// eye space; the first max_dragons origins go to dragons (may be null).
int find_eye_dragons(int origin, struct eye_space_record eye[],
                     int eye_color, int dragons[], int max_dragons);
// What find_eye_dragons reports for every eye space at once, in one scan
// of the board: first[o] is the first dragon it would list for the eye
// space of origin o (NO_MOVE when none) and several[o] says whether it
// would list more than one.  Entries of points that are no origin are
// left as they are.
void eye_space_dragons(const struct eye_space_record eye[], int eye_color,
                       int first[], char several[]);

// Queries on black_eye and white_eye.
int is_eye_space(int pos);
int is_proper_eye_space(int pos);
int is_marginal_eye_space(int pos);
// The larger max_eyes of the eye spaces at pos, 0 when none.
int max_eye_value(int pos);

// Topological eye value of pos for color (sum over its diagonals); also
// writes heye[pos]'s value and attack and defence points.
float topological_eye(int pos, int color, struct eye_space_record my_eye[],
                      struct half_eye_record heye[]);
// Marks the false and half eyes of color's eye spaces; with point_mask
// only spaces whose origin has a mask value above 1.  Returns how many
// false eyes it made marginal: while none, the eye records are still
// those the partition gave.
int find_half_and_false_eyes(int color, struct eye_space_record eye[],
                             struct half_eye_record heye[],
                             int point_mask[]);
// Makes the false eye at pos a marginal point of its space; 1 when it
// was not marginal (nor gray) before, else 0 and nothing changes.
int add_false_eye(int pos, struct eye_space_record eye[],
                  struct half_eye_record heye[]);
int obvious_false_eye(int pos, int color);
int is_halfeye(const struct half_eye_record heye[], int pos);
int is_false_eye(const struct half_eye_record heye[], int pos);

// Vital points of an eye space, kept at its origin in the array of the
// eye's colour.  0 ends a list.
struct vital_point_record {
  int attack_point_list[3];
  int defense_point_list[3];
};

extern struct vital_point_record black_vital_points[POS_ARRAY_SIZE];
extern struct vital_point_record white_vital_points[POS_ARRAY_SIZE];

#define MAX_EYE_ATTACKS 80

// Candidate vital points collected by the eye-shape matcher.
struct vital_eye_points_record {
  int attacks[MAX_EYE_ATTACKS];
  int defenses[MAX_EYE_ATTACKS];
  int num_attacks;
  int num_defenses;
};

// Eye value and vital points of the eye space with origin pos, from the
// eye-shape database or, failing that, from its size.  With add_moves the
// vital points go to the vital-point record of the eye's colour.
void compute_eyes(int pos, struct eye_value_record *value,
                  int *attack_point, int *defense_point,
                  struct eye_space_record eye[],
                  struct half_eye_record heye[], int add_moves);
// 1 when the space matched the database (outputs set), else 0.
int read_eye(int pos, int *attack_point, int *defense_point,
             struct eye_value_record *value, struct eye_space_record eye[],
             struct half_eye_record heye[], int add_moves);
// The matcher: the eye's colour on a match, else 0.
int recognize_eye(int pos, int *attack_point, int *defense_point,
                  struct eye_value_record *value,
                  struct eye_space_record eye[],
                  struct half_eye_record heye[],
                  struct vital_eye_points_record *vp);
void print_eye(struct eye_space_record eye[], struct half_eye_record heye[],
               int pos);

// The value of an eye space the database lacks, guessed from its number
// of points, its effective size (compute_eyes_pessimistic), its marginal
// points and half eyes (margins) and its bulk; *pessimistic_min receives
// the eyes its owner keeps at worst.
void guess_eye_value(int esize, int effective_size, int margins,
                     int bulk_score, struct eye_value_record *value,
                     int *pessimistic_min);
// Eye value of an owl eye space with the number of eyes its owner keeps
// in the worst case and a vital point.
void compute_eyes_pessimistic(int pos, struct eye_value_record *value,
                              int *pessimistic_min, int *attack_point,
                              int *defense_point,
                              struct eye_space_record eye[],
                              struct half_eye_record heye[]);

// ---------------------------------------------------------------------------
// Influence, territory, moyo and area
//
// How strongly each colour radiates into every point from its living stones
// and from pattern-made sources, held back by walls of stones and pattern
// barriers; and what it makes of that: a territory value per point
// (positive for White, negative for Black), owner tests and the territory,
// moyo and area regions.

#define MAX_REGIONS 1084
#define MAX_INTRUSIONS 722

struct intrusion_record {
  int source_stone;        // the stone the intrusion comes from
  int extra_source_point;  // the point that receives the source
  float strength;
  float attenuation;
};

struct influence_record {
  char safe[POS_ARRAY_SIZE];            // 1 a living stone, 2 a stone of the move under evaluation
  float influence_white[POS_ARRAY_SIZE];
  float influence_black[POS_ARRAY_SIZE];
  float strength_white[POS_ARRAY_SIZE];  // source strength, 0 = no source
  float strength_black[POS_ARRAY_SIZE];
  float attenuation_white[POS_ARRAY_SIZE];
  float attenuation_black[POS_ARRAY_SIZE];
  float permeability_white[POS_ARRAY_SIZE];  // share of white influence that may leave
  float permeability_black[POS_ARRAY_SIZE];
  int territory_region_map[POS_ARRAY_SIZE];  // region numbers, 0 = none
  int moyo_region_map[POS_ARRAY_SIZE];
  int area_region_map[POS_ARRAY_SIZE];
  int region_kind[MAX_REGIONS];        // 2 territory, 4 moyo, 8 area, +1 Black
  int region_point_count[MAX_REGIONS];
  float region_territory_sum[MAX_REGIONS];
  int region_count;
  int territorial_mode;           // 0 only in the escape computation
  float territory_value[POS_ARRAY_SIZE];
  int non_territory_marks[POS_ARRAY_SIZE];  // WHITE and BLACK bits
  int captured;                   // black_captured - white_captured
  int color_to_move;
  int queue[MAX_BOARD_SIZE * MAX_BOARD_SIZE];
  int intrusions_used;
  struct intrusion_record intrusions[MAX_INTRUSIONS];
  int id;
};

// Computed with Black, respectively White, to move.
extern struct influence_record initial_black_influence;
extern struct influence_record initial_white_influence;
// After a trial move, and the same with the move's follow-up intrusions.
extern struct influence_record move_influence;
extern struct influence_record followup_influence;

// The initial record computed with color to move.
const struct influence_record *initial_influence(int color);

// Computes q for color to move from the safe-stone map (char[POS_ARRAY_SIZE]) and the
// strengths of the sources (float[POS_ARRAY_SIZE], or null: 100 for every safe
// stone); derives territory values and regions.  move (or 0) and
// trace_message only steer the traces.
void compute_influence(int color, const char safe_stones[POS_ARRAY_SIZE],
                       const float strength[POS_ARRAY_SIZE],
                       struct influence_record *q, int move,
                       const char *trace_message);
// Escape value of every point for color's dragons: 4 own moyo, 2 own area,
// 0 the opponent's, else 1 (with a goal: 1 only on open points next to
// few goal points).  Without a goal the values are cached per colour while
// the board, the level and the position stay the same.
void compute_escape_influence(int color, const char safe_stones[POS_ARRAY_SIZE],
                              const char goal[POS_ARRAY_SIZE],
                              const float strength[POS_ARRAY_SIZE],
                              char escape_value[POS_ARRAY_SIZE]);
// q = base plus the intrusions of the patterns anchored on the stone the
// caller marked 2 in the safe map; fresh territory values.
void compute_followup_influence(const struct influence_record *base,
                                struct influence_record *q, int move,
                                const char *trace_message);
// Marks pos as no territory for color in the record being computed.
void influence_mark_non_territory(int pos, int color);
// Removes color's territory at pos and its on-board neighbours.
void influence_erase_territory(struct influence_record *q, int pos, int color);
// Traces the influence computations of the move at (i, j).
void debug_influence_move(int i, int j);

// Territory values and regions of a record.
void value_territory(struct influence_record *q);
void segment_influence(struct influence_record *q);
void resegment_initial_influence(void);

// Owners of a point: WHITE, BLACK or EMPTY.
int whose_territory(const struct influence_record *q, int pos);
int whose_moyo(const struct influence_record *q, int pos);
int whose_moyo_restricted(const struct influence_record *q, int pos);
int whose_area(const struct influence_record *q, int pos);
int whose_loose_territory(const struct influence_record *q, int pos);

// territory_value as color sees it.
float influence_territory(const struct influence_record *q, int pos,
                          int color);
// The stone at pos is a living source in q.
int influence_considered_lively(const struct influence_record *q, int pos);

// A record's regions renumbered from 1, for the break-in analysis.
struct territory_segmentation_record {
  int number_of_regions;  // not positive when there is none
  int region_map[POS_ARRAY_SIZE];
  int region_size[MAX_BOARD_SIZE * MAX_BOARD_SIZE + 1];
  int region_color[MAX_BOARD_SIZE * MAX_BOARD_SIZE + 1];
  float region_value[MAX_BOARD_SIZE * MAX_BOARD_SIZE + 1];
};
void influence_get_territory_segmentation(
    const struct influence_record *q, struct territory_segmentation_record *s);
void influence_get_moyo_segmentation(const struct influence_record *q,
                                     struct territory_segmentation_record *s);
// Per point the restricted moyo owner and the absolute territory value.
void influence_get_moyo_data(const struct influence_record *q,
                             int moyo_color[POS_ARRAY_SIZE],
                             float territory_value[POS_ARRAY_SIZE]);

// Territory change for color from base to new (captures included).
float influence_delta_territory(const struct influence_record *base,
                                const struct influence_record *q, int color,
                                int move);
int retrieve_delta_territory_cache(int pos, int color, float *move_value,
                                   float *followup_value,
                                   const struct influence_record *base,
                                   HashKey safety_hash);
void store_delta_territory_cache(int pos, int color, float move_value,
                                 float followup_value,
                                 const struct influence_record *base,
                                 HashKey safety_hash);

// How settled the board is, 0 to 1, from color's initial record.
float game_status(int color);
// Sum of the territory values plus the capture balance.
float influence_score(const struct influence_record *q);

// Debug views on standard error, by the bits of printmoyo.
void print_influence(const struct influence_record *q, const char *info_string);
void print_numeric_influence(const struct influence_record *q,
                             const float values[POS_ARRAY_SIZE],
                             const char *format, int width, int draw_stones,
                             int mark_epsilon);
// The record's arrays, and a code per point: 4/-4 White/Black stone,
// 3/-3 territory, 2/-2 moyo, 1/-1 area, 0 none.
void get_influence(const struct influence_record *q,
                   float white_influence[POS_ARRAY_SIZE],
                   float black_influence[POS_ARRAY_SIZE],
                   float white_strength[POS_ARRAY_SIZE],
                   float black_strength[POS_ARRAY_SIZE],
                   float white_attenuation[POS_ARRAY_SIZE],
                   float black_attenuation[POS_ARRAY_SIZE],
                   float white_permeability[POS_ARRAY_SIZE],
                   float black_permeability[POS_ARRAY_SIZE],
                   float territory_value[POS_ARRAY_SIZE],
                   int influence_regions[POS_ARRAY_SIZE],
                   int non_territory[POS_ARRAY_SIZE]);

// ---------------------------------------------------------------------------
// Debug board display on standard error

// mode 0 plain, 1 dragons by crude status, 2 eye spaces, 3 dragons by owl
// status with a legend, 4 dragons by status.
void showboard(int mode);
void start_draw_board(void);
void draw_color_char(int m, int n, int c, int color);
void draw_char(int m, int n, int c);
void end_draw_board(void);

#endif
