# CMake helpers for build-time asset generation.  A program's CMakeLists.txt
# includes this file:
#
#   include(${CMAKE_SOURCE_DIR}/tools/assets/assetgen/assetgen.cmake)
#
# and then uses the functions below.  See tools/assets/assetgen/README.md.
include_guard(GLOBAL)

# assetgen_generator(<name>
#     SOURCES <generator sources...>
#     OUTPUT_DIR <directory the files go to>
#     OUTPUTS <files, relative to OUTPUT_DIR...>
#     [ARGS <extra arguments after the directory...>]
#     [DEPENDS <source files the generator reads...>])
#
# Builds the executable <name> (linked with assetgen) and runs it at build time
# as `<name> <OUTPUT_DIR> <ARGS...>` from the calling source directory.  The
# custom target <name>_files (part of ALL) stands for the generated files:
# add_dependencies(<program> <name>_files).
function(assetgen_generator name)
  cmake_parse_arguments(G "" "OUTPUT_DIR" "SOURCES;OUTPUTS;ARGS;DEPENDS" ${ARGN})
  if(NOT G_OUTPUT_DIR OR NOT G_OUTPUTS OR NOT G_SOURCES)
    message(FATAL_ERROR "assetgen_generator(${name}): SOURCES, OUTPUT_DIR and OUTPUTS are required")
  endif()
  add_executable(${name} ${G_SOURCES})
  target_link_libraries(${name} PRIVATE assetgen)
  set(outs "")
  foreach(o ${G_OUTPUTS})
    list(APPEND outs ${G_OUTPUT_DIR}/${o})
  endforeach()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${G_OUTPUT_DIR}
    COMMAND ${name} ${G_OUTPUT_DIR} ${G_ARGS}
    DEPENDS ${name} ${G_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating assets with ${name}"
    VERBATIM)
  add_custom_target(${name}_files ALL DEPENDS ${outs})
  # Recorded for the shared checks in tests/assets (load every file, regenerate
  # and compare bytes).
  string(JOIN "," out_list ${G_OUTPUTS})
  string(JOIN "," arg_list ${G_ARGS})
  set_property(GLOBAL APPEND PROPERTY ASSETGEN_GENERATORS
    "${name}|${CMAKE_CURRENT_SOURCE_DIR}|${G_OUTPUT_DIR}|${out_list}|${arg_list}")
endfunction()

# assetgen_embed(INPUT <file> OUTPUT <file.cpp> SYMBOL <name> [RAW] [DEPENDS <targets...>])
#
# Writes OUTPUT, a C++ source defining `extern const unsigned char <name>[]`:
# a 32-bit little-endian byte count, then the bytes of INPUT (with RAW: the
# bytes alone plus `extern const unsigned long <name>_size`).  Add OUTPUT to the
# program's sources.  When INPUT is made by a generator of the same directory,
# name its <gen>_files target in DEPENDS.
function(assetgen_embed)
  cmake_parse_arguments(E "RAW" "INPUT;OUTPUT;SYMBOL" "DEPENDS" ${ARGN})
  set(raw "")
  if(E_RAW)
    set(raw "--raw")
  endif()
  add_custom_command(OUTPUT ${E_OUTPUT}
    COMMAND assetembed ${E_INPUT} ${E_OUTPUT} ${E_SYMBOL} ${raw}
    DEPENDS assetembed ${E_INPUT} ${E_DEPENDS}
    COMMENT "Embedding ${E_INPUT} as ${E_SYMBOL}"
    VERBATIM)
endfunction()

# assetgen_font_table(OUTPUT <file.cpp> SYMBOL <name>)
#
# Writes OUTPUT, a C++ source defining `extern const unsigned char <name>[2048]`:
# the project's 8x8 font, 256 glyphs of 8 rows, leftmost pixel in the high bit.
function(assetgen_font_table)
  cmake_parse_arguments(F "" "OUTPUT;SYMBOL" "" ${ARGN})
  add_custom_command(OUTPUT ${F_OUTPUT}
    COMMAND assetfont table ${F_OUTPUT} ${F_SYMBOL}
    DEPENDS assetfont
    COMMENT "Writing the 8x8 font table ${F_SYMBOL}"
    VERBATIM)
endfunction()

# assetgen_tunes(<target> OUTPUT_DIR <dir> TUNES <source.tune>=<name.it> ...)
#
# Compiles each tune source (relative to the calling source directory) into
# OUTPUT_DIR/<name.it> at build time.  The custom target <target> (part of ALL)
# stands for all of them: add_dependencies(<program> <target>).
function(assetgen_tunes target)
  cmake_parse_arguments(T "" "OUTPUT_DIR" "TUNES" ${ARGN})
  set(outs "")
  foreach(pair ${T_TUNES})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 src)
    list(GET parts 1 name)
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(OUTPUT ${T_OUTPUT_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${T_OUTPUT_DIR}
      COMMAND assettune ${src} ${T_OUTPUT_DIR}/${name}
      DEPENDS assettune ${src}
      COMMENT "Compiling tune ${name}"
      VERBATIM)
    list(APPEND outs ${T_OUTPUT_DIR}/${name})
    set_property(GLOBAL APPEND PROPERTY ASSETGEN_TUNES "${src}|${T_OUTPUT_DIR}/${name}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outs})
endfunction()
