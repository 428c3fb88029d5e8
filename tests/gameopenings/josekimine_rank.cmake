# Runs MINER with --rank-share 1 on the games of josekimine_answer.cmake.
set(OUT joseki.db)
set(EXTRA --rank-share 1)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# The contact has 5 games, chosen in 5 of the 9 moves of its state
# (5 x 5/9).  The two moves after it have 5 games each, the only move of
# their states (5 x 1); the urgent knight's move has 4 games played at
# once, but all 9 games came to play it (4 x 9/9).  Ranked by games alone
# the contact comes first; by games times share it comes last.
expect("the continuations the players always chose come first"
       "continues the corner in 5 of 5 moves[^\n]*[.]\npattern JHK2\n[^#]*# 5 games[^\n]*continues the corner in 5 of 5 moves[^\n]*[.]\npattern JHK3\n")
expect("the urgent answer's share counts the games that came to play it"
       "# 4 games[^\n]*this point in 9[^\n]*[.]\npattern JHK4\n[^#]*# 5 games[^\n]*continues the corner in 5 of 9 moves[^\n]*[.]\npattern JHK5\n")
expect("the header says how the entries are ranked"
       "ranked by their games\n# times their move's share")
