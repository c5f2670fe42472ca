# Numbers and literal values.
tovra_area(util
  SOURCES
    integer.cpp
    rational.cpp
    bitvector.cpp
    cardinality.cpp
    cardinality_class.cpp
    finite_field_value.cpp
    string.cpp
    random.cpp
  DEPS Tovra::gmp
)

# The sampler of random floating-point values builds on the fp area.
tovra_area(sampler
  SOURCES
    sampler.cpp
  DEPS tovra_fp
)
