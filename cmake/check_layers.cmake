# Checks every #include of src/ against the table of cmake/layers.cmake.
#   cmake -DSOURCE_DIR=<the source tree> [-DSTAMP=<file>] -P cmake/check_layers.cmake
# Fails with one line per wrong-way include, naming both files, one line per
# folder of src/ that the table does not know, and one line per widget header
# included outside src/shell/. Touches STAMP when all is well, so the build runs
# the check again only after a source file changed.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
include("${SOURCE_DIR}/cmake/layers.cmake")

set(problems "")

file(GLOB entries RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
set(folders "")
foreach(entry ${entries})
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${entry}")
    list(APPEND folders ${entry})
    if(NOT DEFINED LAYER_${entry})
      list(APPEND problems
        "src/${entry}/ is not in the layer table: add set(LAYER_${entry} ...) to cmake/layers.cmake with the folders it may use")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.inc")
list(SORT sources)
foreach(source ${sources})
  string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" from "${source}")
  if(from STREQUAL source OR NOT DEFINED LAYER_${from})
    continue()  # a file directly in src/, or a folder reported above
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    # The widgets belong to the shell; the core's own headers of them would not
    # compile, but the module's path form would.
    if(NOT from STREQUAL "shell" AND header MATCHES "^QtWidgets(/|$)")
      list(APPEND problems "${source} includes ${header}: only shell may use the widgets")
      continue()
    endif()
    # A path through ".." would pass any folder off as another: headers of src/
    # are included by their path from src/.
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND problems "${source} includes ${header}: include headers of src/ by their path from src/")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" to "${header}")
    # Only the folders of src/ count; <sys/...> and the like are not ours.
    if(to STREQUAL header OR to STREQUAL from OR NOT to IN_LIST folders)
      continue()
    endif()
    if(NOT to IN_LIST LAYER_${from})
      list(APPEND problems "${source} includes src/${header}: ${from} may not use ${to}")
    endif()
  endforeach()
endforeach()

if(problems)
  # One line per problem, unwrapped, so that editors and CI logs show each whole.
  foreach(problem ${problems})
    message(NOTICE "${problem}")
  endforeach()
  message(FATAL_ERROR "Layer check failed: the table is cmake/layers.cmake, explained in "
    "docs/architecture.md.")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
