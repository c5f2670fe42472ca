// The expansions of match terms and nullable lifts into core terms.
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::datatypes {

namespace {

/** The value of a nullable type: null with no value, else some(value). */
Node mkNullable(const TypeNode& tn, const Node& value)
{
  const DType& dt = tn.getDType();
  std::vector<Node> args;
  if (!value.isNull())
  {
    args.push_back(value);
  }
  return utils::mkApplyCons(tn, dt, value.isNull() ? 0 : 1, args);
}

}  // namespace

Node DatatypesRewriter::expandMatch(Node n)
{
  NodeManager* nm = n.getNodeManager();
  Node h = n[0];
  const DType& dt = h.getType().getDType();
  std::vector<Node> conds;
  std::vector<Node> bodies;
  for (size_t i = 1, nchildren = n.getNumChildren(); i < nchildren; ++i)
  {
    Node c = n[i];
    bool bind = c.getKind() == kind::MATCH_BIND_CASE;
    AlwaysAssert(bind || c.getKind() == kind::MATCH_CASE)
        << "Bad case for match term";
    Node pat = bind ? c[1] : c[0];
    Node body = bind ? c[2] : c[1];
    if (pat.getKind() == kind::APPLY_CONSTRUCTOR)
    {
      size_t cindex = utils::indexOf(pat.getOperator());
      const DTypeConstructor& dc = dt[cindex];
      // Each argument of the pattern names the field at its position,
      // whatever the order of the case's variable list.
      std::vector<Node> vars;
      std::vector<Node> subs;
      for (size_t j = 0, nargs = pat.getNumChildren(); j < nargs; ++j)
      {
        vars.push_back(pat[j]);
        subs.push_back(nm->mkNode(kind::APPLY_SELECTOR, dc.getSelector(j), h));
      }
      conds.push_back(utils::mkTester(h, static_cast<int32_t>(cindex), dt));
      bodies.push_back(
          body.substitute(vars.begin(), vars.end(), subs.begin(), subs.end()));
    }
    else
    {
      // A variable pattern matches every value: a default case.
      conds.push_back(nm->mkConst(true));
      bodies.push_back(body.substitute(pat, h));
    }
  }
  Node ret = bodies.back();
  for (size_t i = bodies.size() - 1; i > 0; --i)
  {
    ret = nm->mkNode(kind::ITE, conds[i - 1], bodies[i - 1], ret);
  }
  return ret;
}

RewriteResponse DatatypesRewriter::rewriteNullableLift(TNode n)
{
  NodeManager* nm = nodeManager();
  TypeNode tn = n.getType();
  std::vector<Node> children{n[0]};
  for (size_t i = 1, nchildren = n.getNumChildren(); i < nchildren; ++i)
  {
    TNode a = n[i];
    if (!a.isConst())
    {
      continue;
    }
    if (a.getNumChildren() == 0)
    {
      return RewriteResponse(RewriteStatus::DONE, mkNullable(tn, Node::null()));
    }
    children.push_back(a[0]);
  }
  if (children.size() == n.getNumChildren())
  {
    Node app = nm->mkNode(kind::APPLY_UF, children);
    return RewriteResponse(RewriteStatus::AGAIN_FULL, mkNullable(tn, app));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

Node DatatypesRewriter::expandNullableLift(TNode n)
{
  NodeManager* nm = nodeManager();
  std::vector<Node> tests;
  std::vector<Node> values{n[0]};
  for (size_t i = 1, nchildren = n.getNumChildren(); i < nchildren; ++i)
  {
    TNode a = n[i];
    TypeNode at = a.getType();
    const DType& adt = at.getDType();
    tests.push_back(a.eqNode(mkNullable(at, Node::null())));
    values.push_back(
        nm->mkNode(kind::APPLY_SELECTOR, adt[1].getSelector(0), a));
  }
  TypeNode tn = n.getType();
  Node app = nm->mkNode(kind::APPLY_UF, values);
  return nm->mkNode(
      kind::ITE, nm->mkOr(tests), mkNullable(tn, Node::null()), mkNullable(tn, app));
}

}  // namespace tovra::internal::theory::datatypes
