// The values in use per type, and fresh values of a type that differ from
// all of them. A local object of one model computation.
#ifndef TOVRA__THEORY__TYPE_SET_H
#define TOVRA__THEORY__TYPE_SET_H

#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory {

class TypeSet
{
 public:
  using NodeSet = std::set<Node>;
  using TypeSetMap = std::unordered_map<TypeNode, std::unique_ptr<NodeSet>>;

  TypeSet() = default;
  TypeSet(const TypeSet&) = delete;
  TypeSet& operator=(const TypeSet&) = delete;

  /** Given to the enumerators of types first drawn from after this call. */
  void setTypeEnumeratorProperties(TypeEnumeratorProperties* tep)
  {
    d_enumProperties = tep;
  }
  void add(const TypeNode& t, TNode n);
  /** The values in use for t; null when t never had one. */
  NodeSet* getSet(const TypeNode& t) const;
  /**
   * The next value of t's enumerator that is not in use, now in use with
   * its proper subterms; null once the enumerator is exhausted.
   */
  Node nextTypeEnum(const TypeNode& t);
  /**
   * Records the subterms of n (n itself unless topLevel) as values in use
   * of their types; terms in visited are skipped.
   */
  void addSubTerms(TNode n, std::unordered_set<TNode>& visited, bool topLevel);

  TypeSetMap::const_iterator begin() const { return d_usedValues.begin(); }
  TypeSetMap::const_iterator end() const { return d_usedValues.end(); }

 private:
  TypeSetMap d_usedValues;
  std::unordered_map<TypeNode, std::unique_ptr<TypeEnumerator>> d_enumerators;
  TypeEnumeratorProperties* d_enumProperties = nullptr;
};

}  // namespace tovra::internal::theory

#endif
