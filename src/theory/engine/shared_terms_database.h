// The bookkeeping of terms shared between theories: for each preregistered
// atom, the shared terms below it and the theories that use each of them;
// which theories have been told that a term is shared; and the equality
// engine over shared terms, whose derived equalities go to the theories
// that share the terms and to the SAT solver.
#ifndef TOVRA__THEORY__ENGINE__SHARED_TERMS_DATABASE_H
#define TOVRA__THEORY__ENGINE__SHARED_TERMS_DATABASE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/ee_setup_info.h"
#include "theory/theory_id.h"
#include "theory/ee/equality_engine_notify.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class TheoryEngine;

namespace theory {
class OutputChannel;
namespace eq {
class EqualityEngine;
class ProofEqEngine;
}  // namespace eq
}  // namespace theory

/**
 * Follows the SAT context: the per-atom lists are plain containers kept in
 * step by an undo log whose valid length is context dependent, cut back
 * after every pop.
 */
class SharedTermsDatabase : protected EnvObj, public context::ContextNotifyObj
{
 public:
  using SharedTermsList = std::vector<TNode>;
  using const_iterator = SharedTermsList::const_iterator;

  /** The engine must have created its theories already. */
  SharedTermsDatabase(Env& env, TheoryEngine* engine);
  ~SharedTermsDatabase() override;
  SharedTermsDatabase(const SharedTermsDatabase&) = delete;
  SharedTermsDatabase& operator=(const SharedTermsDatabase&) = delete;

  /** Names the engine "shared::ee" and makes this database its listener. */
  bool needsEqualityEngine(theory::EeSetupInfo& esi);
  /**
   * The engine in use; with theory proofs, its proof engine (made and
   * owned here when the engine has none).
   */
  void setEqualityEngine(theory::eq::EqualityEngine* ee);

  /** The theories use the term below the atom. */
  void addSharedTerm(TNode atom, TNode term, theory::TheoryIdSet theories);
  bool hasSharedTerms(TNode atom) const;
  /** The shared terms of an atom that hasSharedTerms. */
  const_iterator begin(TNode atom) const;
  const_iterator end(TNode atom) const;
  /** The theories of (atom, term) not yet told that the term is shared. */
  theory::TheoryIdSet getTheoriesToNotify(TNode atom, TNode term) const;
  /** The theories now know the term is shared; it is made their trigger. */
  void markNotified(TNode term, theory::TheoryIdSet theories);
  /** Whether some theory has been told that the term is shared. */
  bool isNotified(TNode term) const;
  /**
   * Watches the value of an equality between terms, unless the SAT solver
   * already knows it.
   */
  void addEqualityToPropagate(TNode equality);
  /** Asserts a fact (an equality or a predicate) into the engine. */
  void assertShared(TNode atom, bool polarity, TNode reason);
  /** Hands an equality (or disequality) of trigger terms to a theory. */
  bool propagateSharedEquality(theory::TheoryId theory,
                               TNode a,
                               TNode b,
                               bool value);
  /** Propagates the value of an equality, as the builtin theory. */
  bool propagateEquality(TNode equality, bool polarity);
  /** False unless both terms are in the engine. */
  bool areEqual(TNode a, TNode b) const;
  bool areDisequal(TNode a, TNode b) const;
  /** The explanation of a literal the database propagated. */
  TrustNode explain(TNode literal) const;

 protected:
  void contextNotifyPop() override { backtrack(); }

 private:
  class EENotifyClass : public theory::eq::EqualityEngineNotify
  {
   public:
    explicit EENotifyClass(SharedTermsDatabase& db) : d_db(db) {}
    bool eqNotifyTriggerPredicate(TNode predicate, bool value) override;
    bool eqNotifyTriggerTermEquality(theory::TheoryId tag,
                                     TNode t1,
                                     TNode t2,
                                     bool value) override;
    void eqNotifyConstantTermMerge(TNode t1, TNode t2) override;
    void eqNotifyNewClass(TNode t) override {}
    void eqNotifyMerge(TNode t1, TNode t2) override {}
    void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override {}

   private:
    SharedTermsDatabase& d_db;
  };

  struct AtomTermHash
  {
    size_t operator()(const std::pair<Node, TNode>& p) const
    {
      return std::hash<Node>()(p.first) * 31 + std::hash<TNode>()(p.second);
    }
  };

  /** Notes a merge of two constants; the first one noted is reported. */
  void conflict(TNode a, TNode b, bool polarity);
  /** Reports the noted merge to the engine as a conflict. */
  void checkForConflict();
  /** Drops the list entries made above the restored undo-log length. */
  void backtrack();

  IntStat d_sharedTermsStat;
  /** The atoms hold their terms alive. */
  std::unordered_map<Node, SharedTermsList> d_atomTerms;
  /** The atom of every new (atom, term) pair, in order of addition. */
  std::vector<TNode> d_addedAtoms;
  context::CDO<uint64_t> d_addedAtomsSize;
  context::CDHashMap<std::pair<Node, TNode>, theory::TheoryIdSet, AtomTermHash>
      d_termTheories;
  context::CDHashMap<TNode, theory::TheoryIdSet> d_notifiedTheories;
  context::CDHashSet<Node> d_propagatedEqualities;
  EENotifyClass d_eeNotify;
  TheoryEngine* d_theoryEngine;
  context::CDO<bool> d_conflictPending;
  Node d_conflictLeft;
  Node d_conflictRight;
  bool d_conflictValue;
  theory::eq::EqualityEngine* d_sharedEe;
  std::unique_ptr<theory::eq::ProofEqEngine> d_ownedPfee;
  /** Null unless the theories produce proofs. */
  theory::eq::ProofEqEngine* d_proofEe;
  theory::OutputChannel* d_builtinOut;
};

}  // namespace tovra::internal

#endif
