# Runs MINER with --rank-share 1 --standard-lead 0.6 --rate-rank-share 0 on
# GAMES: after the approach and its answer White plays R17 in six games
# and P18 in three; Black answers R17 with R16 in two of them.  P18 (3 of
# the state's 9 moves, behind R17) is valued by its rate; R16 is standard,
# the only move of its state.  By games times share R16 (2 x 2/2) ranks
# ahead of P18 (3 x 3/9); with the rate-valued entries ranked by games
# alone P18 (3) comes first.
set(OUT joseki.db)
set(EXTRA --rank-share 1 --standard-lead 0.6 --rate-rank-share 0)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
expect("the entry valued by its rate ranks by its games"
       "# 3 games [^\n]*the state's most chosen continuation has 6;[^\n]*\npattern JHK4\nindex [0-9]+\nclass JOSEKI_LESS_URGENT ")
expect("the standard entry with fewer games follows it, still ranked by games and share"
       "# 2 games [^\n]*continues the corner in 2 of 2 moves[^\n]*\npattern JHK5\nindex [0-9]+\nclass JOSEKI_STANDARD ")
expect("the header says how the entries valued by their rate are ranked"
       "valued by their rate are ranked by their games times\n# that share to the power 0 instead[.]\n")
