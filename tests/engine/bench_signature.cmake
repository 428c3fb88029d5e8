# Runs the driver's "bench" command and compares its first answer with the
# number in the signature file.
#   cmake -DDRIVER=<mokan-gtp> -DSIGNATURE=<file> -P bench_signature.cmake
execute_process(COMMAND sh -c "echo bench | \"${DRIVER}\""
  OUTPUT_VARIABLE reply RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT reply MATCHES "^= ([0-9]+)")
  message(FATAL_ERROR "the driver's bench command failed: ${reply}")
endif()
set(measured ${CMAKE_MATCH_1})
file(STRINGS ${SIGNATURE} lines REGEX "^[0-9]+$")
list(GET lines 0 expected)
if(NOT measured STREQUAL expected)
  message(FATAL_ERROR "bench signature ${measured}, expected ${expected}.\n"
    "${reply}\n"
    "When the change in the searches is meant, write ${measured} into "
    "tests/engine/bench_signature.txt and say \"Bench: ${measured}\" in the "
    "commit message.")
endif()
message(STATUS "bench signature ${measured}")
