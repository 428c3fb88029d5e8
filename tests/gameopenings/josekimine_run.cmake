# Runs MINER (with --min 2) on GAMES with the hand-written HAND into WORK and
# reads what it writes into `db`; expect(WHAT REGEX) fails the test unless
# db matches REGEX.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${MINER} --min 2 ${HAND} ${WORK}/joseki.db ${GAMES} RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "josekimine failed")
endif()
file(READ ${WORK}/joseki.db db)
function(expect what regex)
  if(NOT db MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for '${regex}' in ${WORK}/joseki.db")
  endif()
endfunction()
