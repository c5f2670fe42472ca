// A context-dependent map from terms to the terms that replace them, applied
// to a fixpoint with a cache that lasts from one application to the next.
#ifndef TOVRA__THEORY__SUBSTITUTIONS_H
#define TOVRA__THEORY__SUBSTITUTIONS_H

#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>

#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory {

class Rewriter;

/**
 * Only construction is built so far: every other operation throws
 * LogicException "... is not yet supported".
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

  /** Replaces x by t; invalidateCache drops the results cached so far. */
  void addSubstitution(TNode x, TNode t, bool invalidateCache);
  /** Adds every substitution of subMap, in the order it was added there. */
  void addSubstitutions(SubstitutionMap& subMap, bool invalidateCache);
  /** Makes x stand for itself again. */
  void eraseSubstitution(TNode x, bool invalidateCache);
  bool hasSubstitution(TNode x) const;
  std::unordered_map<Node, Node> getSubstitutions() const;

  /**
   * t with every substitution applied until none applies, then rewritten
   * by r when given. The keys used are added to tracker when given.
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
  context::Context d_privateContext;
  context::Context* d_context;
  bool d_compress;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
