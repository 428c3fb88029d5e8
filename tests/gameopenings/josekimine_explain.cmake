# Runs MINER on GAMES and asks what it made of five of their moves (game
# and move numbers from 1): the first stone in an empty corner, the
# approach that the hand-written entry holds (as a continuation in game 1,
# as a move that turns to the corner, in its wider rectangle, in game 11),
# the answer that becomes the mined entry, and a side move out of every
# corner's reach.
set(OUT joseki.db)
set(EXTRA --explain ${ASK} --explain-out ${WORK}/why.txt)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
file(READ ${WORK}/why.txt why)
set(want "1 1 empty corner
1 2 8x9:ddX[*]cf games 5 state 11 hand-written
1 5 10x10:cfXddO[*]fc games 5 state 5 kept JHK2 JOSEKI_LESS_URGENT
6 2 no corner
11 4 10x10:ddX[*]cf games 6 state 11 hand-written
")
if(NOT why MATCHES "^${want}$")
  message(FATAL_ERROR "what the miner made of the asked moves:\n${why}")
endif()
