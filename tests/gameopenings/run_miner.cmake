# Runs MINER with --min 2 on GAMES (after the hand-written HAND, when given)
# into WORK/OUT and reads what it writes into `db`; expect(WHAT REGEX) fails
# the test unless db matches REGEX.  The including script sets OUT, and
# EXTRA for more options.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${MINER} --min 2 ${EXTRA} ${HAND} ${WORK}/${OUT} ${GAMES}
                RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  get_filename_component(miner_name ${MINER} NAME)
  message(FATAL_ERROR "${miner_name} failed")
endif()
file(READ ${WORK}/${OUT} db)
function(expect what regex)
  if(NOT db MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for '${regex}' in ${WORK}/${OUT}")
  endif()
endfunction()
