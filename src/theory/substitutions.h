// A context-dependent map from terms to the terms that replace them, applied
// to a fixpoint with a cache that lasts from one application to the next.
#ifndef TOVRA__THEORY__SUBSTITUTIONS_H
#define TOVRA__THEORY__SUBSTITUTIONS_H

#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory {

class Rewriter;

/**
 * The table must stay acyclic (no key occurs in its own replacement,
 * directly or through other entries): apply relies on it to terminate.
 * Every kind is traversed alike, binders included.
 */
class SubstitutionMap
{
 public:
  /** Keeps apply out of the terms for which it answers false. */
  class ShouldTraverseCallback
  {
   public:
    virtual bool operator()(TNode n) const = 0;
    virtual ~ShouldTraverseCallback() {}
  };

  /**
   * On the given context, or on a private one when it is null; compress
   * shortens chains of substitutions in the table as they are applied.
   */
  SubstitutionMap(context::Context* context, bool compress);
  ~SubstitutionMap();
  SubstitutionMap(const SubstitutionMap&) = delete;
  SubstitutionMap& operator=(const SubstitutionMap&) = delete;

  /**
   * Replaces x by t; invalidateCache drops the results cached so far,
   * otherwise they are kept (callers make sure none contains x).
   */
  void addSubstitution(TNode x, TNode t, bool invalidateCache);
  /** Adds every substitution of subMap, in the order it was added there. */
  void addSubstitutions(SubstitutionMap& subMap, bool invalidateCache);
  /** Makes x stand for itself again; its entry stays in the table. */
  void eraseSubstitution(TNode x, bool invalidateCache);
  bool hasSubstitution(TNode x) const;
  std::unordered_map<Node, Node> getSubstitutions() const;

  /**
   * t with every substitution applied until none applies, then rewritten
   * by r when given. The keys used for newly cached results are added to
   * tracker when given.
   */
  Node apply(TNode t,
             Rewriter* r,
             std::set<TNode>* tracker,
             const ShouldTraverseCallback* stc);

  /** The conjunction of one equality per substitution. */
  Node toFormula(NodeManager* nm) const;
  /** One line "key -> value" per substitution. */
  void print(std::ostream& out) const;
  std::string toString() const;

 private:
  using NodeMap = context::CDHashMap<Node, Node>;
  using NodeCache = std::unordered_map<Node, Node>;

  /** Marks the cache stale on every pop of the map's context. */
  class CacheInvalidator : public context::ContextNotifyObj
  {
   public:
    CacheInvalidator(context::Context* context, bool& cacheInvalidated);

   protected:
    void contextNotifyPop() override;

   private:
    bool& d_cacheInvalidated;
  };

  /** The traversal of apply over an explicit stack, filling cache. */
  Node internalSubstitute(TNode t,
                          NodeCache& cache,
                          std::set<TNode>* tracker,
                          const ShouldTraverseCallback* stc);

  context::Context d_privateContext;
  NodeMap d_substitutions;
  NodeCache d_substitutionCache;
  bool d_cacheInvalidated;
  bool d_compress;
  CacheInvalidator d_cacheInvalidator;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
