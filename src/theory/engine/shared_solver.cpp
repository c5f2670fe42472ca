#include "theory/engine/shared_solver.h"

#include <vector>

#include "expr/node_visitor.h"
#include "theory/logic_info.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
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
      d_im(builtinInferenceManager(te))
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
