// Fact routing and preregistration: every literal that reaches a theory,
// and every propagation bound for the SAT solver, passes through here.
#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/engine/eq_engine_manager_central.h"
#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/engine/theory_engine.h"
#include "theory/engine/relevance_manager.h"
#include "util/configuration.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

using namespace theory;

void TheoryEngine::preRegister(TNode preprocessed)
{
  d_preregisterQueue.push_back(preprocessed);
  // A preregistration further up the stack takes the term.
  if (d_inPreregister)
  {
    return;
  }
  d_inPreregister = true;
  // Cleared also when a theory refuses a term.
  struct Clear
  {
    Clear(TheoryEngine& te) : d_te(te) {}
    ~Clear()
    {
      d_te.d_inPreregister = false;
      d_te.d_preregisterQueue.clear();
    }
    TheoryEngine& d_te;
  } clear(*this);
  while (!d_preregisterQueue.empty())
  {
    Node current = d_preregisterQueue.front();
    d_preregisterQueue.pop_front();
    if (Configuration::isAssertionBuild())
    {
      expr::NodeSet fvs;
      if (expr::getFreeVariables(current, fvs))
      {
        Unhandled() << "Preregistered term with free variable: " << current
                    << ", fv=" << *fvs.begin();
      }
    }
    d_sharedSolver->preRegister(current);
  }
}

void TheoryEngine::assertFact(TNode literal)
{
  if (d_inConflict)
  {
    return;
  }
  bool polarity = literal.getKind() != kind::NOT;
  TNode atom = polarity ? literal : literal[0];
  if (!logicInfo().isSharingEnabled())
  {
    assertToTheory(literal, literal, d_env.theoryOf(atom), THEORY_SAT_SOLVER);
    return;
  }
  d_sharedSolver->preNotifySharedFact(atom);
  if (atom.getKind() != kind::EQUAL)
  {
    assertToTheory(literal, literal, d_env.theoryOf(atom), THEORY_SAT_SOLVER);
    return;
  }
  assertToTheory(literal, literal, d_env.theoryOf(atom), THEORY_SAT_SOLVER);
  assertToTheory(literal, literal, THEORY_BUILTIN, THEORY_SAT_SOLVER);
  if (!d_atomRequests.isTrigger(atom))
  {
    return;
  }
  bool central = options().theory.eeMode == options::EqEngineMode::Central;
  for (AtomRequests::atom_iterator it = d_atomRequests.getAtomIterator(atom);
       !it.done();
       it.next())
  {
    // A copy: the assertions below may add requests.
    AtomRequests::Request request = it.get();
    Node toAssert =
        polarity ? request.d_atom : request.d_atom.notNode();
    assertToTheory(toAssert, literal, request.d_toTheory, THEORY_SAT_SOLVER);
    if (central)
    {
      assertToTheory(toAssert, literal, THEORY_BUILTIN, THEORY_SAT_SOLVER);
    }
  }
}

void TheoryEngine::deliverFact(TNode assertion, TheoryId toTheory)
{
  bool preregistered = d_propEngine->isSatLiteral(assertion)
                       && d_env.theoryOf(assertion) == toTheory;
  d_theoryTable[toTheory]->assertFact(assertion, preregistered);
  d_factsAsserted = true;
}

void TheoryEngine::assertToTheory(TNode assertion,
                                  TNode originalAssertion,
                                  TheoryId toTheory,
                                  TheoryId fromTheory)
{
  if (toTheory != THEORY_SAT_SOLVER && !isTheoryEnabled(toTheory))
  {
    std::stringstream ss;
    ss << logicRefusal(toTheory) << ", but got an asserted fact to that theory."
       << std::endl
       << "The fact:" << std::endl
       << assertion;
    throw LogicException(ss.str());
  }
  if (d_inConflict)
  {
    return;
  }
  if (!logicInfo().isSharingEnabled())
  {
    if (fromTheory == THEORY_SAT_SOLVER)
    {
      d_theoryTable[toTheory]->assertFact(assertion, true);
      d_factsAsserted = true;
      return;
    }
    bool value;
    if (d_propEngine->hasValue(assertion, value))
    {
      if (value)
      {
        return;
      }
      markInConflict();
    }
    d_propagatedLiterals.push_back(assertion);
    return;
  }
  TheoryId recorded = theoryExpPropagation(toTheory);
  if (toTheory == THEORY_BUILTIN)
  {
    if (markPropagation(assertion, originalAssertion, recorded, fromTheory))
    {
      bool polarity = assertion.getKind() != kind::NOT;
      TNode atom = polarity ? assertion : assertion[0];
      d_sharedSolver->assertShared(atom, polarity, assertion);
    }
    return;
  }
  if (fromTheory == THEORY_SAT_SOLVER)
  {
    if (markPropagation(
            assertion, originalAssertion, recorded, THEORY_SAT_SOLVER))
    {
      deliverFact(assertion, toTheory);
    }
    return;
  }
  if (toTheory == THEORY_SAT_SOLVER)
  {
    if (markPropagation(
            assertion, originalAssertion, THEORY_SAT_SOLVER, fromTheory))
    {
      d_propagatedLiterals.push_back(assertion);
    }
    bool value;
    if (d_propEngine->hasValue(assertion, value) && !value)
    {
      markInConflict();
    }
    return;
  }
  // From one theory to another: an equality or its negation.
  Node normalized = rewrite(assertion);
  if (normalized == d_false)
  {
    // A false literal is never delivered, so it cannot be recorded yet.
    if (!markPropagation(normalized, originalAssertion, recorded, fromTheory))
    {
      Unreachable();
    }
    conflict(TrustNode::mkTrustConflict(normalized),
             InferenceId::CONFLICT_REWRITE_LIT,
             toTheory);
    return;
  }
  if (markPropagation(assertion, originalAssertion, recorded, fromTheory))
  {
    deliverFact(assertion, toTheory);
  }
}

TheoryId TheoryEngine::theoryExpPropagation(TheoryId id) const
{
  if (options().theory.eeMode == options::EqEngineMode::Central
      && EqEngineManagerCentral::usesCentralEqualityEngine(options(), id)
      && Theory::expUsingCentralEqualityEngine(id))
  {
    return THEORY_BUILTIN;
  }
  return id;
}

void TheoryEngine::getPropagatedLiterals(std::vector<TNode>& literals)
{
  for (uint32_t i = d_propagatedLiteralsIndex, n = d_propagatedLiterals.size();
       i < n;
       ++i)
  {
    literals.push_back(d_propagatedLiterals[i]);
  }
  d_propagatedLiteralsIndex = d_propagatedLiterals.size();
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

bool TheoryEngine::isRelevant(Node lit) const
{
  // Without a relevance manager every literal counts.
  return d_relManager == nullptr || d_relManager->isRelevant(lit);
}

}  // namespace tovra::internal
