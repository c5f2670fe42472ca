# Base services of the environment: the output channels and stream helpers,
# and the facts of the build.
find_package(Git QUIET)
set(TOVRA_GIT_INFO "git unknown")
if(GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE TOVRA_GIT_BRANCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE TOVRA_GIT_BRANCH_RESULT ERROR_QUIET)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE TOVRA_GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE TOVRA_GIT_COMMIT_RESULT ERROR_QUIET)
  if(TOVRA_GIT_BRANCH_RESULT EQUAL 0 AND TOVRA_GIT_COMMIT_RESULT EQUAL 0)
    set(TOVRA_GIT_INFO "git ${TOVRA_GIT_BRANCH} ${TOVRA_GIT_COMMIT}")
  endif()
endif()
configure_file(configuration_build.h.in
  ${PROJECT_BINARY_DIR}/src/util/configuration_build.h @ONLY)

tovra_area(env SOURCES
  output.cpp
  tovraostream.cpp
  configuration.cpp
)
if(TOVRA_SANITIZE)
  # GCC announces the address sanitizer by a macro, not the other one.
  set_source_files_properties(configuration.cpp
    PROPERTIES COMPILE_DEFINITIONS TOVRA_UBSAN_BUILD)
endif()
