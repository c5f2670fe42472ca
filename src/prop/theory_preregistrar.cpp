#include "prop/theory_preregistrar.h"

#include "options/options.h"
#include "smt/env.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::prop {

TheoryPreregistrarNotify::TheoryPreregistrarNotify(Env& env,
                                                   TheoryPreregistrar& prr)
    : ContextNotifyObj(env.getUserContext(), false), d_prr(prr)
{
}

void TheoryPreregistrarNotify::contextNotifyPop() { d_prr.d_sat.clear(); }

TheoryPreregistrar::TheoryPreregistrar(Env& env,
                                       TheoryEngine* te,
                                       CDCLTSatSolver*,
                                       CnfStream*)
    : EnvObj(env),
      d_theoryEngine(te),
      d_notify(std::make_unique<TheoryPreregistrarNotify>(env, *this))
{
}

TheoryPreregistrar::~TheoryPreregistrar() {}

bool TheoryPreregistrar::isEager() const
{
  return options().prop.preregisterMode == options::PreRegisterMode::Eager;
}

bool TheoryPreregistrar::needsActiveSkolemDefs() const { return false; }

void TheoryPreregistrar::check() {}

void TheoryPreregistrar::addAssertion(TNode, TNode, bool) {}

void TheoryPreregistrar::notifyActiveSkolemDefs(std::vector<TNode>&) {}

void TheoryPreregistrar::notifySatLiteral(TNode n)
{
  if (isEager())
  {
    d_theoryEngine->preRegister(n);
    d_sat.emplace_back(n, context()->getLevel());
  }
}

void TheoryPreregistrar::notifyBacktrack()
{
  // The theories' record of preregistered terms follows the SAT context,
  // while a literal keeps its place in the CNF stream: register again
  // every literal whose registration the backtrack undid.
  uint32_t level = context()->getLevel();
  for (size_t i = d_sat.size(); i > 0; --i)
  {
    std::pair<Node, uint32_t>& entry = d_sat[i - 1];
    if (entry.second <= level)
    {
      break;
    }
    entry.second = level;
    d_theoryEngine->preRegister(entry.first);
  }
}

bool TheoryPreregistrar::notifyAsserted(TNode n)
{
  if (!isEager())
  {
    d_theoryEngine->preRegister(n.getKind() == kind::NOT ? n[0] : n);
  }
  return true;
}

}  // namespace tovra::internal::prop
