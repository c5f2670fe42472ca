#include "theory/arith/arith_proof_utilities.h"

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_rule.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {

std::shared_ptr<ProofNode> ensurePredTransform(ProofNodeManager* pnm,
                                               std::shared_ptr<ProofNode> pf,
                                               Node f)
{
  if (pf->getResult() == f)
  {
    return pf;
  }
  return pnm->mkNode(ProofRule::MACRO_SR_PRED_TRANSFORM, {pf}, {f}, f);
}

std::vector<Node> getMacroSumUbCoeff(NodeManager* nm,
                                     const std::vector<Node>& premises,
                                     const std::vector<Node>& coeffs)
{
  std::vector<Node> args;
  for (size_t i = 0; i < premises.size(); ++i)
  {
    TNode rel = premises[i].getKind() == kind::NOT ? TNode(premises[i][0])
                                                   : TNode(premises[i]);
    const Rational& r = coeffs[i].getConst<Rational>();
    bool real = !r.isIntegral();
    for (TNode side : rel)
    {
      real = real || !side.getType().isInteger();
    }
    args.push_back(real ? nm->mkConstReal(r) : nm->mkConstInt(r));
  }
  return args;
}

std::vector<Node> getMacroSumUbCoeff(
    NodeManager* nm,
    const std::vector<std::shared_ptr<ProofNode>>& premises,
    const std::vector<Node>& coeffs)
{
  std::vector<Node> facts;
  for (const std::shared_ptr<ProofNode>& p : premises)
  {
    facts.push_back(p->getResult());
  }
  return getMacroSumUbCoeff(nm, facts, coeffs);
}

}  // namespace tovra::internal::theory::arith
