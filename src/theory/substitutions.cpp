#include "theory/substitutions.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "expr/kind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/rewriter.h"

namespace tovra::internal::theory {

namespace {

/** A term of the traversal, and whether its children were pushed. */
struct substitution_stack_element
{
  substitution_stack_element(TNode n) : d_node(n), d_childrenAdded(false) {}

  TNode d_node;
  bool d_childrenAdded;
};

}  // namespace

SubstitutionMap::CacheInvalidator::CacheInvalidator(context::Context* context,
                                                    bool& cacheInvalidated)
    : context::ContextNotifyObj(context, false),
      d_cacheInvalidated(cacheInvalidated)
{
}

void SubstitutionMap::CacheInvalidator::contextNotifyPop()
{
  d_cacheInvalidated = true;
}

SubstitutionMap::SubstitutionMap(context::Context* context, bool compress)
    : d_substitutions(context != nullptr ? context : &d_privateContext),
      d_cacheInvalidated(false),
      d_compress(compress),
      d_cacheInvalidator(context != nullptr ? context : &d_privateContext,
                         d_cacheInvalidated)
{
}

SubstitutionMap::~SubstitutionMap() {}

void SubstitutionMap::addSubstitution(TNode x, TNode t, bool invalidateCache)
{
  d_substitutions[x] = t;
  if (invalidateCache)
  {
    d_cacheInvalidated = true;
  }
  else
  {
    d_substitutionCache[x] = t;
  }
}

void SubstitutionMap::addSubstitutions(SubstitutionMap& subMap,
                                       bool invalidateCache)
{
  for (const std::pair<const Node, Node>& sub : subMap.d_substitutions)
  {
    d_substitutions[sub.first] = sub.second;
    if (!invalidateCache)
    {
      d_substitutionCache[sub.first] = sub.second;
    }
  }
  if (invalidateCache)
  {
    d_cacheInvalidated = true;
  }
}

void SubstitutionMap::eraseSubstitution(TNode x, bool invalidateCache)
{
  d_substitutions[x] = x;
  if (invalidateCache)
  {
    d_cacheInvalidated = true;
  }
}

bool SubstitutionMap::hasSubstitution(TNode x) const
{
  return d_substitutions.find(x) != d_substitutions.end();
}

std::unordered_map<Node, Node> SubstitutionMap::getSubstitutions() const
{
  std::unordered_map<Node, Node> subs;
  for (const std::pair<const Node, Node>& sub : d_substitutions)
  {
    subs.emplace(sub.first, sub.second);
  }
  return subs;
}

Node SubstitutionMap::apply(TNode t,
                            Rewriter* r,
                            std::set<TNode>* tracker,
                            const ShouldTraverseCallback* stc)
{
  if (d_cacheInvalidated)
  {
    d_substitutionCache.clear();
    d_cacheInvalidated = false;
  }
  Node result = internalSubstitute(t, d_substitutionCache, tracker, stc);
  if (r != nullptr)
  {
    result = r->rewrite(result);
  }
  return result;
}

Node SubstitutionMap::internalSubstitute(TNode t,
                                         NodeCache& cache,
                                         std::set<TNode>* tracker,
                                         const ShouldTraverseCallback* stc)
{
  if (d_substitutions.empty())
  {
    return t;
  }
  // The value of a table entry, or null for none (or one to itself).
  auto lookup = [this](TNode n) {
    NodeMap::const_iterator it = d_substitutions.find(n);
    return it == d_substitutions.end() || (*it).second == n ? Node::null()
                                                            : (*it).second;
  };
  std::vector<substitution_stack_element> toVisit{t};
  while (!toVisit.empty())
  {
    substitution_stack_element& stackHead = toVisit.back();
    TNode current = stackHead.d_node;
    if (cache.find(current) != cache.end())
    {
      toVisit.pop_back();
      continue;
    }
    Node value = lookup(current);
    if (!value.isNull())
    {
      NodeCache::const_iterator cit = cache.find(value);
      if (cit != cache.end())
      {
        Node s = cit->second;
        if (tracker == nullptr && d_compress)
        {
          d_substitutions[current] = s;
        }
        cache[current] = s;
        toVisit.pop_back();
        if (tracker != nullptr)
        {
          tracker->insert(current);
        }
      }
      else
      {
        // The replacement is a term of the table, alive while the table
        // holds it.
        toVisit.emplace_back(TNode((*d_substitutions.find(current)).second));
      }
      continue;
    }
    if (!stackHead.d_childrenAdded)
    {
      if (stc != nullptr && !(*stc)(current))
      {
        cache[current] = current;
        toVisit.pop_back();
      }
      else if (current.getNumChildren() > 0
               || current.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stackHead.d_childrenAdded = true;
        std::vector<TNode> pending;
        if (current.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          TNode op = current.getOperator();
          if (cache.find(op) == cache.end())
          {
            pending.push_back(op);
          }
        }
        for (const TNode& child : current)
        {
          if (cache.find(child) == cache.end())
          {
            pending.push_back(child);
          }
        }
        // stackHead may move once the stack grows.
        for (const TNode& p : pending)
        {
          toVisit.emplace_back(p);
        }
      }
      else
      {
        cache[current] = current;
        toVisit.pop_back();
      }
      continue;
    }
    NodeBuilder nb(current.getNodeManager(), current.getKind());
    if (current.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cache[current.getOperator()];
    }
    for (const TNode& child : current)
    {
      nb << cache[child];
    }
    Node n = nb.constructNode();
    if (n == current)
    {
      cache[current] = current;
      toVisit.pop_back();
      continue;
    }
    NodeCache::const_iterator nit = cache.find(n);
    if (nit != cache.end())
    {
      Node s = nit->second;
      cache[current] = s;
      toVisit.pop_back();
      continue;
    }
    Node w = lookup(n);
    if (w.isNull())
    {
      cache[current] = n;
      toVisit.pop_back();
      continue;
    }
    NodeCache::const_iterator wit = cache.find(w);
    if (wit != cache.end())
    {
      Node s = wit->second;
      if (d_compress)
      {
        d_substitutions[n] = s;
      }
      cache[n] = s;
      if (tracker != nullptr)
      {
        tracker->insert(n);
      }
      cache[current] = s;
      toVisit.pop_back();
    }
    else
    {
      // current is rebuilt to the same n once w is cached.
      toVisit.emplace_back(TNode((*d_substitutions.find(n)).second));
    }
  }
  return cache[t];
}

Node SubstitutionMap::toFormula(NodeManager* nm) const
{
  std::vector<Node> nodes;
  for (const std::pair<const Node, Node>& sub : d_substitutions)
  {
    nodes.push_back(sub.first.eqNode(sub.second));
  }
  return nm->mkAnd(nodes);
}

void SubstitutionMap::print(std::ostream& out) const
{
  for (const std::pair<const Node, Node>& sub : d_substitutions)
  {
    out << sub.first << " -> " << sub.second << std::endl;
  }
}

std::string SubstitutionMap::toString() const
{
  std::stringstream ss;
  print(ss);
  return ss.str();
}

}  // namespace tovra::internal::theory
