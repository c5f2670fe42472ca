// Substitutions applied only through arithmetic structure: below
// arithmetic operators, equalities, Boolean connectives and builtin
// operators, but not inside terms of other theories, transcendental
// functions and, unless asked, nonlinear products and the extended
// nonlinear operators.
#ifndef TOVRA__THEORY__ARITH__ARITH_SUBS_H
#define TOVRA__THEORY__ARITH__ARITH_SUBS_H

#include "expr/node.h"
#include "expr/subs.h"
#include "theory/term_context.h"

namespace tovra::internal::theory::arith {

class ArithSubsTermContext : public TermContext
{
 public:
  explicit ArithSubsTermContext(bool traverseNonlinear = false)
      : d_traverseNonlinear(traverseNonlinear)
  {
  }
  /** 0: below here terms may be rewritten. */
  uint32_t initialValue() const override;
  /** 1 inside a term that is not traversed, 0 elsewhere. */
  uint32_t computeValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  bool d_traverseNonlinear;
};

class ArithSubs : public Subs
{
 public:
  /** Appends the pair; nothing is checked. */
  void addArith(const Node& v, const Node& s);
  /**
   * n with the substitution applied at every position the traversal
   * reaches, descending into nonlinear products when traverseNonlinear is
   * set. The result is not rewritten.
   */
  Node applyArith(const Node& n, bool traverseNonlinear = false) const;
  /**
   * Whether the arithmetic substitution descends into n: n belongs to the
   * builtin, Boolean or arithmetic theory, is not transcendental and,
   * unless traverseNonlinear, not a nonlinear product or operator.
   */
  static bool shouldTraverse(const Node& n, bool traverseNonlinear = false);
  /** Whether t occurs in n at a position the traversal reaches. */
  static bool hasArithSubterm(TNode n, TNode t, bool traverseNonlinear = false);
};

}  // namespace tovra::internal::theory::arith

#endif
