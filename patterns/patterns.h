/* Pattern records and the compiled pattern database format.
 *
 * A pattern database is a set of static, writable tables: a table of
 * pattern_record ended by a record whose patn is null, one element array per
 * pattern, an attribute array, optionally a compiled DFA, and one generated
 * function per pattern that has a constraint or an action.  The matchers
 * (matchpat.h) walk these tables and report each placement that fits the
 * board to a callback.  See patterns/README.md for how a table generator
 * fills them.
 */
#ifndef PATTERNS_PATTERNS_H
#define PATTERNS_PATTERNS_H

#include <stdint.h>

/* ------------------------------------------------------------------ */
/* Pattern coordinates                                                 */
/* ------------------------------------------------------------------ */

/* A pattern point is an offset_index into a 37 x 37 square centred on the
 * pattern's origin: (dj + 18) * 37 + (di + 18), di the row step (down is
 * positive), dj the column step (right is positive), both -18..18. */
#define MAX_PATTERN_OFFSET 18
#define PATTERN_OFFSET_SIDE 37
#define PATTERN_OFFSETS (PATTERN_OFFSET_SIDE * PATTERN_OFFSET_SIDE) /* 1369 */
#define PATTERN_ORIGIN 684

static inline int pattern_offset(int di, int dj)
{
  return (dj + MAX_PATTERN_OFFSET) * PATTERN_OFFSET_SIDE + (di + MAX_PATTERN_OFFSET);
}
static inline int pattern_offset_di(int offset) { return offset % PATTERN_OFFSET_SIDE - MAX_PATTERN_OFFSET; }
static inline int pattern_offset_dj(int offset) { return offset / PATTERN_OFFSET_SIDE - MAX_PATTERN_OFFSET; }

/* ------------------------------------------------------------------ */
/* Elements                                                            */
/* ------------------------------------------------------------------ */

/* Element codes (att), written with the letters ".XOxo,a!" in this order. */
enum {
  ELEM_EMPTY = 0,             /* .  empty */
  ELEM_OPPONENT = 1,          /* X  opponent stone */
  ELEM_OWN = 2,               /* O  own stone */
  ELEM_OPPONENT_OR_EMPTY = 3, /* x  opponent stone or empty */
  ELEM_OWN_OR_EMPTY = 4,      /* o  own stone or empty */
  ELEM_EMPTY_SPECIAL = 5,     /* ,  empty, barrier meaning */
  ELEM_EMPTY_SPARE = 6,       /* a  empty, unused */
  ELEM_EMPTY_MARKED = 7       /* !  empty, marked for the consumer */
};
#define NUM_ELEMENT_CODES 8

/* The letter of each element code. */
extern const char att2val[NUM_ELEMENT_CODES + 1];

struct pattern_element {
  int offset_index; /* point relative to the anchor */
  int att;          /* element code */
};

/* ------------------------------------------------------------------ */
/* Class bits                                                          */
/* ------------------------------------------------------------------ */

#define CLASS_OWN_NOT_DEAD        0x0000001u
#define CLASS_OWN_NOT_ALIVE       0x0000002u
#define CLASS_OPP_NOT_DEAD        0x0000004u
#define CLASS_OPP_NOT_ALIVE       0x0000008u
#define CLASS_SACRIFICE           0x0000010u
#define CLASS_SAFE_FOR_OPPONENT   0x0000020u
#define CLASS_DEFENSE             0x0000040u
#define CLASS_CONNECT             0x0000080u
#define CLASS_WEAK_CONNECT        0x0000100u
#define CLASS_CUT                 0x0000200u
#define CLASS_ATTACK              0x0000400u
#define CLASS_NOT_FOR_SHAPES      0x0000800u
#define CLASS_EXPAND_TERRITORY    0x0001000u
#define CLASS_EXPAND_MOYO         0x0002000u
#define CLASS_STRATEGIC_ATTACK    0x0004000u
#define CLASS_STRATEGIC_DEFENSE   0x0008000u
#define CLASS_INVASION            0x0010000u
#define CLASS_JOSEKI_STANDARD     0x0020000u
#define CLASS_JOSEKI_LESS_URGENT  0x0040000u
#define CLASS_JOSEKI_MINOR        0x0080000u
#define CLASS_JOSEKI_URGENT       0x0100000u
#define CLASS_JOSEKI_TRICK        0x0200000u
#define CLASS_WORTHWHILE_THREAT   0x0400000u
#define CLASS_SKIP_IN_SCORING     0x0800000u
#define CLASS_ANTISUJI            0x1000000u

/* ------------------------------------------------------------------ */
/* Attributes                                                          */
/* ------------------------------------------------------------------ */

enum {
  ATTR_MIN_MOVE_VALUE = 0,
  ATTR_MAX_MOVE_VALUE = 1,
  ATTR_MIN_TERRITORY = 2,
  ATTR_MAX_TERRITORY = 3,
  ATTR_SHAPE = 4,
  ATTR_FOLLOWUP = 5,
  ATTR_REVERSE_FOLLOWUP = 6,
  ATTR_TARGET_STRING = 7,
  ATTR_TARGET_EYE = 8,
  ATTR_TARGET_POINT = 9,
  ATTR_END = 10
};

/* One 32-bit word: a float for the value kinds 0..6, an offset_index
 * relative to the pattern's move point for kinds 7..9, 0 for ATTR_END.
 * The constructors let generated tables write {ATTR_SHAPE, 2.0f} and
 * {ATTR_TARGET_STRING, 721} alike. */
union pattern_attr_arg {
  float value;
  int offset;
  constexpr pattern_attr_arg() : offset(0) {}
  constexpr pattern_attr_arg(float v) : value(v) {}
  constexpr pattern_attr_arg(double v) : value(static_cast<float>(v)) {}
  constexpr pattern_attr_arg(int o) : offset(o) {}
};

struct pattern_attr {
  int attr_kind;
  pattern_attr_arg attr_arg;
};

/* ------------------------------------------------------------------ */
/* Pattern records                                                     */
/* ------------------------------------------------------------------ */

struct pattern_record;

/* Generated pattern function: (transformation, move, color, action).
 * Every point it names is move + transformation[o][transformation] with o
 * relative to the MOVE point.  Action 0 tests the constraint (nonzero
 * accepts); any other value performs the action. */
typedef int (*autohelper_t)(int transformation, int move, int color, int action);

/* Hand-written helper test; nonzero accepts the match. */
typedef int (*helper_t)(pattern_record* pattern, int transformation, int move, int color);

/* autohelper_kinds bits */
#define HAVE_CONSTRAINT 1
#define HAVE_ACTION 2

/* edge_mask bits, in the pattern's own orientation */
#define EDGE_FIRST_ROW 1 /* row_min lies on an edge */
#define EDGE_LAST_ROW 2  /* row_max lies on an edge */
#define EDGE_LAST_COL 4  /* col_max lies on an edge */
#define EDGE_FIRST_COL 8 /* col_min lies on an edge */

struct pattern_record {
  pattern_element* patn;   /* elements; null ends the table */
  int element_count;
  int symmetry_count;      /* 8, 4, 2: symmetries 0..n-1; 5: symmetries 2..5 */
  const char* pattern_name;
  int row_min, col_min, row_max, col_max; /* extent, rewritten for edges */
  int row_span, col_span;  /* generated row_max-row_min, col_max-col_min */
  int edge_mask;
  int suggested_move;      /* offset_index of the move relative to the anchor */
  uint32_t grid_mask[8];   /* 4x4 prefilter per symmetry */
  uint32_t grid_value[8];
  unsigned int class_bits;
  float pattern_value;
  pattern_attr* attrs;     /* ended by ATTR_END; null without attributes */
  int autohelper_kinds;    /* HAVE_CONSTRAINT | HAVE_ACTION */
  /* pattern_value converted to int (truncated), for the readers that take
   * whole values: the handheld converts floats in software.  Placed where
   * the pointers below left padding, so that the record does not grow. */
  int whole_value;
  helper_t helper;
  autohelper_t autohelper_fn;
  int anchor_is_x;         /* 3: anchor is an X stone, 0: an O stone */
  float cost_estimate;
};

/* True when symmetry t is one the pattern is tried in. */
static inline int pattern_has_symmetry(const pattern_record* pattern, int t)
{
  if (pattern->symmetry_count == 5)
    return t >= 2 && t <= 5;
  return t >= 0 && t < pattern->symmetry_count;
}

/* ------------------------------------------------------------------ */
/* Compiled DFA (run-time form)                                        */
/* ------------------------------------------------------------------ */

/* Board values seen by a DFA: 0 empty, 1 own stone, 2 opponent stone,
 * 3 off the board. */
struct state_rt_t {
  short first_attrib;             /* first attrib_rt_t of this state, 0 none */
  unsigned short next_delta[4];   /* forward distance per board value, 0 none */
};

struct attrib_rt_t {
  short pat_index;    /* index into the database's pattern_array */
  short next_attrib;  /* next entry of the same list, 0 at the end */
};

struct dfa_rt_t {
  char dfa_name[80];
  const state_rt_t* state_table;
  const attrib_rt_t* attrib_table;
  /* Set once it is checked that no walk through the table is longer
   * than the spiral: by the pattern compiler, which checks it when it
   * writes the table, or else by the first scan. */
  bool walks_checked = false;
  /* By the anchor's value and its four neighbours' (two bits each, in
   * the order below, right, above, left): bit t set when the walk of
   * symmetry t can report anything, bit 8 once worked out. */
  unsigned short ring_walks[4][256] = {};
};

/* Reports one DFA scan may collect at one anchor over its eight walks. */
#define DFA_MAX_MATCHED (8 * 24)
/* Reports a single walk may make; the table builder refuses larger. */
#define DFA_MAX_MATCHED_PER_WALK (DFA_MAX_MATCHED / 8)

/* ------------------------------------------------------------------ */
/* Databases                                                           */
/* ------------------------------------------------------------------ */

struct pattern_database {
  int sized_for;                  /* board size of the current extents, -1 */
  int anchor_in_goal;
  pattern_record* pattern_array;
  dfa_rt_t* compiled_dfa;         /* null: plain scan */
};

/* Corner (joseki) database. */
struct corner_entry {
  int far_corner_offset;
  int symmetric_only;
  unsigned int class_bits;
  const char* entry_name;
  pattern_attr* attrs;
  int autohelper_kinds;
  autohelper_t autohelper_fn;
};

struct corner_node {
  int stone_offset;
  signed char color_flip;
  unsigned char stone_count;
  unsigned char child_count;
  corner_node* children;
  corner_entry* entry;
};

struct corner_tree {
  int width_limit;
  int height_limit;
  unsigned char top_count;
  corner_node* top_nodes;
};

/* Whole-board opening table entry. */
struct fullboard_entry {
  pattern_element* stones;
  int stone_count;
  const char* entry_name;
  int suggested_move;
  float relative_weight;
};

#endif
