# Runs FUSEKIGEN on a copy of DB, reading the one position after its only
# empty-board move, and fails unless every move the listing marks as kept
# ('+') became an entry of its own: a mirror image of a kept move ('=') is
# the same entry and must not be counted as kept.
file(MAKE_DIRECTORY ${WORK})
configure_file(${DB} ${WORK}/table.db COPYONLY)
execute_process(COMMAND ${FUSEKIGEN} --budget 1 --keep 3 ${WORK}/table.db ${WORK}/listing.txt
                RESULT_VARIABLE r OUTPUT_QUIET)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "fusekigen failed")
endif()
file(STRINGS ${WORK}/listing.txt kept REGEX "^  \\+")
list(LENGTH kept k)
file(STRINGS ${WORK}/table.db entries REGEX "^entry ")
list(LENGTH entries e)
math(EXPR written "${e} - 1")
if(k EQUAL 0 OR NOT k EQUAL written)
  file(READ ${WORK}/listing.txt text)
  message(FATAL_ERROR "${k} moves kept, ${written} entries written:\n${text}")
endif()
