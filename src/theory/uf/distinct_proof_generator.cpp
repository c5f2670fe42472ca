#include "theory/uf/distinct_proof_generator.h"

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

DistinctProofGenerator::DistinctProofGenerator(Env& env) : EnvObj(env) {}

std::shared_ptr<ProofNode> DistinctProofGenerator::getConflictProof(
    const Node& eq, const Node& d)
{
  CDProof cdp(d_env);
  std::vector<Node> premises;
  for (const Node& c : d)
  {
    premises.push_back(c == eq[0] ? eq : Node::null());
  }
  Node dd = expr::proveCong(d_env, &cdp, d, premises);
  Node f = nodeManager()->mkConst(false);
  Node d1 = dd[1];
  cdp.addTheoryRewriteStep(d1.eqNode(f), ProofRewriteRule::DISTINCT_FALSE);
  Node df = d.eqNode(f);
  cdp.addStep(df, ProofRule::TRANS, {dd, d1.eqNode(f)}, {});
  cdp.addStep(f, ProofRule::EQ_RESOLVE, {d, df}, {});
  return cdp.getProofFor(f);
}

std::shared_ptr<ProofNode> DistinctProofGenerator::getProofFor(Node fact)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (fact.getKind() == kind::NOT && fact[0].getKind() == kind::AND
      && fact[0].getNumChildren() == 2 && fact[0][0].getKind() == kind::EQUAL
      && fact[0][1].getKind() == kind::DISTINCT)
  {
    std::vector<Node> assumps{fact[0][0], fact[0][1]};
    return pnm->mkScope(
        getConflictProof(fact[0][0], fact[0][1]), assumps, true, false);
  }
  if (fact.getKind() == kind::IMPLIES && fact[1].getKind() == kind::DISTINCT
      && fact[0]
             == TheoryUfRewriter::blastDistinct(nodeManager(), fact[1]))
  {
    Node d = fact[1];
    Node b = fact[0];
    CDProof cdp(d_env);
    cdp.addTheoryRewriteStep(d.eqNode(b), ProofRewriteRule::DISTINCT_ELIM);
    cdp.addStep(d, ProofRule::EQ_RESOLVE, {b, b.eqNode(d)}, {});
    std::vector<Node> assumps{b};
    return pnm->mkScope(cdp.getProofFor(d), assumps, true, false);
  }
  CDProof cdp(d_env);
  cdp.addTrustedStep(fact, TrustId::UF_DISTINCT, {}, {});
  return cdp.getProofFor(fact);
}

std::string DistinctProofGenerator::identify() const
{
  return "DistinctProofGenerator";
}

}  // namespace tovra::internal::theory::uf
