#include "theory/fp/theory_fp_rewriter.h"

#include "expr/node_manager.h"
#include "theory/fp/rounding_mode_code.h"
#include "theory/fp/theory_fp_constant_fold.h"
#include "theory/fp/theory_fp_utils.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"
#include "util/floating_point_convert_sort.h"

namespace tovra::internal::theory::fp {

namespace rewrite {
namespace {

RewriteResponse done(Node n) { return RewriteResponse(RewriteStatus::DONE, n); }

RewriteResponse notFP(NodeManager*, TNode node, bool)
{
  Unreachable() << "non floating-point kind (" << node.getKind()
                << ") in floating point rewrite?";
}

RewriteResponse type(NodeManager*, TNode node, bool)
{
  Unreachable() << "sort kind (" << node.getKind() << ") found in expression?";
}

RewriteResponse identity(NodeManager*, TNode node, bool)
{
  return done(node);
}

RewriteResponse variable(NodeManager*, TNode node, bool)
{
  // Ill-typed terms are reported here, through the type checker.
  node.getType(true);
  return done(node);
}

RewriteResponse equal(NodeManager* nm, TNode node, bool isPreRewrite)
{
  node[0].getType(true);
  if (node[0] == node[1])
  {
    return done(nm->mkConst(true));
  }
  if (isPreRewrite || node[0].getId() <= node[1].getId())
  {
    return done(node);
  }
  return done(nm->mkNode(kind::EQUAL, node[1], node[0]));
}

RewriteResponse removeDoubleNegation(NodeManager*, TNode node, bool)
{
  if (node[0].getKind() == kind::FLOATINGPOINT_NEG)
  {
    return RewriteResponse(RewriteStatus::AGAIN, node[0][0]);
  }
  return done(node);
}

RewriteResponse compactAbs(NodeManager* nm, TNode node, bool)
{
  Kind k = node[0].getKind();
  if (k == kind::FLOATINGPOINT_NEG || k == kind::FLOATINGPOINT_ABS)
  {
    return RewriteResponse(
        RewriteStatus::AGAIN, nm->mkNode(kind::FLOATINGPOINT_ABS, node[0][0]));
  }
  return done(node);
}

RewriteResponse convertSubtractionToAddition(NodeManager* nm, TNode node, bool)
{
  Node negB = nm->mkNode(kind::FLOATINGPOINT_NEG, node[2]);
  return done(nm->mkNode(kind::FLOATINGPOINT_ADD, node[0], node[1], negB));
}

RewriteResponse breakChain(NodeManager* nm, TNode node, bool)
{
  size_t n = node.getNumChildren();
  if (n < 3)
  {
    return done(node);
  }
  std::vector<Node> pairs;
  for (size_t i = 0; i < n; ++i)
  {
    for (size_t j = i + 1; j < n; ++j)
    {
      pairs.push_back(nm->mkNode(node.getKind(), node[i], node[j]));
    }
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL,
                         nm->mkNode(kind::AND, pairs));
}

RewriteResponse ieeeEqToEq(NodeManager* nm, TNode node, bool)
{
  TNode a = node[0];
  TNode b = node[1];
  Node notNaN = nm->mkNode(
      kind::AND,
      nm->mkNode(kind::NOT, nm->mkNode(kind::FLOATINGPOINT_IS_NAN, a)),
      nm->mkNode(kind::NOT, nm->mkNode(kind::FLOATINGPOINT_IS_NAN, b)));
  Node same = nm->mkNode(
      kind::OR,
      nm->mkNode(kind::EQUAL, a, b),
      nm->mkNode(kind::AND,
                 nm->mkNode(kind::FLOATINGPOINT_IS_ZERO, a),
                 nm->mkNode(kind::FLOATINGPOINT_IS_ZERO, b)));
  return done(nm->mkNode(kind::AND, notNaN, same));
}

RewriteResponse geqToleq(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkNode(kind::FLOATINGPOINT_LEQ, node[1], node[0]));
}

RewriteResponse gtTolt(NodeManager* nm, TNode node, bool)
{
  return done(nm->mkNode(kind::FLOATINGPOINT_LT, node[1], node[0]));
}

RewriteResponse compactMinMax(NodeManager*, TNode node, bool)
{
  if (node[0] == node[1])
  {
    return RewriteResponse(RewriteStatus::AGAIN, node[0]);
  }
  return done(node);
}

RewriteResponse reorderBinaryOperation(NodeManager* nm, TNode node, bool)
{
  if (node[2].getId() < node[1].getId())
  {
    return done(nm->mkNode(node.getKind(), node[0], node[2], node[1]));
  }
  return done(node);
}

RewriteResponse reorderFMA(NodeManager* nm, TNode node, bool)
{
  if (node[2].getId() < node[1].getId())
  {
    return done(nm->mkNode(
        kind::FLOATINGPOINT_FMA, {node[0], node[2], node[1], node[3]}));
  }
  return done(node);
}

RewriteResponse removeSignOperations(NodeManager* nm, TNode node, bool)
{
  Kind k = node[0].getKind();
  if (k == kind::FLOATINGPOINT_ABS || k == kind::FLOATINGPOINT_NEG)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkNode(node.getKind(), node[0][0]));
  }
  return done(node);
}

RewriteResponse compactRemainder(NodeManager* nm, TNode node, bool)
{
  Node w = node;
  if (w[0].getKind() == kind::FLOATINGPOINT_REM && w[0][1] == w[1])
  {
    w = w[0];
  }
  Kind dk = w[1].getKind();
  if (dk == kind::FLOATINGPOINT_NEG || dk == kind::FLOATINGPOINT_ABS)
  {
    w = nm->mkNode(kind::FLOATINGPOINT_REM, w[0], w[1][0]);
  }
  if (w[0].getKind() == kind::FLOATINGPOINT_NEG)
  {
    Node r = nm->mkNode(kind::FLOATINGPOINT_REM, w[0][0], w[1]);
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkNode(kind::FLOATINGPOINT_NEG, r));
  }
  return done(w);
}

RewriteResponse leqId(NodeManager* nm, TNode node, bool isPreRewrite)
{
  if (node[0] == node[1])
  {
    Node notNaN = nm->mkNode(
        kind::NOT, nm->mkNode(kind::FLOATINGPOINT_IS_NAN, node[0]));
    return RewriteResponse(
        isPreRewrite ? RewriteStatus::DONE : RewriteStatus::AGAIN_FULL,
        notNaN);
  }
  return done(node);
}

RewriteResponse ltId(NodeManager* nm, TNode node, bool)
{
  if (node[0] == node[1])
  {
    return done(nm->mkConst(false));
  }
  return done(node);
}

RewriteResponse toFPSignedBV(NodeManager* nm, TNode node, bool)
{
  TNode x = node[1];
  if (x.getType().getBitVectorSize() != 1)
  {
    return done(node);
  }
  // As a signed number the bit 1 is -1.
  const FloatingPointSize& size =
      node.getOperator().getConst<FloatingPointToFPSignedBitVector>().getSize();
  Node u = nm->mkNode(
      nm->mkConst(FloatingPointToFPUnsignedBitVector(size.exponentWidth(),
                                                     size.significandWidth())),
      {node[0], x});
  Node one = nm->mkConst(BitVector(1u, 1u));
  return RewriteResponse(
      RewriteStatus::AGAIN_FULL,
      nm->mkNode(kind::ITE,
                 nm->mkNode(kind::EQUAL, x, one),
                 nm->mkNode(kind::FLOATINGPOINT_NEG, u),
                 u));
}

/** F, and G on F's result when F is done with it. */
template <TheoryFpRewriter::RewriteFunction F,
          TheoryFpRewriter::RewriteFunction G>
RewriteResponse then(NodeManager* nm, TNode node, bool isPreRewrite)
{
  RewriteResponse first = F(nm, node, isPreRewrite);
  if (first.d_status != RewriteStatus::DONE)
  {
    return first;
  }
  return G(nm, first.d_node, isPreRewrite);
}

}  // namespace
}  // namespace rewrite

namespace {

/** Kinds whose last argument is the fallback of a total operator. */
bool hasFallbackArgument(Kind k)
{
  switch (k)
  {
    case kind::FLOATINGPOINT_MIN_TOTAL:
    case kind::FLOATINGPOINT_MAX_TOTAL:
    case kind::FLOATINGPOINT_TO_UBV_TOTAL:
    case kind::FLOATINGPOINT_TO_SBV_TOTAL:
    case kind::FLOATINGPOINT_TO_REAL_TOTAL: return true;
    default: return false;
  }
}

}  // namespace

TheoryFpRewriter::TheoryFpRewriter(NodeManager* nm, bool fpExp)
    : TheoryRewriter(nm), d_fpExpDef(nm), d_fpExpEnabled(fpExp)
{
  d_preRewriteTable.fill(rewrite::notFP);
  d_postRewriteTable.fill(rewrite::notFP);
  d_constantFoldTable.fill(rewrite::identity);
  auto set = [this](Kind k, RewriteFunction pre, RewriteFunction post,
                    RewriteFunction fold) {
    d_preRewriteTable[k] = pre;
    d_postRewriteTable[k] = post;
    d_constantFoldTable[k] = fold;
  };
  namespace r = rewrite;
  namespace cf = constantFold;
  set(kind::EQUAL, r::equal, r::equal, cf::equal);
  set(kind::VARIABLE, r::notFP, r::variable, r::variable);
  set(kind::BOUND_VARIABLE, r::notFP, r::variable, r::variable);
  set(kind::SKOLEM, r::notFP, r::variable, r::identity);
  set(kind::INST_CONSTANT, r::notFP, r::variable, r::identity);
  set(kind::CONST_FLOATINGPOINT, r::identity, r::identity, r::identity);
  set(kind::CONST_ROUNDINGMODE, r::identity, r::identity, r::identity);
  set(kind::FLOATINGPOINT_TYPE, r::type, r::type, r::type);
  set(kind::FLOATINGPOINT_FP, r::identity, r::identity, cf::fpLiteral);
  set(kind::FLOATINGPOINT_EQ,
      r::then<r::breakChain, r::ieeeEqToEq>,
      r::identity,
      r::identity);
  set(kind::FLOATINGPOINT_ABS, r::compactAbs, r::compactAbs, cf::abs);
  set(kind::FLOATINGPOINT_NEG,
      r::removeDoubleNegation,
      r::removeDoubleNegation,
      cf::neg);
  set(kind::FLOATINGPOINT_ADD, r::identity, r::reorderBinaryOperation, cf::add);
  set(kind::FLOATINGPOINT_SUB,
      r::convertSubtractionToAddition,
      r::identity,
      r::identity);
  set(kind::FLOATINGPOINT_MULT,
      r::identity,
      r::reorderBinaryOperation,
      cf::mult);
  set(kind::FLOATINGPOINT_DIV, r::identity, r::identity, cf::div);
  set(kind::FLOATINGPOINT_FMA, r::identity, r::reorderFMA, cf::fma);
  set(kind::FLOATINGPOINT_SQRT, r::identity, r::identity, cf::sqrt);
  set(kind::FLOATINGPOINT_REM, r::identity, r::compactRemainder, cf::rem);
  set(kind::FLOATINGPOINT_RTI, r::identity, r::identity, cf::rti);
  set(kind::FLOATINGPOINT_MIN, r::compactMinMax, r::compactMinMax, cf::min);
  set(kind::FLOATINGPOINT_MAX, r::compactMinMax, r::compactMinMax, cf::max);
  set(kind::FLOATINGPOINT_MIN_TOTAL,
      r::compactMinMax,
      r::compactMinMax,
      cf::minTotal);
  set(kind::FLOATINGPOINT_MAX_TOTAL,
      r::compactMinMax,
      r::compactMinMax,
      cf::maxTotal);
  set(kind::FLOATINGPOINT_LEQ,
      r::then<r::breakChain, r::leqId>,
      r::leqId,
      cf::leq);
  set(kind::FLOATINGPOINT_LT, r::then<r::breakChain, r::ltId>, r::ltId, cf::lt);
  set(kind::FLOATINGPOINT_GEQ,
      r::then<r::breakChain, r::geqToleq>,
      r::identity,
      r::identity);
  set(kind::FLOATINGPOINT_GT,
      r::then<r::breakChain, r::gtTolt>,
      r::identity,
      r::identity);
  const std::pair<Kind, RewriteFunction> tests[] = {
      {kind::FLOATINGPOINT_IS_NORMAL, cf::isNormal},
      {kind::FLOATINGPOINT_IS_SUBNORMAL, cf::isSubnormal},
      {kind::FLOATINGPOINT_IS_ZERO, cf::isZero},
      {kind::FLOATINGPOINT_IS_INF, cf::isInfinite},
      {kind::FLOATINGPOINT_IS_NAN, cf::isNaN},
  };
  for (const auto& [k, fold] : tests)
  {
    set(k, r::identity, r::removeSignOperations, fold);
  }
  // Every other floating-point kind is only folded.
  const std::pair<Kind, RewriteFunction> folded[] = {
      {kind::FLOATINGPOINT_IS_NEG, cf::isNegative},
      {kind::FLOATINGPOINT_IS_POS, cf::isPositive},
      {kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV,
       cf::convertFromIEEEBitVectorLiteral},
      {kind::FLOATINGPOINT_TO_FP_FROM_FP, cf::constantConvert},
      {kind::FLOATINGPOINT_TO_FP_FROM_REAL, cf::convertFromRealLiteral},
      {kind::FLOATINGPOINT_TO_FP_FROM_UBV, cf::convertFromUBV},
      {kind::FLOATINGPOINT_TO_UBV, cf::convertToUBV},
      {kind::FLOATINGPOINT_TO_UBV_TOTAL, cf::convertToUBVTotal},
      {kind::FLOATINGPOINT_TO_SBV, cf::convertToSBV},
      {kind::FLOATINGPOINT_TO_SBV_TOTAL, cf::convertToSBVTotal},
      {kind::FLOATINGPOINT_TO_REAL, cf::convertToReal},
      {kind::FLOATINGPOINT_TO_REAL_TOTAL, cf::convertToRealTotal},
      {kind::FLOATINGPOINT_COMPONENT_NAN, cf::componentFlag},
      {kind::FLOATINGPOINT_COMPONENT_INF, cf::componentFlag},
      {kind::FLOATINGPOINT_COMPONENT_ZERO, cf::componentFlag},
      {kind::FLOATINGPOINT_COMPONENT_SIGN, cf::componentFlag},
      {kind::FLOATINGPOINT_COMPONENT_EXPONENT, cf::componentExponent},
      {kind::FLOATINGPOINT_COMPONENT_SIGNIFICAND, cf::componentSignificand},
      {kind::ROUNDINGMODE_BITBLAST, cf::roundingModeBitBlast},
  };
  for (const auto& [k, fold] : folded)
  {
    set(k, r::identity, r::identity, fold);
  }
  set(kind::FLOATINGPOINT_TO_FP_FROM_SBV,
      r::identity,
      r::toFPSignedBV,
      cf::convertFromSBV);
}

RewriteResponse TheoryFpRewriter::preRewrite(TNode node)
{
  if (!d_fpExpEnabled)
  {
    utils::checkForExperimentalFloatingPointType(node);
  }
  utils::checkFloatingPointSizeCap(node.getType());
  return d_preRewriteTable[node.getKind()](nodeManager(), node, true);
}

RewriteResponse TheoryFpRewriter::postRewrite(TNode node)
{
  NodeManager* nm = nodeManager();
  RewriteResponse res = d_postRewriteTable[node.getKind()](nm, node, false);
  if (res.d_status != RewriteStatus::DONE)
  {
    return res;
  }
  Node n = res.d_node;
  bool hasRoundingMode = false;
  bool hasFallback = false;
  bool fallbackAllowed = hasFallbackArgument(n.getKind());
  for (const Node& c : n)
  {
    if (c.getMetaKind() == kind::metakind::CONSTANT)
    {
      continue;
    }
    TypeNode t = c.getType();
    if (t.isRoundingMode() && !hasRoundingMode)
    {
      hasRoundingMode = true;
      continue;
    }
    if (fallbackAllowed && !hasFallback && (t.isBitVector() || t.isReal()))
    {
      hasFallback = true;
      continue;
    }
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  if (!hasRoundingMode)
  {
    return d_constantFoldTable[n.getKind()](nm, n, false);
  }
  if (n.getKind() == kind::EQUAL || n.getKind() == kind::ROUNDINGMODE_BITBLAST)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  // The rounding mode is the only unknown: split it into its five cases,
  // each of which folds.
  TNode m = n[0];
  Node result = n.substitute(m, nm->mkConst(s_roundingModes.back()));
  for (size_t i = s_roundingModes.size() - 1; i-- > 0;)
  {
    Node c = nm->mkConst(s_roundingModes[i]);
    result = nm->mkNode(kind::ITE,
                        nm->mkNode(kind::EQUAL, m, c),
                        n.substitute(m, c),
                        result);
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, result);
}

Node TheoryFpRewriter::expandDefinition(Node node)
{
  return d_fpExpDef.expandDefinition(node);
}

}  // namespace tovra::internal::theory::fp
