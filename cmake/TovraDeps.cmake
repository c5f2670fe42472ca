# Native libraries the solver links against. Each becomes an imported target
# so that areas can name exactly what they use.
find_path(GMP_INCLUDE_DIR gmp.h REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
add_library(Tovra::gmp UNKNOWN IMPORTED)
set_target_properties(Tovra::gmp PROPERTIES
  IMPORTED_LOCATION "${GMP_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${GMP_INCLUDE_DIR}")

find_path(FLINT_INCLUDE_DIR flint/flint.h REQUIRED)
find_library(FLINT_LIBRARY flint REQUIRED)
find_library(ARB_LIBRARY flint-arb REQUIRED)
find_library(CALCIUM_LIBRARY calcium REQUIRED)
# Link order matters for static builds: calcium, arb, flint, gmp.
add_library(Tovra::flint INTERFACE IMPORTED)
set_target_properties(Tovra::flint PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${FLINT_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${CALCIUM_LIBRARY};${ARB_LIBRARY};${FLINT_LIBRARY};${GMP_LIBRARY}")

find_path(SYMFPU_INCLUDE_DIR symfpu/core/unpackedFloat.h REQUIRED)
add_library(Tovra::symfpu INTERFACE IMPORTED)
set_target_properties(Tovra::symfpu PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SYMFPU_INCLUDE_DIR}")

find_path(CADICAL_INCLUDE_DIR cadical.hpp REQUIRED)
find_library(CADICAL_LIBRARY NAMES libcadical.a cadical REQUIRED)
add_library(Tovra::cadical UNKNOWN IMPORTED)
set_target_properties(Tovra::cadical PROPERTIES
  IMPORTED_LOCATION "${CADICAL_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${CADICAL_INCLUDE_DIR}")
