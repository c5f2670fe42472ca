#include "fake_theory_proxy.h"

#include <unordered_map>

#include "expr/node.h"

namespace tovra::internal {

namespace test {

namespace {

/** The FakeTheory of each proxy. */
std::unordered_map<const prop::TheoryProxy*, FakeTheory*>& fakes()
{
  static std::unordered_map<const prop::TheoryProxy*, FakeTheory*> s_fakes;
  return s_fakes;
}

FakeTheory& fakeOf(const prop::TheoryProxy* proxy)
{
  return *fakes().at(proxy);
}

}  // namespace

FakeTheory::FakeTheory(Env& env)
    : d_proxy(
        std::make_unique<prop::TheoryProxy>(env, nullptr, nullptr, nullptr))
{
  fakes()[d_proxy.get()] = this;
}

FakeTheory::~FakeTheory() { fakes().erase(d_proxy.get()); }

}  // namespace test

namespace prop {

using test::fakeOf;

TheoryProxy::TheoryProxy(Env& env,
                         PropEngine*,
                         TheoryEngine*,
                         SkolemDefManager*)
    : EnvObj(env)
{
}

TheoryProxy::~TheoryProxy() {}

void TheoryProxy::theoryCheck(theory::Theory::Effort effort)
{
  fakeOf(this).theoryCheck(effort);
}

void TheoryProxy::theoryPropagate(std::vector<SatLiteral>& output)
{
  fakeOf(this).theoryPropagate(output);
}

void TheoryProxy::explainPropagation(SatLiteral l, SatClause& explanation)
{
  fakeOf(this).explainPropagation(l, explanation);
}

void TheoryProxy::enqueueTheoryLiteral(const SatLiteral& l)
{
  fakeOf(this).enqueueTheoryLiteral(l);
}

SatLiteral TheoryProxy::getNextDecisionRequest(bool& requirePhase,
                                               bool& stopSearch)
{
  requirePhase = false;
  stopSearch = false;
  return fakeOf(this).getNextDecisionRequest(requirePhase, stopSearch);
}

bool TheoryProxy::theoryNeedCheck() const
{
  return fakeOf(this).theoryNeedCheck();
}

bool TheoryProxy::isDecisionEngineDone()
{
  return fakeOf(this).isDecisionEngineDone();
}

void TheoryProxy::notifyRestart() { fakeOf(this).notifyRestart(); }

void TheoryProxy::notifyBacktrack() { fakeOf(this).notifyBacktrack(); }

void TheoryProxy::spendResource(Resource r) { fakeOf(this).spendResource(r); }

Node TheoryProxy::getNode(SatLiteral) { return Node(); }

CnfStream* TheoryProxy::getCnfStream() const { return nullptr; }

void TheoryProxy::notifySatClause(const SatClause& clause)
{
  fakeOf(this).notifySatClause(clause);
}

// No CNF stream announces atoms to the fake.
void TheoryProxy::notifySatLiteral(Node) {}

}  // namespace prop
}  // namespace tovra::internal
