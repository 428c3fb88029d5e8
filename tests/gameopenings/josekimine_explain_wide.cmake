# Runs MINER on GAMES with --stale-rate 0.2, so that the answer to the
# approach widens to 11x11 lines, and asks about two plays of that answer:
# right after the approach in an empty corner (game 1), and in game 9,
# where Black's own stone on the top side stands inside the wider
# rectangle.  The entry cannot match there, so the second play is kept
# but outside it.
set(OUT joseki.db)
set(EXTRA --stale-rate 0.2 --explain ${ASK} --explain-out ${WORK}/why.txt)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
expect("the answer widens to 11x11 lines"
       "widened to 11x11 lines: played in 4 of 8 chances there [(]50[.]0%[)], in 1 of 9 with a stone in the wider rectangle")
file(READ ${WORK}/why.txt why)
set(want "1 3 9x9:cfXddO[*]fc games 5 state 5 kept JHK2 JOSEKI_STANDARD widened 2 clear 13
9 5 9x9:cfXddO[*]fc games 5 state 5 kept-outside JHK2 JOSEKI_STANDARD widened 2 clear 1
")
if(NOT why MATCHES "^${want}$")
  message(FATAL_ERROR "what the miner made of the asked moves:\n${why}")
endif()
