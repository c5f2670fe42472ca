// The vocabulary shared by the propositional engine and its SAT back ends:
// variables, literals, truth values, clauses and clause identifiers.
#ifndef TOVRA__PROP__SAT_SOLVER_TYPES_H
#define TOVRA__PROP__SAT_SOLVER_TYPES_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tovra::internal::prop {

/** Numbered by the back end; all ones is the undefined variable. */
using SatVariable = uint64_t;

inline constexpr SatVariable undefSatVariable = ~SatVariable(0);

/** A variable with a negation flag, coded as 2 * variable + negated. */
class SatLiteral
{
 public:
  /** The undefined literal. */
  constexpr SatLiteral() : d_code(undefSatVariable << 1) {}
  constexpr SatLiteral(SatVariable var, bool negated = false)
      : d_code((var << 1) | static_cast<uint64_t>(negated))
  {
  }

  constexpr SatVariable variable() const { return d_code >> 1; }
  constexpr bool negated() const { return (d_code & 1) != 0; }
  constexpr uint64_t code() const { return d_code; }

  constexpr SatLiteral operator~() const
  {
    return SatLiteral(variable(), !negated());
  }
  constexpr bool operator==(const SatLiteral& other) const
  {
    return d_code == other.d_code;
  }
  constexpr bool operator!=(const SatLiteral& other) const
  {
    return d_code != other.d_code;
  }
  constexpr bool operator<(const SatLiteral& other) const
  {
    return d_code < other.d_code;
  }

  /** "~" before a negated literal's variable number; "undef" if undefined. */
  std::string toString() const;

 private:
  uint64_t d_code;
};

/**
 * Its code is 2^64 - 2; the low 32 bits read as a signed number are -2, the
 * undefined literal of the MiniSat-derived core.
 */
inline constexpr SatLiteral undefSatLiteral = SatLiteral();

std::ostream& operator<<(std::ostream& out, SatLiteral lit);

/** Hashes a literal to its code, so lookups cost those of integer keys. */
struct SatLiteralHashFunction
{
  size_t operator()(const SatLiteral& lit) const
  {
    return static_cast<size_t>(lit.code());
  }
};

/** A truth value in the SAT solver; also the answer of a solve call. */
enum SatValue
{
  SAT_VALUE_UNKNOWN = 0,
  SAT_VALUE_TRUE = 1,
  SAT_VALUE_FALSE = 2
};

std::ostream& operator<<(std::ostream& out, SatValue value);

/** The disjunction of its literals; repeated literals are allowed. */
using SatClause = std::vector<SatLiteral>;

using ClauseId = uint32_t;

/** The clause was not added: the solver was contradictory, or it was
 * satisfied or a tautology. */
inline constexpr ClauseId undefClauseId = 0xFFFFFFFEu;
/** Every other outcome: the clause was taken. */
inline constexpr ClauseId errorClauseId = 0xFFFFFFFDu;

}  // namespace tovra::internal::prop

#endif
