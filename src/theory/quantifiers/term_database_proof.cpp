#include "theory/quantifiers/term_database_proof.h"

#include <vector>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal::theory::quantifiers {

std::shared_ptr<ProofNode> DeqCongProofGenerator::getProofFor(Node fact)
{
  Node premise = fact[0];
  Node a = fact[1][0];
  Node b = fact[1][1];
  std::vector<Node> assumps;
  if (premise.getKind() == kind::AND)
  {
    assumps.assign(premise.begin(), premise.end());
  }
  else
  {
    assumps.push_back(premise);
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  if (a.getOperator() != b.getOperator())
  {
    // Terms of merged symbols: a trusted step.
    cdp.addTrustedStep(fact, TrustId::QUANTIFIERS_PREPROCESS, {}, {});
    return cdp.getProofFor(fact);
  }
  std::vector<Node> cargs;
  ProofRule cr = expr::getCongRule(a, cargs);
  std::vector<Node> premises;
  for (size_t i = 0, n = a.getNumChildren(); i < n; ++i)
  {
    Node eq = a[i].eqNode(b[i]);
    premises.push_back(eq);
    if (a[i] == b[i])
    {
      cdp.addStep(eq, ProofRule::REFL, {}, {a[i]});
    }
  }
  Node conc = a.eqNode(b);
  cdp.addStep(conc, cr, premises, cargs);
  return d_env.getProofNodeManager()->mkScope(cdp.getProofFor(conc), assumps);
}

}  // namespace tovra::internal::theory::quantifiers
