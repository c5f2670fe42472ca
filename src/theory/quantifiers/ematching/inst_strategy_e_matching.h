// The e-matching strategy that chooses triggers by itself: single triggers
// over terms that cover every variable, multi triggers over the others,
// regenerated over reordered term lists in later rounds.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_E_MATCHING_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_STRATEGY_E_MATCHING_H

#include <map>
#include <unordered_set>
#include <vector>

#include "options/trigger_sel_mode.h"
#include "theory/quantifiers/ematching/inst_strategy.h"

namespace tovra::internal::theory::quantifiers {

class QuantRelevance;

namespace inst {
class Trigger;
}

/** Orders patterns by trigger weight, then by node. */
struct sortTriggers
{
  bool operator()(Node i, Node j);
};

/** Orders patterns by how many formulas use the operator of their origin. */
struct sortQuantifiersForSymbol
{
  bool operator()(Node i, Node j);
  QuantRelevance* d_quant_rel;
  std::map<Node, Node> d_op_map;
};

class InstStrategyAutoGenTriggers : public InstStrategy
{
 public:
  InstStrategyAutoGenTriggers(Env& env,
                              inst::TriggerDatabase& td,
                              QuantifiersState& qs,
                              QuantifiersInferenceManager& qim,
                              QuantifiersRegistry& qr,
                              TermRegistry& tr,
                              QuantRelevance* qrlv);
  void processResetInstantiationRound(Theory::Effort effort) override;
  InstProcessStatus process(Node q, Theory::Effort effort, int e) override;
  std::string identify() const override { return "AutoGenTriggers"; }
  void addUserNoPattern(Node q, Node pat);

 private:
  using TriggerMap = std::map<inst::Trigger*, bool>;
  bool hasUserPatterns(Node q);
  void generateTriggers(Node q);
  bool generatePatternTerms(Node q);
  void addPatternToPool(Node q, Node pat, size_t numFv, Node mpat);
  void addTrigger(inst::Trigger* tr, Node q);
  void sortPatTermsByRelevance(std::vector<Node>& patTerms);

  options::TriggerSelMode d_tr_strategy;
  bool d_regenerate;
  int d_regenerate_frequency;
  std::map<Node, TriggerMap> d_auto_gen_trigger[2];
  std::map<Node, int> d_counter;
  std::map<Node, std::vector<Node>> d_patTerms[2];
  std::unordered_set<Node> d_madeMultiTrigger;
  std::map<Node, TriggerMap> d_processed_trigger;
  std::map<Node, std::vector<Node>> d_user_no_gen;
  std::map<Node, size_t> d_num_trigger_vars;
  std::map<Node, Node> d_vc_partition[2];
  std::map<Node, Node> d_pat_to_mpat;
  std::map<Node, bool> d_hasUserPatterns;
  QuantRelevance* d_quant_rel;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
