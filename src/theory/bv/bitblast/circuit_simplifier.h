// Simplifies the Boolean circuits of bit-blasted definitions: constants
// are propagated through NOT, AND, OR, XOR, EQUAL and ITE gates, and a gate
// over a term and its negation or twice the same term is settled. Unlike
// the rewriter it never flattens nested gates of one kind: the carry and
// comparison chains of the circuits stay chains, so the result keeps the
// sharing and the linear size of the circuit it is given.
#ifndef TOVRA__THEORY__BV__BITBLAST__CIRCUIT_SIMPLIFIER_H
#define TOVRA__THEORY__BV__BITBLAST__CIRCUIT_SIMPLIFIER_H

#include <unordered_map>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::bv {

class CircuitSimplifier
{
 public:
  explicit CircuitSimplifier(NodeManager* nm);

  /**
   * The simplified circuit, equivalent to c. Terms other than the gates
   * (bits, atoms) are leaves. Iterative; results are cached.
   */
  Node simplify(TNode c);

 private:
  /** One gate over simplified children. */
  Node simplifyGate(Kind k, const std::vector<Node>& children);
  Node mkNot(TNode a);
  bool isNegationOf(TNode a, TNode b) const;

  NodeManager* d_nm;
  Node d_true;
  Node d_false;
  std::unordered_map<Node, Node> d_cache;
};

}  // namespace theory::bv
}  // namespace tovra::internal

#endif
