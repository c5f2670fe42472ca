// What the current equalities already know about a term under a
// substitution of its bound variables: its value, the existing ground term
// it is congruent to, and whether a formula is entailed.
#ifndef TOVRA__THEORY__QUANTIFIERS__ENTAILMENT_CHECK_H
#define TOVRA__THEORY__QUANTIFIERS__ENTAILMENT_CHECK_H

#include <map>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;
class TermDb;

/**
 * The workers recurse over the formula being checked (a body of a
 * quantified formula); the ground terms of the substitution are looked up,
 * not traversed, unless they are new to the equality engine.
 */
class EntailmentCheck : protected EnvObj
{
 public:
  using Subs = std::map<TNode, TNode>;

  EntailmentCheck(Env& env, QuantifiersState& qs, TermDb& tdb);

  /** The value of n under subs, or null (subsRep: values are reps). */
  Node evaluateTerm(TNode n, Subs& subs, bool subsRep, bool useEntTests,
                    bool reqHasTerm);
  Node evaluateTerm(TNode n, bool useEntTests, bool reqHasTerm);
  /** The existing ground term n is congruent to under subs, or null. */
  Node getEntailedTerm(TNode n, Subs& subs, bool subsRep);
  Node getEntailedTerm(TNode n);
  /** Whether n is known to have polarity pol under subs. */
  bool isEntailed(TNode n, Subs& subs, bool subsRep, bool pol);
  bool isEntailed(TNode n, bool pol);

 private:
  using Memo = std::map<TNode, Node>;
  Node evaluateTerm2(TNode n, Memo& visited, Subs& subs, bool subsRep,
                     bool useEntTests, bool reqHasTerm);
  Node getEntailedTerm2(TNode n, Subs& subs, bool subsRep);
  bool isEntailed2(TNode n, Subs& subs, bool subsRep, bool pol);

  QuantifiersState& d_qstate;
  TermDb& d_tdb;
  Node d_true;
  Node d_false;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
