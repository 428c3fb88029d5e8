/* Game-record output: the board as setup stones, analysis labels and the
 * engine's own output file, and the record of a reading trace. */

#include "engine/sgffile.h"

#include <cassert>
#include <cstdio>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/movegen/genmove.h"
#include "utils/mkutils.h"
#include "utils/random.h"

namespace {

// Used by sgffile_begindump when the caller passes no tree; it stays the dump target through
// sgf_dumptree until sgffile_enddump writes and frees it.
SGFTree trace_tree;

/* Adds a setup property for every stone of the colour, in board order. */
void record_stones(SGFNode *node, int color)
{
  // Visits rows i, then columns j, so stones are added row by row; POINT_AT maps each pair to its
  // board array index.
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++)
      if (board[POINT_AT(i, j)] == color)
        sgfAddStone(node, color, i, j);
}

}  // namespace

void sgffile_recordboard(SGFNode *node)
{
  if (node)
    record_stones(node, BLACK);
}

void sgffile_add_debuginfo(SGFNode *node, int value)
{
  // With no output file name or no node, the board scan is skipped entirely.
  if (!outfilename[0] || !node)
    return;
  for (int i = 0; i < board_size; i++)
    for (int j = 0; j < board_size; j++) {
      int pos = POINT_AT(i, j);
      if (IS_STONE(board[pos]) && (output_flags & 1)) {
        int status = dragon[pos].crude_status;
        if (status == 0)
          sgfLabel(node, "X", i, j);
        else if (status == 2)
          sgfLabel(node, "!", i, j);
      }
      float v = potential_moves[i * 19 + j];
      if (v > 0.0f && (output_flags & 2)) {
        // Values below 1 would truncate to 0 as integers, so they get the text label "<1" instead.
        if (v < 1.0f)
          sgfLabel(node, "<1", i, j);
        else
          sgfLabelInt(node, (int) v, i, j);
      }
    }
  if (value > 0 && (output_flags & 2)) {
    char comment[64];
    snprintf(comment, sizeof(comment), "Value of move: %d", value);
    sgfAddComment(node, comment);
  }
}

void sgffile_output(SGFTree *tree)
{
  if (outfilename[0] && tree->root)
    writesgf(tree->root, outfilename);
}

void sgffile_printboard(SGFTree *tree)
{
  assert(tree);
  SGFNode *node = sgftreeNodeCheck(tree);
  record_stones(node, WHITE);
  record_stones(node, BLACK);
}

void sgffile_begindump(SGFTree *tree)
{
  // Only one dump can be open at a time: sgf_dumptree must be null here, and sgffile_enddump
  // resets it only after a successful write.
  assert(sgf_dumptree == ((void *) 0));
  if (!tree)
    tree = &trace_tree;
  sgf_dumptree = tree;
  // The tree is cleared and given a header with komi 0 and the current stones, so the trace starts
  // from this position.
  sgftree_clear(tree);
  sgftreeCreateHeaderNode(tree, board_size, 0.0f);
  sgffile_printboard(tree);
}

void sgffile_enddump(const char *filename)
{
  if (!filename || !filename[0] || !sgf_dumptree)
    return;
  // The dump tree is freed and reset only when writesgf returns nonzero; otherwise the dump stays
  // open and the next sgffile_begindump would trip its assert.
  if (writesgf(sgf_dumptree->root, filename)) {
    sgftree_free(sgf_dumptree);
    sgf_dumptree = nullptr;
  }
}

int sgffile_printsgf(int color_to_play, const char *filename)
{
  SGFTree tree;
  sgftree_clear(&tree);
  // The captures so far are folded into the komi: komi 6.5 with 3 black and 1 white captures gives
  // 8.5.
  float relative_komi = komi + black_captured - white_captured;
  sgftreeCreateHeaderNode(&tree, board_size, relative_komi);
  sgf_write_header(tree.root, 1, get_random_seed(), relative_komi, level,
                   chinese_rules);
  char name[64];
  snprintf(name, sizeof(name), "Mokan %s load and print", mk_version());
  sgfOverwriteProperty(tree.root, "GN", name);
  record_stones(tree.root, WHITE);
  record_stones(tree.root, BLACK);
  // A color_to_play of 0 writes neither PL nor IL.
  if (color_to_play) {
    sgfAddProperty(tree.root, "PL", color_to_play == WHITE ? "W" : "B");
    for (int i = 0; i < board_size; i++)
      for (int j = 0; j < board_size; j++) {
        int pos = POINT_AT(i, j);
        if (board[pos] == EMPTY && !is_legal(pos, color_to_play)) {
          // Column j comes first and row i second, so i = 2, j = 0 gives "ac".
          char point[3] = {(char) ('a' + j), (char) ('a' + i), 0};
          sgfAddProperty(tree.root, "IL", point);
        }
      }
  }
  int result = writesgf(tree.root, filename);
  // The tree is freed whether or not the write succeeded, and writesgf's result is returned
  // unchanged.
  sgftree_free(&tree);
  return result;
}
