// The values of formulas known so far in the current branch of the search:
// atoms as the SAT solver assigned them, connectives once the
// justification heuristic settled them.
#ifndef TOVRA__DECISION__JUSTIFY_CACHE_H
#define TOVRA__DECISION__JUSTIFY_CACHE_H

#include "context/cdinsert_hashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "prop/sat_solver_types.h"

namespace tovra::internal {

namespace prop {
class CDCLTSatSolver;
class CnfStream;
}  // namespace prop

namespace decision {

/** Swaps true and false, keeps unknown. */
prop::SatValue invertValue(prop::SatValue v);

class JustifyCache
{
 public:
  JustifyCache(context::Context* c,
               prop::CDCLTSatSolver* ss,
               prop::CnfStream* cs);
  JustifyCache(const JustifyCache&) = delete;
  JustifyCache& operator=(const JustifyCache&) = delete;

  /** The value of n (a negation inverts that of its argument). */
  prop::SatValue lookupValue(TNode n);
  /** Whether n itself has a stored value. */
  bool hasValue(TNode n) const;
  /** Stores the value of n, which has none yet. */
  void setValue(const Node& n, prop::SatValue value);

 private:
  context::CDInsertHashMap<Node, prop::SatValue> d_justified;
  prop::CDCLTSatSolver* d_satSolver;
  prop::CnfStream* d_cnfStream;
};

}  // namespace decision
}  // namespace tovra::internal

#endif
