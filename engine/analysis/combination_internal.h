// The attack-move list of the combination search, shared with its tests.
#ifndef ENGINE_ANALYSIS_COMBINATION_INTERNAL_H
#define ENGINE_ANALYSIS_COMBINATION_INTERNAL_H

#define AA_MAX_MOVES 361
#define AA_MAX_TARGETS 4

// One attack move and the origins of the strings it threatens; a 0
// target ends the targets, an entry whose move_point is 0 ends the list.
struct attack_move_record {
  int move_point;
  int targets[AA_MAX_TARGETS];
};

// Adds target to the entry of move (a new entry at the end of the list
// when the move has none).  A target already there, a fifth target and a
// move that no longer fits in a full list are dropped.
void aa_add_attack_target(struct attack_move_record attacks[AA_MAX_MOVES],
                          int move, int target);

#endif
