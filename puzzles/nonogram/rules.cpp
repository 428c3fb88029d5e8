/*
 * Loads a file of nonogram stages, decodes one into the solution grid, derives its row and column
 * clues and tests the player's marks against them. GetGame must succeed before GetStage fills
 * stage, garo, sero and mark. The check functions build runs of mark with the same LineClue, so
 * both sides share one byte layout, and report each line's result through the optional hooks.
 */
#include "rules.h"

#include <cstdio>
#include <cstring>

uint8_t stage[MAX_SIDE * MAX_SIDE];
int8_t mark[MAX_SIDE * MAX_SIDE];
uint8_t garo[MAX_SIDE][CLUE_LEN];
uint8_t sero[MAX_SIDE][CLUE_LEN];
int boardXmax, boardYmax;
int currStage, stageMax;
uint8_t isSolved;
uint8_t isAllClear;
char gameTitle[31];
std::vector<uint8_t> map;
int mx, my;

void (*DrawGaroHook)(int, int);
void (*DrawSeroHook)(int, int);

namespace {

// Counts from the last cell back, and zeroes out first so every byte past CLUE_END is 0. For cells
// 1,1,0,1: out[0] becomes 1, the 0 closes that run, and out[1] becomes 2, giving 1, 2, CLUE_END
// and a result of 2.
template <typename Cell>
int Runs(const Cell* cells, int n, int stride, uint8_t out[CLUE_LEN]) {
  std::memset(out, 0, CLUE_LEN);
  int k = 0;
  for (int i = n - 1; i >= 0; --i) {
    if (cells[i * stride] > 0) {
      if (k >= CLUE_LEN - 1) break;  // cannot happen on 15 cells
      ++out[k];
    }
    // A run also closes at cells[0], so a run touching the first cell is counted.
    if ((cells[i * stride] <= 0 || i == 0) && out[k] != 0) ++k;
  }
  if (k == 0) {
    out[0] = 0;
    out[1] = CLUE_END;
  } else {
    out[k] = CLUE_END;
  }
  return k;
}

}  // namespace

// On marks, crosses (-1) and blanks (0) both count as gaps.
int LineClue(const int8_t* cells, int n, int stride, uint8_t out[CLUE_LEN]) {
  return Runs(cells, n, stride, out);
}

int LineClue(const uint8_t* cells, int n, int stride, uint8_t out[CLUE_LEN]) {
  return Runs(cells, n, stride, out);
}

int GetGame(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    printf("Open Error\n");
    return 0;
  }
  uint8_t header[HEADER_SIZE];
  size_t got = std::fread(header, 1, HEADER_SIZE, f);
  if (got < 16 || std::memcmp(header, MAGIC, 16) != 0) {
    printf("Not Karmix data!\n[%.*s]", int(got < 16 ? got : 16),
           reinterpret_cast<const char*>(header));
    std::fclose(f);
    return 0;
  }
  if (got < HEADER_SIZE) {
    printf("Karmix data ends inside its header\n");
    std::fclose(f);
    return 0;
  }
  // Byte 46 is the stage count, capped at MAX_STAGES, so later records are never read.
  int count = header[46];
  if (count > MAX_STAGES) count = MAX_STAGES;
  if (count == 0) {
    printf("Karmix data holds no games\n");
    std::fclose(f);
    return 0;
  }
  // Each record holds a solved flag, width and height, then a two-byte word for each of 15 rows: 3
  // + 30 = 33 bytes.
  std::vector<uint8_t> records(size_t(count) * RECORD_SIZE);
  got = std::fread(records.data(), 1, records.size(), f);
  std::fclose(f);
  if (got < records.size()) {
    printf("Karmix data ends inside game %d\n", int(got / RECORD_SIZE) + 1);
    return 0;
  }
  // Every record is checked before any global changes, so a failed load keeps the game already in
  // memory.
  for (int i = 0; i < count; ++i) {
    const uint8_t* r = &records[size_t(i) * RECORD_SIZE];
    if (r[1] < 1 || r[1] > MAX_SIDE || r[2] < 1 || r[2] > MAX_SIDE) {
      printf("Karmix data: game %d is %dx%d, not 1x1 to 15x15\n", i + 1,
             r[1], r[2]);
      return 0;
    }
  }
  std::memcpy(gameTitle, header + 16, 30);
  gameTitle[30] = 0;
  stageMax = count;
  isAllClear = header[47];
  map.swap(records);
  printf("[%.30s],%d games\n", gameTitle, stageMax);
  return 1;
}

void InitGaroSero() {
  for (int y = 0; y < boardYmax; ++y)
    LineClue(&stage[y * MAX_SIDE], boardXmax, 1, garo[y]);
  for (int x = 0; x < boardXmax; ++x)
    LineClue(&stage[x], boardYmax, MAX_SIDE, sero[x]);
}

// An out-of-range n leaves these arrays cleared, while sizes, isSolved and the cursor keep their
// old values.
void GetStage(int n) {
  std::memset(garo, 0, sizeof garo);
  std::memset(sero, 0, sizeof sero);
  std::memset(mark, 0, sizeof mark);
  std::memset(stage, 0, sizeof stage);
  if (n < 1 || n > stageMax || map.size() < size_t(n) * RECORD_SIZE) return;
  const uint8_t* r = &map[size_t(n - 1) * RECORD_SIZE];
  isSolved = r[0];
  boardXmax = r[1];
  boardYmax = r[2];
  for (int y = 0; y < boardYmax; ++y) {
    // Row words are big-endian with x = 0 in bit 15. For example, bytes 0xC0, 0x00 fill x = 0 and
    // x = 1.
    unsigned bits = unsigned(r[3 + 2 * y]) << 8 | r[4 + 2 * y];
    for (int x = 0; x < boardXmax; ++x)
      stage[y * MAX_SIDE + x] = (bits >> (15 - x)) & 1;
  }
  printf("sizeX[%d] sizeY[%d]\n", boardXmax, boardYmax);
  InitGaroSero();
  // A row with no runs is crossed out, and a row whose single run spans the width is filled;
  // columns get the same pass.
  for (int y = 0; y < boardYmax; ++y) {
    int8_t value = garo[y][0] == 0 ? -1 : garo[y][0] == boardXmax ? 1 : 0;
    if (value)
      for (int x = 0; x < boardXmax; ++x) mark[y * MAX_SIDE + x] = value;
  }
  for (int x = 0; x < boardXmax; ++x) {
    int8_t value = sero[x][0] == 0 ? -1 : sero[x][0] == boardYmax ? 1 : 0;
    if (value)
      for (int y = 0; y < boardYmax; ++y) mark[y * MAX_SIDE + x] = value;
  }
  mx = boardXmax / 2;
  my = boardYmax / 2;
}

int CheckGaro(int row) {
  uint8_t runs[CLUE_LEN];
  int count = LineClue(&mark[row * MAX_SIDE], boardXmax, 1, runs);
  // The zeroed tails make memcmp over all CLUE_LEN bytes an exact comparison of the two run lists.
  int matches = count <= 8 && std::memcmp(runs, garo[row], CLUE_LEN) == 0;
  if (DrawGaroHook) DrawGaroHook(row, matches);
  return matches;
}

int CheckSero(int column) {
  uint8_t runs[CLUE_LEN];
  int count = LineClue(&mark[column], boardYmax, MAX_SIDE, runs);
  int matches = count <= 8 && std::memcmp(runs, sero[column], CLUE_LEN) == 0;
  if (DrawSeroHook) DrawSeroHook(column, matches);
  return matches;
}

// Rows come before columns and the first mismatch returns, so later lines get no hook call and
// isSolved stays 0.
int isComplete() {
  isSolved = 0;
  for (int y = 0; y < boardYmax; ++y)
    if (!CheckGaro(y)) return 0;
  for (int x = 0; x < boardXmax; ++x)
    if (!CheckSero(x)) return 0;
  isSolved = 1;
  return 1;
}

// Only cells inside boardXmax by boardYmax are set.
void SetPan(int value) {
  for (int y = 0; y < boardYmax; ++y)
    for (int x = 0; x < boardXmax; ++x) mark[y * MAX_SIDE + x] = int8_t(value);
}
