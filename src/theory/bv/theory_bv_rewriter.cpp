#include "theory/bv/theory_bv_rewriter.h"

#include "expr/node_manager.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"

namespace tovra::internal::theory::bv {

namespace {

template <RewriteRuleId id>
using R = RewriteRule<id>;
using RId = RewriteRuleId;

/** The status: s when the rewrite changed node, else DONE. */
RewriteResponse doneUnless(TNode node, const Node& res, RewriteStatus s)
{
  return RewriteResponse(res != node ? s : RewriteStatus::DONE, res);
}

}  // namespace

TheoryBVRewriter::TheoryBVRewriter(NodeManager* nm) : TheoryRewriter(nm)
{
  initializeRewrites();
  using R = ProofRewriteRule;
  for (ProofRewriteRule id : {R::MACRO_BV_EQ_SOLVE,
                              R::MACRO_BV_EXTRACT_CONCAT,
                              R::MACRO_BV_OR_SIMPLIFY,
                              R::MACRO_BV_AND_SIMPLIFY,
                              R::MACRO_BV_XOR_SIMPLIFY,
                              R::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP,
                              R::MACRO_BV_MULT_SLT_MULT,
                              R::MACRO_BV_CONCAT_EXTRACT_MERGE,
                              R::MACRO_BV_CONCAT_CONSTANT_MERGE,
                              R::BV_UMULO_ELIM,
                              R::BV_SMULO_ELIM,
                              R::BV_BITWISE_SLICING})
  {
    registerProofRewriteRule(id, TheoryRewriteCtx::POST_DSL);
  }
  registerProofRewriteRule(ProofRewriteRule::BV_REPEAT_ELIM,
                           TheoryRewriteCtx::PRE_DSL);
}

RewriteResponse TheoryBVRewriter::postRewrite(TNode node)
{
  return d_rewriteFunctions[node.getKind()](node, false);
}

RewriteResponse TheoryBVRewriter::preRewrite(TNode node)
{
  return d_rewriteFunctions[node.getKind()](node, true);
}

Node TheoryBVRewriter::expandDefinition(Node node)
{
  return eliminateOverflows(node);
}

Node TheoryBVRewriter::rewriteViaRule(ProofRewriteRule id, const Node& t)
{
  Kind k = t.getKind();
  switch (id)
  {
    case ProofRewriteRule::MACRO_BV_EXTRACT_CONCAT:
      if (k == kind::BITVECTOR_EXTRACT
          && t[0].getKind() == kind::BITVECTOR_CONCAT)
      {
        return LinearRewriteStrategy<R<RId::ExtractConcat>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_OR_SIMPLIFY:
      if (k == kind::BITVECTOR_OR)
      {
        return LinearRewriteStrategy<R<RId::OrSimplify>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_AND_SIMPLIFY:
      if (k == kind::BITVECTOR_AND)
      {
        return LinearRewriteStrategy<R<RId::AndSimplify>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_XOR_SIMPLIFY:
      if (k == kind::BITVECTOR_XOR)
      {
        return LinearRewriteStrategy<R<RId::XorSimplify>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP:
      if (R<RId::AndOrXorConcatPullup>::applies(t))
      {
        return LinearRewriteStrategy<R<RId::AndOrXorConcatPullup>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_MULT_SLT_MULT:
      if (R<RId::MultSltMult>::applies(t))
      {
        return LinearRewriteStrategy<R<RId::MultSltMult>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_CONCAT_EXTRACT_MERGE:
      if (k == kind::BITVECTOR_CONCAT)
      {
        return LinearRewriteStrategy<R<RId::ConcatExtractMerge>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_CONCAT_CONSTANT_MERGE:
      if (k == kind::BITVECTOR_CONCAT)
      {
        return LinearRewriteStrategy<R<RId::ConcatConstantMerge>>::apply(t);
      }
      break;
    case ProofRewriteRule::MACRO_BV_EQ_SOLVE:
      if (k == kind::EQUAL && t[0] != t[1])
      {
        // Decided when the difference of the sides normalises to a constant.
        Node diff = NodeManager::mkNode(kind::BITVECTOR_SUB, t[0], t[1]);
        Node norm = arith::PolyNorm::getPolyNorm(diff);
        if (norm.isConst())
        {
          return d_nodeManager->mkConst(utils::isZero(norm));
        }
      }
      break;
    case ProofRewriteRule::BV_UMULO_ELIM:
      if (k == kind::BITVECTOR_UMULO)
      {
        return LinearRewriteStrategy<R<RId::UmuloToPrefixCircuit>>::apply(t);
      }
      break;
    case ProofRewriteRule::BV_SMULO_ELIM:
      if (k == kind::BITVECTOR_SMULO)
      {
        return LinearRewriteStrategy<R<RId::SmuloToPrefixCircuit>>::apply(t);
      }
      break;
    case ProofRewriteRule::BV_BITWISE_SLICING:
      if (R<RId::BitwiseSlicing>::applies(t))
      {
        return LinearRewriteStrategy<R<RId::BitwiseSlicing>>::apply(t);
      }
      break;
    case ProofRewriteRule::BV_REPEAT_ELIM:
      if (k == kind::BITVECTOR_REPEAT)
      {
        return LinearRewriteStrategy<R<RId::RepeatEliminate>>::apply(t);
      }
      break;
    default: break;
  }
  return Node::null();
}

Node TheoryBVRewriter::eliminateOverflows(Node node)
{
  switch (node.getKind())
  {
    case kind::BITVECTOR_UADDO: return R<RId::UaddoToCarryBit>::apply(node);
    case kind::BITVECTOR_SADDO: return R<RId::SaddoToSignBits>::apply(node);
    case kind::BITVECTOR_UMULO:
      return R<RId::UmuloToPrefixCircuit>::apply(node);
    case kind::BITVECTOR_SMULO:
      return R<RId::SmuloToPrefixCircuit>::apply(node);
    case kind::BITVECTOR_USUBO: return R<RId::UsuboToBorrowBit>::apply(node);
    case kind::BITVECTOR_SSUBO: return R<RId::SsuboToSignBits>::apply(node);
    default: return node;
  }
}

RewriteResponse TheoryBVRewriter::IdentityRewrite(TNode node, bool)
{
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryBVRewriter::RewriteBit(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::BitConstEval>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteEqual(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::EqConstClash>,
                                   R<RId::EqSelf>,
                                   R<RId::EqOrderById>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteUlt(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::UltConstEval>,
                                   R<RId::UltSelf>,
                                   R<RId::UltOne>,
                                   R<RId::UltOnes>,
                                   R<RId::UltZero>,
                                   R<RId::SignExtendUltConst>,
                                   R<RId::ZeroExtendUltConst>,
                                   R<RId::IneqElimConversion>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN_FULL);
}

RewriteResponse TheoryBVRewriter::RewriteUltBv(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::UltBvConstEval>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteSlt(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SltConstEval>,
                                   R<RId::SltSelf>,
                                   R<RId::MultSltMult>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteSltBv(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SltBvConstEval>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteUle(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::UleConstEval>,
                                   R<RId::UleMax>,
                                   R<RId::ZeroUle>,
                                   R<RId::IneqElimConversion>,
                                   R<RId::UleZero>,
                                   R<RId::UleSelf>,
                                   R<RId::UleEliminate>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

RewriteResponse TheoryBVRewriter::RewriteSle(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SleConstEval>,
                                   R<RId::SleEliminate>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

RewriteResponse TheoryBVRewriter::RewriteUgt(TNode node, bool)
{
  Node res =
      LinearRewriteStrategy<R<RId::UgtUrem>, R<RId::UgtEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteSgt(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SgtEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteUge(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::UgeEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteSge(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SgeEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteITEBv(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::BvIteAllConstEval>,
                                   R<RId::BvIteConstCond>,
                                   R<RId::BvIteEqualChildren>>::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN, res);
  }
  res = LinearRewriteStrategy<R<RId::BvIteWidthOneConstChildren>,
                              R<RId::BvIteEqualCond>>::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN, res);
  }
  res = LinearRewriteStrategy<R<RId::BvIteMergeThenIf>,
                              R<RId::BvIteMergeElseIf>,
                              R<RId::BvIteMergeThenElse>,
                              R<RId::BvIteMergeElseElse>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN_FULL);
}

RewriteResponse TheoryBVRewriter::RewriteNot(TNode node, bool)
{
  Node res =
      LinearRewriteStrategy<R<RId::NotIdemp>, R<RId::NotConstEval>>::apply(
          node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteExtract(TNode node, bool prerewrite)
{
  Kind childKind = node[0].getKind();
  if (childKind == kind::BITVECTOR_CONCAT)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::ExtractConcat>::apply(node));
  }
  if (childKind == kind::BITVECTOR_SIGN_EXTEND)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::ExtractSignExtend>::apply(node));
  }
  if (childKind == kind::BITVECTOR_NOT)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::ExtractNot>::apply(node));
  }
  if (!prerewrite && childKind == kind::BITVECTOR_EXTRACT)
  {
    Node res = R<RId::ExtractExtract>::apply(node);
    if (res != node)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
    }
  }
  Node res = LinearRewriteStrategy<R<RId::ExtractWhole>,
                                   R<RId::ExtractMultLeadingBit>,
                                   R<RId::ExtractConstEval>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

RewriteResponse TheoryBVRewriter::RewriteConcat(TNode node, bool)
{
  Node res = R<RId::ConcatUnnest>::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
  }
  res = R<RId::ConcatExtractMerge>::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
  }
  res = LinearRewriteStrategy<
      ApplyRuleToChildren<kind::BITVECTOR_CONCAT, RId::ExtractWhole>,
      R<RId::ConcatConstantMerge>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

namespace {

/** Whether some child of t has t's kind. */
bool hasChildOfOwnKind(TNode t)
{
  for (const TNode& c : t)
  {
    if (c.getKind() == t.getKind())
    {
      return true;
    }
  }
  return false;
}

/** The first of the steps that changes node, with AGAIN_FULL. */
template <class Simplify>
RewriteResponse rewriteAndOr(TNode node, bool prerewrite)
{
  if (hasChildOfOwnKind(node))
  {
    Node res = R<RId::AndOrFlattenDedup>::apply(node);
    if (res != node)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
    }
  }
  Node res = Simplify::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
  }
  if (R<RId::AndOrXorConcatPullup>::applies(node))
  {
    res = R<RId::AndOrXorConcatPullup>::apply(node);
    if (res != node)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
    }
  }
  if (!prerewrite && R<RId::BitwiseSlicing>::applies(node))
  {
    res = R<RId::BitwiseSlicing>::apply(node);
    if (res != node)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

/** apply of the rule when it applies; node itself otherwise. */
template <RewriteRuleId id>
Node ifApplies(TNode node)
{
  return R<id>::applies(node) ? R<id>::apply(node) : Node(node);
}

}  // namespace

RewriteResponse TheoryBVRewriter::RewriteAnd(TNode node, bool prerewrite)
{
  return rewriteAndOr<R<RId::AndSimplify>>(node, prerewrite);
}

RewriteResponse TheoryBVRewriter::RewriteOr(TNode node, bool prerewrite)
{
  return rewriteAndOr<R<RId::OrSimplify>>(node, prerewrite);
}

RewriteResponse TheoryBVRewriter::RewriteXor(TNode node, bool prerewrite)
{
  const RewriteStatus full = RewriteStatus::AGAIN_FULL;
  if (hasChildOfOwnKind(node))
  {
    Node res = R<RId::FlattenAssoc>::apply(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
  }
  Node res = R<RId::XorSimplify>::apply(node);
  if (res != node)
  {
    return RewriteResponse(full, res);
  }
  res = ifApplies<RId::XorZero>(node);
  if (res != node)
  {
    return RewriteResponse(full, res);
  }
  res = ifApplies<RId::AndOrXorConcatPullup>(node);
  if (res != node)
  {
    return RewriteResponse(full, res);
  }
  if (!prerewrite)
  {
    res = ifApplies<RId::XorOnes>(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
    res = ifApplies<RId::BitwiseSlicing>(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryBVRewriter::RewriteXnor(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::XnorEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteNand(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::NandEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteNor(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::NorEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteComp(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::CompConstEval>>::apply(node);
  if (res != node)
  {
    return RewriteResponse(RewriteStatus::DONE, res);
  }
  if (R<RId::CompWidthOneConst>::applies(node))
  {
    return RewriteResponse(RewriteStatus::AGAIN,
                           R<RId::CompWidthOneConst>::apply(node));
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryBVRewriter::RewriteMult(TNode node, bool prerewrite)
{
  const RewriteStatus full = RewriteStatus::AGAIN_FULL;
  if (hasChildOfOwnKind(node))
  {
    Node res = R<RId::FlattenAssoc>::apply(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
  }
  Node res = R<RId::MultSimplify>::apply(node);
  if (res != node)
  {
    return RewriteResponse(full, res);
  }
  if (!prerewrite)
  {
    res = ifApplies<RId::MultPow2>(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
    if (node.getNumChildren() == 2 && node[1].isConst())
    {
      Kind k = node[0].getKind();
      if (k == kind::BITVECTOR_NEG || k == kind::BITVECTOR_ADD
          || k == kind::BITVECTOR_SUB)
      {
        res = R<RId::MultDistribConst>::apply(node);
        if (res != node)
        {
          return RewriteResponse(full, res);
        }
      }
    }
    res = ifApplies<RId::MultDistrib>(node);
    if (res != node)
    {
      return RewriteResponse(full, res);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryBVRewriter::RewriteAdd(TNode node, bool prerewrite)
{
  if (prerewrite)
  {
    Node res = LinearRewriteStrategy<R<RId::FlattenAssoc>>::apply(node);
    return RewriteResponse(RewriteStatus::DONE, res);
  }
  Node res = LinearRewriteStrategy<R<RId::FlattenAssoc>,
                                   R<RId::AddCombineLikeTerms>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN_FULL);
}

RewriteResponse TheoryBVRewriter::RewriteSub(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SubEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteNeg(TNode node, bool prerewrite)
{
  Node res = LinearRewriteStrategy<R<RId::NegConstFold>,
                                   R<RId::NegNegCancel>,
                                   R<RId::NegSub>>::apply(node);
  if (node[0].getKind() == kind::BITVECTOR_ADD)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::NegAdd>::apply(node));
  }
  if (!prerewrite && node[0].getKind() == kind::BITVECTOR_MULT
      && node[0][node[0].getNumChildren() - 1].isConst())
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::NegMultConst>::apply(node));
  }
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

namespace {

/** Whether the divisor is a constant whose own value is 2^k. */
bool isPow2Divisor(TNode node)
{
  bool isNeg = false;
  return utils::isPow2Const(node[1], isNeg) != 0 && !isNeg;
}

}  // namespace

RewriteResponse TheoryBVRewriter::RewriteUdiv(TNode node, bool)
{
  if (isPow2Divisor(node))
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::UdivPow2>::apply(node));
  }
  Node res = LinearRewriteStrategy<R<RId::UdivConstFold>,
                                   R<RId::UdivZero>,
                                   R<RId::UdivOne>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteUrem(TNode node, bool)
{
  if (isPow2Divisor(node))
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::UremPow2>::apply(node));
  }
  Node res = LinearRewriteStrategy<R<RId::UremConstFold>,
                                   R<RId::UremOne>,
                                   R<RId::UremSelf>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteSmod(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SmodEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteSdiv(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SdivEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteSrem(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SremEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteShl(TNode node, bool)
{
  if (node[1].getKind() == kind::CONST_BITVECTOR)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::ShlByConst>::apply(node));
  }
  Node res =
      LinearRewriteStrategy<R<RId::ShlConstFold>, R<RId::ShiftOfZero>>::apply(
          node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteLshr(TNode node, bool)
{
  if (node[1].getKind() == kind::CONST_BITVECTOR)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::LshrByConst>::apply(node));
  }
  Node res =
      LinearRewriteStrategy<R<RId::LshrConstFold>, R<RId::ShiftOfZero>>::apply(
          node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteAshr(TNode node, bool)
{
  if (node[1].getKind() == kind::CONST_BITVECTOR)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           R<RId::AshrByConst>::apply(node));
  }
  Node res =
      LinearRewriteStrategy<R<RId::AshrConstFold>, R<RId::ShiftOfZero>>::apply(
          node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteRepeat(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::RepeatEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteZeroExtend(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::ZeroExtendEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteSignExtend(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::MergeSignExtend>,
                                   R<RId::SignExtendConstFold>>::apply(node);
  return doneUnless(node, res, RewriteStatus::AGAIN);
}

RewriteResponse TheoryBVRewriter::RewriteRotateRight(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::RotateRightEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteRotateLeft(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::RotateLeftEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteRedor(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::RedorEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteRedand(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::RedandEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
}

RewriteResponse TheoryBVRewriter::RewriteOverflow(TNode node, bool)
{
  if (utils::isBvConstTerm(node))
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           eliminateOverflows(node));
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryBVRewriter::RewriteNego(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::NegoEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteSdivo(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SdivoEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::AGAIN, res);
}

RewriteResponse TheoryBVRewriter::RewriteEagerAtom(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::EagerAtomConst>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteSize(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::SizeEliminate>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

RewriteResponse TheoryBVRewriter::RewriteConstBvSym(TNode node, bool)
{
  Node res = LinearRewriteStrategy<R<RId::ConstSymbolicEval>>::apply(node);
  return RewriteResponse(RewriteStatus::DONE, res);
}

void TheoryBVRewriter::initializeRewrites()
{
  for (int k = 0; k < kind::LAST_KIND; ++k)
  {
    d_rewriteFunctions[k] = IdentityRewrite;
  }
  d_rewriteFunctions[kind::EQUAL] = RewriteEqual;
  d_rewriteFunctions[kind::BITVECTOR_BIT] = RewriteBit;
  d_rewriteFunctions[kind::BITVECTOR_ULT] = RewriteUlt;
  d_rewriteFunctions[kind::BITVECTOR_SLT] = RewriteSlt;
  d_rewriteFunctions[kind::BITVECTOR_ULE] = RewriteUle;
  d_rewriteFunctions[kind::BITVECTOR_SLE] = RewriteSle;
  d_rewriteFunctions[kind::BITVECTOR_UGT] = RewriteUgt;
  d_rewriteFunctions[kind::BITVECTOR_SGT] = RewriteSgt;
  d_rewriteFunctions[kind::BITVECTOR_UGE] = RewriteUge;
  d_rewriteFunctions[kind::BITVECTOR_SGE] = RewriteSge;
  d_rewriteFunctions[kind::BITVECTOR_ULTBV] = RewriteUltBv;
  d_rewriteFunctions[kind::BITVECTOR_SLTBV] = RewriteSltBv;
  d_rewriteFunctions[kind::BITVECTOR_NOT] = RewriteNot;
  d_rewriteFunctions[kind::BITVECTOR_CONCAT] = RewriteConcat;
  d_rewriteFunctions[kind::BITVECTOR_AND] = RewriteAnd;
  d_rewriteFunctions[kind::BITVECTOR_OR] = RewriteOr;
  d_rewriteFunctions[kind::BITVECTOR_XOR] = RewriteXor;
  d_rewriteFunctions[kind::BITVECTOR_XNOR] = RewriteXnor;
  d_rewriteFunctions[kind::BITVECTOR_NAND] = RewriteNand;
  d_rewriteFunctions[kind::BITVECTOR_NOR] = RewriteNor;
  d_rewriteFunctions[kind::BITVECTOR_COMP] = RewriteComp;
  d_rewriteFunctions[kind::BITVECTOR_MULT] = RewriteMult;
  d_rewriteFunctions[kind::BITVECTOR_ADD] = RewriteAdd;
  d_rewriteFunctions[kind::BITVECTOR_SUB] = RewriteSub;
  d_rewriteFunctions[kind::BITVECTOR_NEG] = RewriteNeg;
  d_rewriteFunctions[kind::BITVECTOR_UDIV] = RewriteUdiv;
  d_rewriteFunctions[kind::BITVECTOR_UREM] = RewriteUrem;
  d_rewriteFunctions[kind::BITVECTOR_SMOD] = RewriteSmod;
  d_rewriteFunctions[kind::BITVECTOR_SDIV] = RewriteSdiv;
  d_rewriteFunctions[kind::BITVECTOR_SREM] = RewriteSrem;
  d_rewriteFunctions[kind::BITVECTOR_SHL] = RewriteShl;
  d_rewriteFunctions[kind::BITVECTOR_LSHR] = RewriteLshr;
  d_rewriteFunctions[kind::BITVECTOR_ASHR] = RewriteAshr;
  d_rewriteFunctions[kind::BITVECTOR_EXTRACT] = RewriteExtract;
  d_rewriteFunctions[kind::BITVECTOR_REPEAT] = RewriteRepeat;
  d_rewriteFunctions[kind::BITVECTOR_ZERO_EXTEND] = RewriteZeroExtend;
  d_rewriteFunctions[kind::BITVECTOR_SIGN_EXTEND] = RewriteSignExtend;
  d_rewriteFunctions[kind::BITVECTOR_ROTATE_RIGHT] = RewriteRotateRight;
  d_rewriteFunctions[kind::BITVECTOR_ROTATE_LEFT] = RewriteRotateLeft;
  d_rewriteFunctions[kind::BITVECTOR_REDOR] = RewriteRedor;
  d_rewriteFunctions[kind::BITVECTOR_REDAND] = RewriteRedand;
  d_rewriteFunctions[kind::BITVECTOR_ITE] = RewriteITEBv;
  d_rewriteFunctions[kind::BITVECTOR_UADDO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_SADDO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_UMULO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_SMULO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_USUBO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_SSUBO] = RewriteOverflow;
  d_rewriteFunctions[kind::BITVECTOR_NEGO] = RewriteNego;
  d_rewriteFunctions[kind::BITVECTOR_SDIVO] = RewriteSdivo;
  d_rewriteFunctions[kind::BITVECTOR_EAGER_ATOM] = RewriteEagerAtom;
  d_rewriteFunctions[kind::BITVECTOR_SIZE] = RewriteSize;
  d_rewriteFunctions[kind::CONST_BITVECTOR_SYMBOLIC] = RewriteConstBvSym;
}

}  // namespace tovra::internal::theory::bv
