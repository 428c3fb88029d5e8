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

// Copies the worm record at pos to every other stone of its string, after
// one stone's record was changed.  Only on the real position (stackp 0).
void propagate_worm(int pos);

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
