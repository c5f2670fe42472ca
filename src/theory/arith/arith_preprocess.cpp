#include "theory/arith/arith_preprocess.h"

#include "theory/arith/inference_manager.h"
#include "theory/arith/operator_elim.h"

namespace tovra::internal::theory::arith {

ArithPreprocess::ArithPreprocess(Env& env,
                                 InferenceManager& im,
                                 OperatorElim& oe)
    : EnvObj(env), d_im(im), d_opElim(oe), d_reduced(userContext())
{
}

ArithPreprocess::~ArithPreprocess() {}

TrustNode ArithPreprocess::eliminate(TNode n,
                                     std::vector<SkolemLemma>& lems,
                                     bool partialOnly)
{
  return d_opElim.eliminate(n, lems, partialOnly);
}

bool ArithPreprocess::reduceAssertion(TNode atom)
{
  auto it = d_reduced.find(atom);
  if (it != d_reduced.end())
  {
    return it->second;
  }
  std::vector<SkolemLemma> lems;
  TrustNode tn = eliminate(atom, lems, false);
  for (const SkolemLemma& lem : lems)
  {
    d_im.trustedLemma(lem.d_lemma, InferenceId::ARITH_PP_ELIM_OPERATORS_LEMMA);
  }
  if (tn.isNull())
  {
    d_reduced.insert(atom, false);
    return false;
  }
  d_im.trustedLemma(TrustNode::mkTrustLemma(tn.getProven(), tn.getGenerator()),
                    InferenceId::ARITH_PP_ELIM_OPERATORS);
  d_reduced.insert(atom, true);
  return true;
}

bool ArithPreprocess::isReduced(TNode atom) const
{
  auto it = d_reduced.find(atom);
  return it != d_reduced.end() && it->second;
}

}  // namespace tovra::internal::theory::arith
