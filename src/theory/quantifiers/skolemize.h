// Skolemisation of quantified formulas asserted negatively.
//
// This is the least that quantifier reasoning needs: each negated formula
// gets its skolem constants and the lemma (or q (not body[sk])). Splitting
// on inductive datatypes, pre-skolemised bodies and proofs of the lemma
// are not built.
#ifndef TOVRA__THEORY__QUANTIFIERS__SKOLEMIZE_H
#define TOVRA__THEORY__QUANTIFIERS__SKOLEMIZE_H

#include <map>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;
class TermRegistry;

class Skolemize : protected EnvObj
{
 public:
  Skolemize(Env& env, QuantifiersState& qs, TermRegistry& tr);

  /**
   * The skolemisation lemma of q, asserted negatively, or the null trust
   * node when q was skolemised at this user level already.
   */
  TrustNode process(Node q);
  /** The skolem constants of q, one per bound variable, in order. */
  static std::vector<Node> getSkolemConstants(const Node& q);
  /** Each skolemised formula with its skolem constants. */
  void getSkolemTermVectors(std::map<Node, std::vector<Node>>& sks) const;

 private:
  TermRegistry& d_treg;
  /** The formulas skolemised at the current user level, with their skolems. */
  context::CDHashMap<Node, Node> d_skolemized;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
