#include "theory/uf/theory_uf.h"

#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/arith_utilities.h"
#include "theory/logic_info.h"
#include "theory/uf/cardinality_extension.h"
#include "theory/uf/conversions_solver.h"
#include "theory/ee/equality_engine.h"
#include "theory/uf/ho_extension.h"
#include "theory/uf/lambda_lift.h"
#include "util/exception.h"

namespace tovra::internal::theory::uf {

namespace {

const char* s_hoSuffix =
    " are only supported with higher-order logic. Try adding the logic "
    "prefix HO_.";

/** Finite-model finding over uninterpreted sorts is on. */
bool usesCardinalityExtension(const Options& opts)
{
  return opts.quantifiers.finiteModelFind
         && opts.uf.ufSs != options::UfssMode::None;
}

}  // namespace

TheoryUF::TheoryUF(Env& env,
                   OutputChannel& out,
                   Valuation valuation,
                   const std::string& instanceName)
    : Theory(THEORY_UF, env, out, valuation, instanceName),
      d_lambdaLift(std::make_unique<LambdaLift>(env)),
      d_diamonds(env),
      d_functionTerms(context()),
      d_symBreaker(env, instanceName),
      d_rewriter(nodeManager()),
      d_checker(nodeManager()),
      d_state(env, valuation),
      d_im(env, *this, d_state, "theory::uf::" + instanceName, false),
      d_distinct(env, d_state, d_im),
      d_notify(d_im, *this),
      d_carePairCallback(*this)
{
  d_true = nodeManager()->mkConst(true);
  d_theoryState = &d_state;
  d_inferManager = &d_im;
}

TheoryUF::~TheoryUF() {}

bool TheoryUF::needsEqualityEngine(EeSetupInfo& esi)
{
  esi.d_notify = &d_notify;
  esi.d_name = d_instanceName + "theory::uf::ee";
  // An engine of UF's own tells of every class, merge and disequality; a
  // central one only when asked, and the cardinality extension needs them.
  if (usesCardinalityExtension(options()))
  {
    esi.d_wantsNewClass = true;
    esi.d_wantsMerge = true;
    esi.d_wantsDisequal = true;
  }
  return true;
}

void TheoryUF::finishInit()
{
  // Combined cardinality constraints keep their form in the model, and
  // DISTINCT terms need no value there.
  d_valuation.setUnevaluatedKind(kind::COMBINED_CARDINALITY_CONSTRAINT);
  d_valuation.setIrrelevantKind(kind::DISTINCT);
  const LogicInfo& logic = logicInfo();
  if (logic.hasCardinalityConstraints() && !options().uf.ufCardExp)
  {
    throw SafeLogicException(
        "Logic with cardinality constraints not available in this "
        "configuration, enable the option uf-card-exp.");
  }
  if (usesCardinalityExtension(options()))
  {
    d_cardExt =
        std::make_unique<CardinalityExtension>(d_env, d_state, d_im, *this);
  }
  bool ho = logic.isHigherOrder();
  d_equalityEngine->addFunctionKind(kind::APPLY_UF, false, ho);
  if (ho)
  {
    if (!options().uf.ufHoExp)
    {
      throw SafeLogicException(
          "Higher-order logic not available in this configuration, enable "
          "the option uf-ho-exp.");
    }
    d_equalityEngine->addFunctionKind(kind::HO_APPLY);
    d_hoExt =
        std::make_unique<HoExtension>(d_env, d_state, d_im, *d_lambdaLift);
  }
  d_equalityEngine->addFunctionKind(kind::INT_TO_BITVECTOR, true);
  d_equalityEngine->addFunctionKind(kind::BITVECTOR_UBV_TO_INT, true);
}

void TheoryUF::preRegisterTerm(TNode node)
{
  if (d_cardExt != nullptr)
  {
    d_cardExt->preRegisterTerm(node);
  }
  bool ho = logicInfo().isHigherOrder();
  switch (node.getKind())
  {
    case kind::UNINTERPRETED_SORT_VALUE:
      throw LogicException(
          "An uninterpreted constant was preregistered to the UF theory.");
    case kind::EQUAL: d_state.addEqualityEngineTriggerPredicate(node); break;
    case kind::APPLY_UF: preRegisterFunctionTerm(node); break;
    case kind::HO_APPLY:
      if (!ho)
      {
        throw LogicException(std::string("Partial function applications")
                             + s_hoSuffix);
      }
      preRegisterFunctionTerm(node);
      break;
    case kind::BITVECTOR_UBV_TO_INT:
    case kind::INT_TO_BITVECTOR:
      d_equalityEngine->addTerm(node);
      d_functionTerms.push_back(node);
      if (d_conversions == nullptr)
      {
        d_conversions =
            std::make_unique<ConversionsSolver>(d_env, d_state, d_im);
      }
      d_conversions->preRegisterTerm(node);
      break;
    case kind::CARDINALITY_CONSTRAINT:
    case kind::COMBINED_CARDINALITY_CONSTRAINT: break;
    default:
      d_equalityEngine->addTerm(node);
      if (ho)
      {
        // A lifted lambda takes part in combination like a shared term.
        if (d_lambdaLift->isLambdaFunction(node))
        {
          addSharedTerm(node);
        }
      }
      else if (node.getType().isFunction())
      {
        throw LogicException(std::string("Function terms") + s_hoSuffix);
      }
      break;
  }
}

void TheoryUF::preRegisterFunctionTerm(TNode node)
{
  if (node.getType().isBoolean())
  {
    d_state.addEqualityEngineTriggerPredicate(node);
  }
  else
  {
    d_equalityEngine->addTerm(node);
  }
  d_functionTerms.push_back(node);
}

void TheoryUF::notifyFact(TNode atom, bool pol, TNode fact, bool)
{
  if (d_state.isInConflict())
  {
    return;
  }
  if (d_cardExt != nullptr)
  {
    bool isDecision =
        d_valuation.isSatLiteral(fact) && d_valuation.isDecision(fact);
    d_cardExt->assertNode(fact, isDecision);
  }
  switch (atom.getKind())
  {
    case kind::EQUAL:
      if (logicInfo().isHigherOrder() && !pol && options().uf.ufHoExt
          && !d_state.isInConflict() && atom[0].getType().isFunction())
      {
        d_hoExt->applyExtensionality(fact);
      }
      break;
    case kind::CARDINALITY_CONSTRAINT:
    case kind::COMBINED_CARDINALITY_CONSTRAINT:
      if (d_cardExt == nullptr)
      {
        if (logicInfo().hasCardinalityConstraints())
        {
          // The constraint is ignored: a sat answer becomes unknown.
          d_im.setModelUnsound(IncompleteId::UF_CARD_DISABLED);
        }
        else
        {
          std::stringstream ss;
          ss << "Cardinality constraint " << atom
             << " was asserted, but the logic does not allow it.\n"
             << "Try using a logic containing \"UFC\".\n";
          throw Exception(ss.str());
        }
      }
      break;
    case kind::DISTINCT: d_distinct.assertDistinct(atom, pol, fact); break;
    default: break;
  }
}

void TheoryUF::postCheck(Effort level)
{
  if (d_state.isInConflict())
  {
    return;
  }
  if (d_cardExt != nullptr)
  {
    d_cardExt->check(level);
  }
  if (d_state.isInConflict())
  {
    return;
  }
  if (level == EFFORT_LAST_CALL)
  {
    if (d_conversions != nullptr)
    {
      d_conversions->check();
    }
    d_distinct.check(EFFORT_LAST_CALL);
    return;
  }
  d_distinct.check(level);
  if (level == EFFORT_FULL && logicInfo().isHigherOrder())
  {
    d_hoExt->check();
  }
}

bool TheoryUF::needsCheckLastEffort()
{
  if (d_cardExt != nullptr || d_conversions != nullptr || d_hoExt != nullptr)
  {
    return true;
  }
  return d_distinct.needsCheckLastEffort();
}

TrustNode TheoryUF::explain(TNode literal) { return d_im.explainLit(literal); }

EqualityStatus TheoryUF::getEqualityStatus(TNode a, TNode b)
{
  if (d_equalityEngine->areEqual(a, b))
  {
    return EqualityStatus::EQUALITY_TRUE;
  }
  if (d_equalityEngine->areDisequal(a, b, false))
  {
    return EqualityStatus::EQUALITY_FALSE;
  }
  return EqualityStatus::EQUALITY_FALSE_IN_MODEL;
}

void TheoryUF::presolve()
{
  if (options().uf.symmetryBreaker)
  {
    std::vector<Node> newClauses;
    d_symBreaker.apply(newClauses);
    for (const Node& clause : newClauses)
    {
      d_im.lemma(clause, InferenceId::UF_BREAK_SYMMETRY, LemmaProperty::NONE);
    }
  }
  if (d_cardExt != nullptr)
  {
    d_cardExt->presolve();
  }
}

void TheoryUF::computeRelevantTerms(std::set<Node>& termSet)
{
  if (d_hoExt != nullptr)
  {
    d_hoExt->computeRelevantTerms(termSet);
  }
}

bool TheoryUF::collectModelValues(TheoryModel* m, const std::set<Node>& termSet)
{
  if (logicInfo().isHigherOrder())
  {
    return d_hoExt->collectModelInfoHo(m, termSet);
  }
  return true;
}

void TheoryUF::ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
{
  d_diamonds.ppStaticLearn(n, learned);
  if (options().uf.symmetryBreaker)
  {
    d_symBreaker.assertFormula(n);
  }
}

TrustNode TheoryUF::ppRewrite(TNode node, std::vector<SkolemLemma>& lems)
{
  TypeNode tn = node.getType();
  if (tn.isAbstract())
  {
    std::stringstream ss;
    ss << "Cannot process term of abstract type " << node;
    throw LogicException(ss.str());
  }
  bool ho = logicInfo().isHigherOrder();
  if (node.getKind() == kind::HO_APPLY || tn.isFunction())
  {
    if (!ho)
    {
      throw LogicException(std::string(node.getKind() == kind::HO_APPLY
                                           ? "Higher-order function applications"
                                           : "Function terms")
                           + s_hoSuffix);
    }
    return d_hoExt->ppRewrite(node, lems);
  }
  switch (node.getKind())
  {
    case kind::APPLY_UF:
      if (!ho && isHigherOrderType(node.getOperator().getType()))
      {
        std::stringstream ss;
        ss << "UF received an application whose operator has higher-order "
              "type "
           << node
           << ", which is only supported with higher-order logic. Try "
              "adding the logic prefix HO_.";
        throw LogicException(ss.str());
      }
      break;
    case kind::BITVECTOR_UBV_TO_INT:
    case kind::INT_TO_BITVECTOR:
      if (options().uf.eagerArithBvConv)
      {
        Node reduced = node.getKind() == kind::INT_TO_BITVECTOR
                           ? arith::eliminateInt2Bv(node)
                           : arith::eliminateBv2Nat(node);
        return TrustNode::mkTrustRewrite(node, reduced, nullptr);
      }
      break;
    default: break;
  }
  if (!ho)
  {
    return TrustNode::null();
  }
  return d_hoExt->ppRewrite(node, lems);
}

bool TheoryUF::isHigherOrderType(TypeNode tn)
{
  auto it = d_isHoTypeCache.find(tn);
  if (it != d_isHoTypeCache.end())
  {
    return it->second;
  }
  bool ret = false;
  for (uint32_t i = 0, nargs = tn.getNumChildren() - 1; i < nargs; ++i)
  {
    if (tn[i].isFunction())
    {
      ret = true;
      break;
    }
  }
  d_isHoTypeCache[tn] = ret;
  return ret;
}

void TheoryUF::eqNotifyNewClass(TNode t)
{
  if (d_cardExt != nullptr)
  {
    d_cardExt->newEqClass(t);
  }
}

void TheoryUF::eqNotifyMerge(TNode t1, TNode t2)
{
  if (d_cardExt != nullptr)
  {
    d_cardExt->merge(t1, t2);
  }
  d_distinct.eqNotifyMerge(t1, t2);
}

void TheoryUF::eqNotifyDisequal(TNode t1, TNode t2, TNode reason)
{
  if (d_cardExt != nullptr)
  {
    d_cardExt->assertDisequal(t1, t2, reason);
  }
}

}  // namespace tovra::internal::theory::uf
