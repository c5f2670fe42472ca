#include "prop/lemma_inprocess.h"

#include <unordered_map>
#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/zero_level_learner.h"
#include "smt/env.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::prop {

LemmaInprocess::LemmaInprocess(Env& env, CnfStream* cs, ZeroLevelLearner& zll)
    : EnvObj(env),
      d_cs(cs),
      d_tsmap(zll.getSimplifications()),
      d_subsLitMap(userContext()),
      d_eqLitLemmas(userContext())
{
}

TrustNode LemmaInprocess::inprocessLemma(TrustNode& trn)
{
  if (trn.getKind() == TrustNodeKind::CONFLICT)
  {
    return trn;
  }
  Node lem = trn.getProven();
  Node newLem = processInternal(lem);
  if (newLem == lem)
  {
    return trn;
  }
  return TrustNode::mkTrustNode(trn.getKind(), newLem);
}

Node LemmaInprocess::processInternal(const Node& lem)
{
  bool full =
      options().theory.lemmaInprocess == options::LemmaInprocessMode::Full;
  bool inferEqLit = options().theory.lemmaInprocessInferEqLit;
  NodeManager* nm = nodeManager();
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> visit{lem};
  std::vector<Node> extras;
  while (!visit.empty())
  {
    TNode cur = visit.back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (expr::isBooleanConnective(cur))
      {
        visited[cur] = Node::null();
        visit.insert(visit.end(), cur.begin(), cur.end());
        continue;
      }
      visit.pop_back();
      bool prevLit = d_cs->hasLiteral(cur);
      Node s = d_tsmap.get().apply(cur, d_env.getRewriter(), nullptr, nullptr);
      auto its = d_subsLitMap.find(s);
      if (its != d_subsLitMap.end())
      {
        visited[cur] = its->second;
        continue;
      }
      if (s == cur)
      {
        d_subsLitMap.insert(s, cur);
        visited[cur] = cur;
        continue;
      }
      bool currLit = d_cs->hasLiteral(s);
      s = rewrite(s);
      bool replace = full ? (s.isConst() || !prevLit || currLit)
                          : (s.isConst() || (!prevLit && currLit));
      if (replace)
      {
        if (inferEqLit && prevLit && (currLit || s.isConst()))
        {
          Node eq = rewrite(s.eqNode(cur));
          if (d_eqLitLemmas.insert(eq))
          {
            extras.push_back(eq);
          }
        }
        visited[cur] = s;
        d_subsLitMap.insert(s, s);
      }
      else
      {
        d_subsLitMap.insert(s, cur);
        visited[cur] = cur;
      }
      continue;
    }
    visit.pop_back();
    if (it->second.isNull())
    {
      std::vector<Node> children;
      bool childChanged = false;
      for (TNode c : cur)
      {
        Node v = visited[c];
        childChanged = childChanged || v != c;
        children.push_back(v);
      }
      visited[cur] =
          childChanged ? rewrite(nm->mkNode(cur.getKind(), children)) : Node(cur);
    }
  }
  Node ret = visited[lem];
  if (extras.empty())
  {
    return ret;
  }
  extras.push_back(ret);
  return nm->mkAnd(extras);
}

}  // namespace tovra::internal::prop
