/* Whole-board and corner matchers. */
#include "patterns/corner_match.h"

#include "engine/board/board.h"
#include "engine/board/printutils.h"
#include "engine/board/settings.h"
#include "patterns/symmetry.h"

// Each of the four board corners appears for two symmetries, one per reflection: t = 2 and t = 4
// both give row and column board_size - 1.
const int corner_x[8] = {0, 0, 1, 1, 1, 1, 0, 0};
const int corner_y[8] = {0, 1, 1, 0, 1, 0, 0, 1};

/* Stones in the rectangle between the corner in use and a point, indexed
 * by board point + POS_ARRAY_SIZE; POS_ARRAY_SIZE or more when the rectangle
 * leaves the board. */
static int num_stones[2 * POS_ARRAY_SIZE];
/* Stones of the sequence being followed, by depth. */
static int pattern_stones[POS_ARRAY_SIZE];

// The offset gives points from -POS_ARRAY_SIZE up to POS_ARRAY_SIZE - 1 a slot, since the
// rectangle sums may step past the board on either side of a corner.
#define NUM_STONES(pos) num_stones[(pos) + POS_ARRAY_SIZE]

void fullboard_matchpat(fullboard_callback callback, int color, fullboard_entry* table)
{
  MK_ASSERT(color != 0);
  MK_ASSERT(board_size % 2 == 1);
  // The centre of an odd board: on a 9x9 board m = 4, the point (4, 4).
  int m = (board_size - 1) / 2;
  int centre = POINT_AT(m, m);
  int stones = stones_on_board(BLACK | WHITE);
  // The table ends at an entry with no stones; an entry is tried only when its stone count equals
  // the board's, so matching every listed stone leaves no other stone on the board.
  for (fullboard_entry* e = table; e->stones; e++) {
    if (e->stone_count != stones)
      continue;
    for (int t = 0; t < 8; t++) {
      int k;
      for (k = 0; k < e->stone_count; k++) {
        int pos = centre + transformation[e->stones[k].offset_index][t];
        ASSERT1(ON_BOARD1(pos), pos);
        // Attribute 2 wants the side to move, 1 its opponent; any other attribute leaves its point
        // unchecked.
        int want = e->stones[k].att == 2 ? color : e->stones[k].att == 1 ? OTHER_COLOR(color) : -1;
        if (want >= 0 && board[pos] != want)
          break;
      }
      // k reaches stone_count only when no stone broke the loop.
      if (k == e->stone_count)
        callback(centre + transformation[e->suggested_move][t], e, t);
    }
  }
}

void do_corner_matchpat(int count, corner_node* nodes, int first_color, corner_callback callback,
                        int color, int trans, int corner, int matched)
{
  for (int k = 0; k < count; k++) {
    corner_node* node = nodes + k;
    int move = corner + transformation[node->stone_offset][trans];
    // color_flip tells whether this node's stone is the colour of the sequence's first stone or
    // the other one.
    int node_color = node->color_flip ^ first_color;
    corner_entry* entry = node->entry;
    // The count to the entry's far corner must equal the stones followed so far, so the rectangle
    // holds nothing else; symmetric_only entries are taken only for t up to 3.
    if (entry && node_color == color
        && NUM_STONES(corner + transformation[entry->far_corner_offset][trans]) == matched
        && (!entry->symmetric_only || trans <= 3)) {
      ASSERT1(board[move] == EMPTY, move);
      callback(move, color, entry, trans, pattern_stones, matched);
      // A reported node's children are not walked.
      continue;
    }
    // The node's stone must be the only new stone in its rectangle, giving depth matched + 1.
    if (node->child_count && NUM_STONES(move) == node->stone_count && ON_BOARD1(move)
        && board[move] == node_color) {
      pattern_stones[matched] = move;
      do_corner_matchpat(node->child_count, node->children, first_color, callback, color, trans,
                         corner, matched + 1);
    }
  }
}

void corner_matchpat(corner_callback callback, int color, corner_tree* tree)
{
  for (int t = 0; t < 8; t++) {
    int corner = POINT_AT(corner_x[t] * (board_size - 1), corner_y[t] * (board_size - 1));
    // dx and dy are the board steps of one pattern row and one pattern column under t.
    int dx = transformation[PATTERN_ORIGIN + 1][t];
    int dy = transformation[PATTERN_ORIGIN + PATTERN_OFFSET_SIDE][t];
    int rows = tree->height_limit;
    int cols = tree->width_limit;

    /* Running sums of stones over the square from the corner. */
    NUM_STONES(corner) = board[corner] != EMPTY;
    for (int r = 1; r < rows; r++) {
      int pos = corner + r * dx;
      int prev = NUM_STONES(pos - dx);
      // Once the row leaves the board, the sum stays at POS_ARRAY_SIZE, which the equality tests
      // never meet.
      NUM_STONES(pos) = prev >= POS_ARRAY_SIZE || !ON_BOARD1(pos) ? POS_ARRAY_SIZE : prev + (board[pos] != EMPTY);
    }
    for (int s = 1; s < cols; s++) {
      int pos = corner + s * dy;
      int prev = NUM_STONES(pos - dy);
      NUM_STONES(pos) = prev >= POS_ARRAY_SIZE || !ON_BOARD1(pos) ? POS_ARRAY_SIZE : prev + (board[pos] != EMPTY);
    }
    for (int r = 1; r < rows; r++)
      for (int s = 1; s < cols; s++) {
        int pos = corner + r * dx + s * dy;
        // Inclusion-exclusion: with stones at the corner and at corner + dx + dy, that point gets
        // 1 + 1 - 1 + 1 = 2.
        NUM_STONES(pos) = NUM_STONES(pos - dx) + NUM_STONES(pos - dy) - NUM_STONES(pos - dx - dy)
                          + (ON_BOARD1(pos) && board[pos] != EMPTY);
      }

    for (int k = 0; k < tree->top_count; k++) {
      corner_node* node = tree->top_nodes + k;
      int pos = corner + transformation[node->stone_offset][t];
      // A first stone starts a walk only when it is alone in its rectangle; its colour fixes the
      // colours of the whole sequence.
      if (NUM_STONES(pos) == 1 && ON_BOARD1(pos) && IS_STONE(board[pos])) {
        pattern_stones[0] = pos;
        do_corner_matchpat(node->child_count, node->children, board[pos], callback, color, t,
                           corner, 1);
      }
    }
  }
}
