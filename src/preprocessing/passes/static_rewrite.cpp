#include "preprocessing/passes/static_rewrite.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node_builder.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::preprocessing::passes {

StaticRewrite::StaticRewrite(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "static-rewrite")
{
}

PreprocessingPassResult StaticRewrite::applyInternal(
    AssertionPipeline* assertions)
{
  for (size_t i = 0, n = assertions->size(); i < n; ++i)
  {
    TrustNode trn = rewriteAssertion((*assertions)[i]);
    if (trn.isNull())
    {
      continue;
    }
    assertions->replaceTrusted(i, trn, TrustId::UNKNOWN_PREPROCESS);
    if (assertions->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

TrustNode StaticRewrite::rewriteAssertion(TNode n)
{
  TheoryEngine* te = d_preprocContext->getTheoryEngine();
  NodeManager* nm = nodeManager();
  // The null node marks a term whose children are being processed.
  std::unordered_map<TNode, Node> visited;
  std::unordered_map<TNode, Node> rewrittenTo;
  // Keeps alive the nodes that only the two maps refer to.
  std::unordered_set<Node> rewritten;
  auto rebuild = [&](TNode cur) -> Node {
    bool childChanged = false;
    NodeBuilder nb(nm, cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cur.getOperator();
    }
    for (TNode child : cur)
    {
      const Node& res = visited[child];
      childChanged = childChanged || res != child;
      nb << res;
    }
    return childChanged ? nb.constructNode() : Node(cur);
  };
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode cur = toVisit.back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur.getNumChildren() == 0)
      {
        visited[cur] = cur;
        toVisit.pop_back();
        continue;
      }
      visited[cur] = Node::null();
      toVisit.insert(toVisit.end(), cur.begin(), cur.end());
      continue;
    }
    if (!it->second.isNull())
    {
      toVisit.pop_back();
      continue;
    }
    auto itr = rewrittenTo.find(cur);
    if (itr != rewrittenTo.end())
    {
      const Node& target = visited[itr->second];
      // A null target is still in progress: the theory's result contains
      // the term it replaces, so that rewrite is not taken.
      visited[cur] = target.isNull() ? rebuild(cur) : target;
      rewritten.insert(visited[cur]);
      toVisit.pop_back();
      continue;
    }
    Node candidate = rebuild(cur);
    rewritten.insert(candidate);
    TrustNode trn = te->ppStaticRewrite(candidate);
    if (!trn.isNull() && trn.getNode() != candidate)
    {
      Node r = trn.getNode();
      rewritten.insert(r);
      rewrittenTo[cur] = r;
      rewrittenTo[candidate] = r;
      toVisit.push_back(r);
      continue;
    }
    visited[cur] = candidate;
    toVisit.pop_back();
  }
  Node res = visited[n];
  if (res == n)
  {
    return TrustNode::null();
  }
  return TrustNode::mkTrustRewrite(n, res, nullptr);
}

}  // namespace tovra::internal::preprocessing::passes
