// The theory solver of arrays with extensionality. Reads, writes and
// constant arrays are terms of the theory's equality engine; merges of
// array classes make read-over-write candidates, which are propagated,
// offered as index splits and sent as lemmas; array disequalities get a
// witness index. A may-equal engine groups the arrays that may be equal,
// the care graph offers pairs of read indices for theory combination, and
// models give arrays values built from their reads. With the option
// "arrays-weak-equiv", a weak-equivalence forest replaces the candidates.
#ifndef TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_H
#define TOVRA__THEORY__ARRAYS__THEORY_ARRAYS_H

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "context/context.h"
#include "expr/node.h"
#include "theory/arrays/array_info.h"
#include "theory/arrays/inference_manager.h"
#include "theory/arrays/proof_checker.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "theory/decision_strategy.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_notify.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arrays {

/**
 * A read-over-write candidate (a, b, i, j): a is a STORE over b at i and j
 * a read index; it stands for (=> (not (= i j)) (= a[j] b[j])).
 */
using RowLemmaType = std::tuple<TNode, TNode, TNode, TNode>;

struct RowLemmaTypeHashFunction
{
  /** From the node ids alone, with wrap-around. */
  uint64_t operator()(const RowLemmaType& q) const;
};

class TheoryArrays : public Theory
{
 public:
  /** name prefixes the statistics and the names of the equality engines. */
  TheoryArrays(Env& env,
               OutputChannel& out,
               Valuation valuation,
               const std::string& name = "theory::arrays::");
  ~TheoryArrays() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_arraysRewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void finishInit() override;
  std::string identify() const override { return "TheoryArrays"; }

  /**
   * Throws LogicException for an array type indexed by an array type and
   * for a constant array whose value is not a constant.
   */
  void preRegisterTerm(TNode n) override;
  TrustNode explain(TNode literal) override;
  void presolve() override;

  void computeRelevantTerms(std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;

  /**
   * Records equalities and disequalities for the preprocessing rewrites and
   * solves an equality with a variable side into a substitution.
   */
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;
  /**
   * Refuses STORE_ALL and EQ_RANGE without "arrays-exp", expands EQ_RANGE,
   * and simplifies reads, writes and equations of writes by what ppAssert
   * recorded.
   */
  TrustNode ppRewrite(TNode term, std::vector<SkolemLemma>& lems) override;

  /** The next index equality to decide; null when there is none. */
  Node getNextDecisionRequest();

 protected:
  bool preNotifyFact(TNode atom,
                     bool pol,
                     TNode fact,
                     bool isPrereg,
                     bool isInternal) override;
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override;
  void postCheck(Effort level) override;
  void notifySharedTerm(TNode t) override;
  void computeCareGraph() override;

 private:
  /** Passes the equality engine's events to the solver. */
  class NotifyClass : public eq::EqualityEngineNotify
  {
   public:
    explicit NotifyClass(TheoryArrays& arrays) : d_arrays(arrays) {}
    bool eqNotifyTriggerPredicate(TNode predicate, bool value) override;
    bool eqNotifyTriggerTermEquality(TheoryId tag,
                                     TNode t1,
                                     TNode t2,
                                     bool value) override;
    void eqNotifyConstantTermMerge(TNode t1, TNode t2) override;
    void eqNotifyNewClass(TNode t) override;
    void eqNotifyMerge(TNode t1, TNode t2) override;
    void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override {}

   private:
    TheoryArrays& d_arrays;
  };

  /** Keeps a private context at or below the level of the SAT context. */
  class ContextPopper : public context::ContextNotifyObj
  {
   public:
    ContextPopper(context::Context* satContext, context::Context* toPop);

   protected:
    void contextNotifyPop() override;

   private:
    context::Context* d_satContext;
    context::Context* d_toPop;
  };

  /** Hands the index equalities the solver asked for to the SAT solver. */
  class TheoryArraysDecisionStrategy : public DecisionStrategy
  {
   public:
    TheoryArraysDecisionStrategy(Env& env, TheoryArrays* arrays);
    void initialize() override {}
    Node getNextDecisionRequest() override;
    std::string identify() const override { return "th_arrays_dec"; }

   private:
    TheoryArrays* d_arrays;
  };

  struct PairHash
  {
    size_t operator()(const std::pair<TNode, TNode>& p) const;
  };
  using ReadList = context::CDList<TNode>;

  /* Registration, facts and merges. */

  /** Registration of n, also for the terms the solver builds itself. */
  void preRegisterTermInternal(TNode n);
  /** Files the read r by the constant value of its index, if any. */
  void fileRead(TNode r);
  /** Pushes the read table's context up to the SAT context's level. */
  void syncReadTableContext();
  /** The reads of the index value v; null when there is no list. */
  ReadList* readsOfValue(TNode v, bool make);
  void conflict(TNode a, TNode b);
  /** The witness index of the array disequality deq, registered. */
  Node getSkolem(TNode deq);
  /** Marks a non-linear and makes the candidates that the mark enables. */
  void setNonLinear(TNode a);
  /** Runs merges of array classes from a queue, never recursively. */
  void mergeArrays(TNode a, TNode b);
  /** One merge of mergeArrays. */
  void mergeArrayClasses(TNode a, TNode b, bool optimizeLinear, bool weak);

  /* Read-over-write candidates and the check. */

  void checkRowForIndex(TNode i, TNode a);
  void checkStore(TNode a);
  void checkRowLemmas(TNode a, TNode b);
  void queueRowLemma(const RowLemmaType& lem);
  void propagateRowLemma(const RowLemmaType& lem);
  /**
   * Facts for reads or index equalities that rewrite to themselves or to
   * true; true when one of them settles the candidate.
   */
  bool assertRowTautologies(TNode aj, bool ajExists, TNode bj, bool bjExists,
                            TNode i, TNode j);
  /** Sends the lemma of the candidate. */
  void sendRowLemma(const RowLemmaType& lem);
  /** Sends the queued lemmas; true when one was sent or it stopped early. */
  bool dischargeLemmas();
  /** At most one lemma for two reads that agree by weak equivalence. */
  void weakEquivalenceCheck();
  /**
   * The conjunction of lits from start on (trues dropped, ANDs flattened);
   * with invert, the disjunction of their negations.
   */
  Node mkAnd(const std::vector<TNode>& lits, bool invert, size_t start);
  /** Asserts atom, an equality that holds by rewriting, as a fact. */
  void assertTautology(TNode atom);

  /* Weak equivalence. */

  TNode weakEquivGetRep(TNode a);
  TNode weakEquivGetRepIndex(TNode a, TNode i);
  void weakEquivBuildCond(TNode a, TNode i, std::vector<TNode>& lits);
  void visitAllLeaves(TNode reason, std::vector<TNode>& lits);
  void weakEquivMakeRep(TNode a);
  void weakEquivMakeRepIndex(TNode a);
  void weakEquivAddSecondary(TNode a, TNode b, TNode reason);
  /**
   * The representative of the array a in the may-equal engine, which gets
   * a first when the theory's engine merged it before telling of it.
   */
  TNode mayEqualRepresentative(TNode a);
  /** Builds a term and keeps it alive on the SAT context. */
  TNode keep(const Node& n);

  /* Care graph. */

  void checkPair(TNode r1, TNode r2);

  /* Preprocessing. */

  bool ppDisequal(TNode a, TNode b);
  /** The equation of a chain of writes over a with a, as per-write facts. */
  Node solveWrite(TNode term);

  /** The theory's name: the prefix of statistics and engine names. */
  const std::string d_name;
  Node d_true;
  Node d_false;
  IntStat d_statRowLemmas;
  IntStat d_statExtLemmas;
  IntStat d_statPropagations;
  IntStat d_statExplanations;
  IntStat d_statNonLinear;
  IntStat d_statSharedArraySplits;
  IntStat d_statGetModelValSplits;
  IntStat d_statGetModelValConflicts;
  IntStat d_statSetModelValSplits;
  IntStat d_statSetModelValConflicts;
  eq::EqualityEngine d_ppEqualityEngine;
  context::CDList<Node> d_ppFacts;
  TheoryArraysRewriter d_arraysRewriter;
  TheoryState d_state;
  InferenceManager d_im;
  eq::EqualityEngine d_mayEqualEngine;
  NotifyClass d_notify;
  ArraysProofRuleChecker d_checker;
  ArrayInfo d_arrayInfo;
  context::CDQueue<Node> d_mergeQueue;
  bool d_mergeInProgress;
  context::CDQueue<RowLemmaType> d_rowQueue;
  context::CDHashSet<RowLemmaType, RowLemmaTypeHashFunction> d_rowAlreadyAdded;
  /** The shared array terms, and the same in order of arrival. */
  context::CDHashSet<Node> d_sharedArrayTerms;
  context::CDList<Node> d_sharedArrayTermList;
  context::CDO<bool> d_hasSharedNonArrayTerm;
  /** Owned lists on d_readTableContext. */
  std::unordered_map<Node, ReadList*> d_readsByIndexValue;
  context::CDList<TNode> d_nonConstIndexReads;
  context::CDList<TNode> d_constIndexReads;
  context::Context* d_readTableContext;
  ContextPopper d_contextPopper;
  context::CDQueue<Node> d_decisionRequests;
  context::CDList<Node> d_keepAlive;
  context::CDHashMap<Node, Node> d_defaultValues;
  /** Lists on d_readBucketContext, owned through d_readBucketLists. */
  std::unordered_map<std::pair<TNode, TNode>, ReadList*, PairHash>
      d_readBuckets;
  context::Context* d_readBucketContext;
  context::CDList<Node> d_arrayMergeList;
  std::vector<ReadList*> d_readBucketLists;
  std::unique_ptr<TheoryArraysDecisionStrategy> d_decisionStrategy;
  bool d_decisionStrategyRegistered;
};

}  // namespace tovra::internal::theory::arrays

#endif
