// The negation normal form and the solving of bit-vector literals: the
// static normalisation services of the Boolean rewriter.
#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/theory_attributes.h"
#include "proof/conv_proof_generator.h"
#include "proof/trust_id.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "util/exception.h"

namespace tovra::internal::theory::booleans {

namespace {

/** How a non-leaf term is normalised: the result kind and its children. */
struct NnfStep
{
  /** UNDEFINED_KIND for a double negation; NULL_KIND for a leaf. */
  Kind d_kind = kind::NULL_KIND;
  /** The node whose children are distributed. */
  Node d_distributed;
  bool d_negateAll = false;
  bool d_flipFirst = false;
};

NnfStep classify(const Node& t)
{
  NnfStep s;
  Kind k = t.getKind();
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    case kind::ITE: s.d_kind = k; break;
    case kind::EQUAL:
      if (t[0].getType().isBoolean())
      {
        s.d_kind = k;
      }
      break;
    case kind::IMPLIES:
      s.d_kind = kind::OR;
      s.d_flipFirst = true;
      break;
    case kind::XOR:
      s.d_kind = kind::EQUAL;
      s.d_flipFirst = true;
      break;
    case kind::NOT:
    {
      Node a = t[0];
      switch (a.getKind())
      {
        case kind::NOT: s.d_kind = kind::UNDEFINED_KIND; break;
        case kind::OR:
          s.d_kind = kind::AND;
          s.d_negateAll = true;
          break;
        case kind::IMPLIES:
          s.d_kind = kind::AND;
          s.d_negateAll = true;
          s.d_flipFirst = true;
          break;
        case kind::AND:
          s.d_kind = kind::OR;
          s.d_negateAll = true;
          break;
        case kind::XOR: s.d_kind = kind::EQUAL; break;
        case kind::EQUAL:
          if (a[0].getType().isBoolean())
          {
            s.d_kind = kind::EQUAL;
            s.d_flipFirst = true;
          }
          break;
        case kind::ITE:
          s.d_kind = kind::ITE;
          s.d_negateAll = true;
          s.d_flipFirst = true;
          break;
        default: break;
      }
      s.d_distributed = a;
      break;
    }
    default: break;
  }
  if (s.d_distributed.isNull())
  {
    s.d_distributed = t;
  }
  return s;
}

void addStep(TConvProofGenerator* pg, const Node& from, const Node& to, bool pre)
{
  pg->addRewriteStep(from,
                     to,
                     nullptr,
                     pre,
                     TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE,
                     false,
                     0);
}

}  // namespace

bool TheoryBoolRewriter::addNnfNormChild(std::vector<Node>& children,
                                         const Node& c,
                                         Kind k,
                                         std::map<Node, bool>& polarities,
                                         bool& childrenChanged)
{
  if (k != kind::AND && k != kind::OR)
  {
    children.push_back(c);
    return true;
  }
  bool pol = c.getKind() != kind::NOT;
  Node atom = pol ? c : c[0];
  auto it = polarities.find(atom);
  if (it != polarities.end())
  {
    childrenChanged = true;
    return it->second == pol;
  }
  polarities[atom] = pol;
  children.push_back(c);
  return true;
}

Node TheoryBoolRewriter::computeNnfNorm(NodeManager* nm,
                                        const Node& n,
                                        TConvProofGenerator* pg)
{
  // A result is null while the term's children are being normalised.
  std::unordered_map<Node, Node> results;
  std::unordered_map<Node, Kind> kinds;
  std::unordered_map<Node, std::vector<Node>> childLists;
  std::vector<Node> visit{n};
  while (!visit.empty())
  {
    Node t = visit.back();
    visit.pop_back();
    auto it = results.find(t);
    if (it == results.end())
    {
      if (pg == nullptr)
      {
        Node cached = t.getAttribute(NnfAttribute());
        if (!cached.isNull())
        {
          results[t] = cached;
          continue;
        }
      }
      NnfStep s = classify(t);
      if (s.d_kind == kind::NULL_KIND)
      {
        results[t] = t;
        continue;
      }
      results[t] = Node::null();
      kinds[t] = s.d_kind;
      visit.push_back(t);
      std::vector<Node>& cl = childLists[t];
      if (s.d_kind == kind::UNDEFINED_KIND)
      {
        Node y = t[0][0];
        cl.push_back(y);
        visit.push_back(y);
        if (pg != nullptr)
        {
          addStep(pg, t, y, true);
        }
        continue;
      }
      const Node& o = s.d_distributed;
      for (uint32_t i = 0, nc = o.getNumChildren(); i < nc; ++i)
      {
        bool negated = s.d_negateAll != (i == 0 && s.d_flipFirst);
        Node c = negated ? o[i].negate() : o[i];
        cl.push_back(c);
        visit.push_back(c);
      }
      if (pg != nullptr)
      {
        Node p = nm->mkNode(s.d_kind, cl);
        if (p != t)
        {
          addStep(pg, t, p, true);
        }
      }
    }
    else if (it->second.isNull())
    {
      Kind k = kinds[t];
      const std::vector<Node>& cl = childLists[t];
      std::vector<Node> newChildren;
      std::map<Node, bool> polarities;
      bool changed = false;
      bool ok = true;
      for (const Node& c : cl)
      {
        const Node& r = results[c];
        if ((k == kind::AND || k == kind::OR) && r.getKind() == k)
        {
          changed = true;
          for (const Node& rc : r)
          {
            ok = addNnfNormChild(newChildren, rc, k, polarities, changed);
            if (!ok)
            {
              break;
            }
          }
        }
        else
        {
          ok = addNnfNormChild(newChildren, r, k, polarities, changed);
        }
        if (!ok)
        {
          break;
        }
        changed = changed || r != c;
      }
      Node result;
      if (!ok)
      {
        result = nm->mkConst(k == kind::OR);
      }
      else if (k == kind::UNDEFINED_KIND)
      {
        result = newChildren[0];
      }
      else if (!changed && k == t.getKind())
      {
        result = t;
      }
      else if (newChildren.size() == 1)
      {
        result = newChildren[0];
      }
      else
      {
        result = nm->mkNode(k, newChildren);
      }
      if (pg != nullptr)
      {
        Node m;
        if (k == kind::UNDEFINED_KIND)
        {
          m = results[cl[0]];
        }
        else
        {
          std::vector<Node> rs;
          for (const Node& c : cl)
          {
            rs.push_back(results[c]);
          }
          m = nm->mkNode(k, rs);
        }
        if (m != result)
        {
          addStep(pg, m, result, false);
        }
      }
      results[t] = result;
      nm->setAttribute(t, NnfAttribute(), result);
    }
  }
  return results[n];
}

Node TheoryBoolRewriter::getBvInvertSolve(NodeManager*,
                                          const Node&,
                                          const Node&,
                                          const std::unordered_set<Kind>&,
                                          CDProof*)
{
  // Inverting bit-vector operators needs the bit-vector inverter of
  // counterexample-guided instantiation.
  throwNotYetSupported("solving bit-vector literals by inversion");
}

}  // namespace tovra::internal::theory::booleans
