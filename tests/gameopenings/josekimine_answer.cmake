# Runs MINER on GAMES and checks which answer to the approach is urgent.
set(OUT joseki.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# Nine approaches, all answered in the corner.  Five games answer with the
# contact first and play the knight's move on the side two moves later;
# four play the knight's move at once.  The knight's move is the answer
# (nine games came to play it), the contact a standard continuation,
# although more games played it at once.
expect("the point all games came to play is urgent"
       "# 4 games [^\n]*answers locally the opponent's approach, answered in the corner 9 of 9 times, this point in 9[^\n]*[.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_URGENT ")
expect("the contact played at once in most games is standard"
       "# 5 games [^\n]*continues the corner in 5 of 9 moves in the state[^\n]*[.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_STANDARD ")
