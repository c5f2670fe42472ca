// The frame of the sequences rewriter, its dispatch by kind, and the
// rewrites of equalities, lengths and concatenations.
#include "theory/strings/sequences_rewriter.h"

#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"

namespace tovra::internal::theory::strings {

SequencesRewriter::SequencesRewriter(NodeManager* nm,
                                     ArithEntail& ae,
                                     StringsEntail& se,
                                     HistogramStat<Rewrite>* statistics)
    : TheoryRewriter(nm),
      d_statistics(statistics),
      d_arithEntail(ae),
      d_stringsEntail(se),
      d_sigmaStar(NodeManager::mkNode(
          kind::REGEXP_STAR,
          NodeBuilder(nm, kind::REGEXP_ALLCHAR).constructNode())),
      d_true(nm->mkConst(true)),
      d_false(nm->mkConst(false)),
      d_resourceManager(nullptr)
{
  using Ctx = TheoryRewriteCtx;
  using R = ProofRewriteRule;
  const std::pair<R, Ctx> rules[] = {
      {R::RE_LOOP_ELIM, Ctx::PRE_DSL},
      {R::RE_EQ_ELIM, Ctx::PRE_DSL},
      {R::MACRO_RE_INTER_UNION_INCLUSION, Ctx::PRE_DSL},
      {R::STR_IN_RE_EVAL, Ctx::DSL_SUBCALL},
      {R::STR_IN_RE_CONSUME, Ctx::PRE_DSL},
      {R::STR_IN_RE_CONCAT_STAR_CHAR, Ctx::PRE_DSL},
      {R::STR_IN_RE_SIGMA, Ctx::PRE_DSL},
      {R::STR_IN_RE_SIGMA_STAR, Ctx::PRE_DSL},
      {R::MACRO_SUBSTR_STRIP_SYM_LENGTH, Ctx::POST_DSL},
      {R::STR_CTN_MULTISET_SUBSET, Ctx::DSL_SUBCALL},
      {R::MACRO_STR_EQ_LEN_UNIFY_PREFIX, Ctx::POST_DSL},
      {R::MACRO_STR_EQ_LEN_UNIFY, Ctx::POST_DSL},
      {R::STR_INDEXOF_RE_EVAL, Ctx::POST_DSL},
      {R::STR_REPLACE_RE_EVAL, Ctx::POST_DSL},
      {R::STR_REPLACE_RE_ALL_EVAL, Ctx::POST_DSL},
      {R::MACRO_STR_CONST_NCTN_CONCAT, Ctx::DSL_SUBCALL},
      {R::MACRO_STR_IN_RE_INCLUSION, Ctx::POST_DSL},
      {R::MACRO_STR_STRIP_ENDPOINTS, Ctx::POST_DSL},
      {R::MACRO_STR_SPLIT_CTN, Ctx::POST_DSL},
      {R::MACRO_RE_INTER_UNION_CONST_ELIM, Ctx::POST_DSL},
      {R::SEQ_EVAL_OP, Ctx::DSL_SUBCALL},
      {R::MACRO_STR_COMPONENT_CTN, Ctx::POST_DSL},
  };
  for (const auto& [rule, ctx] : rules)
  {
    registerProofRewriteRule(rule, ctx);
  }
  d_stringsEntail.setSequencesRewriter(this);
}

SequencesRewriter::~SequencesRewriter()
{
  // The entailment may outlive this rewriter: it must not call back into
  // a destroyed one.
  if (d_stringsEntail.getSequencesRewriter() == this)
  {
    d_stringsEntail.setSequencesRewriter(nullptr);
  }
}

Node SequencesRewriter::returnRewrite(Node node, Node ret, Rewrite r)
{
  if (d_statistics != nullptr)
  {
    (*d_statistics) << r;
  }
  return ret;
}

RewriteResponse SequencesRewriter::preRewrite(TNode node)
{
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse SequencesRewriter::postRewrite(TNode node)
{
  Node ret = node;
  switch (node.getKind())
  {
    case kind::EQUAL: ret = rewriteEquality(node); break;
    case kind::STRING_CONCAT: ret = rewriteConcat(node); break;
    case kind::STRING_LENGTH: ret = rewriteLength(node); break;
    case kind::STRING_CONTAINS: ret = rewriteContains(node); break;
    case kind::STRING_IN_REGEXP: ret = rewriteMembership(node); break;
    case kind::STRING_CHARAT: ret = rewriteCharAt(node); break;
    case kind::STRING_REV: ret = rewriteStrReverse(node); break;
    case kind::SEQ_UNIT: ret = rewriteSeqUnit(node); break;
    case kind::SEQ_NTH: ret = rewriteSeqNth(node); break;
    case kind::STRING_SUBSTR: ret = rewriteSubstr(node); break;
    case kind::STRING_UPDATE: ret = rewriteUpdate(node); break;
    case kind::STRING_INDEXOF: ret = rewriteIndexof(node); break;
    case kind::STRING_INDEXOF_RE: ret = rewriteIndexofRe(node); break;
    case kind::STRING_REPLACE: ret = rewriteReplace(node); break;
    case kind::STRING_REPLACE_ALL: ret = rewriteReplaceAll(node); break;
    case kind::STRING_REPLACE_RE: ret = rewriteReplaceRe(node); break;
    case kind::STRING_REPLACE_RE_ALL: ret = rewriteReplaceReAll(node); break;
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX: ret = rewritePrefixSuffix(node); break;
    case kind::REGEXP_CONCAT: ret = rewriteConcatRegExp(node); break;
    case kind::REGEXP_UNION:
    case kind::REGEXP_INTER: ret = rewriteAndOrRegExp(node); break;
    case kind::REGEXP_DIFF: ret = rewriteDifferenceRegExp(node); break;
    case kind::REGEXP_STAR: ret = rewriteStarRegExp(node); break;
    case kind::REGEXP_PLUS: ret = rewritePlusRegExp(node); break;
    case kind::REGEXP_OPT: ret = rewriteOptionRegExp(node); break;
    case kind::REGEXP_RANGE: ret = rewriteRangeRegExp(node); break;
    case kind::REGEXP_REPEAT: ret = rewriteRepeatRegExp(node); break;
    case kind::REGEXP_LOOP: ret = rewriteLoopRegExp(node); break;
    case kind::REGEXP_ALL: ret = rewriteAllRegExp(node); break;
    default: break;
  }
  if (ret != node)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, ret);
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

Node SequencesRewriter::rewriteEquality(Node node)
{
  if (node[0] == node[1])
  {
    return returnRewrite(node, d_true, Rewrite::EQ_REFL);
  }
  if (node[0].isConst() && node[1].isConst())
  {
    return returnRewrite(node, d_false, Rewrite::EQ_CONST_FALSE);
  }
  if (node[0] > node[1])
  {
    return returnRewrite(node, node[1].eqNode(node[0]), Rewrite::EQ_SYM);
  }
  return node;
}

Node SequencesRewriter::rewriteLength(Node node)
{
  NodeManager* nm = nodeManager();
  Node x = node[0];
  Kind k = x.getKind();
  if (x.isConst())
  {
    return returnRewrite(
        node, nm->mkConstInt(Rational(Word::getLength(x))), Rewrite::LEN_EVAL);
  }
  if (k == kind::STRING_CONCAT)
  {
    std::vector<Node> sum;
    for (const Node& c : x)
    {
      sum.push_back(c.isConst() ? nm->mkConstInt(Rational(Word::getLength(c)))
                                : NodeManager::mkNode(kind::STRING_LENGTH, c));
    }
    return returnRewrite(node, nm->mkNode(kind::ADD, sum), Rewrite::LEN_CONCAT);
  }
  if (k == kind::STRING_REPLACE || k == kind::STRING_REPLACE_ALL)
  {
    if (d_arithEntail.checkEq(NodeManager::mkNode(kind::STRING_LENGTH, x[1]),
                              NodeManager::mkNode(kind::STRING_LENGTH, x[2])))
    {
      return returnRewrite(node,
                           NodeManager::mkNode(kind::STRING_LENGTH, x[0]),
                           Rewrite::LEN_REPL_INV);
    }
    return node;
  }
  if (k == kind::STRING_UPDATE || k == kind::STRING_TO_LOWER
      || k == kind::STRING_TO_UPPER || k == kind::STRING_REV)
  {
    return returnRewrite(node,
                         NodeManager::mkNode(kind::STRING_LENGTH, x[0]),
                         Rewrite::LEN_CONV_INV);
  }
  if (k == kind::STRING_UNIT || k == kind::SEQ_UNIT)
  {
    return returnRewrite(
        node, nm->mkConstInt(Rational(1)), Rewrite::LEN_SEQ_UNIT);
  }
  return node;
}

Node SequencesRewriter::rewriteConcat(Node node)
{
  std::vector<Node> comps;
  Node pending;
  auto appendPending = [&]() {
    if (!pending.isNull() && !Word::isEmpty(pending))
    {
      comps.push_back(pending);
    }
    pending = Node::null();
  };
  for (const Node& child : node)
  {
    Node t = child;
    if (t.getKind() == kind::STRING_CONCAT)
    {
      // Flattened one level: the inner first child may join the pending
      // constant, the inner last child goes on as t.
      size_t m = t.getNumChildren();
      size_t j = 0;
      if (!pending.isNull())
      {
        if (t[0].isConst())
        {
          comps.push_back(Word::mkWordFlatten({pending, t[0]}));
        }
        else
        {
          comps.push_back(pending);
          comps.push_back(t[0]);
        }
        pending = Node::null();
        j = 1;
      }
      for (; j + 1 < m; ++j)
      {
        comps.push_back(t[j]);
      }
      t = t[m - 1];
    }
    if (t.isConst())
    {
      pending = pending.isNull() ? t : Word::mkWordFlatten({pending, t});
    }
    else
    {
      appendPending();
      comps.push_back(t);
    }
  }
  appendPending();
  Node ret = utils::mkConcat(comps, node.getType());
  if (ret != node)
  {
    return returnRewrite(node, ret, Rewrite::CONCAT_NORM);
  }
  return node;
}

}  // namespace tovra::internal::theory::strings
