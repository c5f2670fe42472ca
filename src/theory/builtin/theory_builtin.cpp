#include "theory/builtin/theory_builtin.h"

#include "smt/env.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::builtin {

TheoryBuiltin::TheoryBuiltin(Env& env, OutputChannel& out, Valuation valuation)
    : Theory(THEORY_BUILTIN, env, out, valuation),
      d_rewriter(env.getNodeManager()),
      d_checker(env.getNodeManager(), env.getRewriter(), env),
      d_state(env, valuation),
      d_im(env, *this, d_state, "theory::builtin::", true)
{
  d_theoryState = &d_state;
  d_inferManager = &d_im;
}

TheoryBuiltin::~TheoryBuiltin() {}

TrustNode TheoryBuiltin::ppStaticRewrite(TNode n)
{
  if (n.getKind() != kind::DISTINCT)
  {
    return TrustNode::null();
  }
  Node blasted = uf::TheoryUfRewriter::blastDistinct(nodeManager(), n);
  return TrustNode::mkTrustRewrite(n, blasted, nullptr);
}

}  // namespace tovra::internal::theory::builtin
