// Pool-based instantiation: instantiates quantified formulas with the terms
// of the pools named by their INST_POOL annotations. Only the semantics of
// an annotation, which the type rules check, exists so far; the module
// itself is not built.
#ifndef TOVRA__THEORY__QUANTIFIERS__INST_STRATEGY_POOL_H
#define TOVRA__THEORY__QUANTIFIERS__INST_STRATEGY_POOL_H

#include "expr/node.h"

namespace tovra::internal::theory::quantifiers {

class InstStrategyPool
{
 public:
  /** p gives one set per bound variable of q, of the variable's type. */
  static bool hasProductSemantics(Node q, Node p);
  /** p gives one set of tuples over the types of q's bound variables. */
  static bool hasTupleSemantics(Node q, Node p);
};

}  // namespace tovra::internal::theory::quantifiers

#endif
