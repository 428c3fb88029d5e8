/* Table-generation helpers. */
#include "patterns/pattern_tools.h"

#include "patterns/symmetry.h"

void pattern_grid_from_points(const pattern_element* points, int count,
                              uint32_t grid_mask[8], uint32_t grid_value[8])
{
  // For each symmetry t, every constrained point is turned by t; if it lands in the 4x4 block of
  // rows and columns -1..2 around the anchor, it writes a two-bit mask and value into its cell,
  // and cells no point reaches stay at mask 0.
  for (int t = 0; t < NUM_SYMMETRIES; t++) {
    uint32_t mask = 0;
    uint32_t value = 0;
    for (int k = 0; k < count; k++) {
      int ti, tj;
      transform2(pattern_offset_di(points[k].offset_index),
                 pattern_offset_dj(points[k].offset_index), &ti, &tj, t);
      if (ti < -1 || ti > 2 || tj < -1 || tj > 2)
        continue;
      // Cells run row by row from the top bits down: (-1,-1) gets shift 30, and the anchor (0,0)
      // is cell 5, shift 20.
      int shift = 30 - 2 * ((ti + 1) * 4 + (tj + 1));
      uint32_t m, v;
      switch (points[k].att) {
        case ELEM_OWN:               m = 3; v = 1; break;
        case ELEM_OPPONENT:          m = 3; v = 2; break;
        // With O coded 1 and X coded 2, 'x' only needs the low bit clear and 'o' the high bit
        // clear.
        case ELEM_OPPONENT_OR_EMPTY: m = 1; v = 0; break;
        case ELEM_OWN_OR_EMPTY:      m = 2; v = 0; break;
        default:                     m = 3; v = 0; break; /* the empty codes */
      }
      mask |= m << shift;
      value |= v << shift;
    }
    grid_mask[t] = mask;
    grid_value[t] = value;
  }
}

int pattern_element_rank(int att)
{
  switch (att) {
    case ELEM_EMPTY_SPECIAL:     return 0;
    case ELEM_EMPTY_MARKED:      return 1;
    case ELEM_OPPONENT:          return 2;
    case ELEM_OWN:               return 3;
    case ELEM_OPPONENT_OR_EMPTY: return 4;
    case ELEM_OWN_OR_EMPTY:      return 5;
    // '.' and 'a' share the last rank, and so does any other code.
    default:                     return 6;
  }
}

void pattern_sort_elements(pattern_element* elements, int count)
{
  /* Insertion sort: stable, and element lists are short. */
  for (int i = 1; i < count; i++) {
    pattern_element e = elements[i];
    int j = i;
    // The strict comparison stops at equal ranks, so elements of one code keep their input order.
    while (j > 0 && pattern_element_rank(elements[j - 1].att) > pattern_element_rank(e.att)) {
      elements[j] = elements[j - 1];
      j--;
    }
    elements[j] = e;
  }
}
