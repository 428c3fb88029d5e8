// Debug views of an influence record on standard error, chosen by the
// bits of printmoyo, and the copy of a record's arrays with a region code
// per point for the test driver.
#include <cstdio>
#include <cstring>

#include "engine/analysis/analysis.h"
#include "engine/analysis/influence_internal.h"
#include "engine/board/board.h"
#include "engine/board/settings.h"

// Column labels with no letter I; index j gives the label of column j, so a board wider than this
// string has no label for its extra columns.
static const char column_letters[] = "ABCDEFGHJKLMNOPQRST";

// Three spaces of indent line the letters up with the "%2d " row labels; each letter is
// right-aligned in a field of the given width.
static void print_column_letters(int width)
{
  fprintf(stderr, "   ");
  for (int j = 0; j < board_size; j++)
    fprintf(stderr, "%*c", width, column_letters[j]);
  fprintf(stderr, "\n");
}

// Prints one per-point float array as a grid, top row first. A safe stone is drawn as O or X
// instead of its number when draw_stones is set. With mark_epsilon, a value strictly between 0 and
// 1 prints as "eps" (0.4 gives "eps", while 0 and 1 go through the format).
void print_numeric_influence(const struct influence_record *q,
                             const float values[POS_ARRAY_SIZE],
                             const char *format, int width, int draw_stones,
                             int mark_epsilon)
{
  print_column_letters(width);
  for (int i = 0; i < board_size; i++) {
    // Rows are labelled from the top down, so on a 19x19 board row i = 0 prints as 19 and the last
    // row as 1.
    fprintf(stderr, "%2d ", board_size - i);
    for (int j = 0; j < board_size; j++) {
      int ii = POINT_AT(i, j);
      if (draw_stones && q->safe[ii] && IS_STONE(board[ii]))
        fprintf(stderr, "%*c", width, board[ii] == WHITE ? 'O' : 'X');
      else if (mark_epsilon && values[ii] > 0.0f && values[ii] < 1.0f)
        fprintf(stderr, "%*s", width, "eps");
      else {
        // snprintf cuts any formatted value longer than 31 characters, then the field is padded to
        // width.
        char field[32];
        snprintf(field, sizeof field, format, values[ii]);
        fprintf(stderr, "%*s", width, field);
      }
    }
    fprintf(stderr, "%2d\n", board_size - i);
  }
  print_column_letters(width);
}

// Owner code of a point: 3 territory, 2 moyo, 1 area, 0 nobody's;
// positive for White, negative for Black.
static int owner_code(const struct influence_record *q, int pos)
{
  // The first kind that names an owner wins: territory is checked before moyo and moyo before
  // area, so a point that is both territory and moyo gets code 3.
  int owner;
  int code;
  if ((owner = whose_territory(q, pos)) != EMPTY)
    code = 3;
  else if ((owner = whose_moyo(q, pos)) != EMPTY)
    code = 2;
  else if ((owner = whose_area(q, pos)) != EMPTY)
    code = 1;
  else
    return 0;
  // Black is negative: a point in Black's moyo gives -2, one in White's area gives 1.
  return owner == WHITE ? code : -code;
}

// Draws safe stones as O or X. Other points with an owner show o or x, coloured by how strong the
// claim is. Points owned by nobody show their stone letter, or '.' when empty.
static void print_region_diagram(const struct influence_record *q,
                                 const char *info_string)
{
  fprintf(stderr, "influence regions (%s):\n", info_string);
  start_draw_board();
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int ii = POINT_AT(i, j);
      if (q->safe[ii] && IS_STONE(board[ii])) {
        draw_color_char(i, j, board[ii] == WHITE ? 'O' : 'X', 0);
        continue;
      }
      int code = owner_code(q, ii);
      int magnitude = code < 0 ? -code : code;
      if (magnitude == 0)
        draw_color_char(i, j, IS_STONE(board[ii])
                                  ? (board[ii] == WHITE ? 'O' : 'X')
                                  : '.',
                        0);
      else {
        // Indexed by the magnitude 1 to 3; entry 0 is never read because magnitude 0 takes the
        // branch above.
        static const int colors[4] = {0, 1, 3, 6};
        draw_color_char(i, j, code > 0 ? 'o' : 'x', colors[magnitude]);
      }
    }
  end_draw_board();
}

void print_influence(const struct influence_record *q, const char *info_string)
{
  // Territorial records print strengths and influence with one decimal in 6 columns. Other records
  // round to whole numbers in 4 columns and show small positive values as "eps".
  const char *strength_format = q->territorial_mode ? "%5.1f" : "%3.0f";
  int strength_width = q->territorial_mode ? 6 : 4;
  int epsilon = !q->territorial_mode;
  // Each printmoyo bit enables one section independently. The sections always print in this order:
  // attenuation, permeability, strength, influence, regions, territory value.
  if (printmoyo & PRINTMOYO_ATTENUATION) {
    fprintf(stderr, "white attenuation (%s):\n", info_string);
    print_numeric_influence(q, q->attenuation_white, "%3.2f", 5, 0, 0);
    fprintf(stderr, "black attenuation (%s):\n", info_string);
    print_numeric_influence(q, q->attenuation_black, "%3.2f", 5, 0, 0);
  }
  if (printmoyo & PRINTMOYO_PERMEABILITY) {
    fprintf(stderr, "white permeability:\n");
    print_numeric_influence(q, q->permeability_white, "%3.1f", 4, 0, 0);
    fprintf(stderr, "black permeability:\n");
    print_numeric_influence(q, q->permeability_black, "%3.1f", 4, 0, 0);
  }
  if (printmoyo & PRINTMOYO_STRENGTH) {
    fprintf(stderr, "white strength:\n");
    print_numeric_influence(q, q->strength_white, strength_format,
                            strength_width, 0, epsilon);
    fprintf(stderr, "black strength:\n");
    print_numeric_influence(q, q->strength_black, strength_format,
                            strength_width, 0, epsilon);
  }
  if (printmoyo & PRINTMOYO_INFLUENCE) {
    fprintf(stderr, "white influence (%s):\n", info_string);
    print_numeric_influence(q, q->influence_white, strength_format,
                            strength_width, 1, epsilon);
    fprintf(stderr, "black influence (%s):\n", info_string);
    print_numeric_influence(q, q->influence_black, strength_format,
                            strength_width, 1, epsilon);
  }
  if (printmoyo & PRINTMOYO_REGIONS)
    print_region_diagram(q, info_string);
  if (printmoyo & PRINTMOYO_TERRITORY_VALUE) {
    fprintf(stderr, "territory (%s)\n", info_string);
    print_numeric_influence(q, q->territory_value, "%5.2f", 6, 1, 0);
  }
}

// Copies the record's arrays into caller arrays, each of which must hold POS_ARRAY_SIZE entries.
// influence_regions gets a code per point: 0 off the board, 4 or -4 for any white or black stone,
// safe or not, and the owner code from -3 to 3 elsewhere.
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
                   int non_territory[POS_ARRAY_SIZE])
{
  size_t floats = sizeof(float) * POS_ARRAY_SIZE;
  memcpy(white_influence, q->influence_white, floats);
  memcpy(black_influence, q->influence_black, floats);
  memcpy(white_strength, q->strength_white, floats);
  memcpy(black_strength, q->strength_black, floats);
  memcpy(white_attenuation, q->attenuation_white, floats);
  memcpy(black_attenuation, q->attenuation_black, floats);
  memcpy(white_permeability, q->permeability_white, floats);
  memcpy(black_permeability, q->permeability_black, floats);
  memcpy(territory_value, q->territory_value, floats);
  memcpy(non_territory, q->non_territory_marks, sizeof(int) * POS_ARRAY_SIZE);
  for (int ii = 0; ii < POS_ARRAY_SIZE; ii++) {
    if (!ON_BOARD1(ii))
      influence_regions[ii] = 0;
    else if (IS_STONE(board[ii]))
      influence_regions[ii] = board[ii] == WHITE ? 4 : -4;
    else
      influence_regions[ii] = owner_code(q, ii);
  }
}
