# Installs the build into a fresh prefix and checks that every installed file lies under it,
# with the language table and pictures where the program looks beside itself.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DDATA_FROM_BIN=<relative> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed:\n${output}")
endif()

# Every "-- Installing: <path>" / "-- Up-to-date: <path>" line names an installed file.
string(REGEX MATCHALL "-- (Installing|Up-to-date): [^\n]*" lines "${output}")
if(NOT lines)
  message(FATAL_ERROR "nothing was installed:\n${output}")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^-- [A-Za-z-]+: " "" path "${line}")
  string(FIND "${path}" "${PREFIX}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "installed outside the prefix: ${path}")
  endif()
endforeach()

set(program "${PREFIX}/bin/lanewisepro")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "no program at ${program}")
endif()
get_filename_component(beside "${PREFIX}/bin/${DATA_FROM_BIN}" ABSOLUTE)
foreach(name "master Language file import.csv")
  if(NOT EXISTS "${beside}/${name}")
    message(FATAL_ERROR "${name} is not beside the program, in ${beside}")
  endif()
endforeach()
file(GLOB pictures "${beside}/*.png" "${beside}/*.jpg")
if(NOT pictures)
  message(FATAL_ERROR "no pictures in ${beside}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
