/* Game-record output: the board as setup stones, analysis labels, the
 * engine's own output file and the reading-trace record. */
#ifndef MOKAN_ENGINE_SGFFILE_H
#define MOKAN_ENGINE_SGFFILE_H

#include "utils/sgftree.h"

void sgffile_recordboard(SGFNode *node);
void sgffile_add_debuginfo(SGFNode *node, int value);
void sgffile_output(SGFTree *tree);
void sgffile_printboard(SGFTree *tree);
void sgffile_begindump(SGFTree *tree);
void sgffile_enddump(const char *filename);
int sgffile_printsgf(int color_to_play, const char *filename);

#endif
