# Runs MINER on GAMES with the hand-written HAND and checks what it writes.
set(OUT joseki.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
expect("the bad lines are counted" "5 lines, 2 games, 2 lines skipped as malformed, 1 as playing")
# The approach is the hand-written JHK1's: not again.  The answer, played
# in both games (once in each reflection), is one entry that takes the
# family's next free number and names it.
string(REGEX MATCHALL "\npattern " all "${db}")
list(LENGTH all n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "${n} entries written, expected 1")
endif()
expect("the answer, counted twice" "# 2 games [^\n]*\npattern JHK2\nindex 1\nclass JOSEKI_STANDARD SACRIFICE SKIP_IN_SCORING\n")
# The rectangle reaches three lines beyond the move on the sixth line, so a
# stone up to three lines away from the sequence would have been part of it.
expect("drawn with the approach and the 4-4 stone"
       "diagram\n\\+---------\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.X\\.\\.\\.\n\\|\\.\\.\\.O\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\*\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\n\\|\\.\\.\\.\\.\\.\\.\\.\\.\\.\nexample")
