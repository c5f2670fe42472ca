// Elimination of the arithmetic operators that the solvers do not handle
// directly. Partial division and modulus become their total forms guarded
// by uninterpreted division-by-zero functions; total division and modulus,
// the integer logarithm, the integer conversion and the integrality test
// become purification skolems with a defining lemma; absolute value
// becomes an if-then-else; inverse trigonometric functions and square root
// become applications of a purification function with a defining lemma;
// real algebraic numbers become ordinary terms. One call handles the
// operator at the top of one term. The object also proves its rewrites and
// lemmas: each follows from one axiom per term.
#ifndef TOVRA__THEORY__ARITH__OPERATOR_ELIM_H
#define TOVRA__THEORY__ARITH__OPERATOR_ELIM_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "expr/skolem_id.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/skolem_lemma.h"

namespace tovra::internal::theory::arith {

class OperatorElim : protected EnvObj, public ProofGenerator
{
 public:
  explicit OperatorElim(Env& env);
  ~OperatorElim() override;

  /**
   * The rewrite of n to its elimination, with the lemmas of new skolems
   * appended to lems; null when n is not changed. With partialOnly, only
   * division, integer division and modulus, absolute value and real
   * algebraic numbers are eliminated.
   */
  TrustNode eliminate(Node n,
                      std::vector<SkolemLemma>& lems,
                      bool partialOnly = false);
  /**
   * The elimination of n, appending at most one (lemma, skolem) pair;
   * wasNonLinear is set when it introduces a non-linear term.
   */
  static Node eliminateOperators(NodeManager* nm,
                                 Node n,
                                 std::vector<std::pair<Node, Node>>& lems,
                                 bool partialOnly,
                                 bool& wasNonLinear);
  /** EQUAL(n, elimination) and its lemma; null when n is not changed. */
  static Node getAxiomFor(NodeManager* nm, const Node& n);
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  std::string identify() const override;
  /** The division-by-zero function of id applied to n. */
  static Node getArithSkolemApp(NodeManager* nm, Node n, SkolemId id);

 private:
  SkolemLemma mkSkolemLemma(Node lem, Node k, Node n);

  /** The term eliminated for each lemma, while proofs are produced. */
  context::CDHashMap<Node, Node> d_lemmaSource;
};

/** AND(LEQ(lb, term), LT(term, ub)). */
Node mkInRange(Node term, Node lb, Node ub);

}  // namespace tovra::internal::theory::arith

#endif
