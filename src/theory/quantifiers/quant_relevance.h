// For each uninterpreted function symbol, the quantified formulas whose
// bodies apply it: automatic triggers prefer symbols of few formulas.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_RELEVANCE_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_RELEVANCE_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers {

/** Called by its owner alone; not one of the engine's utilities. */
class QuantRelevance : public QuantifiersUtil
{
 public:
  explicit QuantRelevance(Env& env) : QuantifiersUtil(env) {}

  bool reset(Theory::Effort e) override { return true; }
  /** Counts q for each symbol its body applies. */
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "QuantRelevance"; }
  /**
   * Appends the symbols of the applications in n, once each, in order of
   * first occurrence, not looking into nested quantified formulas.
   */
  static void computeSymbols(Node n, std::vector<Node>& syms);
  size_t getNumQuantifiersForSymbol(Node s) const;

 private:
  std::map<Node, std::vector<Node>> d_syms_quants;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
