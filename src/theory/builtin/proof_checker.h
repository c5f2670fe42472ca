// The checker of the proof rules that belong to no particular theory:
// assumption and scope, substitution, the rewriting macros, evaluation, the
// rewrite-rule database steps, the if-then-else axiom and trusted steps;
// and the operations that build and replay the substitutions these steps
// stand for.
#ifndef TOVRA__THEORY__BUILTIN__PROOF_CHECKER_H
#define TOVRA__THEORY__BUILTIN__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_rule_checker.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class Env;

namespace rewriter {
class RewriteDb;
}

namespace theory {

class Rewriter;

namespace builtin {

class BuiltinProofRuleChecker : public ProofRuleChecker
{
 public:
  /** rr and env are not owned; rr rewrites the terms the steps compare. */
  BuiltinProofRuleChecker(NodeManager* nm, Rewriter* rr, Env& env);

  /** Registers the rules and takes the rewrite-rule database of pc. */
  void registerTo(ProofChecker* pc) override;

  /**
   * The substitution x -> s that the premise exp stands for under the
   * method ids: exp -> true (SB_FORMULA), atom -> polarity (SB_LITERAL),
   * or left -> right of an equality (SB_DEFAULT). False otherwise.
   */
  static bool getSubstitutionForLit(const Node& exp,
                                    Node& var,
                                    Node& subs,
                                    MethodId ids = MethodId::SB_DEFAULT);
  /**
   * Appends the substitutions of exp, one per conjunct of an AND under
   * SB_DEFAULT, with the premise each came from. A failing premise still
   * appends its (null) pair; pairs of earlier conjuncts stay.
   */
  static bool getSubstitutionFor(const Node& exp,
                                 std::vector<Node>& vars,
                                 std::vector<Node>& subs,
                                 std::vector<Node>& from,
                                 MethodId ids = MethodId::SB_DEFAULT);
  /**
   * n with the substitutions of the premises applied by the method ida:
   * simultaneously, to a fixed point, or one after the other with the
   * last one first. Null when a premise is null or yields none.
   */
  static Node applySubstitution(const Node& n,
                                const std::vector<Node>& exps,
                                MethodId ids = MethodId::SB_DEFAULT,
                                MethodId ida = MethodId::SBA_SEQUENTIAL);
  static Node applySubstitution(const Node& n,
                                const Node& exp,
                                MethodId ids = MethodId::SB_DEFAULT,
                                MethodId ida = MethodId::SBA_SEQUENTIAL);
  /** applySubstitution, then the rewrite of the method idr. */
  Node applySubstitutionRewrite(const Node& n,
                                const std::vector<Node>& exps,
                                MethodId ids = MethodId::SB_DEFAULT,
                                MethodId ida = MethodId::SBA_SEQUENTIAL,
                                MethodId idr = MethodId::RW_REWRITE);
  /** n with its top symbol in the form of the rewrite-rule database. */
  static Node getEncodeEqIntro(NodeManager* nm, const Node& n);
  /** Reads a theory identifier argument; no check that it names one. */
  static bool getTheoryId(TNode n, TheoryId& tid);
  static Node mkTheoryIdNode(NodeManager* nm, TheoryId tid);

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override;

 private:
  /** The rewrite of n with its skolems replaced by their original forms. */
  Node rewriteOriginalForm(const Node& n);

  Rewriter* d_rewriter;
  Env& d_env;
  /** Null until registerTo. */
  rewriter::RewriteDb* d_rdb;
};

}  // namespace builtin
}  // namespace theory
}  // namespace tovra::internal

#endif
