#include "theory/datatypes/theory_datatypes.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/ee/equality_engine.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::theory::datatypes {

TheoryDatatypes::EqcInfo::EqcInfo(context::Context* c)
    : d_instantiated(c), d_constructorTerm(c), d_hasSelectors(c)
{
}

TheoryDatatypes::TheoryDatatypes(Env& env,
                                 OutputChannel& out,
                                 Valuation valuation)
    : Theory(THEORY_DATATYPES, env, out, valuation),
      d_purifySkolems(userContext()),
      d_labelCount(context()),
      d_selectorCount(context()),
      d_initialLemmaDone(userContext()),
      d_functionApps(context()),
      d_recSingletonEqs(userContext()),
      d_dtRewriter(nodeManager(), env.getEvaluator(false), options()),
      d_solverState(env, valuation),
      d_dtInferMgr(env, *this, d_solverState),
      d_eeNotify(d_dtInferMgr, *this),
      d_ruleChecker(nodeManager()),
      d_carePairCallback(*this)
{
  d_true = nodeManager()->mkConst(true);
  d_zero = nodeManager()->mkConstInt(Rational(0));
  d_theoryState = &d_solverState;
  d_inferManager = &d_dtInferMgr;
}

TheoryDatatypes::~TheoryDatatypes() {}

bool TheoryDatatypes::needsEqualityEngine(EeSetupInfo& esi)
{
  esi.d_notify = &d_eeNotify;
  esi.d_name = "theory::datatypes::ee";
  esi.d_wantsNewClass = true;
  esi.d_wantsMerge = true;
  return true;
}

void TheoryDatatypes::finishInit()
{
  d_equalityEngine->addFunctionKind(kind::APPLY_CONSTRUCTOR);
  d_equalityEngine->addFunctionKind(kind::APPLY_SELECTOR);
  d_equalityEngine->addFunctionKind(kind::APPLY_TESTER);
  // Synthesis is not available: no synthesis extension is made.
  d_valuation.setIrrelevantKind(kind::APPLY_TESTER);
  d_valuation.setIrrelevantKind(kind::DT_SYGUS_BOUND);
  d_valuation.setIrrelevantKind(kind::DT_SYGUS_EVAL);
  d_valuation.setSemiEvaluatedKind(kind::APPLY_SELECTOR);
}

void TheoryDatatypes::preRegisterTerm(TNode n)
{
  TypeNode tn = n.getType();
  if (tn.isDatatype())
  {
    const DType& dt = tn.getDType();
    if (!dt.isWellFounded())
    {
      throw LogicException("Cannot handle non-well-founded datatype "
                           + dt.getName());
    }
    if (!options().datatypes.dtNestedRec && dt.hasNestedRecursion())
    {
      throw LogicException("Cannot handle nested-recursive datatype "
                           + dt.getName());
    }
    if (dt.isCodatatype() && !options().datatypes.datatypesExp)
    {
      throw SafeLogicException(
          "Codatatypes not available in this configuration, try "
          "--datatypes-exp.");
    }
  }
  switch (n.getKind())
  {
    case kind::EQUAL:
    case kind::APPLY_TESTER:
      d_solverState.addEqualityEngineTriggerPredicate(n);
      break;
    case kind::MATCH:
      throw SafeLogicException(
          "Match terms not available in this configuration, try "
          "--datatypes-exp.");
    default:
      registerInitialLemmas(n);
      d_equalityEngine->addTerm(n);
      break;
  }
  d_dtInferMgr.process();
}

void TheoryDatatypes::registerInitialLemmas(Node n)
{
  if (d_initialLemmaDone.find(n) != d_initialLemmaDone.end())
  {
    return;
  }
  d_initialLemmaDone[n] = true;
  if (n.getKind() != kind::DT_HEIGHT_BOUND || !n[1].getConst<Rational>().isZero())
  {
    return;
  }
  Node t = n[0];
  const DType& dt = t.getType().getDType();
  std::vector<Node> children;
  for (size_t i = 0, ncons = dt.getNumConstructors(); i < ncons; ++i)
  {
    if (utils::isNullaryConstructor(dt[i]))
    {
      children.push_back(utils::mkTester(t, static_cast<int32_t>(i), dt));
    }
  }
  NodeManager* nm = nodeManager();
  Node lem = children.empty() ? n.notNode()
                              : n.eqNode(children.size() == 1
                                             ? children[0]
                                             : nm->mkNode(kind::OR, children));
  d_dtInferMgr.addPendingLemma(lem, InferenceId::DATATYPES_HEIGHT_ZERO);
}

void TheoryDatatypes::notifyFact(TNode atom,
                                 bool pol,
                                 TNode fact,
                                 bool isInternal)
{
  Node arg;
  int32_t tindex = utils::isTester(atom, arg);
  if (tindex >= 0)
  {
    TNode rep = getRepresentative(arg);
    EqcInfo* eqc = getOrMakeEqcInfo(rep, true);
    Node tlit = isInternal ? (pol ? Node(atom) : atom.notNode()) : Node(fact);
    addTester(static_cast<uint32_t>(tindex), tlit, eqc, rep, arg);
  }
  if (!isInternal)
  {
    d_dtInferMgr.process();
  }
}

void TheoryDatatypes::eqNotifyNewClass(TNode t)
{
  switch (t.getKind())
  {
    case kind::APPLY_CONSTRUCTOR:
      getOrMakeEqcInfo(t, true);
      if (t.getNumChildren() > 0)
      {
        d_functionApps.push_back(t);
      }
      break;
    case kind::APPLY_SELECTOR:
    case kind::DT_HEIGHT_BOUND:
    {
      d_functionApps.push_back(t);
      TNode rep = getRepresentative(t[0]);
      addSelector(t, getOrMakeEqcInfo(rep, true), rep, true);
      break;
    }
    default: break;
  }
}

void TheoryDatatypes::eqNotifyMerge(TNode t1, TNode t2)
{
  if (t1.getType().isDatatype())
  {
    merge(t1, t2);
  }
}

TheoryDatatypes::EqcInfo* TheoryDatatypes::getOrMakeEqcInfo(TNode n,
                                                            bool doMake)
{
  if (hasEqcInfo(n))
  {
    return d_eqcInfos[n].get();
  }
  if (!doMake)
  {
    return nullptr;
  }
  d_labelCount[n] = 0;
  std::unique_ptr<EqcInfo>& eqc = d_eqcInfos[n];
  if (eqc == nullptr)
  {
    // A record of a popped level is revived: its fields were reset.
    eqc = std::make_unique<EqcInfo>(context());
  }
  if (n.getKind() == kind::APPLY_CONSTRUCTOR)
  {
    eqc->d_constructorTerm = Node(n);
  }
  d_selectorCount[n] = 0;
  return eqc.get();
}

bool TheoryDatatypes::hasEqcInfo(TNode n) const
{
  return d_labelCount.find(n) != d_labelCount.end();
}

TNode TheoryDatatypes::getRepresentative(TNode a) const
{
  return d_equalityEngine->hasTerm(a) ? TNode(d_equalityEngine->getRepresentative(a))
                                      : a;
}

TNode TheoryDatatypes::getEqcConstructor(TNode r)
{
  if (r.getKind() == kind::APPLY_CONSTRUCTOR)
  {
    return r;
  }
  EqcInfo* eqc = getOrMakeEqcInfo(r);
  if (eqc != nullptr && !eqc->d_constructorTerm.get().isNull())
  {
    return eqc->d_constructorTerm.get();
  }
  return r;
}

TrustNode TheoryDatatypes::explain(TNode literal)
{
  return d_dtInferMgr.explainLit(literal);
}

EqualityStatus TheoryDatatypes::getEqualityStatus(TNode a, TNode b)
{
  if (d_equalityEngine->areEqual(a, b))
  {
    return EQUALITY_TRUE;
  }
  if (d_equalityEngine->areDisequal(a, b, false))
  {
    return EQUALITY_FALSE;
  }
  return EQUALITY_FALSE_IN_MODEL;
}

bool TheoryDatatypes::preCheck(Effort)
{
  d_dtInferMgr.process();
  d_dtInferMgr.reset();
  return false;
}

void TheoryDatatypes::postCheck(Effort level)
{
  d_dtInferMgr.process();
  if (level != EFFORT_FULL)
  {
    return;
  }
  if (d_solverState.isInConflict() || d_dtInferMgr.hasSentLemma()
      || d_valuation.needCheck())
  {
    return;
  }
  do
  {
    d_dtInferMgr.reset();
    checkCycles();
    d_dtInferMgr.process();
    if (d_solverState.isInConflict() || d_dtInferMgr.hasSentLemma())
    {
      return;
    }
    if (!d_dtInferMgr.hasSentFact())
    {
      d_dtInferMgr.reset();
      checkSplit();
      if (d_dtInferMgr.hasSentLemma())
      {
        d_dtInferMgr.clearPendingFacts();
      }
      else
      {
        d_dtInferMgr.process();
      }
    }
  } while (!d_solverState.isInConflict() && !d_dtInferMgr.hasSentLemma()
           && d_dtInferMgr.hasSentFact());
}

}  // namespace tovra::internal::theory::datatypes
