#include "theory/arith/theory_arith.h"

#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/arith_utilities.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "util/exception.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith {

namespace {

/** The exponent bound of powers: one above the largest number of children. */
constexpr uint64_t s_powExponentBound = uint64_t{1} << 26;

/**
 * The kinds refused alike until nonlinear arithmetic exists: the
 * transcendental and extended nonlinear kinds, and the other operators
 * that only the nonlinear solver decides.
 */
bool isRefusedExtendedKind(Kind k)
{
  return isTranscendentalKind(k) || isExtendedNonLinearKind(k)
         || k == kind::PIAND || k == kind::INTS_ISPOW2;
}

}  // namespace

TheoryArith::TheoryArith(Env& env,
                         OutputChannel& out,
                         Valuation valuation,
                         const std::string& name)
    : Theory(THEORY_ARITH, env, out, valuation, name),
      d_ppRewriteTimer(statisticsRegistry().registerTimer(
          "theory::arith::ppRewriteTimer", true)),
      d_astate(env, valuation),
      d_im(env, *this, d_astate),
      d_ppre(env),
      d_bab(env, d_astate, d_im, d_ppre),
      d_eqSolver(nullptr),
      d_internal(env, d_astate, d_im, d_bab),
      d_nonlinear(false),
      d_opElim(env),
      d_arithPreproc(env, d_im, d_opElim),
      d_arithRewriter(nodeManager(), d_opElim, options().arith.arithExp),
      d_arithModelCacheSet(false),
      d_proofChecker(nodeManager())
{
  d_theoryState = &d_astate;
  d_inferManager = &d_im;
  d_arithRewriter.setResourceManager(resourceManager());
  d_eqSolver = std::make_unique<EqualitySolver>(env, d_astate, d_im);
}

TheoryArith::~TheoryArith() {}

bool TheoryArith::needsEqualityEngine(EeSetupInfo& esi)
{
  return d_eqSolver->needsEqualityEngine(esi);
}

void TheoryArith::finishInit()
{
  const LogicInfo& logic = logicInfo();
  if (logic.isTheoryEnabled(THEORY_ARITH) && logic.areTranscendentalsUsed())
  {
    for (Kind k : {kind::WITNESS, kind::EXPONENTIAL, kind::SINE, kind::PI})
    {
      d_valuation.setUnevaluatedKind(k);
    }
  }
  // The logic is nonlinear, but no nonlinear solver exists yet: its terms
  // are refused at preregistration.
  d_nonlinear = logic.isTheoryEnabled(THEORY_ARITH) && !logic.isLinear();
  d_eqSolver->finishInit();
  d_internal.finishInit(d_equalityEngine);
  d_eqSolver->setCongruenceManager(d_internal.getCongruenceManager());
}

void TheoryArith::preRegisterTerm(TNode n)
{
  Kind k = n.getKind();
  if (isRefusedExtendedKind(k))
  {
    std::stringstream ss;
    if (!options().arith.arithExp)
    {
      ss << "Support for arithmetic extensions (required for " << k
         << ") not available in this configuration, enable the option "
            "arith-exp.";
      throw SafeLogicException(ss.str());
    }
    if (!d_nonlinear)
    {
      ss << "Term of kind " << k
         << " requires the logic to include non-linear arithmetic";
      throw LogicException(ss.str());
    }
    ss << "nonlinear arithmetic (a term of kind " << k << ")";
    throwNotYetSupported(ss.str());
  }
  if (k == kind::POW || (k == kind::POW2 && n[0].isConst()))
  {
    std::stringstream ss;
    ss << "The exponent of the POW(^) operator can only be a positive "
          "integral constant below "
       << s_powExponentBound << ". "
       << "Exception occurred in:" << std::endl
       << "  " << n;
    throw LogicException(ss.str());
  }
  if (k == kind::NONLINEAR_MULT)
  {
    if (d_nonlinear)
    {
      throwNotYetSupported(std::string("nonlinear arithmetic (a term of kind ")
                           + kind::toString(k) + ")");
    }
    throw LogicException(
        "A non-linear term was asserted to arithmetic in a linear logic.");
  }
  d_internal.preRegisterTerm(n);
}

void TheoryArith::propagate(Effort) { d_internal.propagate(); }

TrustNode TheoryArith::explain(TNode n)
{
  TrustNode texp = d_eqSolver->explain(n);
  if (!texp.isNull())
  {
    return texp;
  }
  return d_internal.explain(n);
}

bool TheoryArith::needsCheckLastEffort()
{
  if (d_nonlinear && d_im.hasPendingLemma())
  {
    d_im.doPendingFacts();
    d_im.doPendingLemmas();
    d_im.doPendingPhaseRequirements();
  }
  return false;
}

bool TheoryArith::preCheck(Effort)
{
  return d_internal.preCheck(!done());
}

void TheoryArith::postCheck(Effort level)
{
  d_im.reset();
  if (level == EFFORT_FULL)
  {
    d_im.clearPending();
    d_im.clearWaitingLemmas();
  }
  if (d_internal.postCheck(level))
  {
    return;
  }
  if (level != EFFORT_FULL || d_im.hasSent())
  {
    return;
  }
  d_arithModelCache.clear();
  d_arithModelCacheIllTyped.clear();
  d_arithModelCacheSubs.clear();
  d_arithModelCacheSet = false;
  std::set<Node> termSet;
  if (d_internal.foundNonlinear())
  {
    d_im.setModelUnsound(IncompleteId::ARITH_NL_DISABLED);
  }
  updateModelCache(termSet);
  sanityCheckIntegerModel();
  finalizeModelCache();
}

bool TheoryArith::preNotifyFact(
    TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal)
{
  bool ret = true;
  if (options().arith.arithEqSolver)
  {
    ret = d_eqSolver->preNotifyFact(atom, pol, fact, isPrereg, isInternal);
  }
  d_internal.preNotifyFact(fact);
  return ret;
}

void TheoryArith::notifySharedTerm(TNode n)
{
  d_internal.notifySharedTerm(n.getKind() == kind::TO_REAL ? n[0] : n);
}

EqualityStatus TheoryArith::getEqualityStatus(TNode a, TNode b)
{
  if (a == b)
  {
    return EqualityStatus::EQUALITY_TRUE_IN_MODEL;
  }
  if (!d_arithModelCache.empty())
  {
    Node diff = nodeManager()->mkNode(kind::SUB, a, b);
    std::optional<bool> isZero =
        isExpressionZero(d_env, diff, d_arithModelCacheSubs);
    if (isZero)
    {
      return *isZero ? EqualityStatus::EQUALITY_TRUE_IN_MODEL
                     : EqualityStatus::EQUALITY_FALSE_IN_MODEL;
    }
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
  return d_internal.getEqualityStatus(a, b);
}

Node TheoryArith::getCandidateModelValue(TNode n)
{
  TNode t = n.getKind() == kind::TO_REAL ? n[0] : n;
  auto it = d_arithModelCache.find(t);
  if (it != d_arithModelCache.end())
  {
    return it->second;
  }
  return d_internal.getCandidateModelValue(t);
}

std::pair<bool, Node> TheoryArith::entailmentCheck(TNode lit)
{
  return d_internal.entailmentCheck(lit);
}

void TheoryArith::presolve() { d_internal.presolve(); }

void TheoryArith::notifyRestart() { d_internal.notifyRestart(); }

bool TheoryArith::collectModelInfo(TheoryModel* m,
                                   const std::set<Node>& termSet)
{
  if (d_im.hasPendingLemma())
  {
    return false;
  }
  return collectModelValues(m, termSet);
}

bool TheoryArith::collectModelValues(TheoryModel* m,
                                     const std::set<Node>& termSet)
{
  updateModelCacheInternal(termSet);
  for (const auto& [k, v] : d_arithModelCache)
  {
    if (termSet.find(k) == termSet.end() || !isModelCacheSubstitution(k))
    {
      continue;
    }
    if (m->assertEquality(k, v, true))
    {
      continue;
    }
    if (d_valuation.needCheck() || !d_nonlinear)
    {
      return false;
    }
    Node eq = k.eqNode(v);
    Node split = nodeManager()->mkNode(kind::OR, eq, eq.notNode());
    if (!d_im.lemma(split, InferenceId::ARITH_SPLIT_FOR_NL_MODEL))
    {
      throw Exception(
          "The lemma was already in cache. Probably there is something "
          "wrong with theory combination...");
    }
    return false;
  }
  return true;
}

void TheoryArith::ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
{
  if (options().arith.arithStaticLearning)
  {
    d_internal.ppStaticLearn(n, learned);
  }
}

PreprocessAssertStatus TheoryArith::ppAssert(TrustNode tin,
                                             TrustSubstitutionMap& outSubs)
{
  return d_internal.ppAssert(tin, outSubs);
}

TrustNode TheoryArith::ppRewrite(TNode n, std::vector<SkolemLemma>& lems)
{
  CodeTimer timer(d_ppRewriteTimer);
  return d_arithPreproc.eliminate(n, lems, false);
}

TrustNode TheoryArith::ppStaticRewrite(TNode n)
{
  if (n.getKind() == kind::GEQ)
  {
    Node r = d_arithRewriter.rewriteIneqToBv(n);
    return r == n ? TrustNode::null() : TrustNode::mkTrustRewrite(n, r, nullptr);
  }
  if (n.getKind() == kind::EQUAL)
  {
    return d_ppre.ppRewriteEq(n);
  }
  return TrustNode::null();
}

void TheoryArith::updateModelCache(std::set<Node>& termSet)
{
  if (!d_arithModelCacheSet)
  {
    collectAssertedTermsForModel(termSet, true);
    updateModelCacheInternal(termSet);
  }
}

void TheoryArith::updateModelCacheInternal(const std::set<Node>& termSet)
{
  if (!d_arithModelCacheSet)
  {
    d_arithModelCacheSet = true;
    d_internal.collectModelValues(
        termSet, d_arithModelCache, d_arithModelCacheIllTyped);
  }
}

bool TheoryArith::isModelCacheSubstitution(const Node& k) const
{
  return k.getNumChildren() == 0
         || Theory::theoryOf(k, options::TheoryOfMode::Type, THEORY_UF)
                != THEORY_ARITH;
}

void TheoryArith::finalizeModelCache()
{
  for (const auto& [k, v] : d_arithModelCache)
  {
    if (isModelCacheSubstitution(k))
    {
      d_arithModelCacheSubs.addArith(k, v);
    }
  }
}

bool TheoryArith::sanityCheckIntegerModel()
{
  if (d_arithModelCacheIllTyped.empty())
  {
    return false;
  }
  bool addedLemma = false;
  for (const auto& [x, v] : d_arithModelCacheIllTyped)
  {
    warning() << "TheoryArithPrivate generated a bad model value for integer "
                 "variable "
              << x << " : " << v << std::endl;
    for (const TrustNode& lem :
         d_bab.branchIntegerVariable(x, v.getConst<Rational>()))
    {
      addedLemma = d_im.trustedLemma(lem, InferenceId::ARITH_BB_LEMMA)
                   || addedLemma;
    }
  }
  if (!addedLemma)
  {
    // No branch could be sent: the linear model is inconsistent.
    throw Exception(
        "Bad assignment from TheoryArithPrivate::collectModelValues, and no "
        "branching lemma was sent");
  }
  return true;
}

}  // namespace tovra::internal::theory::arith
