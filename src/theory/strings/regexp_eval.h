// Membership of a constant string in a constant regular expression made of
// constant strings, concatenation, union, star, character ranges and
// re.allchar, by a nondeterministic automaton simulated with sets of
// states: linear in the length of the string times the automaton's size.
#ifndef TOVRA__THEORY__STRINGS__REGEXP_EVAL_H
#define TOVRA__THEORY__STRINGS__REGEXP_EVAL_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class String;

namespace theory::strings {

/** One state of an automaton under construction or in use. */
class NfaState
{
 public:
  using Pool = std::vector<std::shared_ptr<NfaState>>;

  /** The start state of r's automaton, whose exits lead to accept. */
  static NfaState* construct(Node r, NfaState* accept, Pool& pool);
  /** A new empty state, owned by the pool. */
  static NfaState* allocateState(Pool& pool);

  /** Every open arrow of this fragment becomes an edge to target. */
  void connectTo(NfaState* target);
  /** Adds this state and every state reachable by epsilon edges. */
  void addToNext(std::unordered_set<NfaState*>& next);
  /** Adds the targets of the edges matching c, with their closures. */
  void processNextChar(uint32_t c, std::unordered_set<NfaState*>& next);

 private:
  /** The start state of r's fragment, with its open arrows. */
  static NfaState* constructInternal(Node r, Pool& pool);

  /**
   * Edges by label: the null node for epsilon, a one-character string, a
   * character range or re.allchar.
   */
  std::map<Node, std::vector<NfaState*>> d_transitions;
  /** The edges (source, label) that leave the fragment without a target. */
  std::vector<std::pair<NfaState*, Node>> d_openArrows;
};

class RegExpEval
{
 public:
  /**
   * Whether r uses only the supported constructs, and its automaton is of
   * a size worth building.
   */
  static bool canEvaluate(const Node& r);
  /** Whether s is a member of r; canEvaluate(r) must hold. */
  static bool evaluate(const String& s, const Node& r);
};

}  // namespace theory::strings
}  // namespace tovra::internal

#endif
