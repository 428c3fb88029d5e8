# Runs the owl problem suite through the fixture runner at one level and
# reports its solve rate.  Invoked by CTest:
#   cmake -DRUNNER=... -DDRIVER=... -DDIR=... -DLEVEL=... [-DBASELINE=file] -P owl_suite.cmake
# Every failing fixture is printed.  Without a baseline the test only
# reports; with one (a file naming, one per line, the fixtures the owl
# reader is known to miss at this level) it fails when a fixture outside
# the list fails, so that the reader's judgement never slips unnoticed.
execute_process(
  COMMAND ${RUNNER} --driver ${DRIVER} --level ${LEVEL} ${DIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(GLOB fixtures ${DIR}/*.sgf)
list(LENGTH fixtures total)
set(questions 0)
foreach(f ${fixtures})
  file(STRINGS ${f} keys REGEX "^owl_(attack|defend):")
  list(LENGTH keys n)
  math(EXPR questions "${questions} + ${n}")
endforeach()
string(REGEX MATCHALL "FAIL [^\n]*" failures "${out}")
set(failed_files)
foreach(line ${failures})
  message("${line}")
  if(line MATCHES "([A-Za-z0-9_]+)\\.sgf")
    list(APPEND failed_files ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH failures wrong)
list(REMOVE_DUPLICATES failed_files)
list(LENGTH failed_files missed)
math(EXPR solved "${total} - ${missed}")
math(EXPR right "${questions} - ${wrong}")
message("owl problems at level ${LEVEL}: ${solved} of ${total} solved, "
        "${right} of ${questions} answers right")
if(wrong EQUAL 0 AND NOT rc EQUAL 0)
  message(FATAL_ERROR "the fixture runner failed without naming a fixture:\n${out}${err}")
endif()
if(DEFINED BASELINE AND EXISTS ${BASELINE})
  file(STRINGS ${BASELINE} known REGEX "^[a-z0-9_]+$")
  set(unexpected)
  foreach(f ${failed_files})
    list(FIND known ${f} at)
    if(at EQUAL -1)
      list(APPEND unexpected ${f})
    endif()
  endforeach()
  if(unexpected)
    message(FATAL_ERROR "missed, and not known to be missed: ${unexpected}")
  endif()
endif()
