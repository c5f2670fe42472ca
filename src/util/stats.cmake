# Results, statistics, resource budgets and signal-safe printing.
tovra_area(stats
  SOURCES
    resource_manager.cpp
    result.cpp
    safe_print.cpp
    sexpr.cpp
    statistics_public.cpp
    statistics_registry.cpp
    statistics_value.cpp
    synth_result.cpp
    unknown_explanation.cpp
  DEPS Tovra::gmp
)
# Generated headers: the kinds and type constants, the inference ids, and
# the print settings' language (results print by it).
add_dependencies(tovra_stats tovra_kinds tovra_theory_tables tovra_options)
