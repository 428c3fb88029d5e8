// Eye spaces for the tests, set up from text without the domain analysis:
// the rows of a diagram on an empty board, each character one point:
//   .  proper empty point      x  proper point holding a (white) stone
//   !  marginal empty point    $  marginal point holding a stone
//   h  proper empty half eye   (space) outside the eye space
// The records get BLACK's colour and are partitioned as make_domains
// would; a half eye's attack and defence point is the point above the
// diagram's top row in its column (outside the space).
#ifndef TESTS_EYES_EYE_SPACE_BUILDER_H
#define TESTS_EYES_EYE_SPACE_BUILDER_H

#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "tests/support/engine_board.h"

struct TestEyeSpace {
  struct eye_space_record eye[POS_ARRAY_SIZE];
  struct half_eye_record heye[POS_ARRAY_SIZE];
  int origin = 0;

  // The rows go to the board from row `top` and column `left`.
  void build(const std::vector<std::string> &rows, int top = 3,
             int left = 3, int size = 19)
  {
    start_board(size);
    memset(eye, 0, sizeof(eye));
    memset(heye, 0, sizeof(heye));
    origin = 0;
    for (int i = 0; i < (int) rows.size(); i++)
      for (int j = 0; j < (int) rows[i].size(); j++) {
        char c = rows[i][j];
        if (c == ' ')
          continue;
        int pos = POINT_AT(top + i, left + j);
        eye[pos].color = BLACK;
        eye[pos].is_marginal = c == '!' || c == '$';
        if (c == 'x' || c == '$')
          add_stone(pos, WHITE);
        if (c == 'h') {
          heye[pos].type = HALFEYE;
          heye[pos].value = 2.5f;
          heye[pos].num_attacks = 1;
          heye[pos].attack_point[0] = POINT_AT(top - 1, left + j);
          heye[pos].num_defenses = 1;
          heye[pos].defense_point[0] = POINT_AT(top - 1, left + j);
        }
        if (!origin)
          origin = pos;
      }
    partition_eyespaces(eye, BLACK);
  }
};

#endif
