#include "theory/shared_solver.h"

#include <vector>

#include "expr/node_visitor.h"
#include "options/options.h"
#include "theory/logic_info.h"
#include "theory/theory.h"
#include "theory/theory_engine.h"
#include "theory/theory_inference_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

namespace {

TheoryInferenceManager& builtinInferenceManager(TheoryEngine& te)
{
  TheoryInferenceManager* im = te.theoryOf(THEORY_BUILTIN)->getInferenceManager();
  AlwaysAssert(im != nullptr) << "the builtin theory has no inference manager";
  return *im;
}

}  // namespace

SharedSolver::SharedSolver(Env& env, TheoryEngine& te)
    : EnvObj(env),
      d_te(te),
      d_logicInfo(logicInfo()),
      d_sharedTerms(env, &te),
      d_preRegistrationVisitor(env, &te),
      d_sharedTermsVisitor(env, &te, d_sharedTerms),
      d_im(builtinInferenceManager(te)),
      // The central equality engine is the theories' own: it never sleeps.
      // Nor does the engine when atoms are preregistered as they are
      // asserted: terms would become shared, and the facts be handed over
      // again, on every branch of the search.
      d_awake(context(),
              options().theory.eeMode != options::EqEngineMode::Distributed
                  || options().prop.preregisterMode
                         != options::PreRegisterMode::Eager),
      d_deferredFacts(context())
{
}

SharedSolver::~SharedSolver() {}

bool SharedSolver::isShared(TNode t) const
{
  return d_sharedTerms.isNotified(t);
}

void SharedSolver::preRegister(TNode atom)
{
  if (d_logicInfo.isSharingEnabled())
  {
    NodeVisitor<SharedTermsVisitor>::run(d_sharedTermsVisitor, atom);
    preRegisterSharedInternal(atom);
  }
  else
  {
    NodeVisitor<PreRegisterVisitor>::run(d_preRegistrationVisitor, atom);
  }
}

void SharedSolver::preNotifySharedFact(TNode atom)
{
  if (!d_sharedTerms.hasSharedTerms(atom))
  {
    return;
  }
  // The new trigger terms must meet every fact asserted so far.
  wakeUp();
  // A copy: what the theories do when told may preregister more terms.
  std::vector<TNode> terms(d_sharedTerms.begin(atom), d_sharedTerms.end(atom));
  for (TNode term : terms)
  {
    TheoryIdSet theories = d_sharedTerms.getTheoriesToNotify(atom, term);
    for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
    {
      if (TheoryIdSetUtil::setContains(id, theories))
      {
        d_te.theoryOf(id)->addSharedTerm(term);
      }
    }
    d_sharedTerms.markNotified(term, theories);
  }
}

bool SharedSolver::wakeUp()
{
  if (d_awake.get())
  {
    return true;
  }
  if (!d_sharedTerms.hasAnySharedTerm())
  {
    return false;
  }
  d_awake = true;
  d_sharedTerms.watchRecordedEqualities();
  // Nothing is deferred while awake: the list keeps its length here.
  for (uint64_t i = 0; i < d_deferredFacts.size(); ++i)
  {
    const DeferredFact& fact = d_deferredFacts[i];
    d_te.assertToTheory(
        fact.d_assertion, fact.d_origin, THEORY_BUILTIN, fact.d_from);
  }
  return true;
}

void SharedSolver::deferFact(TNode assertion, TNode origin, TheoryId from)
{
  d_deferredFacts.push_back(DeferredFact{assertion, origin, from});
}

bool SharedSolver::propagateLit(TNode predicate, bool value)
{
  Node literal = value ? Node(predicate) : predicate.notNode();
  return d_im.propagateLit(literal);
}

bool SharedSolver::propagateSharedEquality(TheoryId id,
                                           TNode a,
                                           TNode b,
                                           bool value)
{
  Node equality = b < a ? b.eqNode(a) : a.eqNode(b);
  Node literal = value ? equality : equality.notNode();
  d_te.assertToTheory(literal, literal, id, THEORY_BUILTIN);
  return true;
}

bool SharedSolver::sendLemma(TrustNode lemma, TheoryId id, InferenceId iid)
{
  if (id != THEORY_SAT_SOLVER)
  {
    d_te.ensureLemmaAtoms(lemma.getNode(), id);
  }
  return d_im.trustedLemma(lemma, iid, LemmaProperty::NONE);
}

void SharedSolver::sendConflict(TrustNode conflict, InferenceId iid)
{
  d_im.trustedConflict(conflict, iid);
}

}  // namespace tovra::internal::theory
