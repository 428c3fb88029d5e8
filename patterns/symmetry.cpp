/* Symmetry tables and the spiral scan order. */
#include "patterns/symmetry.h"

const char att2val[NUM_ELEMENT_CODES + 1] = ".XOxo,a!";

const int transformation2[NUM_SYMMETRIES][2][2] = {
  {{ 1,  0}, { 0,  1}},  /* identity */
  {{ 0,  1}, {-1,  0}},  /* quarter turn clockwise */
  {{-1,  0}, { 0, -1}},  /* half turn */
  {{ 0, -1}, { 1,  0}},  /* quarter turn counter-clockwise */
  {{ 0, -1}, {-1,  0}},  /* reflection in the anti-diagonal */
  {{-1,  0}, { 0,  1}},  /* upside down */
  {{ 0,  1}, { 1,  0}},  /* transpose */
  {{ 1,  0}, { 0, -1}},  /* left to right */
};

int transformation[PATTERN_OFFSETS][NUM_SYMMETRIES];
int spiral[SPIRAL_POINTS][NUM_SYMMETRIES];

void transformation_init(void)
{
  for (int t = 0; t < NUM_SYMMETRIES; t++)
    for (int dj = -MAX_PATTERN_OFFSET; dj <= MAX_PATTERN_OFFSET; dj++)
      for (int di = -MAX_PATTERN_OFFSET; di <= MAX_PATTERN_OFFSET; di++) {
        int ti, tj;
        transform2(di, dj, &ti, &tj, t);
        transformation[pattern_offset(di, dj)][t] = 20 * ti + tj;
      }
}

/* Breadth-first walk over the square of steps -20..20 from its centre,
 * neighbours in the order down, right, up, left. */
void build_spiral_order(void)
{
  static const int step_i[4] = {1, 0, -1, 0};
  static const int step_j[4] = {0, 1, 0, -1};
  bool visited[SPIRAL_SIDE][SPIRAL_SIDE] = {};
  int queue_i[SPIRAL_POINTS];
  int queue_j[SPIRAL_POINTS];
  int head = 0;
  int tail = 0;

  queue_i[tail] = 0;
  queue_j[tail] = 0;
  tail++;
  visited[SPIRAL_REACH][SPIRAL_REACH] = true;

  while (head < tail) {
    int di = queue_i[head];
    int dj = queue_j[head];
    for (int t = 0; t < NUM_SYMMETRIES; t++) {
      int ti, tj;
      transform2(di, dj, &ti, &tj, t);
      spiral[head][t] = DFA_BOARD_SIDE * ti + tj;
    }
    head++;
    for (int k = 0; k < 4; k++) {
      int ni = di + step_i[k];
      int nj = dj + step_j[k];
      if (ni < -SPIRAL_REACH || ni > SPIRAL_REACH || nj < -SPIRAL_REACH || nj > SPIRAL_REACH)
        continue;
      if (visited[ni + SPIRAL_REACH][nj + SPIRAL_REACH])
        continue;
      visited[ni + SPIRAL_REACH][nj + SPIRAL_REACH] = true;
      queue_i[tail] = ni;
      queue_j[tail] = nj;
      tail++;
    }
  }
}
