// Quantifier macros: an asserted universal that defines an uninterpreted
// function, such as (forall ((x Int)) (= (f x) (+ (g x) 1))), is solved
// into the definition (= f (lambda ((y Int)) (+ (g y) 1))) so that
// preprocessing can replace f everywhere.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_MACROS_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_MACROS_H

#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersRegistry;

class QuantifiersMacros : protected EnvObj
{
 public:
  QuantifiersMacros(Env& env, QuantifiersRegistry& qr);
  ~QuantifiersMacros() override;

  /**
   * The definition (= f lambda) that the asserted formula f amounts to, or
   * null. With groundOnly, definitions holding a binder are refused.
   */
  Node solve(Node f, bool groundOnly);

  /**
   * Whether the arguments of the application n are distinct bound
   * variables of exactly the argument types of its operator.
   */
  static bool isBoundVarApplyUf(Node n);
  /**
   * Appends to candidates the applications in n, read through NOT, sums
   * and multiplications by a constant, that isBoundVarApplyUf accepts.
   */
  static void getMacroCandidates(Node n,
                                 std::vector<Node>& candidates,
                                 std::unordered_map<Node, bool>& visited);
  /** The term that the candidate n equals by the equality e, or null. */
  static Node solveInEquality(Node n, Node e);
  /**
   * Whether n holds op (as itself or as an operator) or, with groundOnly,
   * a binder.
   */
  static bool containsBadOp(Node n, Node op, bool groundOnly);
  /**
   * Whether the variables of q that n uses are all covered by the trigger
   * terms of n.
   */
  bool preservesTriggerVariables(Node q, Node n);
  /**
   * The definition of n's operator as the lambda of s over n's arguments,
   * or null when s uses a variable that is not one of them.
   */
  Node solveEq(Node n, Node s);

 private:
  QuantifiersRegistry& d_qreg;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
