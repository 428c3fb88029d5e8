# Runs MINER on GAMES (side_games.txt) and checks the one shape it keeps.
set(OUT fusekipat.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# The extension along the right side after an own third-line stone: two
# games, and a third in the mirror image along the edge, played it; the
# fourth game could have and played elsewhere.
expect("played and stood" "# Played in 3 games, standing in 4 positions \\(75.0 %; reach 5\\)")
expect("its shape attribute" "attr shape 2.82\n")
# The own stone five points along the third line is the anchor.
expect("the anchor is the stone" "\n\\?\\.\\.\\.\\.\\.\\*\\.\\.\\.\\.O\\?  \\?\\.\\.\\.\\.\\.\\*\\.\\.\\.\\.A\\?\n")
# White's contact under the stone, played twice, is a fight: no entry.
if(db MATCHES "pattern F601")
  message(FATAL_ERROR "a contact became an opening shape")
endif()
