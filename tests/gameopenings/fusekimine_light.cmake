# Runs MINER on GAMES (fuseki_light.txt) and checks which moves it keeps.
set(OUT fuseki19.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# After the 3-4 point, 16 games answered at the 4-4 point and 2 at the
# other 3-4: the opening choice would draw the light one only as the
# walk's stop, so it is left out.
expect("the heavy answer" "entry Fuseki[0-9]+ 16\nstones X [0-9]+ [0-9]+\nmove")
if(db MATCHES "entry Fuseki[0-9]+ 2\nstones X [0-9]+ [0-9]+\nmove")
  message(FATAL_ERROR "the light answer is in the table")
endif()
expect("the light answer is counted" "\n#        1      36           3       1       0      2\n")
# The eight 11th moves after one 10-stone position fill the share of 7,
# and the eighth takes a place the other stone counts left over.
expect("ten stones: one extra" "\n#       10       7           8       0       1      8\n")
