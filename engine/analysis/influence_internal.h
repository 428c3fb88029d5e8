// State and steps shared by the influence modules: the spreading
// (influence.cpp), the pattern phase (influence_patterns.cpp), the
// territory valuation (territory.cpp), the regions (influence_regions.cpp)
// and the debug views (influence_print.cpp).  Not for other callers.
#ifndef ENGINE_ANALYSIS_INFLUENCE_INTERNAL_H
#define ENGINE_ANALYSIS_INFLUENCE_INTERNAL_H

#include "engine/analysis/analysis.h"

// Bits of printmoyo.
#define PRINTMOYO_INITIAL_INFLUENCE 0x8
#define PRINTMOYO_REGIONS 0x10
#define PRINTMOYO_INFLUENCE 0x20
#define PRINTMOYO_PERMEABILITY 0x40
#define PRINTMOYO_STRENGTH 0x80
#define PRINTMOYO_ATTENUATION 0x100
#define PRINTMOYO_TERRITORY_VALUE 0x200

// The escape computation's own record (territorial_mode 0).
extern struct influence_record escape_influence;
// The record whose patterns are being matched; target of the
// non-territory marks.
extern struct influence_record *current_influence;

// Weight of the cosmic settings, 0 unless cosmic mode is on; set at the
// start of every computation.
extern float cosmic_importance;

// Constants of the pattern phase, mixed with the cosmic weight at the
// start of every computation.
struct influence_pattern_constants {
  float invasion_attenuation;
  float intrusion_attenuation;
  float enhancement_attenuation;
  float strength_scale;  // factor of the invasion and intrusion values
};
extern struct influence_pattern_constants pattern_constants;

// Sets the cosmic weight and every constant and threshold derived from it.
void set_cosmic_constants(void);
// The territory thresholds of weight c (territory.cpp).
void set_territory_thresholds(double c);

// The pattern phase of a computation; colour 0 for the escape record.
void find_influence_patterns(struct influence_record *q, int color);
// Follow-up intrusions of the stones marked in goal.
void find_followup_intrusions(struct influence_record *q, int color,
                              char goal[POS_ARRAY_SIZE]);
// Applies the collected intrusions for the colour's bits.
void add_marked_intrusions(struct influence_record *q, int color);
// A source never stays walled in at its own point.
void remove_source_blocks(struct influence_record *q);

// The per-colour arrays of a record.
static inline float *influence_of(struct influence_record *q, int color)
{
  return color == WHITE ? q->influence_white : q->influence_black;
}
static inline float *strength_of(struct influence_record *q, int color)
{
  return color == WHITE ? q->strength_white : q->strength_black;
}
static inline float *attenuation_of(struct influence_record *q, int color)
{
  return color == WHITE ? q->attenuation_white : q->attenuation_black;
}
static inline float *permeability_of(struct influence_record *q, int color)
{
  return color == WHITE ? q->permeability_white : q->permeability_black;
}

#endif
