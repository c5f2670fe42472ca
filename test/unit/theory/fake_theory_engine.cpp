// The fake theory engine: tests of the theory interface and the theories
// link this in place of the engine. What the theories send is recorded in
// the FakeEngines record, and the answers given are set there.
#include "fake_engines.h"

#include "prop/prop_engine.h"
#include "theory/engine/combination_engine.h"
#include "theory/decision_manager.h"
#include "theory/engine/conflict_processor.h"
#include "theory/engine/partition_generator.h"
#include "theory/engine/plugin_module.h"
#include "theory/sort_inference.h"
#include "theory/engine/relevance_manager.h"
#include "theory/engine/theory_engine.h"
#include "util/resource_manager.h"

namespace tovra::internal {

using test::fakeEngines;

// Only what the theory interface reaches is real here; the rest of the
// engine is left empty and never used.
TheoryEngine::TheoryEngine(Env& env)
    : EnvObj(env),
      d_propEngine(nullptr),
      d_sharedSolver(nullptr),
      d_quantEngine(nullptr),
      d_inConflict(context(), false),
      d_modelUnsound(context(), false),
      d_modelUnsoundTheory(context(), theory::THEORY_BUILTIN),
      d_modelUnsoundId(context(), theory::IncompleteId::UNKNOWN),
      d_refutationUnsound(userContext(), false),
      d_refutationUnsoundTheory(userContext(), theory::THEORY_BUILTIN),
      d_refutationUnsoundId(userContext(), theory::IncompleteId::UNKNOWN),
      d_propagationMap(context()),
      d_propagationMapTimestamp(context(), 0),
      d_propagatedLiterals(context()),
      d_propagatedLiteralsIndex(context(), 0),
      d_lemmasAdded(false),
      d_outputChannelUsed(false),
      d_atomRequests(context()),
      d_stats(statisticsRegistry()),
      d_interrupted(false),
      d_inPreregister(false),
      d_factsAsserted(context(), false)
{
}

TheoryEngine::~TheoryEngine() {}

theory::TheoryModel* TheoryEngine::getModel()
{
  return fakeEngines().d_model;
}

void TheoryEngine::conflict(TrustNode conflict,
                            theory::InferenceId id,
                            theory::TheoryId from)
{
  fakeEngines().d_conflicts.push_back(
      {conflict, id, theory::LemmaProperty::NONE, from});
}

void TheoryEngine::lemma(TrustNode lemma,
                         theory::InferenceId id,
                         theory::LemmaProperty p,
                         theory::TheoryId from)
{
  d_lemmasAdded = true;
  fakeEngines().d_lemmas.push_back({lemma, id, p, from});
}

void TheoryEngine::ensureLemmaAtoms(TNode n, theory::TheoryId from)
{
  fakeEngines().d_lemmaAtoms.push_back(n);
}

bool TheoryEngine::propagate(TNode literal, theory::TheoryId from)
{
  fakeEngines().d_propagations.emplace_back(literal, from);
  return fakeEngines().d_propagateAnswer;
}

void TheoryEngine::setModelUnsound(theory::TheoryId from,
                                   theory::IncompleteId id)
{
  fakeEngines().d_modelUnsound.emplace_back(from, id);
}

void TheoryEngine::setRefutationUnsound(theory::TheoryId from,
                                        theory::IncompleteId id)
{
  fakeEngines().d_refutationUnsound.emplace_back(from, id);
}

void TheoryEngine::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

bool TheoryEngine::hasSatValue(TNode n, bool& value) const
{
  return d_propEngine->isSatLiteral(n) && d_propEngine->hasValue(n, value);
}

bool TheoryEngine::hasSatValue(TNode n) const
{
  bool value;
  return hasSatValue(n, value);
}

theory::EqualityStatus TheoryEngine::getEqualityStatus(TNode a, TNode b)
{
  const auto& statuses = fakeEngines().d_statuses;
  auto it = statuses.find(std::make_pair(Node(a), Node(b)));
  return it == statuses.end() ? theory::EQUALITY_UNKNOWN : it->second;
}

Node TheoryEngine::getCandidateModelValue(TNode) { return Node::null(); }

std::pair<bool, Node> TheoryEngine::entailmentCheck(options::TheoryOfMode,
                                                    TNode)
{
  return std::make_pair(false, Node::null());
}

bool TheoryEngine::isRelevant(Node) const { return true; }

bool TheoryEngine::isLegalElimination(TNode x, TNode)
{
  return fakeEngines().d_noElimination.count(x) == 0;
}

// Theory preprocessing, linked in through the arithmetic utilities, is not
// run over the fake engine: nothing is rewritten.
TrustNode TheoryEngine::ppRewrite(TNode, std::vector<theory::SkolemLemma>&)
{
  return TrustNode::null();
}

}  // namespace tovra::internal
