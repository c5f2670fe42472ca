#include "theory/uf/conversions_solver.h"

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/arith/arith_utilities.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_model.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::uf {

ConversionsSolver::ConversionsSolver(Env& env,
                                     TheoryState& state,
                                     TheoryInferenceManager& im)
    : EnvObj(env),
      d_state(state),
      d_im(im),
      d_terms(userContext()),
      d_reduced(userContext())
{
}

ConversionsSolver::~ConversionsSolver() {}

void ConversionsSolver::preRegisterTerm(TNode term) { d_terms.push_back(term); }

void ConversionsSolver::check()
{
  for (const Node& n : d_terms)
  {
    checkReduction(n);
  }
}

void ConversionsSolver::checkReduction(TNode n)
{
  if (d_reduced.find(n) != d_reduced.end())
  {
    return;
  }
  TheoryModel* model = d_state.getModel();
  Node mv = model->getValue(n);
  if (d_state.getRepresentative(n) == mv)
  {
    return;
  }
  if (options().uf.modelBasedArithBvConv)
  {
    // Refine by the value: the lemma may be needed again at the next check.
    Node av = model->getValue(n[0]);
    NodeBuilder nb(nodeManager(), n.getKind());
    if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << n.getOperator();
    }
    nb << av;
    Node ev = rewrite(nb.constructNode());
    Node lem = n[0].eqNode(av).impNode(n.eqNode(ev));
    d_im.lemma(lem, InferenceId::UF_ARITH_BV_CONV_VALUE_REFINE);
    return;
  }
  Node reduced = n.getKind() == kind::INT_TO_BITVECTOR
                     ? arith::eliminateInt2Bv(n)
                     : arith::eliminateBv2Nat(n);
  d_im.lemma(n.eqNode(reduced), InferenceId::UF_ARITH_BV_CONV_REDUCTION);
  d_reduced.insert(n);
}

}  // namespace tovra::internal::theory::uf
