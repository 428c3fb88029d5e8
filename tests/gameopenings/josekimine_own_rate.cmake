# Runs MINER with --own-rate 0.25 on GAMES where a continuation's state is
# answered in the corner but the move itself mostly waits.
set(OUT joseki.db)
set(EXTRA --own-rate 0.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# After the approach and the knight's answer four games slide at once and
# four play elsewhere and never come back, though White had the corner
# before him four times in each: the slide is played in 4 of its 20
# chances (20 %), so it is valued by that rate (20 + 40 * 0.2 points, 24
# times 1.167) instead of the standard minimum.
expect("a continuation played under the own rate is valued by its rate"
       "# 4 games [^\n]*answered in the corner in 4 of 8 chances after a move there; its own rate under 25%; played in 4 of 20 chances [(]20[.]0%[)][.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_LESS_URGENT SACRIFICE SKIP_IN_SCORING\nattr shape 16[.]7\n")
# The knight's answer to the approach is played in 8 of its 36 chances in
# its rectangle (the other four games leave the approach unanswered), also
# under 25 %, but an answer to an approach keeps the standard minimum.
expect("the answer to an approach keeps the standard minimum"
       "# 8 games [^\n]*played in 8 of 36 chances there [(]22[.]2%[)][^\n]*\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_STANDARD SACRIFICE SKIP_IN_SCORING\n")
