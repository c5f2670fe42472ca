// The term database of higher-order logics: curried applications are also
// filed in first-order form, heads that are not symbols are purified, and
// function symbols equal in a round share their term indices.
#ifndef TOVRA__THEORY__QUANTIFIERS__HO_TERM_DATABASE_H
#define TOVRA__THEORY__QUANTIFIERS__HO_TERM_DATABASE_H

#include <map>
#include <vector>

#include "context/cdhashset.h"
#include "theory/quantifiers/term_database.h"

namespace tovra::internal::theory::quantifiers {

class HoTermDb : public TermDb
{
 public:
  HoTermDb(Env& env, QuantifiersState& qs, QuantifiersRegistry& qr);

  std::string identify() const override { return "HoTermDb"; }
  /** The predicate that matches terms of type tn. */
  static Node getHoTypeMatchPredicate(TypeNode tn);

 protected:
  /** Merges the function symbols of one class for this round. */
  bool finishResetInternal(Theory::Effort e) override;
  /** Files the first-order form of a full HO_APPLY chain. */
  void addTermInternal(Node n) override;
  void getOperatorsFor(TNode f, std::vector<TNode>& ops) override;
  Node getOperatorRepresentative(TNode f) const override;
  /** Explains congruence across merged symbols by their equality. */
  bool checkCongruentDisequal(TNode a,
                              TNode b,
                              std::vector<Node>& exp) override;

 private:
  context::CDHashSet<Node> d_hoFunOpPurify;
  std::map<TNode, TNode> d_hoOpRep;
  std::map<TNode, std::vector<TNode>> d_hoOpSlaves;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
