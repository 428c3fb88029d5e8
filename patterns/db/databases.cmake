# The pattern databases: every NAME.db here is compiled by patc (tools/build/patc)
# at build time into NAME.cpp (tables, generated functions, DFA, example
# positions) under build/patterns/db; patc prints each database's
# statistics and checks every example.  The engine's link unit holds the
# generated sources (engine/CMakeLists.txt).
set(pattern_database_names
  pat fusekipat endpat handipat joseki fuseki9 fuseki13 fuseki19
  owl_attackpat owl_defendpat owl_vital_apat barrierspat influencepat
  conn attpat defpat aa_attackpat read_attack read_defend)

# Adds the build rules in the calling directory; sets <out_var> to the
# generated sources.
function(compile_pattern_databases out_var)
  set(dir ${CMAKE_BINARY_DIR}/patterns/db)
  file(MAKE_DIRECTORY ${dir})
  set(generated)
  foreach(name ${pattern_database_names})
    set(src ${CMAKE_SOURCE_DIR}/patterns/db/${name}.db)
    add_custom_command(
      OUTPUT ${dir}/${name}.cpp
      COMMAND patc ${src} ${dir}/${name}.cpp
      DEPENDS patc ${src}
      COMMENT "Compiling pattern database ${name}"
      VERBATIM)
    list(APPEND generated ${dir}/${name}.cpp)
  endforeach()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()
