# Runs MINER on GAMES where the approach is mostly left for elsewhere.
set(OUT joseki.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# Six games approach the 4-4 point; one answers at once (too few games for
# an entry of its own), five play in another corner twice first and come
# back to the same point.  Black had the corner before him eleven times
# (six right after the approach, five after the moves elsewhere) and played
# the point five times: a move valued by that rate (20 + 40 * 5/11 points,
# capped at 30, is 24 * 1.25), not a fixed minimum that would force it at
# once.
expect("the chances are every time the corner was there to play"
       "# 5 games [^\n]*turns to the corner in 5 of 5 games; 6 moves in the state; played in 5 of 11 chances [(]45[.]5%[)][.]\n")
expect("a corner mostly left for later is valued by its rate"
       "\npattern JHK2\nindex 1\nclass JOSEKI_LESS_URGENT SACRIFICE SKIP_IN_SCORING\nattr shape 25[.]0\n")
