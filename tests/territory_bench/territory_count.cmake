# Runs the territory bench on one finished game (GAME) with and without
# --territory-count: the area columns of every row stay the same, while
# the value error moves (a living stone's point now belongs to no one).
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${BENCH} --level 5 ${GAME}
                OUTPUT_VARIABLE area RESULT_VARIABLE rc1)
execute_process(COMMAND ${BENCH} --level 5 --territory-count ${GAME}
                OUTPUT_VARIABLE terr RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "bench failed (${rc1}, ${rc2})")
endif()
# Each row of the table up to its margin error, and the two errors.
string(REGEX MATCHALL "\\| 9x9 \\| [0-9]+% \\|[^\n]*" area_rows "${area}")
string(REGEX MATCHALL "\\| 9x9 \\| [0-9]+% \\|[^\n]*" terr_rows "${terr}")
list(LENGTH area_rows n)
if(NOT n EQUAL 6)
  message(FATAL_ERROR "expected six rows:\n${area}")
endif()
set(moved 0)
foreach(k RANGE 5)
  list(GET area_rows ${k} a)
  list(GET terr_rows ${k} t)
  string(REGEX REPLACE "\\| [0-9.]+ \\| [0-9.]+ \\|$" "" a_head "${a}")
  string(REGEX REPLACE "\\| [0-9.]+ \\| [0-9.]+ \\|$" "" t_head "${t}")
  if(NOT a_head STREQUAL t_head)
    message(FATAL_ERROR "an area column moved:\n${a}\n${t}")
  endif()
  if(NOT a STREQUAL t)
    set(moved 1)
  endif()
endforeach()
if(NOT moved)
  message(FATAL_ERROR "the value error did not move:\n${terr}")
endif()
