// The single arithmetic proof rewrite rules and definition expansion.
#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/rewriter/rewrite_atom.h"
#include "theory/skolem_lemma.h"
#include "theory/strings/arith_entail.h"

namespace tovra::internal::theory::arith {

using namespace rewriter;

namespace {

/**
 * Whether n, of kind k with two different sides, has an integral sum of
 * its uncast first side minus its uncast second side, which goes to sum.
 */
bool mkIntegralSum(const Node& n, Kind k, Sum& sum)
{
  if (n.getKind() != k || n[0] == n[1])
  {
    return false;
  }
  addToSumNoMixed(sum, removeToReal(n[0]));
  addToSumNoMixed(sum, removeToReal(n[1]), true);
  return isIntegral(sum);
}

}  // namespace

Node ArithRewriter::expandDefinition(Node node)
{
  std::vector<SkolemLemma> lems;
  TrustNode ret = d_opElim.eliminate(node, lems, true);
  return ret.isNull() ? Node::null() : ret.getNode();
}

Node ArithRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT:
      return rewriteIntEqConflict(n);
    case ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN:
      return rewriteIntGeqTighten(n);
    case ProofRewriteRule::ARITH_POW_ELIM:
      return n.getKind() == kind::POW
                 ? expandPowConst(nodeManager(), n, d_resourceManager)
                 : Node::null();
    case ProofRewriteRule::MACRO_ARITH_STRING_PRED_ENTAIL:
    case ProofRewriteRule::ARITH_STRING_PRED_ENTAIL:
    case ProofRewriteRule::ARITH_STRING_PRED_SAFE_APPROX:
      return rewriteStringPred(id, n);
    default: return Node::null();
  }
}

Node ArithRewriter::rewriteStringPred(ProofRewriteRule id, const Node& n)
{
  NodeManager* nm = nodeManager();
  // Each decision builds its own length entailment, without a rewriter.
  strings::ArithEntail ae(nm, nullptr, false);
  if (id == ProofRewriteRule::MACRO_ARITH_STRING_PRED_ENTAIL)
  {
    if (!n.getType().isBoolean() || n.getNumChildren() != 2 || n[0] == n[1]
        || !expr::hasSubtermKinds({kind::STRING_LENGTH,
                                   kind::STRING_INDEXOF,
                                   kind::STRING_STOI},
                                  n))
    {
      return Node::null();
    }
    Node g = n.getKind() == kind::EQUAL ? n : ae.normalizeGeq(n);
    if (g.isNull() || !g[0].getType().isInteger())
    {
      return Node::null();
    }
    return ae.rewritePredViaEntailment(
        strings::ArithEntail::rewriteLengthIntro(g), true);
  }
  if (n.getKind() != kind::GEQ || !n[1].isConst()
      || !n[1].getConst<Rational>().isZero())
  {
    return Node::null();
  }
  if (id == ProofRewriteRule::ARITH_STRING_PRED_ENTAIL)
  {
    return strings::ArithEntail::checkSimple(n[0]) ? nm->mkConst(true)
                                                   : Node::null();
  }
  Node approx = ae.findApprox(n[0], true);
  if (approx.isNull() || approx == n[0])
  {
    return Node::null();
  }
  return nm->mkNode(kind::GEQ, approx, n[1]);
}

Node ArithRewriter::rewriteIntEqConflict(const Node& n)
{
  Sum sum;
  if (!mkIntegralSum(n, kind::EQUAL, sum))
  {
    return Node::null();
  }
  std::pair<Node, Node> p = decomposeSum(nodeManager(), std::move(sum));
  if (!p.second.getConst<Rational>().isIntegral())
  {
    return nodeManager()->mkConst(false);
  }
  return Node::null();
}

Node ArithRewriter::rewriteIntGeqTighten(const Node& n)
{
  Sum sum;
  if (!mkIntegralSum(n, kind::GEQ, sum))
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  bool negated;
  std::pair<Node, Node> p = decomposeSum(nm, std::move(sum), negated, true);
  const Rational& c = p.second.getConst<Rational>();
  if (c.isIntegral())
  {
    return Node::null();
  }
  Node ret = nm->mkNode(
      kind::GEQ, p.first, nm->mkConstInt(Rational((-c).ceiling())));
  return negated ? ret.notNode() : ret;
}

}  // namespace tovra::internal::theory::arith
