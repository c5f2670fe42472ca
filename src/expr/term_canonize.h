// Canonical forms of terms up to renaming of their bound variables: each
// bound variable becomes a canonical variable chosen by its type, an
// optional type class and its order of first occurrence; on request the
// arguments of commutative operators are first put into a fixed order.
// The forms can key tables (alpha-equivalence, rewrite rules).
#ifndef TOVRA__EXPR__TERM_CANONIZE_H
#define TOVRA__EXPR__TERM_CANONIZE_H

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::expr {

/** Bound variables of one type but different classes never share. */
class TypeClassCallback
{
 public:
  virtual ~TypeClassCallback() {}
  virtual uint32_t getTypeClass(TNode v) = 0;
};

class TermCanonize
{
 public:
  /** tcc may be null: every variable is then in class 0. */
  explicit TermCanonize(TypeClassCallback* tcc = nullptr);

  /** Numbers in order of first request from 0. */
  uint32_t getIdForOperator(Node op);
  uint32_t getIdForType(TypeNode tn);
  /**
   * Whether a comes strictly before b: bound variables first (by
   * identifier), then by operator number, number of children and the
   * first differing children.
   */
  bool getTermOrder(Node a, Node b);
  /** The canonical variable of index i for type tn and class tc. */
  Node getCanonicalFreeVar(TypeNode tn, size_t i, uint32_t tc = 0);
  /**
   * The canonical form of n; each call numbers its variables from 0. With
   * sortArgs, commutative arguments are ordered first; with canonOps, the
   * operators of parameterized terms are canonised too.
   */
  Node getCanonicalTerm(TNode n, bool sortArgs = false, bool canonOps = false);
  /** The same with a cache of canonised subterms kept by the caller. */
  Node getCanonicalTerm(TNode n,
                        std::map<TNode, Node>& visited,
                        bool sortArgs = false,
                        bool canonOps = false);
  /** The position of a canonical variable in its list; 0 otherwise. */
  size_t getIndexForFreeVariable(Node v) const;
  uint32_t getTypeClass(TNode v);

 private:
  using TypeClass = std::pair<TypeNode, uint32_t>;

  Node getCanonicalTermInternal(TNode n,
                                bool sortArgs,
                                bool canonOps,
                                std::map<TypeClass, uint32_t>& varCount,
                                std::map<TNode, Node>& visited);

  TypeClassCallback* d_tcc;
  uint32_t d_opIdCount;
  std::map<Node, uint32_t> d_opId;
  uint32_t d_typeIdCount;
  std::map<TypeNode, uint32_t> d_typeId;
  std::map<TypeClass, std::vector<Node>> d_cnVars;
  std::map<Node, size_t> d_fvIndex;
};

/** The term order of a canonizer, as the less-than of a sort. */
struct sortTermOrder
{
  TermCanonize* d_tu;
  bool operator()(Node i, Node j) { return d_tu->getTermOrder(i, j); }
};

}  // namespace tovra::internal::expr

#endif
