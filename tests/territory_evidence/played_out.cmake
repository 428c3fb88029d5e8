# Runs `territory_evidence games` on one of our own finished games (GAME,
# a record of the territory bench with its dead stones as TB/TW) and on the
# same record with the dead stones' lists cut off: the record is read as
# one played-out game, and taking its dead stones off the last position
# changes what the barrier and non-territory places came to.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${GAME} sgf)
string(REGEX REPLACE "T[BW](\\[[a-s][a-s]\\])+" "" alive "${sgf}")
if(alive STREQUAL sgf)
  message(FATAL_ERROR "the record has no dead stones")
endif()
file(WRITE ${WORK}/alive.sgf "${alive}")
execute_process(COMMAND ${TOOL} games --games 1 ${GAME}
                OUTPUT_VARIABLE with RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT with MATCHES "# 1 games, every 3 moves from move 9; files: 1 played-out records \\(\\.sgf\\)")
  message(FATAL_ERROR "unexpected run (${rc}):\n${with}")
endif()
execute_process(COMMAND ${TOOL} games --games 1 ${WORK}/alive.sgf
                OUTPUT_VARIABLE without RESULT_VARIABLE rc)
# The rows without the first line, which names the file.
string(FIND "${with}" "\n" at)
string(SUBSTRING "${with}" ${at} -1 with_rows)
string(FIND "${without}" "\n" at)
string(SUBSTRING "${without}" ${at} -1 without_rows)
if(NOT rc EQUAL 0 OR with_rows STREQUAL without_rows)
  message(FATAL_ERROR "the dead stones changed nothing (${rc}):\n${with}")
endif()
# Each barrier line names the wall points that gave way: a place that did
# not hold has at least one, no point gave way more often than places
# failed, and a wall that held everywhere names none.
string(REGEX MATCHALL "Barrier[^\n]*" lines "${with}")
set(broken_walls 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH " ([0-9]+)/([0-9]+)" _ "${line}")
  math(EXPR failed "${CMAKE_MATCH_2} - ${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "\\([-+][0-9]+,[-+][0-9]+\\):[0-9]+" points "${line}")
  set(sum 0)
  foreach(point IN LISTS points)
    string(REGEX MATCH ":([0-9]+)$" _ "${point}")
    if(CMAKE_MATCH_1 GREATER failed)
      message(FATAL_ERROR "a point gave way more often than its wall: ${line}")
    endif()
    math(EXPR sum "${sum} + ${CMAKE_MATCH_1}")
  endforeach()
  if(sum LESS failed OR (failed EQUAL 0 AND NOT sum EQUAL 0))
    message(FATAL_ERROR "wall points do not add up: ${line}")
  endif()
  if(failed GREATER 0)
    math(EXPR broken_walls "${broken_walls} + 1")
  endif()
endforeach()
if(broken_walls EQUAL 0)
  message(FATAL_ERROR "no wall gave way in the record:\n${with}")
endif()
