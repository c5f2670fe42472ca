#include "theory/quantifiers/quantifiers_preprocess.h"

#include <deque>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/quantifiers/quant_phase_req.h"
#include "theory/quantifiers/skolemize.h"

namespace tovra::internal::theory::quantifiers {

using options::PreSkolemQuantMode;
using options::PrenexQuantMode;

QuantifiersPreprocess::QuantifiersPreprocess(Env& env)
    : EnvObj(env),
      d_qrew(env.getNodeManager(), env.getRewriter(), env.getOptions())
{
}

QuantifiersPreprocess::~QuantifiersPreprocess() {}

TrustNode QuantifiersPreprocess::preprocess(Node n, bool isInst) const
{
  const auto& qo = options().quantifiers;
  Node m = n;
  if (qo.preSkolemQuant != PreSkolemQuantMode::Off
      && (!isInst || !qo.preSkolemQuantNested))
  {
    std::vector<TNode> fvs;
    n = preSkolemizeQuantifiers(n, true, fvs);
  }
  if (qo.prenexQuant == PrenexQuantMode::Norm)
  {
    std::map<Node, Node> cache;
    n = computePrenexAgg(n, cache);
    n = rewrite(n);
  }
  return n == m ? TrustNode::null() : TrustNode::mkTrustRewrite(m, n, nullptr);
}

namespace {

/**
 * The free variables of the enclosing positive quantified formulas and
 * the results computed under them, by polarity.
 */
struct PreSkolemScope
{
  std::vector<TNode> d_fvs;
  std::unordered_map<Node, Node> d_cache[2];
};

/** One formula being pre-skolemised, waiting for its parts. */
struct PreSkolemFrame
{
  PreSkolemFrame(Node n, bool pol, PreSkolemScope* scope)
      : d_node(n), d_pol(pol), d_scope(scope)
  {
  }

  Node d_node;
  bool d_pol;
  PreSkolemScope* d_scope;
  /** 0: not entered; 1: waits for a body or expansion; 2: for children. */
  int d_stage = 0;
  size_t d_next = 0;
  std::vector<Node> d_children;
};

}  // namespace

Node QuantifiersPreprocess::preSkolemizeQuantifiers(
    Node n, bool pol, std::vector<TNode>& fvs) const
{
  NodeManager* nm = nodeManager();
  const Options& opts = options();
  bool nested = opts.quantifiers.preSkolemQuantNested;
  bool agg = opts.quantifiers.preSkolemQuant == PreSkolemQuantMode::Agg;
  // Scopes live as long as the call; a deque keeps them in place.
  std::deque<PreSkolemScope> scopes(1);
  scopes[0].d_fvs = fvs;
  std::vector<PreSkolemFrame> stack;
  stack.emplace_back(n, pol, &scopes[0]);
  Node last;
  while (!stack.empty())
  {
    PreSkolemFrame& f = stack.back();
    Node cur = f.d_node;
    std::unordered_map<Node, Node>& cache = f.d_scope->d_cache[f.d_pol];
    Node result;
    if (f.d_stage == 0)
    {
      auto it = cache.find(cur);
      Kind k = cur.getKind();
      if (it != cache.end())
      {
        result = it->second;
      }
      else if (k == kind::FORALL)
      {
        // Formulas with annotations are left as they are.
        if (cur.getNumChildren() != 2 || (f.d_pol && !nested))
        {
          result = cur;
        }
        else
        {
          PreSkolemScope* scope = f.d_scope;
          if (f.d_pol)
          {
            scopes.emplace_back();
            scope = &scopes.back();
            scope->d_fvs = f.d_scope->d_fvs;
            scope->d_fvs.insert(scope->d_fvs.end(), cur[0].begin(), cur[0].end());
          }
          f.d_stage = 1;
          stack.emplace_back(cur[1], f.d_pol, scope);
          continue;
        }
      }
      else if (!expr::hasClosure(cur))
      {
        result = cur;
      }
      else if (k == kind::ITE
               || (k == kind::EQUAL && cur[0].getType().isBoolean()))
      {
        if (!agg)
        {
          result = cur;
        }
        else
        {
          Node e = k == kind::ITE
                       ? nm->mkNode(kind::AND,
                                    nm->mkNode(kind::OR, cur[0].notNode(), cur[1]),
                                    nm->mkNode(kind::OR, cur[0], cur[2]))
                       : nm->mkNode(kind::AND,
                                    nm->mkNode(kind::OR, cur[0].notNode(), cur[1]),
                                    nm->mkNode(kind::OR, cur[0], cur[1].notNode()));
          f.d_stage = 1;
          stack.emplace_back(e, f.d_pol, f.d_scope);
          continue;
        }
      }
      else if (k == kind::NOT || k == kind::AND || k == kind::IMPLIES
               || k == kind::OR)
      {
        f.d_stage = 2;
        continue;
      }
      else
      {
        result = cur;
      }
    }
    else if (f.d_stage == 1)
    {
      if (cur.getKind() != kind::FORALL)
      {
        result = last;
      }
      else if (!f.d_pol)
      {
        std::vector<Node> sk;
        Node sub;
        std::vector<unsigned> subVars;
        result = Skolemize::mkSkolemizedBodyInduction(
            opts, cur, last, f.d_scope->d_fvs, sk, sub, subVars);
      }
      else
      {
        result = nm->mkNode(kind::FORALL, cur[0], last);
      }
    }
    else
    {
      if (f.d_next > 0)
      {
        f.d_children.push_back(last);
      }
      if (f.d_next < cur.getNumChildren())
      {
        size_t i = f.d_next++;
        bool newHasPol;
        bool newPol;
        QuantPhaseReq::getPolarity(cur, i, true, f.d_pol, newHasPol, newPol);
        stack.emplace_back(cur[i], newPol, f.d_scope);
        continue;
      }
      result = nm->mkNode(cur.getKind(), f.d_children);
    }
    if (f.d_stage != 0 || cache.find(cur) == cache.end())
    {
      cache[cur] = result;
    }
    last = result;
    stack.pop_back();
  }
  return last;
}

namespace {

/** Variables in the order they are first added, each once. */
class OrderedVars
{
 public:
  void add(const Node& v)
  {
    if (d_seen.insert(v).second)
    {
      d_vars.push_back(v);
    }
  }
  template <class It>
  void add(It begin, It end)
  {
    for (; begin != end; ++begin)
    {
      add(*begin);
    }
  }
  bool empty() const { return d_vars.empty(); }
  const std::vector<Node>& vars() const { return d_vars; }
  void clear()
  {
    d_vars.clear();
    d_seen.clear();
  }

 private:
  std::vector<Node> d_vars;
  std::unordered_set<Node> d_seen;
};

/** One formula being prenexed aggressively, waiting for its part. */
struct PrenexAggFrame
{
  explicit PrenexAggFrame(Node n) : d_node(n) {}

  Node d_node;
  /** 0: not entered; 1: waits for the part; then done. */
  int d_stage = 0;
  /** For the pulled-out case: the formula rest and its variable sets. */
  Node d_pulled;
  OrderedVars d_univ;
  OrderedVars d_exist;
};

}  // namespace

Node QuantifiersPreprocess::computePrenexAgg(Node n,
                                             std::map<Node, Node>& cache) const
{
  std::vector<PrenexAggFrame> stack;
  stack.emplace_back(n);
  Node last;
  while (!stack.empty())
  {
    PrenexAggFrame& f = stack.back();
    Node cur = f.d_node;
    Node result;
    if (f.d_stage == 0)
    {
      auto it = cache.find(cur);
      if (it != cache.end())
      {
        last = it->second;
        stack.pop_back();
        continue;
      }
      if (!expr::hasClosure(cur))
      {
        last = cur;
        stack.pop_back();
        continue;
      }
      Kind k = cur.getKind();
      f.d_stage = 1;
      if (k == kind::FORALL || k == kind::NOT)
      {
        Node part = k == kind::FORALL ? cur[1] : cur[0];
        stack.emplace_back(part);
        continue;
      }
      std::vector<Node> uvars;
      std::vector<Node> evars;
      Node m = d_qrew.computePrenex(Node(), cur, uvars, evars, true, true);
      if (m == cur)
      {
        result = cur;
      }
      else
      {
        f.d_univ.add(uvars.begin(), uvars.end());
        f.d_exist.add(evars.begin(), evars.end());
        stack.emplace_back(m);
        continue;
      }
    }
    else
    {
      Kind k = cur.getKind();
      if (k == kind::FORALL)
      {
        std::vector<Node> vars(cur[0].begin(), cur[0].end());
        Node c = last;
        if (c.getKind() == kind::FORALL
            && QuantifiersRewriter::isStandard(cur, options()))
        {
          vars.insert(vars.end(), c[0].begin(), c[0].end());
          c = c[1];
        }
        std::vector<Node> ipl;
        if (cur.getNumChildren() == 3)
        {
          ipl.assign(cur[2].begin(), cur[2].end());
        }
        result = d_qrew.mkForall(vars, c, ipl, true);
      }
      else if (k == kind::NOT)
      {
        result = last.negate();
      }
      else
      {
        Node mp = last;
        if (mp.getKind() == kind::NOT && mp[0].getKind() == kind::FORALL)
        {
          f.d_exist.add(mp[0][0].begin(), mp[0][0].end());
          mp = mp[0][1].negate();
        }
        else if (mp.getKind() == kind::FORALL)
        {
          f.d_univ.add(mp[0].begin(), mp[0].end());
          mp = mp[1];
          if (!f.d_univ.empty())
          {
            mp = d_qrew.mkForall(f.d_univ.vars(), mp, true);
            f.d_univ.clear();
          }
        }
        if (!f.d_exist.empty())
        {
          mp = d_qrew.mkForall(f.d_exist.vars(), mp.negate(), true).negate();
        }
        if (!f.d_univ.empty())
        {
          mp = d_qrew.mkForall(f.d_univ.vars(), mp, true);
        }
        result = mp;
      }
    }
    cache[cur] = result;
    last = result;
    stack.pop_back();
  }
  return last;
}

}  // namespace tovra::internal::theory::quantifiers
