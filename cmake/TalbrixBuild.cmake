# Build helpers shared by every target of the project.

option(TALBRIX_WERROR "Treat the project's warnings as errors (./dev and CI turn this on)" OFF)

# The warnings the project's own code is built with. -Wshadow catches a
# local that hides a member or an outer name; the libraries add
# -Wconversion (see talbrix_add_library).
function(talbrix_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # GCC 12 at -O3 (a Release build) reports std::string's own insert and
  # replace as overlapping copies (GCC bug 105651, mended in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TALBRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds the library of one folder, the same way for every folder:
#   talbrix_add_library(NAME model SOURCES a.cpp ... [DEPENDS lib ...]
#                       [PRIVATE_DEPENDS lib ...])
# The target is talbrix_<name> (alias talbrix::<name>). Its public headers
# live in <folder>/include/talbrix/<name>/ and are included as
# "talbrix/<name>/header.h"; headers beside the sources are internal, visible
# to the library's own sources only. Libraries build with -Wconversion (the
# model narrows doubles to singles on purpose, each time with a cast that
# says so); signedness is left to the sanitizers.
function(talbrix_add_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(target talbrix_${ARG_NAME})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(talbrix::${ARG_NAME} ALIAS ${target})
  target_include_directories(${target}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  talbrix_strict_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wno-sign-conversion)
endfunction()

# Adds a GoogleTest executable as one CTest test, built with the project's
# warnings.
#   talbrix_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENVIRONMENT VAR=value ...])
function(talbrix_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  talbrix_strict_warnings(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()
