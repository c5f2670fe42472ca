// The theory solver of equality over uninterpreted sorts and functions:
// congruence closure in the theory's equality engine, with DISTINCT
// literals, the integer/bit-vector conversions, cardinality constraints and
// higher-order reasoning handed to its extensions, and care pairs over
// function applications for theory combination.
#ifndef TOVRA__THEORY__UF__THEORY_UF_H
#define TOVRA__THEORY__UF__THEORY_UF_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/care_pair_argument_callback.h"
#include "theory/theory.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"
#include "theory/uf/diamonds_proof_generator.h"
#include "theory/uf/distinct_extension.h"
#include "theory/uf/symmetry_breaker.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "theory/uf/uf_proof_rule_checker.h"

namespace tovra::internal::theory::uf {

class CardinalityExtension;
class ConversionsSolver;
class HoExtension;
class LambdaLift;

class TheoryUF : public Theory
{
 public:
  /** Passes the new-class, merge and disequality notifications on. */
  class NotifyClass : public TheoryEqNotifyClass
  {
   public:
    NotifyClass(TheoryInferenceManager& im, TheoryUF& uf)
        : TheoryEqNotifyClass(im), d_uf(uf)
    {
    }
    void eqNotifyNewClass(TNode t) override { d_uf.eqNotifyNewClass(t); }
    void eqNotifyMerge(TNode t1, TNode t2) override
    {
      d_uf.eqNotifyMerge(t1, t2);
    }
    void eqNotifyDisequal(TNode t1, TNode t2, TNode reason) override
    {
      d_uf.eqNotifyDisequal(t1, t2, reason);
    }

   private:
    TheoryUF& d_uf;
  };

  TheoryUF(Env& env,
           OutputChannel& out,
           Valuation valuation,
           const std::string& instanceName = "");
  ~TheoryUF() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  bool needsEqualityEngine(EeSetupInfo& esi) override;
  /**
   * Creates the extensions the logic and options ask for and registers the
   * function kinds; throws SafeLogicException when the logic needs a
   * feature switched off.
   */
  void finishInit() override;
  std::string identify() const override { return "THEORY_UF"; }

  /** Throws LogicException for input outside the logic. */
  void preRegisterTerm(TNode node) override;
  TrustNode explain(TNode literal) override;
  /** TRUE or FALSE by the equality engine, else FALSE_IN_MODEL. */
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  bool needsCheckLastEffort() override;
  void presolve() override;

  void computeRelevantTerms(std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;

  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned) override;
  /** Throws LogicException for higher-order input outside the logic. */
  TrustNode ppRewrite(TNode node, std::vector<SkolemLemma>& lems) override;

  void eqNotifyNewClass(TNode t);
  void eqNotifyMerge(TNode t1, TNode t2);
  void eqNotifyDisequal(TNode t1, TNode t2, TNode reason);

 protected:
  void postCheck(Effort level) override;
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override;

  /**
   * The care pairs of applications of one function (or one function type)
   * whose arguments might be equal, from the representatives of their
   * arguments.
   */
  void computeCareGraph() override;
  /** Whether x and y are, or will be in the model, different. */
  bool areCareDisequal(TNode x, TNode y) override;
  /**
   * Adds the care pairs of the arguments of a and b and, in higher-order
   * logic, splits on their function-typed arguments.
   */
  void processCarePairArgs(TNode a, TNode b) override;

 private:
  /** Watches a Boolean application, else adds it as a term; indexes it. */
  void preRegisterFunctionTerm(TNode node);
  /** Whether an argument type of the function type tn is a function type. */
  bool isHigherOrderType(TypeNode tn);

  std::unique_ptr<CardinalityExtension> d_cardExt;
  std::unique_ptr<LambdaLift> d_lambdaLift;
  std::unique_ptr<HoExtension> d_hoExt;
  /** Made with the first conversion term. */
  std::unique_ptr<ConversionsSolver> d_conversions;
  DiamondsProofGenerator d_diamonds;
  Node d_true;
  /** The applications and conversions preregistered: the care graph's input. */
  context::CDList<TNode> d_functionTerms;
  SymmetryBreaker d_symBreaker;
  TheoryUfRewriter d_rewriter;
  UfProofRuleChecker d_checker;
  TheoryState d_state;
  TheoryInferenceManager d_im;
  DistinctExtension d_distinct;
  NotifyClass d_notify;
  /** The answers of isHigherOrderType; never cleared. */
  std::map<TypeNode, bool> d_isHoTypeCache;
  CarePairArgumentCallback d_carePairCallback;
};

}  // namespace tovra::internal::theory::uf

#endif
