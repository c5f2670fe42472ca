// The modes of an instantiation evaluator: which partial instances it keeps.
#ifndef TOVRA__THEORY__QUANTIFIERS__IEVAL__TERM_EVALUATOR_MODE_H
#define TOVRA__THEORY__QUANTIFIERS__IEVAL__TERM_EVALUATOR_MODE_H

#include <cstdint>

namespace tovra::internal::theory::quantifiers::ieval {

enum class TermEvaluatorMode : uint32_t
{
  /** No evaluation: every instance is kept. */
  NONE = 0,
  /** Instances false in the current context. */
  CONFLICT = 1,
  /** Instances false, or whose literals may still take their required values. */
  PROP_EQ = 2,
  /** Every instance not already true in the current context. */
  NOT_ENTAILED = 3,
};

}  // namespace tovra::internal::theory::quantifiers::ieval

#endif
