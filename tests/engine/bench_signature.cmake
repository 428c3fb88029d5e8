# Runs the driver's "bench" command and compares its answer, the sum of the
# search nodes and one count per kind of search, with the signature file.
#   cmake -DDRIVER=<mokan-gtp> -DSIGNATURE=<file> -P bench_signature.cmake
execute_process(COMMAND sh -c "echo bench | \"${DRIVER}\""
  OUTPUT_VARIABLE reply RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT reply MATCHES "^= ([0-9]+)")
  message(FATAL_ERROR "the driver's bench command failed: ${reply}")
endif()
set(measured_total ${CMAKE_MATCH_1})

# The answer's "KIND COUNT" lines, in order.
string(REGEX MATCHALL "\n[a-z]+ [0-9]+" kind_lines "${reply}")
set(measured_kinds)
foreach(line ${kind_lines})
  string(STRIP "${line}" line)
  list(APPEND measured_kinds "${line}")
endforeach()

file(STRINGS ${SIGNATURE} lines REGEX "^[0-9]+$")
list(GET lines 0 expected_total)
file(STRINGS ${SIGNATURE} expected_kinds REGEX "^[a-z]+ [0-9]+$")

set(report "")
foreach(line ${measured_kinds} ${expected_kinds})
  string(REGEX MATCH "^[a-z]+" kind "${line}")
  list(FIND seen ${kind} known)
  if(NOT known EQUAL -1)
    continue()
  endif()
  list(APPEND seen ${kind})
  set(now "-")
  set(was "-")
  foreach(m ${measured_kinds})
    if(m MATCHES "^${kind} ([0-9]+)$")
      set(now ${CMAKE_MATCH_1})
    endif()
  endforeach()
  foreach(e ${expected_kinds})
    if(e MATCHES "^${kind} ([0-9]+)$")
      set(was ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(now STREQUAL was)
    string(APPEND report "  ${kind} ${now} (unchanged)\n")
  else()
    set(changed TRUE)
    string(APPEND report "  ${kind} ${now}, expected ${was}\n")
  endif()
endforeach()

if(NOT measured_total STREQUAL expected_total OR changed)
  message(FATAL_ERROR "bench signature ${measured_total}, expected ${expected_total}; "
    "per kind:\n${report}"
    "When the change in the searches is meant, write the driver's answer into "
    "tests/engine/bench_signature.txt and quote it in the commit message "
    "(\"Bench: ${measured_total}\" and the kinds that changed).")
endif()
message(STATUS "bench signature ${measured_total}\n${report}")
