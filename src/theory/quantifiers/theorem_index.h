// The quantified equations the conjecture generator takes as proven, as a
// trie over the pre-order symbols of their left sides; a query gives the
// right sides whose left sides match a term, instantiated by the match.
#ifndef TOVRA__THEORY__QUANTIFIERS__THEOREM_INDEX_H
#define TOVRA__THEORY__QUANTIFIERS__THEOREM_INDEX_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::quantifiers {

class TheoremIndex
{
 public:
  /** Stores lhs = rhs; lhs is over variables of kind BOUND_VARIABLE. */
  void addTheoremNode(TNode curr,
                      std::vector<TNode>& lhsV,
                      std::vector<uint32_t>& lhsArgIndex,
                      TNode rhs);
  /** Appends the instantiated right sides whose left sides match n. */
  void getEquivalentTerms(TNode n, std::vector<Node>& eq_terms);
  void clear();

 private:
  void addTheorem(std::vector<TNode>& lhsV,
                  std::vector<uint32_t>& lhsArgIndex,
                  TNode rhs);
  void getEquivalentTermsNode(Node curr,
                              std::vector<TNode>& nv,
                              std::vector<uint32_t>& nvArgIndex,
                              std::map<TNode, TNode>& smap,
                              std::vector<TNode>& vars,
                              std::vector<TNode>& subs,
                              std::vector<Node>& terms);
  void getEquivalentTerms(std::vector<TNode>& nv,
                          std::vector<uint32_t>& nvArgIndex,
                          std::map<TNode, TNode>& smap,
                          std::vector<TNode>& vars,
                          std::vector<TNode>& subs,
                          std::vector<Node>& terms);

  std::map<TypeNode, Node> d_varOfType;
  std::map<Node, TheoremIndex> d_edges;
  std::vector<Node> d_rhs;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
