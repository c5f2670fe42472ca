#include "preprocessing/util/ite_utilities.h"

#include <unordered_set>
#include <utility>

#include "expr/node_manager.h"
#include "preprocessing/util/ite_care_simplifier.h"
#include "preprocessing/util/ite_compressor.h"
#include "preprocessing/util/ite_simplifier.h"
#include "smt/env.h"

namespace tovra::internal::preprocessing::util {

namespace ite {

bool isTermITE(TNode e)
{
  return e.getKind() == kind::ITE && !e.getType(false).isBoolean();
}

}  // namespace ite

namespace {

/** Constants and variables hold no term ITE; they are never walked. */
bool triviallyFree(TNode e)
{
  return e.isConst() || e.getMetaKind() == kind::metakind::VARIABLE;
}

}  // namespace

bool ContainsTermITEVisitor::containsTermITE(TNode e)
{
  if (e.getKind() == kind::NOT)
  {
    e = e[0];
  }
  if (triviallyFree(e))
  {
    return false;
  }
  auto cached = d_cache.find(e);
  if (cached != d_cache.end())
  {
    return cached->second;
  }
  // The answer of every term is whether a term ITE occurs at or below it,
  // the term itself included: a term ITE met first as a root answers true
  // when it is later met as a child.
  if (ite::isTermITE(e))
  {
    d_cache[e] = true;
    return true;
  }
  std::vector<std::pair<TNode, uint32_t>> stack{{e, 0}};
  bool found = false;
  while (!stack.empty() && !found)
  {
    auto& [curr, pos] = stack.back();
    if (pos >= curr.getNumChildren())
    {
      d_cache[curr] = false;
      stack.pop_back();
      continue;
    }
    TNode child = curr[pos];
    ++pos;
    if (child.getKind() == kind::NOT)
    {
      child = child[0];
    }
    if (triviallyFree(child))
    {
      continue;
    }
    auto it = d_cache.find(child);
    if (it != d_cache.end())
    {
      found = it->second;
      continue;
    }
    stack.emplace_back(child, 0);
    found = ite::isTermITE(child);
  }
  for (const auto& [curr, pos] : stack)
  {
    d_cache[curr] = true;
  }
  return found;
}

IncomingArcCounter::IncomingArcCounter(bool skipVariables, bool skipConstants)
    : d_skipVariables(skipVariables), d_skipConstants(skipConstants)
{
}

void IncomingArcCounter::computeReachability(
    const std::vector<Node>& assertions)
{
  std::vector<TNode> stack(assertions.begin(), assertions.end());
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if ((d_skipVariables && t.getMetaKind() == kind::metakind::VARIABLE)
        || (d_skipConstants && t.isConst()))
    {
      continue;
    }
    auto it = d_reachCount.find(t);
    if (it != d_reachCount.end())
    {
      ++it->second;
      continue;
    }
    d_reachCount[t] = 1;
    stack.insert(stack.end(), t.begin(), t.end());
  }
}

uint32_t IncomingArcCounter::lookupIncoming(const Node& n) const
{
  auto it = d_reachCount.find(n);
  return it == d_reachCount.end() ? 0 : it->second;
}

uint32_t TermITEHeightCounter::termITEHeight(TNode e)
{
  if (triviallyFree(e))
  {
    return 0;
  }
  auto cached = d_heightCache.find(e);
  if (cached != d_heightCache.end())
  {
    return cached->second;
  }
  struct Element
  {
    TNode d_curr;
    uint32_t d_pos;
    uint32_t d_maxChildHeight;
  };
  std::vector<Element> stack{{e, 0, 0}};
  uint32_t r = 0;
  while (!stack.empty())
  {
    Element& top = stack.back();
    top.d_maxChildHeight = std::max(top.d_maxChildHeight, r);
    if (top.d_pos >= top.d_curr.getNumChildren())
    {
      uint32_t h = top.d_maxChildHeight + (ite::isTermITE(top.d_curr) ? 1 : 0);
      d_heightCache[top.d_curr] = h;
      stack.pop_back();
      r = h;
    }
    else if (top.d_pos == 0 && top.d_curr.getKind() == kind::ITE)
    {
      // The condition does not count.
      top.d_pos = 1;
      r = 0;
    }
    else
    {
      TNode child = top.d_curr[top.d_pos];
      ++top.d_pos;
      auto it = d_heightCache.find(child);
      if (triviallyFree(child))
      {
        r = 0;
      }
      else if (it != d_heightCache.end())
      {
        r = it->second;
      }
      else
      {
        stack.push_back(Element{child, 0, 0});
        r = 0;
      }
    }
  }
  return r;
}

uint32_t countReachable(TNode x, Kind k)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{x};
  uint32_t counter = 0;
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (!visited.insert(t).second)
    {
      continue;
    }
    if (t.getKind() == k)
    {
      ++counter;
    }
    stack.insert(stack.end(), t.begin(), t.end());
  }
  return counter;
}

ITEUtilities::ITEUtilities(Env& env)
    : EnvObj(env), d_containsVisitor(std::make_unique<ContainsTermITEVisitor>())
{
}

ITEUtilities::~ITEUtilities()
{
  // The tools point to the visitor: they go first.
  d_simplifier.reset();
  d_compressor.reset();
  d_careSimplifier.reset();
}

Node ITEUtilities::simpITE(TNode assertion)
{
  if (d_simplifier == nullptr)
  {
    d_simplifier =
        std::make_unique<ITESimplifier>(d_env, d_containsVisitor.get());
  }
  return d_simplifier->simpITE(assertion);
}

bool ITEUtilities::simpIteDidALotOfWorkHeuristic() const
{
  return d_simplifier != nullptr && d_simplifier->doneALotOfWorkHeuristic();
}

bool ITEUtilities::compress(AssertionPipeline* assertionsToPreprocess)
{
  if (d_compressor == nullptr)
  {
    d_compressor = std::make_unique<ITECompressor>(d_env);
  }
  return d_compressor->compress(assertionsToPreprocess);
}

Node ITEUtilities::simplifyWithCare(TNode e)
{
  if (d_careSimplifier == nullptr)
  {
    d_careSimplifier = std::make_unique<ITECareSimplifier>(nodeManager());
  }
  return d_careSimplifier->simplifyWithCare(e);
}

void ITEUtilities::clear()
{
  if (d_simplifier != nullptr)
  {
    d_simplifier->clearSimpITECaches();
  }
  if (d_compressor != nullptr)
  {
    d_compressor->garbageCollect();
  }
  d_containsVisitor->garbageCollect();
}

}  // namespace tovra::internal::preprocessing::util
