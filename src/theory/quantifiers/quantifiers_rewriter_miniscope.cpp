// Miniscoping: moving a universal quantifier inward, to the smallest
// subformulas that use its variables.
#include <algorithm>
#include <unordered_set>

#include "expr/bound_var_manager.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"

namespace tovra::internal::theory::quantifiers {

Node QuantifiersRewriter::computeMiniscoping(Node q,
                                             QAttributes& qa,
                                             bool splitConjunctions,
                                             bool splitFreeVars) const
{
  NodeManager* nm = nodeManager();
  std::vector<Node> args(q[0].begin(), q[0].end());
  Node body = q[1];
  Kind bk = body.getKind();
  bool distribute = false;
  if (bk == kind::AND && splitConjunctions)
  {
    distribute = true;
  }
  else if (bk == kind::OR && splitFreeVars)
  {
    // No split means every variable occurs in the body: none is unused.
    Node r = computeSplit(args, body);
    return r.isNull() ? q : r;
  }
  else if (bk == kind::ITE && splitConjunctions
           && !expr::hasSubterm(body[0], args))
  {
    distribute = true;
  }
  if (!distribute)
  {
    std::vector<Node> used;
    computeArgVec2(args, used, body, qa.d_ipl);
    return mkForAll(used, body, qa);
  }
  // Each child that uses the variables gets its own copies of all of them;
  // the copies are keyed by q, the variable and the index of the first
  // child after the last one that took copies.
  BoundVarManager* bvm = nm->getBoundVarManager();
  SubtypeElimNodeConverter sec(nm);
  std::vector<Node> children;
  std::vector<Node> fresh;
  for (size_t i = 0, n = body.getNumChildren(); i < n; ++i)
  {
    if (fresh.empty())
    {
      for (const Node& v : args)
      {
        Node cv = sec.convert(BoundVarManager::getCacheValue(q, v, i));
        fresh.push_back(
            bvm->mkBoundVar(BoundVarId::QUANT_REW_MINISCOPE, cv, v.getType()));
      }
    }
    Node c = body[i];
    Node cs = c.substitute(args.begin(), args.end(), fresh.begin(), fresh.end());
    if (cs == c)
    {
      children.push_back(c);
      continue;
    }
    children.push_back(nm->mkNode(
        kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, fresh), cs));
    fresh.clear();
  }
  return nm->mkNode(bk, children);
}

namespace {

/**
 * Lists threaded through one array of links, so that appending one list
 * to another takes constant time.
 */
class LinkedLists
{
 public:
  /** A new empty list; its number. */
  size_t newList()
  {
    d_head.push_back(s_none);
    d_tail.push_back(s_none);
    return d_head.size() - 1;
  }
  /** Appends a new element to list l; its number. */
  size_t append(size_t l)
  {
    size_t e = d_next.size();
    d_next.push_back(s_none);
    if (d_tail[l] == s_none)
    {
      d_head[l] = e;
    }
    else
    {
      d_next[d_tail[l]] = e;
    }
    d_tail[l] = e;
    return e;
  }
  /** Moves the elements of list m to the end of list l. */
  void splice(size_t l, size_t m)
  {
    if (d_head[m] == s_none)
    {
      return;
    }
    if (d_tail[l] == s_none)
    {
      d_head[l] = d_head[m];
    }
    else
    {
      d_next[d_tail[l]] = d_head[m];
    }
    d_tail[l] = d_tail[m];
    d_head[m] = d_tail[m] = s_none;
  }
  /** The elements of list l in order. */
  template <class F>
  void forEach(size_t l, F f) const
  {
    for (size_t e = d_head[l]; e != s_none; e = d_next[e])
    {
      f(e);
    }
  }

 private:
  static constexpr size_t s_none = static_cast<size_t>(-1);
  std::vector<size_t> d_head;
  std::vector<size_t> d_tail;
  std::vector<size_t> d_next;
};

}  // namespace

Node QuantifiersRewriter::computeSplit(const std::vector<Node>& args,
                                       Node body) const
{
  NodeManager* nm = nodeManager();
  ArgCollector ac(args);
  // Per group, its variables and its disjuncts as element numbers of two
  // sets of lists; the element payloads are in varOf and disjunctOf.
  LinkedLists groupVars;
  LinkedLists groupDisjuncts;
  std::vector<Node> varOf;
  std::vector<size_t> disjunctOf;
  std::vector<bool> live;
  // The group of each grouped variable; merged groups forward to the group
  // they were merged into (with path compression).
  std::unordered_map<TNode, size_t> varGroup;
  std::vector<size_t> forward;
  auto find = [&forward](size_t g) {
    size_t root = g;
    while (forward[root] != root)
    {
      root = forward[root];
    }
    while (forward[g] != root)
    {
      size_t next = forward[g];
      forward[g] = root;
      g = next;
    }
    return root;
  };
  std::vector<Node> ground;
  size_t nlive = 0;
  std::vector<Node> used;
  std::vector<size_t> existing;
  for (size_t i = 0, n = body.getNumChildren(); i < n; ++i)
  {
    used.clear();
    existing.clear();
    ac.collect(body[i], used);
    if (used.empty())
    {
      ground.push_back(body[i]);
      continue;
    }
    for (const Node& v : used)
    {
      auto it = varGroup.find(v);
      if (it == varGroup.end())
      {
        continue;
      }
      size_t g = find(it->second);
      if (std::find(existing.begin(), existing.end(), g) == existing.end())
      {
        existing.push_back(g);
      }
    }
    if (existing.empty())
    {
      size_t g = groupVars.newList();
      groupDisjuncts.newList();
      forward.push_back(g);
      live.push_back(true);
      existing.push_back(g);
      ++nlive;
    }
    size_t g = existing[0];
    for (size_t j = 1; j < existing.size(); ++j)
    {
      size_t h = existing[j];
      groupVars.splice(g, h);
      groupDisjuncts.splice(g, h);
      live[h] = false;
      forward[h] = g;
      --nlive;
    }
    for (const Node& v : used)
    {
      if (varGroup.emplace(v, g).second)
      {
        groupVars.append(g);
        varOf.push_back(v);
      }
    }
    groupDisjuncts.append(g);
    disjunctOf.push_back(i);
  }
  if (nlive <= 1 && ground.empty() && varGroup.size() == args.size())
  {
    return Node::null();
  }
  std::vector<Node> result = ground;
  for (size_t g = 0, ng = live.size(); g < ng; ++g)
  {
    if (!live[g])
    {
      continue;
    }
    std::vector<Node> vars;
    groupVars.forEach(g, [&](size_t e) { vars.push_back(varOf[e]); });
    ac.sortByIndex(vars);
    std::vector<Node> ds;
    groupDisjuncts.forEach(g,
                           [&](size_t e) { ds.push_back(body[disjunctOf[e]]); });
    Node gbody = ds.size() == 1 ? ds[0] : nm->mkNode(kind::OR, ds);
    result.push_back(nm->mkNode(
        kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, vars), gbody));
  }
  return nm->mkOr(result);
}

namespace {

/** One call of aggressive miniscoping, waiting for its inner calls. */
struct AggFrame
{
  AggFrame(std::vector<Node> vars, Node body)
      : d_vars(std::move(vars)), d_body(body)
  {
  }

  std::vector<Node> d_vars;
  Node d_body;
  /** 0: not started; 1: waits for the W part; 2: for the OB part. */
  int d_stage = 0;
  std::vector<Node> d_result;
  std::vector<Node> d_outer;
  std::vector<Node> d_varsB;
  std::vector<Node> d_disjunctsB;
};

}  // namespace

Node QuantifiersRewriter::computeAggressiveMiniscoping(
    const std::vector<Node>& args, Node body) const
{
  NodeManager* nm = nodeManager();
  auto orOf = [nm](const std::vector<Node>& ds) {
    return ds.size() == 1 ? ds[0] : nm->mkNode(kind::OR, ds);
  };
  auto plain = [this](const std::vector<Node>& vars, Node b) {
    QAttributes none;
    return mkForAll(vars, b, none);
  };
  // The recursion of each part on its variables runs on an explicit stack.
  std::vector<AggFrame> stack;
  stack.emplace_back(args, body);
  Node ret;
  while (!stack.empty())
  {
    AggFrame& f = stack.back();
    bool finished = false;
    if (f.d_stage == 0)
    {
      const std::vector<Node>& vars = f.d_vars;
      Node b = f.d_body;
      if (b.getKind() != kind::OR)
      {
        ret = plain(vars, b);
        finished = true;
      }
      else
      {
        ArgCollector ac(vars);
        // The disjuncts of each variable, by node id, and the variables of
        // each disjunct.
        std::map<Node, std::vector<size_t>> varDisjuncts;
        std::vector<std::vector<Node>> disjunctVars(b.getNumChildren());
        for (size_t i = 0, n = b.getNumChildren(); i < n; ++i)
        {
          ac.collect(b[i], disjunctVars[i]);
          for (const Node& v : disjunctVars[i])
          {
            varDisjuncts[v].push_back(i);
          }
        }
        Node best;
        size_t bestCount = 0;
        for (const auto& [v, ds] : varDisjuncts)
        {
          if (best.isNull() || ds.size() < bestCount)
          {
            best = v;
            bestCount = ds.size();
          }
        }
        if (best.isNull() || bestCount == b.getNumChildren())
        {
          ret = plain(vars, b);
          finished = true;
        }
        else
        {
          std::vector<bool> inW(b.getNumChildren(), false);
          for (size_t i : varDisjuncts[best])
          {
            inW[i] = true;
          }
          std::vector<Node> varsA;
          std::unordered_set<Node> setB;
          for (const Node& v : vars)
          {
            bool w = false;
            bool o = false;
            auto it = varDisjuncts.find(v);
            if (it != varDisjuncts.end())
            {
              for (size_t i : it->second)
              {
                (inW[i] ? w : o) = true;
              }
            }
            if (w && o)
            {
              f.d_outer.push_back(v);
            }
            else if (w)
            {
              varsA.push_back(v);
            }
            else
            {
              f.d_varsB.push_back(v);
              setB.insert(v);
            }
          }
          std::vector<Node> disjunctsW;
          for (size_t i = 0, n = b.getNumChildren(); i < n; ++i)
          {
            if (inW[i])
            {
              disjunctsW.push_back(b[i]);
              continue;
            }
            bool usesB = false;
            for (const Node& v : disjunctVars[i])
            {
              usesB = usesB || setB.find(v) != setB.end();
            }
            (usesB ? f.d_disjunctsB : f.d_result).push_back(b[i]);
          }
          f.d_stage = 1;
          Node wbody = orOf(disjunctsW);
          stack.emplace_back(std::move(varsA), wbody);
          continue;
        }
      }
    }
    else
    {
      // ret is the result of the part this frame waited for.
      f.d_result.push_back(ret);
      if (f.d_stage == 1 && !f.d_disjunctsB.empty())
      {
        f.d_stage = 2;
        Node bbody = orOf(f.d_disjunctsB);
        std::vector<Node> varsB = f.d_varsB;
        stack.emplace_back(std::move(varsB), bbody);
        continue;
      }
      ret = nm->mkNode(kind::OR, f.d_result);
      if (!f.d_outer.empty())
      {
        ret = nm->mkNode(
            kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, f.d_outer), ret);
      }
      finished = true;
    }
    if (finished)
    {
      stack.pop_back();
    }
  }
  return ret;
}

}  // namespace tovra::internal::theory::quantifiers
