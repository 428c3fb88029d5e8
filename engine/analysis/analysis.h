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

extern struct worm_record worm[BOARDMAX];

// The closest worms of each point (a stone lists its own worm): origins of
// worms of either colour within distance 3, and of black and of white
// worms within distance 5.  The count is 0 when more than
// MAX_CLOSE_WORMS worms are equally close.
#define MAX_CLOSE_WORMS 4
extern int close_worms[BOARDMAX][MAX_CLOSE_WORMS];
extern int number_close_worms[BOARDMAX];
extern int close_black_worms[BOARDMAX][MAX_CLOSE_WORMS];
extern int number_close_black_worms[BOARDMAX];
extern int close_white_worms[BOARDMAX][MAX_CLOSE_WORMS];
extern int number_close_white_worms[BOARDMAX];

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
void get_lively_stones(int color, char safe_stones[BOARDMAX]);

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

extern struct dragon_record dragon[BOARDMAX];
// Per-dragon records, number_of_dragons of them, indexed by dragon[pos].id.
extern struct dragon_info_record *dragon2;
extern int number_of_dragons;

#define DRAGON2(pos) (dragon2[dragon[pos].id])

// ---------------------------------------------------------------------------
// Eye spaces and half eyes

struct eye_space_record {
  int color;
  int esize;
  int msize;
  int origin;
  struct eye_value_record value;
  int attack_point;
  int defense_point;
  char is_marginal;
  char neighbor_count;
  char marginal_neighbor_count;
};

extern struct eye_space_record black_eye[BOARDMAX];
extern struct eye_space_record white_eye[BOARDMAX];

enum { FALSE_EYE = 1, HALFEYE = 2 };
#define MAX_HALF_EYE_POINTS 4

struct half_eye_record {
  float value;
  char type;
  int num_attacks;
  int attack_point[MAX_HALF_EYE_POINTS];
  int num_defenses;
  int defense_point[MAX_HALF_EYE_POINTS];
};

extern struct half_eye_record half_eye[BOARDMAX];

// ---------------------------------------------------------------------------
// Influence

#define MAX_REGIONS 1084
#define MAX_INTRUSIONS 722

struct intrusion_record {
  int source_stone;
  int extra_source_point;
  float strength;
  float attenuation;
};

struct influence_record {
  char safe[BOARDMAX];
  float influence_white[BOARDMAX];
  float influence_black[BOARDMAX];
  float strength_white[BOARDMAX];
  float strength_black[BOARDMAX];
  float attenuation_white[BOARDMAX];
  float attenuation_black[BOARDMAX];
  float permeability_white[BOARDMAX];
  float permeability_black[BOARDMAX];
  int territory_region_map[BOARDMAX];
  int moyo_region_map[BOARDMAX];
  int area_region_map[BOARDMAX];
  int region_kind[MAX_REGIONS];
  int region_point_count[MAX_REGIONS];
  float region_territory_sum[MAX_REGIONS];
  int region_count;
  int territorial_mode;
  float territory_value[BOARDMAX];
  int non_territory_marks[BOARDMAX];
  int captured;
  int color_to_move;
  int queue[MAX_BOARD * MAX_BOARD];
  int intrusions_used;
  struct intrusion_record intrusions[MAX_INTRUSIONS];
  int id;
};

extern struct influence_record initial_black_influence;
extern struct influence_record initial_white_influence;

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
