# Runs the fusekicheck script on a copy of DB with a stand-in for gomatch
# in which Black wins every game, and compares the table with EXPECTED.
file(MAKE_DIRECTORY ${WORK})
configure_file(${DB} ${WORK}/table.db COPYONLY)
execute_process(COMMAND ${PYTHON} ${SCRIPT} --engine unused --gomatch ${GOMATCH} --games 2
                        --max-stones 2 --jobs 1 ${WORK}/table.db ${WORK}/listing.txt
                RESULT_VARIABLE r OUTPUT_QUIET)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "fusekicheck failed")
endif()
file(READ ${WORK}/table.db got)
file(READ ${EXPECTED} want)
if(NOT got STREQUAL want)
  file(READ ${WORK}/listing.txt text)
  message(FATAL_ERROR "table differs from ${EXPECTED}:\n${got}\nlisting:\n${text}")
endif()
