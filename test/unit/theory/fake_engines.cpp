#include "fake_engines.h"

#include "expr/node_manager.h"
#include "prop/prop_engine.h"
#include "theory/theory_engine.h"
#include "util/resource_manager.h"

namespace tovra::internal {

using test::fakeEngines;

namespace test {

FakeEngines& fakeEngines()
{
  static FakeEngines engines;
  return engines;
}

}  // namespace test

TheoryEngine::TheoryEngine(Env& env)
    : EnvObj(env),
      d_propEngine(nullptr),
      d_theoryTable(),
      d_lemmasAdded(false),
      d_outputChannelUsed(false),
      d_interrupted(false)
{
}

TheoryEngine::~TheoryEngine() {}

theory::SortInference* TheoryEngine::getSortInference() const
{
  return nullptr;
}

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

namespace prop {

PropEngine::PropEngine(Env& env, TheoryEngine* te)
    : EnvObj(env), d_theoryEngine(te)
{
}

PropEngine::~PropEngine() {}

void PropEngine::assertLemma(theory::InferenceId,
                             TrustNode,
                             theory::LemmaProperty)
{
}

Node PropEngine::ensureLiteral(TNode n)
{
  fakeEngines().d_ensured.push_back(n);
  fakeEngines().d_satLiterals.insert(n);
  return n;
}

Node PropEngine::getPreprocessedTerm(TNode n) { return n; }

Node PropEngine::getPreprocessedTerm(TNode n,
                                     std::vector<Node>&,
                                     std::vector<Node>&)
{
  return n;
}

Node PropEngine::getValue(TNode n) const
{
  const auto& values = fakeEngines().d_satValues;
  auto it = values.find(n);
  return it == values.end() ? Node::null()
                            : n.getNodeManager()->mkConst(it->second);
}

bool PropEngine::hasValue(TNode n, bool& value) const
{
  bool atomValue;
  TNode atom = n.getKind() == kind::NOT ? n[0] : n;
  const auto& values = fakeEngines().d_satValues;
  auto it = values.find(atom);
  if (it == values.end())
  {
    return false;
  }
  atomValue = it->second;
  value = n.getKind() == kind::NOT ? !atomValue : atomValue;
  return true;
}

bool PropEngine::isDecision(Node) const { return false; }

bool PropEngine::isFixed(TNode) const { return false; }

uint32_t PropEngine::getAssertionLevel() const { return 0; }

bool PropEngine::isSatLiteral(TNode n) const
{
  TNode atom = n.getKind() == kind::NOT ? n[0] : n;
  return fakeEngines().d_satLiterals.count(atom) != 0;
}

void PropEngine::preferPhase(TNode n, bool phase)
{
  fakeEngines().d_phases.emplace_back(n, phase);
}

}  // namespace prop
}  // namespace tovra::internal
