// Generalises the lemmas and conflicts that theories send. A lemma read as
// "x1 != t1 or ... or xn != tn or L1 or ... or Lm" says: if each xi = ti,
// one of the targets Lj holds. Under the substitution {xi -> ti} a target
// that becomes true makes the other targets, and every equality it does
// not need, unnecessary; targets that become false are dropped.
#ifndef TOVRA__THEORY__ENGINE__CONFLICT_PROCESSOR_H
#define TOVRA__THEORY__ENGINE__CONFLICT_PROCESSOR_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory {

class SubstitutionMap;

class ConflictProcessor : protected EnvObj
{
 public:
  /** With useExtRewriter, literals are rewritten by the extended rewriter. */
  ConflictProcessor(Env& env, bool useExtRewriter);

  /** The generalised lemma, or null to keep the lemma as it is. */
  TrustNode processLemma(const TrustNode& lem);

 private:
  /**
   * Splits lem into the assignments of s (with the equality each comes
   * from in varToExp) and the target literals.
   */
  void decomposeLemma(const Node& lem,
                      SubstitutionMap& s,
                      std::map<Node, Node>& varToExp,
                      std::vector<Node>& tgtLits) const;
  /**
   * Whether eq can serve as an assignment v -> t: v is a variable not yet
   * substituted that does not occur in the substituted other side.
   */
  bool isAssignEq(SubstitutionMap& s,
                  const Node& eq,
                  Node& v,
                  Node& t) const;
  /** The literal with s applied, rewritten. */
  Node evaluateSubstitutionLit(SubstitutionMap& s, const Node& lit) const;
  /**
   * The target with s applied: true, false, another literal, or null when
   * it cannot be decided.
   */
  Node evaluateSubstitution(SubstitutionMap& s, const Node& tgt) const;

  Node d_true;
  Node d_false;
  bool d_useExtRewriter;
  IntStat d_initLemmas;
  IntStat d_lemmas;
  IntStat d_minLemmas;
};

}  // namespace tovra::internal::theory

#endif
