// Nonogram puzzle file, stage decoding, clues and the completion test.
#ifndef PUZZLES_NONOGRAM_RULES_H
#define PUZZLES_NONOGRAM_RULES_H

#include <cstdint>
#include <vector>

const int MAX_SIDE = 15;
const int CLUE_LEN = 10;          // bytes per clue line
const uint8_t CLUE_END = 255;     // ends a clue line
const int MAX_STAGES = 100;
const int HEADER_SIZE = 48;
const int RECORD_SIZE = 33;
const char MAGIC[] = "GP2X Karmix data";  // 16 characters, no zero in the file

extern uint8_t stage[MAX_SIDE * MAX_SIDE];  // solution: 1 filled, 0 empty
extern int8_t mark[MAX_SIDE * MAX_SIDE];    // 1 filled, -1 crossed, 0 blank
extern uint8_t garo[MAX_SIDE][CLUE_LEN];    // row clues, right to left
extern uint8_t sero[MAX_SIDE][CLUE_LEN];    // column clues, bottom to top
extern int boardXmax, boardYmax;
extern int currStage, stageMax;
extern uint8_t isSolved;
extern uint8_t isAllClear;
extern char gameTitle[31];
extern std::vector<uint8_t> map;  // every stage record as read
extern int mx, my;

// Draws the clue of a row or column in the colour of its state; set by the
// program, left empty by the tests.
extern void (*DrawGaroHook)(int row, int matches);
extern void (*DrawSeroHook)(int column, int matches);

// Runs of the n cells at cells[0], cells[stride], ... whose value is above
// zero, counted from the last cell back to the first, ended by CLUE_END; a
// line without runs gives 0, CLUE_END.  Returns the number of runs.
int LineClue(const int8_t* cells, int n, int stride, uint8_t out[CLUE_LEN]);
int LineClue(const uint8_t* cells, int n, int stride, uint8_t out[CLUE_LEN]);

// Reads the puzzle file; prints what went wrong and returns 0 on failure.
int GetGame(const char* path);
// Decodes stage n (1-based), computes the clues, pre-fills the marks and
// centres the cursor.
void GetStage(int n);
void InitGaroSero();
int CheckGaro(int row);
int CheckSero(int column);
int isComplete();
void SetPan(int value);

#endif
