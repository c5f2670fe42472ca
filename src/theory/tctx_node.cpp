#include "theory/tctx_node.h"

#include "expr/node_manager.h"
#include "theory/term_context.h"
#include "util/rational.h"

namespace tovra::internal {

TCtxNode::TCtxNode(Node n, const TermContext* tctx)
    : d_term(n), d_value(tctx->initialValue()), d_termContext(tctx)
{
}

TCtxNode::TCtxNode(Node n, uint32_t val, const TermContext* tctx)
    : d_term(n), d_value(val), d_termContext(tctx)
{
}

size_t TCtxNode::getNumChildren() const { return d_term.getNumChildren(); }

TCtxNode TCtxNode::getChild(size_t i) const
{
  uint32_t cval = d_termContext->computeValue(d_term, d_value, i);
  return TCtxNode(d_term[i], cval, d_termContext);
}

Node TCtxNode::getNodeHash() const { return computeNodeHash(d_term, d_value); }

Node TCtxNode::computeNodeHash(Node n, uint32_t val)
{
  NodeManager* nm = n.getNodeManager();
  return nm->mkNode(kind::SEXPR, n, nm->mkConstInt(Rational(val)));
}

Node TCtxNode::decomposeNodeHash(Node h, uint32_t& val)
{
  if (h.getKind() != kind::SEXPR || h.getNumChildren() != 2)
  {
    return Node::null();
  }
  Node c = h[1];
  if (c.getKind() != kind::CONST_INTEGER)
  {
    return Node::null();
  }
  const Rational& r = c.getConst<Rational>();
  if (!r.isIntegral() || r.sgn() < 0 || !r.getNumerator().fitsUnsignedInt())
  {
    return Node::null();
  }
  val = r.getNumerator().getUnsignedInt();
  return h[0];
}

}  // namespace tovra::internal
