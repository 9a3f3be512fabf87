# MORAVEL_BUILD_VERSION: the project version, plus "+g<commit>" when the source is a git
# checkout (and "-dirty" when it has uncommitted changes), as of configure time.
set(MORAVEL_BUILD_VERSION ${PROJECT_VERSION})
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=10 HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE mv_commit
    RESULT_VARIABLE mv_git_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(mv_git_rc EQUAL 0 AND mv_commit)
    execute_process(COMMAND ${GIT_EXECUTABLE} status --porcelain --untracked-files=no
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE mv_changes ERROR_QUIET)
    set(MORAVEL_BUILD_VERSION "${PROJECT_VERSION}+g${mv_commit}")
    if(mv_changes)
      string(APPEND MORAVEL_BUILD_VERSION "-dirty")
    endif()
  endif()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_version.h.in
  ${CMAKE_BINARY_DIR}/generated/build_version.h @ONLY)
add_library(moravel_version INTERFACE)
target_include_directories(moravel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
