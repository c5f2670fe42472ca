#include "theory/engine/theory_engine_proof_generator.h"

#include <vector>

#include "expr/node_manager.h"
#include "proof/lazy_proof.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

TheoryEngineProofGenerator::TheoryEngineProofGenerator(Env& env,
                                                       context::Context* c)
    : EnvObj(env), d_proofs(c), d_false(nodeManager()->mkConst(false))
{
}

TrustNode TheoryEngineProofGenerator::mkTrustExplain(
    TNode conclusion, Node exp, std::shared_ptr<LazyCDProof> lpf)
{
  TrustNode trn;
  if (conclusion == d_false)
  {
    trn = TrustNode::mkTrustConflict(exp, this);
  }
  else
  {
    trn = TrustNode::mkTrustPropExp(conclusion, exp, this);
  }
  Node proven = trn.getProven();
  if (d_proofs.find(proven) == d_proofs.end())
  {
    d_proofs.insert(proven, lpf);
  }
  return trn;
}

std::shared_ptr<ProofNode> TheoryEngineProofGenerator::getProofFor(Node f)
{
  auto it = d_proofs.find(f);
  if (it == d_proofs.end())
  {
    return nullptr;
  }
  std::shared_ptr<LazyCDProof> lcp = it->second;
  Node exp;
  Node conclusion;
  if (f.getKind() == kind::IMPLIES && f.getNumChildren() == 2)
  {
    exp = f[0];
    conclusion = f[1];
  }
  else if (f.getKind() == kind::NOT)
  {
    exp = f[0];
    conclusion = d_false;
  }
  else
  {
    Unhandled() << "TheoryEngineProofGenerator::getProofFor: unexpected fact "
                << f << std::endl;
  }
  std::vector<Node> assumptions;
  if (exp.getKind() == kind::AND)
  {
    assumptions.insert(assumptions.end(), exp.begin(), exp.end());
  }
  else
  {
    assumptions.push_back(exp);
  }
  std::shared_ptr<ProofNode> body = lcp->getProofFor(conclusion);
  std::shared_ptr<ProofNode> pfn =
      d_env.getProofNodeManager()->mkScope(body, assumptions, true, false);
  if (pfn->getResult() != f)
  {
    Unhandled() << "TheoryEngineProofGenerator::getProofFor: Proof: "
                << std::endl
                << *pfn << std::endl
                << "TheoryEngineProofGenerator::getProofFor: unexpected "
                   "return proof"
                << std::endl
                << "  Expected: " << f << std::endl
                << "       Got: " << pfn->getResult() << std::endl;
  }
  return pfn;
}

std::string TheoryEngineProofGenerator::identify() const
{
  return "TheoryEngineProofGenerator";
}

}  // namespace tovra::internal
