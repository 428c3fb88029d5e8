# require_every_folder_added(): stops the configuration when a folder of
# the calling directory holds a CMakeLists.txt but was not added with
# add_subdirectory, so that no tests, benchmarks or tools drop out of the
# build unnoticed.  Call it after the directory's add_subdirectory lines.
function(require_every_folder_added)
  get_property(added DIRECTORY PROPERTY SUBDIRECTORIES)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      list(FIND added ${entry} found)
      if(found EQUAL -1)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${entry})
        message(FATAL_ERROR "${name} has a CMakeLists.txt but is not added: "
          "list it in ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt")
      endif()
    endif()
  endforeach()
endfunction()
