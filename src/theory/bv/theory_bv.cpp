#include "theory/bv/theory_bv.h"

#include "expr/node_builder.h"
#include "options/options.h"
#include "theory/bv/bv_solver_bitblast.h"
#include "theory/bv/bv_solver_bitblast_internal.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::bv {

TheoryBV::Statistics::Statistics(StatisticsRegistry& reg)
    : d_solveSubstitutionCount(
        reg.registerInt("theory::bv::NumSolveSubstitutions", true))
{
}

TheoryBV::TheoryBV(Env& env,
                   OutputChannel& out,
                   Valuation valuation,
                   const std::string& name)
    : Theory(THEORY_BV, env, out, valuation, name),
      d_extractSolver(env, valuation),
      d_bvRewriter(nodeManager()),
      d_bvState(env, valuation),
      d_bvInferenceManager(env, *this, d_bvState, "theory::bv::", true),
      d_eqNotify(d_bvInferenceManager),
      d_valueCacheStale(context(), true),
      d_statistics(statisticsRegistry()),
      d_bvProofChecker(nodeManager())
{
  switch (options().bv.bvSolver)
  {
    case options::BVSolver::Bitblast:
      d_bitblastSolver = std::make_unique<BVSolverBitblast>(
          env, d_bvState, d_bvInferenceManager);
      break;
    default:
      AlwaysAssert(options().bv.bvSolver
                   == options::BVSolver::BitblastInternal);
      d_bitblastSolver = std::make_unique<BVSolverBitblastInternal>(
          env, d_bvState, d_bvInferenceManager);
  }
  d_theoryState = &d_bvState;
  d_inferManager = &d_bvInferenceManager;
}

TheoryBV::~TheoryBV() {}

bool TheoryBV::needsEqualityEngine(EeSetupInfo& esi)
{
  bool need = d_bitblastSolver->needsEqualityEngine(esi);
  if (need && esi.d_notify == nullptr)
  {
    esi.d_notify = &d_eqNotify;
    esi.d_name = "theory::bv::ee";
  }
  return need;
}

void TheoryBV::finishInit()
{
  d_valuation.setSemiEvaluatedKind(kind::BITVECTOR_ACKERMANNIZE_UDIV);
  d_valuation.setSemiEvaluatedKind(kind::BITVECTOR_ACKERMANNIZE_UREM);
  d_bitblastSolver->finishInit();
  eq::EqualityEngine* ee = getEqualityEngine();
  if (ee != nullptr)
  {
    bool eagerEval = options().bv.bvEagerEval;
    ee->addFunctionKind(kind::BITVECTOR_CONCAT, eagerEval);
    ee->addFunctionKind(kind::BITVECTOR_MULT, eagerEval);
    ee->addFunctionKind(kind::BITVECTOR_ADD, eagerEval);
    ee->addFunctionKind(kind::BITVECTOR_EXTRACT, eagerEval);
  }
}

void TheoryBV::preRegisterTerm(TNode node)
{
  d_bitblastSolver->preRegisterTerm(node);
  eq::EqualityEngine* ee = getEqualityEngine();
  if (ee == nullptr)
  {
    return;
  }
  if (node.getKind() == kind::EQUAL)
  {
    d_bvState.addEqualityEngineTriggerPredicate(node);
  }
  else
  {
    ee->addTerm(node);
  }
}

bool TheoryBV::preCheck(Effort e) { return d_bitblastSolver->preCheck(e); }

void TheoryBV::postCheck(Effort e)
{
  d_valueCacheStale = true;
  d_bitblastSolver->postCheck(e);
}

bool TheoryBV::preNotifyFact(
    TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal)
{
  return d_bitblastSolver->preNotifyFact(atom, pol, fact, isPrereg, isInternal);
}

void TheoryBV::notifyFact(TNode atom, bool pol, TNode fact, bool isInternal)
{
  d_bitblastSolver->notifyFact(atom, pol, fact, isInternal);
}

bool TheoryBV::needsCheckLastEffort()
{
  return d_bitblastSolver->needsCheckLastEffort();
}

void TheoryBV::computeRelevantTerms(std::set<Node>& termSet)
{
  d_bitblastSolver->computeRelevantTerms(termSet);
}

bool TheoryBV::collectModelValues(TheoryModel* m,
                                  const std::set<Node>& termSet)
{
  return d_bitblastSolver->collectModelValues(m, termSet);
}

void TheoryBV::propagate(Effort e) { d_bitblastSolver->propagate(e); }

PreprocessAssertStatus TheoryBV::ppAssert(TrustNode tin,
                                          TrustSubstitutionMap& outSubs)
{
  if (tin.getNode().getKind() != kind::EQUAL)
  {
    return PreprocessAssertStatus::UNSOLVED;
  }
  if (Theory::ppAssert(tin, outSubs) == PreprocessAssertStatus::SOLVED)
  {
    return PreprocessAssertStatus::SOLVED;
  }
  return d_extractSolver.ppAssert(tin, outSubs)
             ? PreprocessAssertStatus::SOLVED
             : PreprocessAssertStatus::UNSOLVED;
}

TrustNode TheoryBV::ppRewrite(TNode t, std::vector<SkolemLemma>&)
{
  Node res = t;
  if (RewriteRule<RewriteRuleId::UltAddOne>::applies(t))
  {
    res = RewriteRule<RewriteRuleId::UltAddOne>::apply(t);
  }
  if (options().smt.solveBvAsInt == options::SolveBVAsIntMode::Off)
  {
    res = TheoryBVRewriter::eliminateOverflows(res);
  }
  if (res != t)
  {
    return TrustNode::mkTrustRewrite(t, res, nullptr);
  }
  return d_bitblastSolver->ppRewrite(t);
}

TrustNode TheoryBV::ppStaticRewrite(TNode atom)
{
  if (atom.getKind() != kind::EQUAL)
  {
    return TrustNode::null();
  }
  Node res = RewriteRule<RewriteRuleId::EqSolve>::run<true>(atom);
  if (res != atom)
  {
    return TrustNode::mkTrustRewrite(atom, res, nullptr);
  }
  if (options().bv.bitwiseEq)
  {
    res = RewriteRule<RewriteRuleId::BitwiseEq>::run<true>(atom);
    if (res != atom)
    {
      return TrustNode::mkTrustRewrite(atom, res, nullptr);
    }
  }
  if (options().bv.bvRwExtendEq)
  {
    if (RewriteRule<RewriteRuleId::SignExtendEqConst>::applies(atom))
    {
      res = RewriteRule<RewriteRuleId::SignExtendEqConst>::apply(atom);
    }
    else if (RewriteRule<RewriteRuleId::ZeroExtendEqConst>::applies(atom))
    {
      res = RewriteRule<RewriteRuleId::ZeroExtendEqConst>::apply(atom);
    }
    if (res != atom)
    {
      return TrustNode::mkTrustRewrite(atom, res, nullptr);
    }
  }
  return TrustNode::null();
}

void TheoryBV::presolve() { d_bitblastSolver->presolve(); }

EqualityStatus TheoryBV::getEqualityStatus(TNode a, TNode b)
{
  EqualityStatus status = d_bitblastSolver->getEqualityStatus(a, b);
  if (status != EqualityStatus::EQUALITY_UNKNOWN)
  {
    return status;
  }
  Node va = getValue(a);
  Node vb = getValue(b);
  if (va.isNull() || vb.isNull())
  {
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
  return va == vb ? EqualityStatus::EQUALITY_TRUE_IN_MODEL
                  : EqualityStatus::EQUALITY_FALSE_IN_MODEL;
}

TrustNode TheoryBV::explain(TNode n) { return d_bitblastSolver->explain(n); }

void TheoryBV::notifySharedTerm(TNode t)
{
  d_bitblastSolver->notifySharedTerm(t);
}

void TheoryBV::ppStaticLearn(TNode in, std::vector<TrustNode>& learned)
{
  // (1 << x) + (1 << y) = (1 << z): two of the powers are 0 or they are
  // equal.
  if (in.getKind() == kind::EQUAL)
  {
    bool addFirst = in[0].getKind() == kind::BITVECTOR_ADD
                    && in[1].getKind() == kind::BITVECTOR_SHL;
    bool addSecond = in[1].getKind() == kind::BITVECTOR_ADD
                     && in[0].getKind() == kind::BITVECTOR_SHL;
    if (addFirst || addSecond)
    {
      TNode p = addFirst ? in[0] : in[1];
      TNode s = addFirst ? in[1] : in[0];
      if (p.getNumChildren() == 2 && p[0].getKind() == kind::BITVECTOR_SHL
          && p[1].getKind() == kind::BITVECTOR_SHL && utils::isOne(s[0])
          && utils::isOne(p[0][0]) && utils::isOne(p[1][0]))
      {
        NodeManager* nm = nodeManager();
        Node zero = utils::mkZero(nm, utils::getSize(s));
        Node lemma = NodeManager::mkNode(
            kind::IMPLIES,
            in,
            nm->mkNode(kind::OR,
                       {p[0].eqNode(zero),
                        p[1].eqNode(zero),
                        p[0].eqNode(p[1])}));
        learned.push_back(TrustNode::mkTrustLemma(lemma, nullptr));
      }
    }
  }
  d_bitblastSolver->ppStaticLearn(in, learned);
}

Node TheoryBV::getValue(TNode node)
{
  if (d_valueCacheStale.get())
  {
    d_valueCache.clear();
  }
  d_valueCacheStale = false;
  std::vector<TNode> stack{node};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = d_valueCache.find(cur);
    if (it != d_valueCache.end() && !it->second.isNull())
    {
      continue;
    }
    if (cur.isConst())
    {
      d_valueCache[cur] = cur;
      continue;
    }
    Node value = d_bitblastSolver->getValue(cur, false);
    if (value.isConst())
    {
      d_valueCache[cur] = value;
      continue;
    }
    if (cur.getNumChildren() == 0
        || Theory::theoryOf(cur, options::TheoryOfMode::Type, THEORY_UF)
               != THEORY_BV)
    {
      // Only bit-vector leaves have values here.
      d_valueCache[cur] = cur.getType().isBitVector()
                              ? d_bitblastSolver->getValue(cur, true)
                              : Node::null();
      continue;
    }
    if (it == d_valueCache.end())
    {
      d_valueCache.emplace(cur, Node::null());
      stack.push_back(cur);
      stack.insert(stack.end(), cur.begin(), cur.end());
      continue;
    }
    NodeBuilder nb(nodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cur.getOperator();
    }
    bool complete = true;
    for (const TNode& c : cur)
    {
      Node cv = d_valueCache[c];
      complete = complete && !cv.isNull();
      nb << cv;
    }
    if (!complete)
    {
      // A child without a value: so has cur. Kept null, not visited again.
      d_valueCache[cur] = Node::null();
      return Node::null();
    }
    d_valueCache[cur] = rewrite(nb.constructNode());
  }
  return d_valueCache[node];
}

}  // namespace tovra::internal::theory::bv
