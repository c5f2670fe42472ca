// Term pools: named sets of terms declared by the user, growing with the
// instantiations and skolemisations of annotated formulas.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_POOLS_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_POOLS_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersState;

/** The contents of one pool. */
struct TermPoolDomain
{
  void initialize() { d_terms.clear(); }
  /** Appends n unless it is there already. */
  void add(Node n);
  /** One term per equivalence class, for the current round. */
  std::vector<Node> d_currTerms;
  std::vector<Node> d_terms;
};

/** The add-to-pool annotations of one formula. */
struct TermPoolQuantInfo
{
  std::vector<Node> d_instAddToPool;
  std::vector<Node> d_skolemAddToPool;
};

class TermPools : public QuantifiersUtil
{
 public:
  TermPools(Env& env, QuantifiersState& qs);

  /** Empties the current terms of every pool. */
  bool reset(Theory::Effort e) override;
  /** Reads q's add-to-pool annotations. */
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "TermPools"; }
  /** Declares p with the terms init, replacing its terms. */
  void registerPool(Node p, const std::vector<Node>& init);
  void getTermsForPool(Node p, std::vector<Node>& terms);
  void processInstantiation(Node q, const std::vector<Node>& terms);
  void processSkolemization(Node q, const std::vector<Node>& skolems);

 private:
  void processInternal(Node q, const std::vector<Node>& ts, bool isInst);

  QuantifiersState& d_qs;
  std::map<Node, TermPoolDomain> d_pools;
  std::map<Node, TermPoolQuantInfo> d_qinfo;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
