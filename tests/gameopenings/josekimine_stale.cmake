# Runs MINER on GAMES where the answer to the approach is left once a stone
# stands a few lines beyond the corner.
set(OUT joseki.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# Four games answer the approach at once; four play on the top side two
# lines beyond the answer's 9x9 rectangle instead and never come back,
# though Black had the corner before him twice more in each.  Those eight
# chances were never taken, so the answer's rectangle widens by two lines
# (11x11) to keep them out; the four right after the approach stay in.
expect("the answer's rectangle widens past the side stone"
       "# 4 games [^\n]*widened to 11x11 lines: played in 4 of 8 chances there [(]50[.]0%[)], in 0 of 8 with a stone in the wider rectangle[^\n]*[.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_STANDARD SACRIFICE SKIP_IN_SCORING\ndiagram\n[+]-----------\n")
