# Shared helpers for the game programs.
#
# Each program gets its own run directory, build/run/<name>/, which holds the
# executable and every asset file it reads from its working directory.  A
# program is started from there:  cd build/run/<name> && ./<name>
set(RUN_ROOT ${CMAKE_BINARY_DIR}/run)

function(gp2x_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE desktop ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${RUN_ROOT}/${name})
endfunction()

# Directory a program's assets go to.
function(gp2x_run_dir name out)
  set(${out} ${RUN_ROOT}/${name} PARENT_SCOPE)
endfunction()
