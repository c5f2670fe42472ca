// Prenexing: merging nested binders and pulling quantifiers of fixed
// polarity out of a body.
#include <unordered_set>

#include "expr/bound_var_manager.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "options/options.h"
#include "theory/quantifiers/quant_phase_req.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"

namespace tovra::internal::theory::quantifiers {

Node QuantifiersRewriter::mergePrenex(const Node& q,
                                      bool requireStandard,
                                      bool dropDuplicates) const
{
  Kind k = q.getKind();
  std::vector<Node> vars;
  std::unordered_set<Node> seen;
  bool changed = false;
  Node c = q;
  for (;;)
  {
    for (const Node& v : c[0])
    {
      if (dropDuplicates && !seen.insert(v).second)
      {
        changed = true;
        continue;
      }
      vars.push_back(v);
    }
    // A level with a pattern list ends the merge.
    if (c.getNumChildren() != 2 || c[1].getKind() != k)
    {
      break;
    }
    if (requireStandard)
    {
      QAttributes qa;
      QuantAttributes::computeQuantAttributes(c[1], qa);
      if (!qa.isStandard())
      {
        break;
      }
    }
    c = c[1];
    changed = true;
  }
  if (!changed)
  {
    return q;
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> children{nm->mkNode(kind::BOUND_VAR_LIST, vars), c[1]};
  if (c.getNumChildren() == 3)
  {
    children.push_back(c[2]);
  }
  return nm->mkNode(k, children);
}

namespace {

/** One subformula being prenexed, with the children processed so far. */
struct PrenexFrame
{
  PrenexFrame(Node b, bool pol) : d_body(b), d_pol(pol) {}

  Node d_body;
  bool d_pol;
  bool d_entered = false;
  size_t d_next = 0;
  bool d_changed = false;
  std::vector<Node> d_children;
};

}  // namespace

Node QuantifiersRewriter::computePrenex(Node q,
                                        Node body,
                                        std::vector<Node>& universalVars,
                                        std::vector<Node>& existentialVars,
                                        bool polarity,
                                        bool aggressive) const
{
  NodeManager* nm = nodeManager();
  BoundVarManager* bvm = nm->getBoundVarManager();
  SubtypeElimNodeConverter sec(nm);
  // The contents of the two lists, for lookups by a set.
  std::unordered_set<Node> uset(universalVars.begin(), universalVars.end());
  std::unordered_set<Node> eset(existentialVars.begin(),
                                existentialVars.end());
  bool prenexUser = d_opts.quantifiers.prenexQuantUser;
  // The quantifier b of polarity pol, replaced by its body over fresh
  // variables that join the prefix.
  auto pullOut = [&](const Node& b, bool pol) {
    std::vector<Node>& target = pol ? universalVars : existentialVars;
    std::unordered_set<Node>& tset = pol ? uset : eset;
    std::vector<Node> vars(b[0].begin(), b[0].end());
    std::vector<Node> fresh;
    for (const Node& v : vars)
    {
      TypeNode tn = v.getType();
      if (q.isNull())
      {
        fresh.push_back(NodeManager::mkBoundVar(tn));
        continue;
      }
      // Only variables added before this quantifier count as taken.
      for (uint64_t i = 0;; ++i)
      {
        Node cv = sec.convert(BoundVarManager::getCacheValue(q, b, v, i));
        Node fv = bvm->mkBoundVar(BoundVarId::QUANT_REW_PRENEX, cv, tn);
        if (tset.find(fv) == tset.end())
        {
          fresh.push_back(fv);
          break;
        }
      }
    }
    target.insert(target.end(), fresh.begin(), fresh.end());
    tset.insert(fresh.begin(), fresh.end());
    return b[1].substitute(vars.begin(), vars.end(), fresh.begin(), fresh.end());
  };
  // Depth first with an explicit stack, children left to right, so the
  // variables are appended in the order the quantifiers occur.
  std::vector<PrenexFrame> stack;
  stack.emplace_back(body, polarity);
  Node result;
  while (!stack.empty())
  {
    PrenexFrame& f = stack.back();
    if (!f.d_entered)
    {
      Node b = f.d_body;
      Kind k = b.getKind();
      bool done = true;
      if (k == kind::FORALL)
      {
        bool pulled = (f.d_pol || aggressive)
                      && (prenexUser || !QuantAttributes::hasPattern(b));
        result = pulled ? pullOut(b, f.d_pol) : b;
      }
      else if (aggressive && k == kind::ITE && b.getType().isBoolean())
      {
        f.d_body = nm->mkNode(
            kind::AND,
            nm->mkNode(kind::OR, b[0].notNode(), b[1]),
            nm->mkNode(kind::OR, b[0], b[2]));
        continue;
      }
      else if (aggressive && k == kind::EQUAL && b[0].getType().isBoolean())
      {
        f.d_body = nm->mkNode(
            kind::AND,
            nm->mkNode(kind::OR, b[0].notNode(), b[1]),
            nm->mkNode(kind::OR, b[0], b[1].notNode()));
        continue;
      }
      else if (b.getNumChildren() == 0 || !b.getType().isBoolean()
               || (!aggressive && !expr::hasClosure(b)))
      {
        // Without the aggressive expansions, a term without binders has
        // nothing to pull out.
        result = b;
      }
      else
      {
        done = false;
        f.d_entered = true;
      }
      if (done)
      {
        stack.pop_back();
        if (!stack.empty())
        {
          PrenexFrame& parent = stack.back();
          parent.d_changed =
              parent.d_changed || result != parent.d_body[parent.d_next - 1];
          parent.d_children.push_back(result);
        }
        continue;
      }
    }
    Node b = f.d_body;
    if (f.d_next < b.getNumChildren())
    {
      size_t i = f.d_next++;
      bool newHasPol;
      bool newPol;
      QuantPhaseReq::getPolarity(b, i, true, f.d_pol, newHasPol, newPol);
      if (newHasPol)
      {
        stack.emplace_back(b[i], newPol);
      }
      else
      {
        f.d_children.push_back(b[i]);
      }
      continue;
    }
    if (!f.d_changed)
    {
      result = b;
    }
    else if (b.getKind() == kind::NOT && f.d_children[0].getKind() == kind::NOT)
    {
      result = f.d_children[0][0];
    }
    else
    {
      std::vector<Node> children;
      if (b.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        children.push_back(b.getOperator());
      }
      children.insert(
          children.end(), f.d_children.begin(), f.d_children.end());
      result = nm->mkNode(b.getKind(), children);
    }
    stack.pop_back();
    if (!stack.empty())
    {
      PrenexFrame& parent = stack.back();
      parent.d_changed =
          parent.d_changed || result != parent.d_body[parent.d_next - 1];
      parent.d_children.push_back(result);
    }
  }
  return result;
}

bool QuantifiersRewriter::isPrenexNormalForm(Node n)
{
  for (;;)
  {
    Kind k = n.getKind();
    if (k == kind::NOT)
    {
      if (n[0].getKind() == kind::NOT)
      {
        return false;
      }
      n = n[0];
    }
    else if (k == kind::FORALL)
    {
      if (n[1].getKind() == kind::FORALL)
      {
        return false;
      }
      n = n[1];
    }
    else
    {
      return !expr::hasClosure(n);
    }
  }
}

}  // namespace tovra::internal::theory::quantifiers
