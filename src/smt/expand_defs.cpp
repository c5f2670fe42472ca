#include "smt/expand_defs.h"

#include <tuple>
#include <vector>

#include "expr/node_builder.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/fatal_stream.h"
#include "util/resource_manager.h"

namespace tovra::internal::smt {

ExpandDefs::ExpandDefs(Env& env) : EnvObj(env) {}

ExpandDefs::~ExpandDefs() {}

Node ExpandDefs::expandDefinitions(TNode n,
                                   std::unordered_map<Node, Node>& cache)
{
  // (given term, term to rebuild, children pushed)
  std::vector<std::tuple<Node, Node, bool>> worklist;
  std::vector<Node> result;
  worklist.emplace_back(n, n, false);
  NodeManager* nm = nodeManager();
  ResourceManager* rm = resourceManager();
  theory::Rewriter* rr = d_env.getRewriter();
  while (!worklist.empty())
  {
    rm->spendResource(Resource::PreprocessStep);
    auto [t, b, childrenPushed] = worklist.back();
    worklist.pop_back();
    if (!childrenPushed)
    {
      Kind k = t.getKind();
      if (kind::metaKindOf(k) == kind::metakind::VARIABLE
          || kind::isClosureKind(k))
      {
        result.push_back(t);
        continue;
      }
      auto it = cache.find(t);
      if (it != cache.end())
      {
        result.push_back(it->second.isNull() ? t : it->second);
        continue;
      }
      Node r = rr->rewrite(t);
      theory::TheoryRewriter* tr = rr->getTheoryRewriter(d_env.theoryOf(r));
      Node e = tr == nullptr ? Node::null() : tr->expandDefinition(r);
      Node node = e.isNull() ? r : e;
      worklist.emplace_back(t, node, true);
      for (const Node& child : node)
      {
        worklist.emplace_back(child, child, false);
      }
      continue;
    }
    if (b.getNumChildren() > 0)
    {
      NodeBuilder nb(nm, b.getKind());
      if (b.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << b.getOperator();
      }
      for (size_t i = 0, nchild = b.getNumChildren(); i < nchild; ++i)
      {
        nb << result.back();
        result.pop_back();
      }
      b = nb.constructNode();
    }
    cache[t] = b == t ? Node::null() : b;
    result.push_back(b);
  }
  AlwaysAssert(result.size() == 1);
  return result[0];
}

}  // namespace tovra::internal::smt
