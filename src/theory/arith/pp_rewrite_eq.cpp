#include "theory/arith/pp_rewrite_eq.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal::theory::arith {

PreprocessRewriteEq::PreprocessRewriteEq(Env& env)
    : EnvObj(env), d_ppPfGen(env, context(), "Arith::ppRewrite")
{
}

PreprocessRewriteEq::~PreprocessRewriteEq() {}

TrustNode PreprocessRewriteEq::ppRewriteEq(TNode atom)
{
  if (!options().arith.arithRewriteEqualities)
  {
    return TrustNode::null();
  }
  NodeManager* nm = nodeManager();
  Node rewritten = nm->mkNode(kind::AND,
                              nm->mkNode(kind::LEQ, atom[0], atom[1]),
                              nm->mkNode(kind::GEQ, atom[0], atom[1]));
  if (d_env.isTheoryProofProducing())
  {
    Node eq = atom.eqNode(rewritten);
    std::shared_ptr<ProofNode> pf =
        d_env.getProofNodeManager()->mkTrustedNode(
            TrustId::THEORY_INFERENCE_ARITH, {}, {}, eq);
    return d_ppPfGen.mkTrustedRewrite(atom, rewritten, pf);
  }
  return TrustNode::mkTrustRewrite(atom, rewritten, nullptr);
}

}  // namespace tovra::internal::theory::arith
