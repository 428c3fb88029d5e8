# Runs MINER on GAMES where an answer valued by its rate is left once a
# stone stands a few lines beyond the corner.
set(OUT joseki.db)
set(EXTRA --fall-rate 0.5 --hand-report ${WORK}/hand.txt)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# Five games answer the approach after two moves elsewhere (a move that
# turns to the corner, valued by its rate): Black had the corner before
# him ten times with the top side empty and answered five times.  Six games
# have White's stone on the top side two lines beyond the answer's 10x10
# rectangle: twelve chances, never taken.  Over all 22 chances the rate is
# 23 % (29.1 points); the chances beyond were played under half of that,
# so the rectangle widens by two lines to keep them out and the answer is
# worth its rate inside (5 of 10: 30 points, 24 * 1.25).
expect("a rate entry's rectangle widens past the side stone"
       "# 5 games [^\n]*turns to the corner in 5 of 5 games; 5 moves in the state; widened to 12x12 lines: played in 5 of 10 chances there [(]50[.]0%[)], in 0 of 12 with a stone in the wider rectangle; played in 5 of 22 chances [(]22[.]7%[)][.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_LESS_URGENT SACRIFICE SKIP_IN_SCORING\nattr shape 25[.]0\ndiagram\n[+]------------\n")
# The hand-written approach (JHK1, 7x7: a lone 4-4 stone of the other
# colour, O to move) in the same games, in every corner: with the corner
# clear to 13 lines 39 chances, five taken (the approach at the start of
# the first five games); in the last six White approaches once his side
# stone stands five lines beyond the rectangle (6 of 6, a stone of the side
# to move), and six times the other top corner holds Black's 4-4 stone with
# that side stone right at its border (0 of 6).  A position counts once
# although the lone stone fits the entry in both reflections.
file(READ ${WORK}/hand.txt hand)
if(NOT hand MATCHES "\nJHK1 7x7 11/51 [(]21[.]57%[)] fall 0 stale 1 by-width 0/6 0/0 0/0 0/0 6/6 0/0 0/0 0/0 0/0 0/0 0/0 0/0 0/0 5/39 near own 6/12 other 0/0 both 0/0\n")
  message(FATAL_ERROR "the hand-written entry's chances and plays by width: ${hand}")
endif()
