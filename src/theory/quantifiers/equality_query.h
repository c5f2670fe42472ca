// Chooses, for a term that an instance is about to use, the member of its
// equivalence class that stands for the class.
#ifndef TOVRA__THEORY__QUANTIFIERS__EQUALITY_QUERY_H
#define TOVRA__THEORY__QUANTIFIERS__EQUALITY_QUERY_H

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers {

class FirstOrderModel;
class QuantifiersState;

class EqualityQuery : public QuantifiersUtil
{
 public:
  EqualityQuery(Env& env, QuantifiersState& qs, FirstOrderModel* m);

  /** Forgets this round's choices. */
  bool reset(Theory::Effort e) override;
  std::string identify() const override { return "EqualityQuery"; }
  /**
   * The member of a's class to use for variable index of q (of a's type
   * when q is null), or null when no member fits.
   */
  Node getInternalRepresentative(Node a, Node q, size_t index);

 private:
  /** -2 when n is unusable for type tn; smaller is better, -1 worst. */
  int32_t getRepScore(Node n, TypeNode tn);
  /** The first member of eqc in a post-order walk of n, or null. */
  Node getInstance(Node n,
                   const std::vector<Node>& eqc,
                   std::unordered_map<TNode, Node>& cache);

  QuantifiersState& d_qstate;
  FirstOrderModel* d_model;
  std::map<TypeNode, std::map<Node, Node>> d_int_rep;
  std::map<Node, int32_t> d_rep_score;
  uint32_t d_reset_count;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
