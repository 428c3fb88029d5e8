# Runs MINER on GAMES (side_reach_games.txt) twice.  Black's two-point
# extension along the right side from its own third-line stone is played
# three times, once with White's fourth-line stone far along the side and
# twice with it, and passed over twice; each position offers the extension
# on both sides of the stone.
set(OUT reach.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# The far stone does not change the share (3 of 10 at the least reach and
# at the next): one shape with the far points open, not one per strip.
expect("played and stood" "# Played in 3 games, standing in 10 positions \\(30.0 %; reach 2\\)")
expect("far points open" "\n\\?\\?\\?\\?\\.\\.\\.\\.\\.\\?\\?\\?\\?  \\?\\?\\?\\?\\.\\.\\.\\.\\.\\?\\?\\?\\?\n")
if(db MATCHES "pattern F601")
  message(FATAL_ERROR "a far stone made a second shape")
endif()
# Asking for 35 %: the shape with White's far stone is taken in 2 of its 3
# positions, clearly more than the 30 % without it, so it is kept at the
# reach that holds the stone; the shapes that do not reach it are not.
set(OUT reach35.db)
set(EXTRA --min-share 0.35)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
expect("the far stone matters" "# Played in 2 games, standing in 3 positions \\(66.7 %; reach 4, 30.0 % at reach 3\\)")
if(db MATCHES "pattern F601")
  message(FATAL_ERROR "more than the shape with the far stone")
endif()
