// A literal with the theory it was sent to or came from, and the time of
// that hand-over: the key, value and work item of the theory engine's
// propagation records.
#ifndef TOVRA__THEORY__NODE_THEORY_PAIR_H
#define TOVRA__THEORY__NODE_THEORY_PAIR_H

#include <cstdint>
#include <functional>

#include "expr/node.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory {

/** Equal and hashed by literal and theory; the timestamp is left out. */
struct NodeTheoryPair
{
  NodeTheoryPair() : d_theory(THEORY_SAT_SOLVER), d_timestamp(0) {}
  NodeTheoryPair(TNode n, TheoryId t, uint64_t ts = 0)
      : d_node(n), d_theory(t), d_timestamp(ts)
  {
  }

  bool operator==(const NodeTheoryPair& other) const
  {
    return d_theory == other.d_theory && d_node == other.d_node;
  }

  Node d_node;
  TheoryId d_theory;
  uint64_t d_timestamp;
};

/** Two FNV-1a steps: the node's hash, then the theory. */
struct NodeTheoryPairHashFunction
{
  size_t operator()(const NodeTheoryPair& pair) const
  {
    uint64_t h = 14695981039346656037ULL;
    h = (h ^ std::hash<Node>()(pair.d_node)) * 1099511628211ULL;
    h = (h ^ static_cast<uint64_t>(pair.d_theory)) * 1099511628211ULL;
    return static_cast<size_t>(h);
  }
};

}  // namespace tovra::internal::theory

#endif
