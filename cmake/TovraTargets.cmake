# The library is assembled from one object library per area of the source
# tree. Areas let unit tests of the lower layers link only what they need,
# and keep the final shared library a single link step.
set(TOVRA_AREAS "" CACHE INTERNAL "")

# Every generated table is a dependency of every area: generated headers
# are included across areas, so no area may compile before they exist.
add_custom_target(tovra_generated)

# The module every generator script imports and the table of expected
# counts it checks; generated files depend on both.
set(TOVRA_CODEGEN ${PROJECT_SOURCE_DIR}/cmake/codegen.py
  ${PROJECT_SOURCE_DIR}/cmake/table_counts.toml)

# tovra_generator(<target>): registers a custom target that generates
# sources or headers.
function(tovra_generator target)
  add_dependencies(tovra_generated ${target})
endfunction()

# tovra_area(<name> SOURCES ... [DEPS dep...])
# Declares the object library tovra_<name>. DEPS are imported targets
# (Tovra::gmp, ...) whose usage requirements the area needs.
function(tovra_area name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(tovra_${name} OBJECT ${A_SOURCES})
  target_include_directories(tovra_${name} PUBLIC
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include
    ${PROJECT_BINARY_DIR}/src)
  if(A_DEPS)
    target_link_libraries(tovra_${name} PUBLIC ${A_DEPS})
  endif()
  add_dependencies(tovra_${name} tovra_generated)
  set(TOVRA_AREAS ${TOVRA_AREAS} ${name} CACHE INTERNAL "")
endfunction()

# tovra_unit_test(<name> SOURCES ... [AREAS area...])
# A GoogleTest executable. With AREAS it links those areas' objects
# directly (for tests of the lower layers); without, the whole library.
function(tovra_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;AREAS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_AREAS)
    foreach(area ${T_AREAS})
      target_link_libraries(${name} PRIVATE tovra_${area})
    endforeach()
  else()
    target_link_libraries(${name} PRIVATE tovra)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
