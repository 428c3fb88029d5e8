# Runs MINER with --standard-lead 0.6 on GAMES: after the approach and its
# answer, White plays R17 in four games and P18 in two.  Both continue
# the corner in a third of its moves or more, so both would be standard;
# P18, chosen half as often as R17, is valued by its rate instead (2 of 6
# chances: 30 points, shape 25), and R17 keeps its minimum.
set(OUT joseki.db)
set(EXTRA --standard-lead 0.6)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
expect("the most chosen continuation stays standard"
       "# 4 games [^\n]*continues the corner in 4 of 6 moves in the state; answered[^\n]*\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_STANDARD ")
expect("the one chosen half as often is valued by its rate"
       "# 2 games [^\n]*continues the corner in 2 of 6 moves in the state; the state's most chosen continuation has 4;[^\n]*\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_LESS_URGENT SACRIFICE SKIP_IN_SCORING\nattr shape 25[.]0\n")
expect("the header counts them"
       "valued by its rate, not\n# standard: 1 entries[.]\n")
