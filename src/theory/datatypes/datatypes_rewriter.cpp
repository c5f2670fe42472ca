#include "theory/datatypes/datatypes_rewriter.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/elim_shadow_node_converter.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "options/options.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/datatypes/tuple_utils.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::theory::datatypes {

DatatypesRewriter::DatatypesRewriter(NodeManager* nm,
                                     Evaluator* evaluator,
                                     const Options& options)
    : TheoryRewriter(nm), d_evaluator(evaluator), d_options(options)
{
  // The rule search tries them in this order.
  for (ProofRewriteRule id : {ProofRewriteRule::DT_INST,
                              ProofRewriteRule::DT_COLLAPSE_SELECTOR,
                              ProofRewriteRule::DT_COLLAPSE_TESTER,
                              ProofRewriteRule::DT_COLLAPSE_TESTER_SINGLETON,
                              ProofRewriteRule::MACRO_DT_CONS_EQ,
                              ProofRewriteRule::DT_COLLAPSE_UPDATER,
                              ProofRewriteRule::DT_UPDATER_ELIM,
                              ProofRewriteRule::DT_MATCH_ELIM,
                              ProofRewriteRule::DT_CYCLE})
  {
    registerProofRewriteRule(id, TheoryRewriteCtx::PRE_DSL);
  }
}

RewriteResponse DatatypesRewriter::preRewrite(TNode in)
{
  if (in.getKind() == kind::APPLY_CONSTRUCTOR
      && in.getType().isParametricDatatype()
      && in.getOperator().getKind() != kind::APPLY_TYPE_ASCRIPTION)
  {
    // Each application of a parametric datatype names its instance.
    const DType& dt = utils::datatypeOf(in.getOperator());
    size_t index = utils::indexOf(in.getOperator());
    NodeBuilder nb(nodeManager(), kind::APPLY_CONSTRUCTOR);
    nb << dt[index].getInstantiatedConstructor(in.getType());
    nb.append(in.begin(), in.end());
    return RewriteResponse(RewriteStatus::DONE, nb.constructNode());
  }
  return RewriteResponse(RewriteStatus::DONE, in);
}

RewriteResponse DatatypesRewriter::postRewrite(TNode in)
{
  NodeManager* nm = nodeManager();
  switch (in.getKind())
  {
    case kind::EQUAL: return rewriteEquality(in);
    case kind::APPLY_CONSTRUCTOR: return rewriteConstructor(in);
    case kind::APPLY_SELECTOR: return rewriteSelector(in);
    case kind::APPLY_TESTER: return rewriteTester(in);
    case kind::APPLY_UPDATER: return rewriteUpdater(in);
    case kind::DT_SIZE:
      if (in[0].getKind() == kind::APPLY_CONSTRUCTOR)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, unfoldSize(in));
      }
      break;
    case kind::DT_HEIGHT_BOUND:
      if (in[0].getKind() == kind::APPLY_CONSTRUCTOR)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL,
                               unfoldHeightBound(in));
      }
      break;
    case kind::DT_SIZE_BOUND:
      if (in[0].isConst())
      {
        Node size = nm->mkNode(kind::DT_SIZE, in[0]);
        return RewriteResponse(RewriteStatus::AGAIN_FULL,
                               nm->mkNode(kind::LEQ, size, in[1]));
      }
      break;
    case kind::DT_SYGUS_EVAL:
      if (in[0].getKind() == kind::APPLY_CONSTRUCTOR)
      {
        // Synthesis datatypes come only from grammars.
        throwNotYetSupported("evaluation of synthesis terms");
      }
      break;
    case kind::MATCH:
      if (d_options.datatypes.datatypesExp)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, expandMatch(in));
      }
      break;
    case kind::MATCH_BIND_CASE:
    {
      Node res = ElimShadowNodeConverter::eliminateShadow(in);
      if (res != in)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
      }
      break;
    }
    case kind::TUPLE_PROJECT:
    {
      const std::vector<uint32_t>& indices =
          in.getOperator().getConst<ProjectOp>().getIndices();
      Node res = TupleUtils::getTupleProjection(
          std::vector<unsigned>(indices.begin(), indices.end()), in[0]);
      return RewriteResponse(RewriteStatus::AGAIN_FULL, res);
    }
    case kind::NULLABLE_LIFT: return rewriteNullableLift(in);
    default: break;
  }
  return RewriteResponse(RewriteStatus::DONE, in);
}

RewriteResponse DatatypesRewriter::rewriteEquality(TNode in)
{
  NodeManager* nm = nodeManager();
  if (in[0] == in[1])
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
  }
  std::vector<Node> rew;
  if (utils::checkClash(in[0], in[1], rew, true))
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkConst(false));
  }
  if (in[1] < in[0])
  {
    return RewriteResponse(RewriteStatus::DONE, in[1].eqNode(in[0]));
  }
  return RewriteResponse(RewriteStatus::DONE, in);
}

RewriteResponse DatatypesRewriter::rewriteConstructor(TNode in)
{
  if (in.isConst())
  {
    Node n = normalizeConstant(in);
    if (!n.isNull() && n != in)
    {
      return RewriteResponse(RewriteStatus::DONE, n);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, in);
}

RewriteResponse DatatypesRewriter::rewriteSelector(TNode in)
{
  TNode x = in[0];
  if (x.getKind() != kind::APPLY_CONSTRUCTOR)
  {
    return RewriteResponse(RewriteStatus::DONE, in);
  }
  Node sel = in.getOperator();
  size_t ci = utils::indexOf(x.getOperator());
  const DType& dt = utils::datatypeOf(sel);
  int32_t si = dt[ci].getSelectorIndexInternal(sel);
  if (si < 0)
  {
    // A selector of another constructor: left as it is.
    return RewriteResponse(RewriteStatus::DONE, in);
  }
  Node sub = x[si];
  if (dt.isCodatatype() && sub.isConst())
  {
    // One unfolding: back-references to x become x itself.
    sub = replaceDebruijn(sub, x, x.getType(), 0);
    return RewriteResponse(RewriteStatus::AGAIN_FULL, sub);
  }
  return RewriteResponse(RewriteStatus::DONE, sub);
}

RewriteResponse DatatypesRewriter::rewriteTester(TNode in)
{
  NodeManager* nm = nodeManager();
  TNode x = in[0];
  size_t ti = utils::indexOf(in.getOperator());
  if (x.getKind() == kind::APPLY_CONSTRUCTOR)
  {
    return RewriteResponse(
        RewriteStatus::DONE,
        nm->mkConst(ti == utils::indexOf(x.getOperator())));
  }
  TypeNode tn = x.getType();
  const DType& dt = tn.getDType();
  if (dt.isSygus())
  {
    return RewriteResponse(RewriteStatus::DONE, in);
  }
  if (dt[ti].getNumArgs() == 0)
  {
    Node c = utils::mkApplyCons(tn, dt, ti, {});
    return RewriteResponse(RewriteStatus::AGAIN_FULL, x.eqNode(c));
  }
  if (dt.getNumConstructors() == 1)
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkConst(true));
  }
  return RewriteResponse(RewriteStatus::DONE, in);
}

RewriteResponse DatatypesRewriter::rewriteUpdater(TNode in)
{
  TNode x = in[0];
  if (x.getKind() != kind::APPLY_CONSTRUCTOR)
  {
    return RewriteResponse(RewriteStatus::DONE, in);
  }
  TNode up = in.getOperator();
  if (utils::indexOf(x.getOperator()) != utils::cindexOf(up))
  {
    // The updater of another constructor leaves x as it is.
    return RewriteResponse(RewriteStatus::DONE, x);
  }
  std::vector<Node> children(x.begin(), x.end());
  children[utils::indexOf(up)] = in[1];
  children.insert(children.begin(), x.getOperator());
  return RewriteResponse(
      RewriteStatus::DONE,
      nodeManager()->mkNode(kind::APPLY_CONSTRUCTOR, children));
}

Node DatatypesRewriter::unfoldSize(TNode in)
{
  NodeManager* nm = nodeManager();
  TNode x = in[0];
  std::vector<Node> sum;
  for (TNode c : x)
  {
    if (c.getType().isDatatype())
    {
      sum.push_back(nm->mkNode(kind::DT_SIZE, c));
    }
  }
  const DType& dt = utils::datatypeOf(x.getOperator());
  uint32_t weight = dt[utils::indexOf(x.getOperator())].getWeight();
  sum.push_back(nm->mkConstInt(Rational(weight)));
  return sum.size() == 1 ? sum[0] : nm->mkNode(kind::ADD, sum);
}

Node DatatypesRewriter::unfoldHeightBound(TNode in)
{
  NodeManager* nm = nodeManager();
  TNode x = in[0];
  const Rational& r = in[1].getConst<Rational>();
  Node rm1 = nm->mkConstInt(r - Rational(1));
  std::vector<Node> conj;
  for (TNode c : x)
  {
    if (c.getType().isDatatype())
    {
      if (r.isZero())
      {
        return nm->mkConst(false);
      }
      conj.push_back(nm->mkNode(kind::DT_HEIGHT_BOUND, c, rm1));
    }
  }
  return nm->mkAnd(conj);
}

Node DatatypesRewriter::expandDefinition(Node n)
{
  Node ret;
  switch (n.getKind())
  {
    case kind::APPLY_SELECTOR:
      // Shared selectors tie the fields of different constructors
      // together: a user's selector keeps its own meaning on values of
      // the other constructors, so only synthesis shares them.
      ret = expandApplySelector(n,
                                d_options.datatypes.dtShareSel
                                    && d_options.quantifiers.sygus);
      break;
    case kind::APPLY_UPDATER: ret = expandUpdater(n); break;
    case kind::NULLABLE_LIFT: ret = expandNullableLift(n); break;
    default: break;
  }
  return ret == n ? Node::null() : ret;
}

Node DatatypesRewriter::expandApplySelector(Node n, bool sharedSel)
{
  Node sel = n.getOperator();
  if (!sharedSel
      || !sel.getNodeManager()->getAttributeManager()->hasAttribute(
          sel.getNodeValue(), DTypeConsIndexAttr()))
  {
    return n;
  }
  const DType& dt = utils::datatypeOf(sel);
  const DTypeConstructor& dc = dt[utils::cindexOf(sel)];
  return utils::applySelector(dc, utils::indexOf(sel), true, n[0]);
}

Node DatatypesRewriter::expandUpdater(const Node& n)
{
  NodeManager* nm = n.getNodeManager();
  TNode up = n.getOperator();
  TypeNode tn = n.getType();
  const DType& dt = tn.getDType();
  size_t si = utils::indexOf(up);
  size_t ci = utils::cindexOf(up);
  const DTypeConstructor& dc = dt[ci];
  NodeBuilder nb(nm, kind::APPLY_CONSTRUCTOR);
  nb << (tn.isParametricDatatype()
             ? dc.getInstantiatedConstructor(n[0].getType())
             : dc.getConstructor());
  for (size_t i = 0, nargs = dc.getNumArgs(); i < nargs; ++i)
  {
    nb << (i == si ? n[1] : utils::applySelector(dc, i, false, n[0]));
  }
  Node tester = nm->mkNode(kind::APPLY_TESTER, dc.getTester(), n[0]);
  return nm->mkNode(kind::ITE, tester, nb.constructNode(), n[0]);
}

}  // namespace tovra::internal::theory::datatypes
