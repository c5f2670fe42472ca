# Steps of the install test; each must succeed.
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/consumer-build)
file(REMOVE_RECURSE ${prefix} ${build})

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "step failed (${rc}): ${ARGN}")
  endif()
endfunction()

# Runs the program and requires its output to be expected.
function(run_and_check program expected)
  execute_process(COMMAND ${program} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} (exit ${rc}) printed:\n${out}${err}"
                        "expected:\n${expected}")
  endif()
endfunction()

# The C++ program that follows the install test's mark in the README.
file(READ ${README} readme)
string(FIND "${readme}" "<!-- The install test builds and runs this program. -->"
       mark)
if(mark EQUAL -1)
  message(FATAL_ERROR "no program marked in ${README}")
endif()
string(SUBSTRING "${readme}" ${mark} -1 readme)
string(FIND "${readme}" "```cpp\n" start)
string(FIND "${readme}" "\n```\n" end)
math(EXPR start "${start} + 7")
math(EXPR length "${end} - ${start} + 1")
string(SUBSTRING "${readme}" ${start} ${length} program)
file(MAKE_DIRECTORY ${build})
file(WRITE ${WORK_DIR}/readme_example.cpp "${program}")

run_step(${CMAKE_COMMAND} --install ${TOVRA_BINARY_DIR}
         --component library --prefix ${prefix})
run_step(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${build}
         -DCMAKE_PREFIX_PATH=${prefix}
         -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
         "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
         "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}"
         "-DEXAMPLE_SOURCES=${EXAMPLES_DIR}/build_terms.cpp|${WORK_DIR}/readme_example.cpp")
run_step(${CMAKE_COMMAND} --build ${build})
run_step(${build}/consumer)
run_and_check(${build}/build_terms
              "(=> p (= (f x) y)) : Bool\nshared: true\n")
run_and_check(${build}/readme_example "sat\n")
