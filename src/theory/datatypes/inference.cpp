#include "theory/datatypes/inference.h"

#include "theory/datatypes/inference_manager.h"

namespace tovra::internal::theory::datatypes {

DatatypesInference::DatatypesInference(InferenceManager* im,
                                       Node conc,
                                       Node exp,
                                       InferenceId id)
    : TheoryInference(id), d_im(im), d_conc(conc), d_exp(exp)
{
}

bool DatatypesInference::mustCommunicateFact(Node conc, Node)
{
  Kind k = conc.getKind();
  return k == kind::OR || k == kind::LEQ;
}

TrustNode DatatypesInference::processLemma(LemmaProperty&)
{
  return d_im->processDtLemma(d_conc, d_exp, getId());
}

Node DatatypesInference::processFact(std::vector<Node>& exp,
                                     ProofGenerator*& pg)
{
  if (!d_exp.isNull() && !d_exp.isConst())
  {
    exp.push_back(d_exp);
  }
  return d_im->processDtFact(d_conc, d_exp, getId(), pg);
}

}  // namespace tovra::internal::theory::datatypes
