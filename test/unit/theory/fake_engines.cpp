// The fake propositional engine and the record of both fakes. Tests of
// the theory engine link the real engine with this fake; the tests of the
// theories add the fake theory engine (fake_theory_engine.cpp).
#include "fake_engines.h"

#include "expr/node_manager.h"
#include "prop/prop_engine.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal {

using test::fakeEngines;

namespace test {

FakeEngines& fakeEngines()
{
  static FakeEngines engines;
  return engines;
}

}  // namespace test

namespace prop {

// The fake keeps none of the engine's parts.
PropEngine::PropEngine(Env& env, TheoryEngine* te)
    : EnvObj(env), d_theoryEngine(te), d_skdm(nullptr)
{
}

PropEngine::~PropEngine() {}

void PropEngine::assertLemma(theory::InferenceId id,
                             TrustNode lemma,
                             theory::LemmaProperty p)
{
  fakeEngines().d_assertedLemmas.push_back(
      {lemma, id, p, theory::THEORY_SAT_SOLVER});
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

std::vector<Node> PropEngine::getPropDecisions() const
{
  return fakeEngines().d_decisions;
}

std::vector<Node> PropEngine::getPropOrderHeap() const
{
  return fakeEngines().d_orderHeap;
}

std::vector<Node> PropEngine::getLearnedZeroLevelLiterals(
    modes::LearnedLitType ltype) const
{
  return ltype == modes::LearnedLitType::INPUT
             ? fakeEngines().d_learnedInputLiterals
             : std::vector<Node>();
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

void PropEngine::getBooleanVariables(std::vector<Node>& outputVariables) const
{
  for (const Node& atom : fakeEngines().d_satLiterals)
  {
    if (atom.getKind() == kind::VARIABLE && atom.getType().isBoolean())
    {
      outputVariables.push_back(atom);
    }
  }
}

// Referred to by the theory proxy, which the bit-vector theory's SAT back
// ends bring along; no test here calls them.
void PropEngine::notifyExplainedPropagation(TrustNode) {}

void PropEngine::spendResource(Resource) {}

}  // namespace prop
}  // namespace tovra::internal
