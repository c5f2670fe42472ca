// Unsat cores under assumptions: each input formula is sent guarded by a
// fresh Boolean literal, and the propositional engine solves with every
// guard assumed. The guards in the final conflict name the input formulas
// of a core, whatever preprocessing made of the guarded formulas.
#ifndef TOVRA__SMT__CORE_GUARDS_H
#define TOVRA__SMT__CORE_GUARDS_H

#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::smt {

class CoreGuards : protected EnvObj
{
 public:
  explicit CoreGuards(Env& env);

  /**
   * The formula (=> g a) for the guard g of a, made at the current user
   * level when a has none. A new guard waits in the pending list until the
   * propositional engine takes it as an assumption.
   */
  Node guard(const Node& a);
  /** The guards made since the last call. */
  std::vector<Node> takePending();
  /**
   * The input formula whose guard g the preprocessed formula p carries:
   * p is (=> g ...), (not g) or a disjunction with the disjunct (not g).
   * Null for another formula.
   */
  Node getFormulaOfGuarded(const Node& p) const;
  /** The input formulas that the given guards stand for, each once. */
  std::vector<Node> getFormulas(const std::vector<Node>& guards) const;

 private:
  context::CDHashMap<Node, Node> d_guardOf;
  context::CDHashMap<Node, Node> d_formulaOf;
  std::vector<Node> d_pending;
};

}  // namespace tovra::internal::smt

#endif
