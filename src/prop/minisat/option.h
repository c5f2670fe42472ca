// The named tuning parameters of the MiniSat-derived solver and its
// simplifier: one static object per parameter, made at load and never
// changed; the solvers copy the values when they are constructed.
#ifndef TOVRA__PROP__MINISAT__OPTION_H
#define TOVRA__PROP__MINISAT__OPTION_H

#include <cstdint>

namespace tovra::internal::Minisat {

class Option
{
 public:
  Option(const char* name,
         const char* description,
         const char* category,
         const char* typeText)
      : name(name),
        description(description),
        category(category),
        type_text(typeText)
  {
  }
  virtual ~Option() {}

  const char* const name;
  const char* const description;
  /** "CORE" for the search, "SIMP" for the simplifier. */
  const char* const category;
  /** "<bool>", "<int32>" or "<double>". */
  const char* const type_text;
};

class BoolOption : public Option
{
 public:
  BoolOption(const char* category,
             const char* name,
             const char* description,
             bool value)
      : Option(name, description, category, "<bool>"), value(value)
  {
  }

  const bool value;
};

class IntOption : public Option
{
 public:
  /** The range is inclusive at both ends. */
  IntOption(const char* category,
            const char* name,
            const char* description,
            int32_t value,
            int32_t minValue,
            int32_t maxValue)
      : Option(name, description, category, "<int32>"),
        min_value(minValue),
        max_value(maxValue),
        value(value)
  {
  }

  const int32_t min_value;
  const int32_t max_value;
  const int32_t value;
};

class DoubleOption : public Option
{
 public:
  DoubleOption(const char* category,
               const char* name,
               const char* description,
               double value,
               double minValue,
               double maxValue,
               bool minInclusive,
               bool maxInclusive)
      : Option(name, description, category, "<double>"),
        min_value(minValue),
        max_value(maxValue),
        min_inclusive(minInclusive),
        max_inclusive(maxInclusive),
        value(value)
  {
  }

  const double min_value;
  const double max_value;
  const bool min_inclusive;
  const bool max_inclusive;
  const double value;
};

}  // namespace tovra::internal::Minisat

#endif
