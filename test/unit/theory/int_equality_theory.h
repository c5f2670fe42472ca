// A test theory that stands in the arithmetic slot of a theory engine:
// equality over integer-sorted terms by congruence closure, and nothing
// else. With UF beside it, the logic combines two theories, so the engine
// shares terms between them.
#ifndef TOVRA__TEST__UNIT__THEORY__INT_EQUALITY_THEORY_H
#define TOVRA__TEST__UNIT__THEORY__INT_EQUALITY_THEORY_H

#include <set>
#include <string>
#include <utility>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/theory.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_rewriter.h"
#include "theory/theory_state.h"
#include "theory/ee/equality_engine.h"

namespace tovra::internal::test {

/** Equalities: true for equal sides, else the sides ordered by id. */
class OrderingEqualityRewriter : public theory::TheoryRewriter
{
 public:
  explicit OrderingEqualityRewriter(NodeManager* nm) : TheoryRewriter(nm) {}

  theory::RewriteResponse preRewrite(TNode n) override
  {
    return postRewrite(n);
  }
  theory::RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() == kind::EQUAL)
    {
      if (n[0] == n[1])
      {
        return done(d_nodeManager->mkConst(true));
      }
      if (n[1] < n[0])
      {
        return done(n[1].eqNode(n[0]));
      }
    }
    return done(n);
  }

 private:
  static theory::RewriteResponse done(Node n)
  {
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
};

class IntEqualityTheory : public theory::Theory
{
 public:
  IntEqualityTheory(Env& env,
                    theory::OutputChannel& out,
                    theory::Valuation valuation)
      : Theory(theory::THEORY_ARITH, env, out, valuation),
        d_rewriter(env.getNodeManager()),
        d_state(env, valuation),
        d_im(env, *this, d_state, "test::int::", false),
        d_notify(d_im)
  {
    d_theoryState = &d_state;
    d_inferManager = &d_im;
  }

  theory::TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return "IntEqualityTheory"; }
  bool needsEqualityEngine(theory::EeSetupInfo& esi) override
  {
    esi.d_notify = &d_notify;
    esi.d_name = "test::int::ee";
    return true;
  }
  void preRegisterTerm(TNode t) override
  {
    if (t.getKind() == kind::EQUAL)
    {
      d_state.addEqualityEngineTriggerPredicate(t);
    }
    else
    {
      d_equalityEngine->addTerm(t);
    }
  }
  TrustNode explain(TNode literal) override
  {
    return d_im.explainLit(literal);
  }
  /** Raises d_presolveConflict, when it is set. */
  void presolve() override
  {
    if (!d_presolveConflict.isNull())
    {
      d_im.conflict(d_presolveConflict, theory::InferenceId::UNKNOWN);
    }
  }
  /** With d_failModel, the theory wants a last call and has no model. */
  bool needsCheckLastEffort() override { return d_failModel; }
  bool collectModelInfo(theory::TheoryModel* m,
                        const std::set<Node>& termSet) override
  {
    return !d_failModel && Theory::collectModelInfo(m, termSet);
  }
  /** Equalities and disequalities that the equality engine knows. */
  std::pair<bool, Node> entailmentCheck(TNode lit) override
  {
    bool pol = lit.getKind() != kind::NOT;
    TNode atom = pol ? lit : lit[0];
    if (atom.getKind() == kind::EQUAL && d_equalityEngine->hasTerm(atom[0])
        && d_equalityEngine->hasTerm(atom[1])
        && (pol ? d_equalityEngine->areEqual(atom[0], atom[1])
                : d_equalityEngine->areDisequal(atom[0], atom[1], true)))
    {
      return {true, d_equalityEngine->mkExplainLit(lit)};
    }
    return {false, Node::null()};
  }

  bool d_failModel = false;
  Node d_presolveConflict;

 private:
  OrderingEqualityRewriter d_rewriter;
  theory::TheoryState d_state;
  theory::TheoryInferenceManager d_im;
  theory::TheoryEqNotifyClass d_notify;
};

}  // namespace tovra::internal::test

#endif
