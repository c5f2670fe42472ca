// The conflict finder: looks, under the current equalities, for instances
// of the asserted quantified formulas that are false (conflicting) or that
// would force a new fact (propagating), and sends them as instances.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANT_CONFLICT_FIND_H
#define TOVRA__THEORY__QUANTIFIERS__QUANT_CONFLICT_FIND_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/quantifiers/quant_module.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::quantifiers {

class MatchGen;
class QuantInfo;

class QuantConflictFind : public QuantifiersModule
{
  friend class MatchGen;
  friend class QuantInfo;

 public:
  enum Effort : uint32_t
  {
    EFFORT_CONFLICT = 0,
    EFFORT_PROP_EQ = 1,
    EFFORT_INVALID = 2,
  };

  QuantConflictFind(Env& env,
                    QuantifiersState& qs,
                    QuantifiersInferenceManager& qim,
                    QuantifiersRegistry& qr,
                    TermRegistry& tr);
  ~QuantConflictFind() override;

  /** At full effort, until a conflicting instance is found in this context. */
  bool needsCheck(Theory::Effort level) override;
  void reset_round(Theory::Effort level) override;
  void check(Theory::Effort level, QEffort quant_e) override;
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "cbqi"; }

  void setIrrelevantFunction(TNode f);
  /** Whether every non-connective subterm outside nested formulas is known. */
  bool isPropagatingInstance(Node n) const;
  /** The zero of the type for ADD; null for any other kind. */
  Node getZero(TypeNode tn, Kind k);
  Effort getEffort() const { return d_effort; }

 private:
  void checkQuantifiedFormula(Node q, bool& isConflict, unsigned& addedLemmas);

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_instRounds;
    IntStat d_entailmentChecks;
  };
  Statistics d_statistics;
  std::map<Node, std::unique_ptr<QuantInfo>> d_quantInfoMap;
  std::map<TypeNode, std::vector<TNode>> d_eqcsByType;
  std::map<std::pair<TypeNode, Kind>, Node> d_zeroCache;
  std::vector<Node> d_builtTerms;
  std::map<TNode, std::vector<Node>> d_opRelevantQuants;
  std::map<TNode, bool> d_irrelevantOps;
  std::map<Node, bool> d_irrelevantQuants;
  Effort d_effort = EFFORT_INVALID;
  /** false and true, held for the generators that bind variables to them. */
  Node d_bool[2];
};

}  // namespace tovra::internal::theory::quantifiers

#endif
