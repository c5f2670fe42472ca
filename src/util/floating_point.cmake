# Floating-point values over SymFPU: formats, rounding modes, the conversion
# records, the literal traits SymFPU is instantiated with, and the values.
tovra_area(fp
  SOURCES
    rounding_mode.cpp
    floating_point_size.cpp
    floating_point_convert_sort.cpp
    floating_point_to_bv.cpp
    floating_point_literal_symfpu_traits.cpp
    floating_point_literal.cpp
    floating_point.cpp
  DEPS Tovra::symfpu Tovra::gmp
)
