// The proof rewrite rules of quantified formulas: each answers the term
// that one rule rewrites a formula to, or null when the rule does not
// apply. The macro rules delegate to the rewriter's computations.
#include <unordered_set>

#include "expr/elim_shadow_node_converter.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"

namespace tovra::internal::theory::quantifiers {

namespace {

/** null when r is n: the computation changed nothing. */
Node changedOrNull(const Node& n, const Node& r)
{
  return r == n ? Node::null() : r;
}

}  // namespace

Node QuantifiersRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  bool binder = n.isClosure();
  bool forall = k == kind::FORALL;
  switch (id)
  {
    case ProofRewriteRule::EXISTS_ELIM:
    {
      if (k != kind::EXISTS)
      {
        return Node::null();
      }
      std::vector<Node> children(n.begin(), n.end());
      children[1] = n[1].notNode();
      return nm->mkNode(kind::FORALL, children).notNode();
    }
    case ProofRewriteRule::QUANT_UNUSED_VARS:
    {
      if (!binder)
      {
        return Node::null();
      }
      std::vector<Node> vars(n[0].begin(), n[0].end());
      std::vector<Node> used;
      computeArgVec(vars, used, n[1]);
      if (used.size() == vars.size())
      {
        return Node::null();
      }
      if (used.empty())
      {
        return n[1];
      }
      return nm->mkNode(k, nm->mkNode(kind::BOUND_VAR_LIST, used), n[1]);
    }
    case ProofRewriteRule::MACRO_QUANT_ELIM_SHADOW:
    {
      if (!binder)
      {
        return Node::null();
      }
      // Without a binder in the body only a repeated variable of the list
      // can be shadowed; the closure test is cached, so this saves a walk
      // over the body in the common case.
      if (!expr::hasClosure(n[1]))
      {
        std::unordered_set<Node> vars(n[0].begin(), n[0].end());
        if (vars.size() == n[0].getNumChildren())
        {
          return Node::null();
        }
      }
      return changedOrNull(n, ElimShadowNodeConverter::eliminateShadow(n));
    }
    case ProofRewriteRule::MACRO_QUANT_MERGE_PRENEX:
      return binder ? changedOrNull(n, mergePrenex(n, false, true))
                    : Node::null();
    case ProofRewriteRule::QUANT_MERGE_PRENEX:
      return binder ? changedOrNull(n, mergePrenex(n, false, false))
                    : Node::null();
    case ProofRewriteRule::MACRO_QUANT_PRENEX:
    {
      if (!forall)
      {
        return Node::null();
      }
      std::vector<Node> uvars;
      std::vector<Node> evars;
      Node body = computePrenex(n, n[1], uvars, evars, true, false);
      if (uvars.empty())
      {
        return Node::null();
      }
      std::vector<Node> vars(n[0].begin(), n[0].end());
      vars.insert(vars.end(), uvars.begin(), uvars.end());
      return nm->mkNode(
          kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, vars), body);
    }
    case ProofRewriteRule::MACRO_QUANT_MINISCOPE:
    {
      Kind bk = forall ? n[1].getKind() : kind::UNDEFINED_KIND;
      if (bk != kind::AND && bk != kind::ITE)
      {
        return Node::null();
      }
      QAttributes qa;
      QuantAttributes::computeQuantAttributes(n, qa);
      return changedOrNull(n, computeMiniscoping(n, qa, true, false));
    }
    case ProofRewriteRule::QUANT_MINISCOPE_AND:
    {
      if (!forall || n[1].getKind() != kind::AND)
      {
        return Node::null();
      }
      std::vector<Node> conj;
      for (const Node& c : n[1])
      {
        conj.push_back(nm->mkNode(kind::FORALL, n[0], c));
      }
      return nm->mkAnd(conj);
    }
    case ProofRewriteRule::QUANT_MINISCOPE_OR:
    {
      if (!forall || n[1].getKind() != kind::OR)
      {
        return Node::null();
      }
      // The variables are cut into consecutive groups, one per disjunct.
      size_t next = 0;
      size_t nvars = n[0].getNumChildren();
      std::unordered_set<Node> assigned;
      std::vector<Node> result;
      for (const Node& d : n[1])
      {
        expr::NodeSet fvs;
        expr::getFreeVariables(d, fvs);
        std::vector<Node> group;
        while (next < nvars && fvs.find(n[0][next]) != fvs.end())
        {
          if (!assigned.insert(n[0][next]).second)
          {
            return Node::null();
          }
          group.push_back(n[0][next]);
          ++next;
        }
        result.push_back(group.empty()
                             ? d
                             : nm->mkNode(kind::FORALL,
                                          nm->mkNode(kind::BOUND_VAR_LIST,
                                                     group),
                                          d));
      }
      if (next < nvars)
      {
        return Node::null();
      }
      Node r = nm->mkOr(result);
      expr::NodeSet rfvs;
      expr::getFreeVariables(r, rfvs);
      for (const Node& v : n[0])
      {
        if (rfvs.find(v) != rfvs.end())
        {
          return Node::null();
        }
      }
      return r;
    }
    case ProofRewriteRule::QUANT_MINISCOPE_ITE:
    {
      if (!forall || n[1].getKind() != kind::ITE)
      {
        return Node::null();
      }
      std::vector<Node> vars(n[0].begin(), n[0].end());
      if (expr::hasSubterm(n[1][0], vars))
      {
        return Node::null();
      }
      return nm->mkNode(kind::ITE,
                        n[1][0],
                        nm->mkNode(kind::FORALL, n[0], n[1][1]),
                        nm->mkNode(kind::FORALL, n[0], n[1][2]));
    }
    case ProofRewriteRule::QUANT_DT_SPLIT:
      // The split by constructors belongs to the datatype splitting of
      // finite model finding, which is not built in this configuration.
      return Node::null();
    case ProofRewriteRule::MACRO_QUANT_DT_VAR_EXPAND:
    {
      if (!forall)
      {
        return Node::null();
      }
      size_t index;
      return changedOrNull(n, computeDtVarExpand(nm, n, index));
    }
    case ProofRewriteRule::MACRO_QUANT_PARTITION_CONNECTED_FV:
    {
      if (!forall || n[1].getKind() != kind::OR)
      {
        return Node::null();
      }
      std::vector<Node> vars(n[0].begin(), n[0].end());
      Node r = computeSplit(vars, n[1]);
      return (r.isNull() || r.getKind() != kind::OR) ? Node::null() : r;
    }
    case ProofRewriteRule::MACRO_QUANT_VAR_ELIM_EQ:
    case ProofRewriteRule::QUANT_VAR_ELIM_EQ:
      if (!forall || n.getNumChildren() != 2)
      {
        return Node::null();
      }
      return rewriteViaVarElimEq(
          n, id == ProofRewriteRule::QUANT_VAR_ELIM_EQ);
    case ProofRewriteRule::MACRO_QUANT_VAR_ELIM_INEQ:
    {
      if (!forall || n.getNumChildren() != 2)
      {
        return Node::null();
      }
      std::vector<Node> args(n[0].begin(), n[0].end());
      QAttributes none;
      Node r = getVarElimIneq(n[1], args, none);
      if (r.isNull() || args.empty())
      {
        return r;
      }
      return nm->mkNode(kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, args), r);
    }
    case ProofRewriteRule::MACRO_QUANT_REWRITE_BODY:
      return forall ? changedOrNull(n, computeRewriteBody(n, nullptr))
                    : Node::null();
    default: break;
  }
  return Node::null();
}

Node QuantifiersRewriter::rewriteViaVarElimEq(const Node& n, bool single) const
{
  NodeManager* nm = nodeManager();
  std::vector<Node> args(n[0].begin(), n[0].end());
  std::vector<Node> vars;
  std::vector<Node> subs;
  Node body = n[1];
  if (single)
  {
    // The first disjunct must be (not (= x t)) for the only variable x.
    if (args.size() != 1)
    {
      return Node::null();
    }
    std::vector<Node> lits;
    if (body.getKind() == kind::OR)
    {
      lits.assign(body.begin(), body.end());
    }
    else
    {
      lits.push_back(body);
    }
    Node l = lits[0];
    if (l.getKind() != kind::NOT || l[0].getKind() != kind::EQUAL
        || l[0][0] != args[0] || expr::hasSubterm(l[0][1], args[0]))
    {
      return Node::null();
    }
    vars.push_back(args[0]);
    subs.push_back(l[0][1]);
    args.clear();
    lits.erase(lits.begin());
    body = nm->mkOr(lits);
  }
  else
  {
    std::vector<Node> lits;
    getVarElim(body, args, vars, subs, lits);
  }
  if (vars.empty())
  {
    return Node::null();
  }
  for (const Node& s : subs)
  {
    if (!isSafeSubsTerm(body, s))
    {
      return Node::null();
    }
  }
  body = body.substitute(vars.begin(), vars.end(), subs.begin(), subs.end());
  if (args.empty())
  {
    return body;
  }
  return nm->mkNode(kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, args), body);
}

}  // namespace tovra::internal::theory::quantifiers
