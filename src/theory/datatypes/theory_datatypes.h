// The theory solver of algebraic datatypes and codatatypes. Its knowledge
// lives in the theory's equality engine and in one record per class of
// datatype terms: the constructor term of the class, the tester literals
// that hold for it and the selector applications on its terms. From these
// it unifies constructor terms, instantiates labelled classes with their
// constructors, refutes cyclic inductive terms, merges bisimilar
// codatatype classes, splits classes on their constructors and builds
// model values, sending every inference through its inference manager.
#ifndef TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_H
#define TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/care_pair_argument_callback.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/inference_manager.h"
#include "theory/datatypes/proof_checker.h"
#include "theory/theory.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::datatypes {

class TheoryDatatypes : public Theory
{
 public:
  /** The record of one class of datatype terms, on the SAT context. */
  class EqcInfo
  {
   public:
    explicit EqcInfo(context::Context* c);
    /** The class was instantiated with its constructor. */
    context::CDO<bool> d_instantiated;
    /** A constructor application of the class, or null. */
    context::CDO<Node> d_constructorTerm;
    /** A selector application on a term of the class was recorded. */
    context::CDO<bool> d_hasSelectors;
  };

  /** Passes new classes and merges on to the solver. */
  class NotifyClass : public TheoryEqNotifyClass
  {
   public:
    NotifyClass(TheoryInferenceManager& im, TheoryDatatypes& dt)
        : TheoryEqNotifyClass(im), d_dt(dt)
    {
    }
    void eqNotifyNewClass(TNode t) override { d_dt.eqNotifyNewClass(t); }
    void eqNotifyMerge(TNode t1, TNode t2) override
    {
      d_dt.eqNotifyMerge(t1, t2);
    }

   private:
    TheoryDatatypes& d_dt;
  };

  TheoryDatatypes(Env& env, OutputChannel& out, Valuation valuation);
  ~TheoryDatatypes() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_dtRewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_ruleChecker; }
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  void finishInit() override;
  std::string identify() const override { return "TheoryDatatypes"; }

  /**
   * Refuses datatypes without values, nested recursion (unless allowed),
   * codatatypes when switched off, and match terms.
   */
  void preRegisterTerm(TNode n) override;
  TrustNode explain(TNode literal) override;
  /** TRUE or FALSE by the equality engine, else FALSE_IN_MODEL. */
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  bool needsCheckLastEffort() override { return false; }
  std::pair<bool, Node> entailmentCheck(TNode lit) override;

  void computeRelevantTerms(std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;

  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems) override;
  TrustNode ppStaticRewrite(TNode n) override;

  void eqNotifyNewClass(TNode t);
  void eqNotifyMerge(TNode t1, TNode t2);

 protected:
  bool preCheck(Effort level) override;
  void postCheck(Effort level) override;
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override;
  void computeCareGraph() override;

 private:
  // Records of classes.

  /** The record of representative n; made when missing with doMake. */
  EqcInfo* getOrMakeEqcInfo(TNode n, bool doMake = false);
  bool hasEqcInfo(TNode n) const;
  TNode getRepresentative(TNode a) const;
  /** r itself, the constructor term recorded for it, or r. */
  TNode getEqcConstructor(TNode r);
  /** The height-zero lemma of a height bound term, once per user level. */
  void registerInitialLemmas(Node n);

  // Testers and labels.

  void addTester(uint32_t ttindex, Node t, EqcInfo* eqc, Node n, Node tArg);
  bool hasLabel(EqcInfo* eqc, Node n);
  Node getLabel(Node n);
  int32_t getLabelIndex(EqcInfo* eqc, Node n);
  bool hasTester(Node n);
  /** Per constructor of n's datatype, whether the class may still have it. */
  void getPossibleCons(EqcInfo* eqc, Node n, std::vector<bool>& pcons);

  // Merging, constructors, selectors and instantiation.

  void merge(Node t1, Node t2);
  void addConstructor(Node c, EqcInfo* eqc, Node n);
  void addSelector(Node s, EqcInfo* eqc, Node n, bool collapse);
  void collapseSelector(Node s, Node c);
  bool instantiate(EqcInfo* eqc, Node n);
  Node getInstantiateCons(Node n, const DType& dt, int32_t index);
  /** The purification skolem of a constructor term; other terms stay. */
  Node getTermSkolemFor(Node n);

  // Cycles and bisimilarity.

  void checkCycles();
  /**
   * From the class of start, follows the constructor arguments of
   * inductive classes; target (start's representative) when the search
   * comes back, with the equalities of the cycle in explanation; another
   * representative when it closes a cycle elsewhere; else null.
   */
  Node searchForCycle(TNode start,
                      std::map<TNode, bool>& onPath,
                      std::map<TNode, bool>& finished,
                      std::vector<Node>& explanation);
  /** Merges the codatatype classes whose unfoldings are one value. */
  void separateBisimilar(const std::vector<Node>& cdtEqc);

  // Splits.

  void checkSplit();
  /** The recursive-singleton step for class n of type tn. */
  void checkRecursiveSingleton(Node n,
                               const TypeNode& tn,
                               std::map<TypeNode, Node>& witnesses);
  Node getSingletonLemma(TypeNode tn, bool pol);

  // Models.

  void collectConstructorTerms(std::map<Node, Node>& cons,
                               std::vector<Node>& pending,
                               const std::set<Node>& termSet);

  context::CDHashMap<Node, Node> d_purifySkolems;
  std::map<Node, std::unique_ptr<EqcInfo>> d_eqcInfos;
  context::CDHashMap<Node, uint64_t> d_labelCount;
  std::map<Node, std::vector<Node>> d_labelTesters;
  std::map<Node, std::vector<Node>> d_labelArgs;
  std::map<Node, std::vector<uint32_t>> d_labelIndices;
  context::CDHashMap<Node, uint64_t> d_selectorCount;
  std::map<Node, std::vector<Node>> d_selectorApps;
  context::CDHashMap<Node, bool> d_initialLemmaDone;
  /** Constructor applications with arguments, selectors, height bounds. */
  context::CDList<TNode> d_functionApps;
  std::map<TypeNode, Node> d_singletonCache[2];
  context::CDHashMap<Node, bool> d_recSingletonEqs;
  Node d_true;
  Node d_zero;
  DatatypesRewriter d_dtRewriter;
  TheoryState d_solverState;
  InferenceManager d_dtInferMgr;
  NotifyClass d_eeNotify;
  DatatypesProofRuleChecker d_ruleChecker;
  CarePairArgumentCallback d_carePairCallback;
};

}  // namespace tovra::internal::theory::datatypes

#endif
