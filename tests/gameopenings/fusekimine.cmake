# Runs MINER on GAMES with --min 2 and checks the table it writes.
set(OUT fuseki19.db)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
function(expect_count what regex n)
  string(REGEX MATCHALL "${regex}" all "${db}")
  list(LENGTH all got)
  if(NOT got EQUAL n)
    message(FATAL_ERROR "${what}: ${got} matches of '${regex}', expected ${n}")
  endif()
endfunction()
expect("the bad lines are counted" "7 lines, 3 games read, 3 lines skipped as malformed, 1 as\n# playing onto")
# the fixed entries, as they are
expect("empty board" "entry Fuseki1 4924\nmove 3 15\n")
expect("example" "entry Fuseki9 2401\nstones X 3 15\nmove 15 3\n")
# The 4-4 point answered diagonally is Fuseki9's move: not again.  The
# two mirror games make one entry of weight 2 after two stones; the game
# that passed adds its own 3-4 line once (below --min).  Entries with
# stones: Fuseki9 and that one.
expect_count("entries with stones" "entry Fuseki[0-9]+ [0-9]+\nstones" 2)
expect("the mirror games count together" "entry Fuseki7 2\nstones [OX] [0-9]+ [0-9]+ [OX] [0-9]+ [0-9]+\nmove")
expect_count("one stone: Fuseki9 alone" "\nstones [OX] [0-9]+ [0-9]+\n" 1)
