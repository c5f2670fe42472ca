#include "theory/theory.h"

#include <ostream>
#include <unordered_set>

#include "smt/env.h"
#include "theory/output_channel.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_model.h"
#include "theory/theory_state.h"
#include "theory/trust_substitutions.h"
#include "theory/ee/equality_engine.h"
#include "util/fatal_stream.h"
#include "util/output.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory {

std::ostream& operator<<(std::ostream& out, Theory::Effort level)
{
  switch (level)
  {
    case Theory::EFFORT_STANDARD: return out << "EFFORT_STANDARD";
    case Theory::EFFORT_FULL: return out << "EFFORT_FULL";
    case Theory::EFFORT_LAST_CALL: return out << "EFFORT_LAST_CALL";
  }
  Unreachable();
}

Theory::Theory(TheoryId id,
               Env& env,
               OutputChannel& out,
               Valuation valuation,
               const std::string& name)
    : EnvObj(env),
      d_instanceName(name),
      d_checkTime(statisticsRegistry().registerTimer(
          getStatsPrefix(id) + name + "checkTime", true)),
      d_computeCareGraphTime(statisticsRegistry().registerTimer(
          getStatsPrefix(id) + name + "computeCareGraphTime", true)),
      d_out(out),
      d_valuation(valuation),
      d_equalityEngine(nullptr),
      d_theoryState(nullptr),
      d_inferManager(nullptr),
      d_quantEngine(nullptr),
      d_pnm(env.isTheoryProofProducing() ? env.getProofNodeManager()
                                         : nullptr),
      d_id(id),
      d_facts(context()),
      d_factsHead(context(), 0),
      d_careGraph(nullptr)
{
}

Theory::~Theory() {}

bool Theory::proofsEnabled() const
{
  return d_env.getProofNodeManager() != nullptr;
}

bool Theory::expUsingCentralEqualityEngine(TheoryId id)
{
  return id != THEORY_ARITH && id != THEORY_ARRAYS;
}

void Theory::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_equalityEngine = ee;
  if (d_theoryState != nullptr)
  {
    d_theoryState->setEqualityEngine(ee);
  }
  if (d_inferManager != nullptr)
  {
    d_inferManager->setEqualityEngine(ee);
  }
}

void Theory::setQuantifiersEngine(quantifiers::QuantifiersEngine* qe)
{
  d_quantEngine = qe;
}

void Theory::setDecisionManager(DecisionManager* dm)
{
  if (d_inferManager != nullptr)
  {
    d_inferManager->setDecisionManager(dm);
  }
}

void Theory::finishInitStandalone()
{
  EeSetupInfo esi;
  if (needsEqualityEngine(esi))
  {
    d_allocEqualityEngine =
        esi.d_notify == nullptr
            ? std::make_unique<eq::EqualityEngine>(
                d_env, context(), esi.d_name, esi.d_constantsAreTriggers, true)
            : std::make_unique<eq::EqualityEngine>(d_env,
                                                   context(),
                                                   *esi.d_notify,
                                                   esi.d_name,
                                                   esi.d_constantsAreTriggers,
                                                   true);
    setEqualityEngine(d_allocEqualityEngine.get());
  }
  finishInit();
}

void Theory::assertFact(TNode assertion, bool isPreregistered)
{
  d_facts.push_back(Assertion(assertion, isPreregistered));
}

Assertion Theory::get()
{
  AlwaysAssert(!done()) << "Theory::get() called with no fact left";
  Assertion fact = d_facts[d_factsHead];
  d_factsHead = d_factsHead + 1;
  return fact;
}

void Theory::check(Effort level)
{
  if (level < EFFORT_FULL && done())
  {
    return;
  }
  d_out.spendResource(Resource::TheoryCheckStep);
  CodeTimer checkTimer(d_checkTime);
  if (preCheck(level))
  {
    return;
  }
  while (!done())
  {
    AlwaysAssert(d_theoryState != nullptr)
        << identify() << " uses the default check without a theory state";
    if (d_theoryState->isInConflict())
    {
      break;
    }
    // A copy: the fact must stay alive while the hooks look at it.
    Assertion assertion = get();
    TNode fact = assertion.d_assertion;
    bool polarity = fact.getKind() != kind::NOT;
    TNode atom = polarity ? fact : fact[0];
    if (preNotifyFact(
            atom, polarity, fact, assertion.d_isPreregistered, false))
    {
      continue;
    }
    AlwaysAssert(d_equalityEngine != nullptr)
        << identify() << " left a fact to a missing equality engine";
    if (atom.getKind() == kind::EQUAL)
    {
      d_equalityEngine->assertEquality(atom, polarity, fact);
    }
    else
    {
      d_equalityEngine->assertPredicate(atom, polarity, fact);
    }
    notifyFact(atom, polarity, fact, false);
  }
  postCheck(level);
}

TrustNode Theory::explain(TNode literal)
{
  Unimplemented() << "Theory " << identify()
                  << " propagated a node but doesn't implement the "
                     "Theory::explain() interface!";
}

void Theory::notifyInConflict()
{
  if (d_inferManager != nullptr)
  {
    d_inferManager->notifyInConflict();
  }
}

EqualityStatus Theory::getEqualityStatus(TNode a, TNode b)
{
  if (d_equalityEngine == nullptr)
  {
    return EQUALITY_UNKNOWN;
  }
  AlwaysAssert(d_equalityEngine->hasTerm(a) && d_equalityEngine->hasTerm(b))
      << "equality status of terms unknown to the equality engine";
  if (d_equalityEngine->areEqual(a, b))
  {
    return EQUALITY_TRUE;
  }
  if (d_equalityEngine->areDisequal(a, b, false))
  {
    return EQUALITY_FALSE;
  }
  return EQUALITY_UNKNOWN;
}

std::pair<bool, Node> Theory::entailmentCheck(TNode lit)
{
  return std::make_pair(false, Node::null());
}

bool Theory::collectModelInfo(TheoryModel* m, const std::set<Node>& termSet)
{
  if (d_equalityEngine != nullptr && !termSet.empty()
      && !m->assertEqualityEngine(d_equalityEngine, &termSet))
  {
    return false;
  }
  return collectModelValues(m, termSet);
}

void Theory::collectAssertedTerms(std::set<Node>& termSet,
                                  bool includeShared,
                                  const std::set<Kind>& irrKinds) const
{
  for (AssertionIterator it = factsBegin(); it != factsEnd(); ++it)
  {
    collectTerms(it->d_assertion, termSet, irrKinds);
  }
  if (includeShared && d_theoryState != nullptr)
  {
    for (TNode t : d_theoryState->getSharedTerms())
    {
      collectTerms(t, termSet, irrKinds);
    }
  }
}

void Theory::collectAssertedTermsForModel(std::set<Node>& termSet,
                                          bool includeShared) const
{
  TheoryModel* m = d_theoryState->getModel();
  AlwaysAssert(m != nullptr) << "collecting terms for a missing model";
  collectAssertedTerms(termSet, includeShared, m->getIrrelevantKinds());
}

void Theory::collectTerms(TNode n,
                          std::set<Node>& termSet,
                          const std::set<Kind>& irrKinds) const
{
  // Terms of irrelevant kinds never enter termSet; visited keeps shared
  // ones from being walked again.
  std::unordered_set<TNode> visited;
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode cur = toVisit.back();
    toVisit.pop_back();
    if (termSet.count(cur) != 0 || !visited.insert(cur).second)
    {
      continue;
    }
    Kind k = cur.getKind();
    if (irrKinds.count(k) == 0)
    {
      termSet.insert(cur);
    }
    if ((k == kind::NOT || k == kind::EQUAL || d_env.theoryOf(cur) == d_id)
        && !kind::isClosureKind(k))
    {
      toVisit.insert(toVisit.end(), cur.begin(), cur.end());
    }
  }
}

PreprocessAssertStatus Theory::ppAssert(TrustNode tin,
                                        TrustSubstitutionMap& outSubs)
{
  Node fact = tin.getNode();
  if (fact.getKind() != kind::EQUAL)
  {
    return PreprocessAssertStatus::UNSOLVED;
  }
  for (uint32_t i = 0; i < 2; ++i)
  {
    TNode x = fact[i];
    TNode t = fact[1 - i];
    if (x.getMetaKind() == kind::metakind::VARIABLE
        && d_valuation.isLegalElimination(x, t))
    {
      outSubs.addSubstitutionSolved(x, t, tin);
      return PreprocessAssertStatus::SOLVED;
    }
  }
  return PreprocessAssertStatus::UNSOLVED;
}

void Theory::printFacts(std::ostream& os) const
{
  uint64_t i = 0;
  for (AssertionIterator it = factsBegin(); it != factsEnd(); ++it, ++i)
  {
    os << d_id << "[" << i << "] " << it->d_assertion << std::endl;
  }
}

void Theory::debugPrintFacts() const
{
  std::ostream& os = TraceChannel.getStream();
  os << "Theory::debugPrintFacts()" << std::endl;
  printFacts(os);
}

}  // namespace tovra::internal::theory
