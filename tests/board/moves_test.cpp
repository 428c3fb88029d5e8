// Trial moves and their refusals, the stack limit, ko, real moves and the
// move history.
#include <cstring>
#include <random>

#include "engine/board/board_internal.h"
#include "fixtures.h"

namespace {

// A ko at the top left: black at (1,2) captures the white stone at (1,1).
const std::vector<std::string> ko_board = {
  ".XO..",
  "XO.O.",
  ".XO..",
  ".....",
  ".....",
};

struct Snapshot {
  Intersection cells[BOARDSIZE];
  HashKey hash;
  int ko, depth, strings;
  long changes, vertices;
};

Snapshot snap()
{
  Snapshot s;
  memcpy(s.cells, board, sizeof board);
  s.hash = board_hash;
  s.ko = board_ko_pos;
  s.depth = stackp;
  s.strings = next_string;
  s.changes = change_stack_pointer - change_stack;
  s.vertices = vertex_stack_pointer - vertex_stack;
  return s;
}

void expect_unchanged(const Snapshot &a)
{
  Snapshot b = snap();
  EXPECT_EQ(0, memcmp(a.cells, b.cells, sizeof a.cells));
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.ko, b.ko);
  EXPECT_EQ(a.depth, b.depth);
  EXPECT_EQ(a.strings, b.strings);
  EXPECT_EQ(a.changes, b.changes);
  EXPECT_EQ(a.vertices, b.vertices);
}

}  // namespace

TEST(TrialMoves, RefusalsChangeNothingButShadow)
{
  setup_board(ko_board);
  // Black's capture leaves a ko: (1,1) becomes the ko point, the point White may not retake at
  // once.
  ASSERT_TRUE(trymove(POINT_AT(1, 2), BLACK, "take", 0));
  EXPECT_EQ(POINT_AT(1, 1), board_ko_pos);

  // ko_ok picks tryko instead of trymove, so the suicide and occupied cases are also refused when
  // the ko rule is waived.
  struct Case { const char *what; int pos; int color; bool ko_ok; };
  const Case cases[] = {
    {"occupied point", POINT_AT(0, 1), WHITE, false},
    {"ko retake", POINT_AT(1, 1), WHITE, false},
    {"suicide", POINT_AT(0, 0), WHITE, false},
    {"suicide under tryko", POINT_AT(0, 0), WHITE, true},
    {"occupied under tryko", POINT_AT(1, 2), WHITE, true},
  };
  for (const Case &c : cases) {
    // Clearing shadow first makes the check below see only the mark left by this one refused
    // attempt.
    memset(shadow, 0, sizeof shadow);
    // A refusal must leave the board, hash, ko point, stack depth, string count and both undo
    // stacks exactly as they were; only shadow may change.
    Snapshot before = snap();
    int played = c.ko_ok ? tryko(c.pos, c.color, c.what)
                         : trymove(c.pos, c.color, c.what, 0);
    EXPECT_EQ(0, played) << c.what;
    expect_unchanged(before);
    // The refused point is still marked in shadow.
    EXPECT_EQ(1, shadow[c.pos]) << c.what;
  }

  // The ko retake is allowed after a threat has been answered.
  ASSERT_TRUE(tryko(POINT_AT(1, 1), WHITE, "retake"));
  // The retake captures the black stone at (1,2), and the ko point moves there.
  EXPECT_EQ(EMPTY, board[POINT_AT(1, 2)]);
  EXPECT_EQ(POINT_AT(1, 2), board_ko_pos);
  // Two take-backs undo the retake and then Black's capture, so the ko point is cleared again and
  // the white stone stands at (1,1).
  popgo();
  popgo();
  EXPECT_EQ(NO_MOVE, board_ko_pos);
  EXPECT_EQ(WHITE, board[POINT_AT(1, 1)]);
}

TEST(TrialMoves, KoPointAndItsTakeBack)
{
  setup_board(ko_board);
  // This is the hash of the position before the capture, with no ko point set.
  HashKey before = board_hash;
  ASSERT_TRUE(trymove(POINT_AT(1, 2), BLACK, "take", 0));
  EXPECT_EQ(POINT_AT(1, 1), board_ko_pos);
  EXPECT_EQ(1, black_captured + white_captured);
  HashKey with_ko = board_hash;
  HashKey without_ko;
  // When hashed with NO_MOVE the board carries no ko term, so the XOR of the two hashes must be
  // exactly the ko key of (1,1). This shows the ko point is folded into board_hash by XOR.
  hashdata_recalc(&without_ko, board, NO_MOVE);
  EXPECT_EQ(with_ko ^ without_ko, ko_hash[POINT_AT(1, 1)]);

  // A move elsewhere clears the ko point; its take-back restores it.
  ASSERT_TRUE(trymove(POINT_AT(4, 4), WHITE, "elsewhere", 0));
  EXPECT_EQ(NO_MOVE, board_ko_pos);
  popgo();
  EXPECT_EQ(POINT_AT(1, 1), board_ko_pos);
  // The take-back restores the ko point and also its part of the hash.
  EXPECT_EQ(with_ko, board_hash);
  popgo();
  EXPECT_EQ(NO_MOVE, board_ko_pos);
  EXPECT_EQ(before, board_hash);
  // The capture counters go back down when the capture is taken back.
  EXPECT_EQ(0, black_captured + white_captured);
}

TEST(TrialMoves, TwoSingleStoneCapturesMakeNoKo)
{
  setup_board({".XO..",
               "XO.OX",
               ".XOX.",
               "..X..",
               "....."});
  // Black at (1,2) takes (1,1) and (2,2): two stones, no ko.
  ASSERT_TRUE(trymove(POINT_AT(1, 2), BLACK, "double", 0));
  // white_captured counts the white stones removed, here 2.
  EXPECT_EQ(2, white_captured);
  // Only a single-stone capture sets a ko point, so two stones taken at once leave none.
  EXPECT_EQ(NO_MOVE, board_ko_pos);
  popgo();
}

TEST(TrialMoves, StackLimitRefusesWithMessage)
{
  start_board(19);
  int played = 0;
  // Trial moves for Black are pushed on empty points from the low end until the stack holds
  // MAX_STACK_LEVEL moves.
  for (int pos = BOARDMIN; pos < POS_ARRAY_SIZE && played < MAX_STACK_LEVEL; pos++)
    if (board[pos] == EMPTY && trymove(pos, BLACK, "fill", 0))
      played++;
  ASSERT_EQ(MAX_STACK_LEVEL, stackp);
  int free_point = NO_MOVE;
  // The free point is searched from the other end, so the fill above cannot have used it.
  for (int pos = POS_ARRAY_SIZE - 1; pos >= BOARDMIN; pos--)
    if (board[pos] == EMPTY) {
      free_point = pos;
      break;
    }
  ASSERT_NE(NO_MOVE, free_point);

  // At the full stack, trymove and is_legal each print the warning once, so it appears twice in
  // the captured output.
  testing::internal::CaptureStderr();
  EXPECT_EQ(0, trymove(free_point, BLACK, "one too many", 0));
  EXPECT_EQ(0, is_legal(free_point, BLACK));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ("mokan: Truncating search. This is beyond my reading ability!\n"
            "mokan: Truncating search. This is beyond my reading ability!\n",
            err);
  // The refused move leaves the depth where it was.
  EXPECT_EQ(MAX_STACK_LEVEL, stackp);
  while (stackp > 0)
    popgo();
  // Once every move is taken back, the empty board hashes to 0 and the change stack is empty.
  EXPECT_EQ(0u, board_hash);
  EXPECT_EQ(0, change_stack_pointer - change_stack);
}

TEST(TrialMoves, MergeOfThreeStringsWithALongOne)
{
  start_board(19);
  for (int j = 0; j < 15; j++)
    add_stone(POINT_AT(5, j), BLACK);   // many liberties
  add_stone(POINT_AT(7, 3), BLACK);
  add_stone(POINT_AT(6, 2), BLACK);
  add_stone(POINT_AT(6, 4), WHITE);
  int long_libs = countlib(POINT_AT(5, 0));
  // The 15-stone line has more liberties than its record's list holds, so the merge has to handle
  // a string whose list is only partial.
  ASSERT_GT(long_libs, MAX_LIBERTIES);
  // These are copies of the records taken before the move, used after the take-back to check that
  // they were restored.
  struct StringRecord before[3] = {STRING_OF(POINT_AT(5, 0)),
                                   STRING_OF(POINT_AT(7, 3)),
                                   STRING_OF(POINT_AT(6, 2))};
  ASSERT_TRUE(trymove(POINT_AT(6, 3), BLACK, "join", 0));
  // The count of 18 is the 15-stone line plus (6,2), (7,3) and the move itself.
  EXPECT_EQ(18, countstones(POINT_AT(6, 3)));
  int libs_after = countlib(POINT_AT(6, 3));

  // A fresh count of the same position.
  Intersection copy[BOARDSIZE];
  // The merged position is saved before popgo, so it can be counted again from scratch.
  memcpy(copy, board, sizeof board);
  popgo();
  int fresh;
  {
    // The copied board is installed for a moment and new_position rebuilds the string data from
    // nothing. The real board is then put back and rebuilt, so the test ends on the taken-back
    // position.
    Intersection saved[BOARDSIZE];
    memcpy(saved, board, sizeof board);
    memcpy(board, copy, sizeof board);
    new_position();
    fresh = countlib(POINT_AT(6, 3));
    memcpy(board, saved, sizeof board);
    new_position();
  }
  // The count made step by step during the merge must equal the count rebuilt from scratch.
  EXPECT_EQ(fresh, libs_after);
  const int stones[3] = {POINT_AT(5, 0), POINT_AT(7, 3), POINT_AT(6, 2)};
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(before[k].size, countstones(stones[k]));
    EXPECT_EQ(before[k].liberties, countlib(stones[k]));
    EXPECT_EQ(before[k].origin, find_origin(stones[k]));
  }
}

TEST(TrialMoves, MoveStackQueries)
{
  start_board(9);
  ASSERT_TRUE(trymove(POINT_AT(2, 2), BLACK, "a", 0));
  ASSERT_TRUE(trymove(POINT_AT(3, 3), WHITE, "b", 0));
  int move, color;
  // Stack levels count from 0, so level 1 is the second trial move.
  get_move_from_stack(1, &move, &color);
  EXPECT_EQ(POINT_AT(3, 3), move);
  EXPECT_EQ(WHITE, color);
  // The second argument is the lowest level searched. The move pushed at level 0 is found from
  // level 0 but not from level 1.
  EXPECT_TRUE(move_in_stack(POINT_AT(2, 2), 0));
  EXPECT_FALSE(move_in_stack(POINT_AT(2, 2), 1));

  testing::internal::CaptureStderr();
  dump_stack();
  // On 9x9, POINT_AT(2,2) prints as C7: the column letter is C and the row is 9-2=7. POINT_AT(3,3)
  // likewise prints as D6.
  EXPECT_EQ("B:C7 W:D6 \n", testing::internal::GetCapturedStderr());
  popgo();
  popgo();
}

// ---------------------------------------------------------------------------
// Real moves

TEST(RealMoves, LegalityRules)
{
  setup_board(ko_board);
  EXPECT_EQ(1, is_legal(PASS_MOVE, BLACK));
  EXPECT_EQ(0, is_legal(POINT_AT(0, 1), BLACK));
  // White at (0,0) is surrounded but captures (0,1).
  EXPECT_EQ(0, is_suicide(POINT_AT(0, 0), WHITE));
  // The move is legal because it captures, not merely because the point is empty.
  EXPECT_EQ(1, is_legal(POINT_AT(0, 0), WHITE));
  EXPECT_EQ(0, is_suicide(POINT_AT(1, 2), BLACK));

  play_move(POINT_AT(1, 2), BLACK);
  EXPECT_EQ(POINT_AT(1, 1), board_ko_pos);
  // After the real capture, White may not retake at the ko point, but Black may play there.
  EXPECT_EQ(0, is_legal(POINT_AT(1, 1), WHITE));
  EXPECT_EQ(1, is_illegal_ko_capture(POINT_AT(1, 1), WHITE));
  EXPECT_EQ(1, is_legal(POINT_AT(1, 1), BLACK));
  EXPECT_EQ(0, is_illegal_ko_capture(POINT_AT(1, 1), BLACK));

  // undo_move returns 1 when it takes back the one real move. The second call finds no move in the
  // history and returns 0.
  EXPECT_EQ(1, undo_move(1));
  EXPECT_EQ(NO_MOVE, board_ko_pos);
  EXPECT_EQ(WHITE, board[POINT_AT(1, 1)]);
  EXPECT_EQ(0, undo_move(1));
}

TEST(RealMoves, SelfAtariNeighbourIsSuicideUnlessItCaptures)
{
  // For Black at (0,1), the corner stone and the (0,2)-(1,2) pair each have (0,1) as their only
  // liberty, and the white string (1,0)-(1,1) still keeps (2,0) and (2,1).
  setup_board({"X.XO.",
               "OOXO.",
               "..O..",
               ".....",
               "....."});
  // (0,1) for black: the own neighbours are in atari, nothing is captured.
  EXPECT_EQ(1, is_suicide(POINT_AT(0, 1), BLACK));
  // In this position the white string has plenty of liberties, so only the lone black corner stone
  // is in atari.
  setup_board({"X.O..",
               "OOO..",
               ".....",
               ".....",
               "....."});
  // (0,1) for black captures nothing and its friend is in atari: suicide.
  EXPECT_EQ(1, is_suicide(POINT_AT(0, 1), BLACK));
  // For white it captures the black corner stone.
  EXPECT_EQ(0, is_suicide(POINT_AT(0, 1), WHITE));
}

TEST(RealMoves, SuicideFromARecordRemovesOwnStrings)
{
  setup_board({"X.O..",
               "OOO..",
               ".....",
               ".....",
               "....."});
  // play_move accepts the suicide: the move and the corner stone are removed, and black_captured
  // counts both, making 2.
  play_move(POINT_AT(0, 1), BLACK);
  EXPECT_EQ(EMPTY, board[POINT_AT(0, 0)]);
  EXPECT_EQ(EMPTY, board[POINT_AT(0, 1)]);
  EXPECT_EQ(2, black_captured);
  HashKey fresh;
  hashdata_recalc(&fresh, board, board_ko_pos);
  EXPECT_EQ(fresh, board_hash);
  // The suicide still counts as one move.
  EXPECT_EQ(1, movenum);
}

TEST(RealMoves, LastMoves)
{
  start_board(9);
  // Before any move, the last move is a pass and the last player is EMPTY.
  EXPECT_EQ(PASS_MOVE, get_last_move());
  EXPECT_EQ(EMPTY, get_last_player());
  EXPECT_EQ(PASS_MOVE, get_last_opponent_move(BLACK));
  play_move(POINT_AT(2, 2), BLACK);
  // White has not moved yet, so Black's last opponent move is still a pass.
  EXPECT_EQ(PASS_MOVE, get_last_opponent_move(BLACK));
  play_move(POINT_AT(6, 6), WHITE);
  play_move(POINT_AT(2, 6), BLACK);
  EXPECT_EQ(POINT_AT(6, 6), get_last_opponent_move(BLACK));
  EXPECT_EQ(POINT_AT(2, 6), get_last_opponent_move(WHITE));
  EXPECT_EQ(POINT_AT(2, 6), get_last_move());
  EXPECT_EQ(BLACK, get_last_player());
  play_move(PASS_MOVE, WHITE);
  EXPECT_EQ(PASS_MOVE, get_last_move());
  // Passes count in movenum, so the four plays give 4.
  EXPECT_EQ(4, movenum);
}

TEST(RealMoves, SetupStonesAreNotUndone)
{
  start_board(9);
  play_move(POINT_AT(4, 4), BLACK);
  add_stone(POINT_AT(0, 0), WHITE);
  // After add_stone the history pointer is 0, so the earlier move can no longer be undone and its
  // stone stays.
  EXPECT_EQ(0, move_history_pointer);
  EXPECT_EQ(0, undo_move(1));
  EXPECT_EQ(BLACK, board[POINT_AT(4, 4)]);
  remove_stone(POINT_AT(4, 4));
  HashKey fresh;
  hashdata_recalc(&fresh, board, board_ko_pos);
  EXPECT_EQ(fresh, board_hash);
  // initial_board holds the setup stone. The removed stone at (4,4) is empty there.
  EXPECT_EQ(WHITE, initial_board[POINT_AT(0, 0)]);
  EXPECT_EQ(EMPTY, initial_board[POINT_AT(4, 4)]);
}

TEST(RealMoves, HistoryFoldsWhenFull)
{
  start_board(19);
  std::mt19937 rng(4);
  Intersection after_51[BOARDSIZE];
  HashKey hash_after_51 = 0;
  int color = BLACK;
  for (int m = 0; m < MAX_MOVE_HISTORY; m++) {
    int pos = PASS_MOVE;
    // A move is a pass if 50 random points give no legal move, so the loop always plays exactly
    // MAX_MOVE_HISTORY moves.
    for (int tries = 0; tries < 50; tries++) {
      int p = POINT_AT((int) (rng() % 19), (int) (rng() % 19));
      if (board[p] == EMPTY && is_legal(p, color)) {
        pos = p;
        break;
      }
    }
    play_move(pos, color);
    color = OTHER_COLOR(color);
    // When m == HISTORY_FOLD-1, HISTORY_FOLD moves have been played, and that position is saved
    // for comparison with initial_board after the fold.
    if (m == HISTORY_FOLD - 1) {
      memcpy(after_51, board, sizeof board);
      hash_after_51 = board_hash;
    }
  }
  ASSERT_EQ(MAX_MOVE_HISTORY, move_history_pointer);

  // The 501st move folds the oldest 51 into the initial position first.
  Intersection before[BOARDSIZE];
  memcpy(before, board, sizeof board);
  play_move(PASS_MOVE, color);
  // The history pointer now stands at MAX_MOVE_HISTORY - HISTORY_FOLD + 1, for example
  // 500-51+1=450 with the counts in the comment above. The board and movenum still count every
  // move.
  EXPECT_EQ(MAX_MOVE_HISTORY - HISTORY_FOLD + 1, move_history_pointer);
  EXPECT_EQ(0, memcmp(before, board, sizeof board));
  EXPECT_EQ(MAX_MOVE_HISTORY + 1, movenum);
  EXPECT_EQ(0, memcmp(after_51, initial_board, sizeof board));
  HashKey fresh;
  hashdata_recalc(&fresh, board, board_ko_pos);
  EXPECT_EQ(fresh, board_hash);

  // Only the 450 moves left in the history can be undone. Undoing them all gives the folded start
  // position, and movenum drops back to HISTORY_FOLD.
  EXPECT_EQ(0, undo_move(451));
  EXPECT_EQ(1, undo_move(450));
  EXPECT_EQ(0, memcmp(after_51, board, sizeof board));
  EXPECT_EQ(hash_after_51, board_hash);
  EXPECT_EQ(HISTORY_FOLD, movenum);
}

TEST(RealMoves, SnapshotRoundTrip)
{
  start_board(9);
  play_move(POINT_AT(2, 2), BLACK);
  play_move(POINT_AT(3, 3), WHITE);
  // Komi is part of the snapshot, so it is set to a value that start_board and the reset below
  // must not hide.
  komi = 6.5f;
  static BoardSnapshot snapshot;
  store_board(&snapshot);
  HashKey hash = board_hash;
  start_board(13);
  komi = 0.0f;
  // Restoring brings back the board size, hash, history and movenum from the 9x9 position, even
  // though a 13x13 board was set up since.
  restore_board(&snapshot);
  EXPECT_EQ(9, board_size);
  EXPECT_EQ(hash, board_hash);
  EXPECT_EQ(2, move_history_pointer);
  EXPECT_EQ(2, movenum);
  EXPECT_FLOAT_EQ(6.5f, komi);
  // The restored history still allows undo.
  EXPECT_EQ(1, undo_move(1));
  EXPECT_EQ(EMPTY, board[POINT_AT(3, 3)]);
  // komi is global, so it is reset for the tests that run later.
  komi = 0.0f;
}
