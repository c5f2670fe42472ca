// Why a theory marked the model or the refutation unsound, so that an
// unknown answer can say why.
#ifndef TOVRA__THEORY__INCOMPLETE_ID_H
#define TOVRA__THEORY__INCOMPLETE_ID_H

#include <cstdint>
#include <iosfwd>

namespace tovra::internal::theory {

enum class IncompleteId : uint32_t
{
  NONE,
  ARITH_NL_DISABLED,
  ARITH_NL,
  QUANTIFIERS,
  QUANTIFIERS_SYGUS_NO_VERIFY,
  QUANTIFIERS_SYGUS_SMART_BLOCK_ANY_CONSTANT,
  QUANTIFIERS_CEGQI,
  QUANTIFIERS_FMF,
  QUANTIFIERS_RECORDED_INST,
  QUANTIFIERS_MAX_INST_ROUNDS,
  QUANTIFIERS_SYGUS_SOLVED,
  QUANTIFIERS_SYGUS_NO_WF_GRAMMAR,
  SEP,
  SETS_HO_CARD,
  SETS_RELS_CARD,
  SETS_FMF_BOUND_CARD,
  STRINGS_LOOP_SKIP,
  STRINGS_REGEXP_NO_SIMPLIFY,
  SEQ_FINITE_DYNAMIC_CARDINALITY,
  UF_HO_EXT_DISABLED,
  UF_CARD_DISABLED,
  UF_CARD_MODE,
  UNPROCESSED_THEORY_CONFLICT,
  STOP_SEARCH,
  PREPROCESSING,
  UNKNOWN,
};

/** The enumerator name; "?IncompleteId?" for any other value. */
const char* toString(IncompleteId i);
std::ostream& operator<<(std::ostream& out, IncompleteId i);

}  // namespace tovra::internal::theory

#endif
