// Per round, the candidate terms of every argument position of every
// operator and of every bound variable of the asserted quantified
// formulas, grouped by a union-find over positions.
#ifndef TOVRA__THEORY__QUANTIFIERS__RELEVANT_DOMAIN_H
#define TOVRA__THEORY__QUANTIFIERS__RELEVANT_DOMAIN_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "theory/quantifiers/quant_util.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

class RelevantDomain : public QuantifiersUtil
{
 public:
  /** The terms of one class of positions; terms are added to roots. */
  class RDomain
  {
   public:
    /** The root, compressing the path to it. */
    RDomain* getParent();
    void addTerm(Node t);
    /** Makes r the parent, moving the terms to it. */
    void merge(RDomain* r);
    /** Keeps the first term of each equivalence class, by representative. */
    void removeRedundantTerms(QuantifiersState& qs);
    void reset();

    std::vector<Node> d_terms;
    RDomain* d_parent = nullptr;
  };

  RelevantDomain(Env& env,
                 QuantifiersState& qs,
                 QuantifiersRegistry& qr,
                 TermRegistry& tr);

  /** Clears the computed flag. */
  bool reset(Theory::Effort e) override;
  std::string identify() const override { return "RelevantDomain"; }
  /** Computes every domain, at most once between two resets. */
  void compute();
  /** The domain of position i of n (an operator or a formula). */
  RDomain* getRDomain(Node n, uint64_t i, bool getRoot = true);

 private:
  /** The effect of one literal at one polarity, replayed every round. */
  struct RDomainLit
  {
    bool d_merge = false;
    RDomain* d_rd[2] = {nullptr, nullptr};
    std::vector<Node> d_val;
  };
  void computeRelevantDomain(Node q);
  void computeRelevantDomainNode(Node q, Node n, bool hasPol, bool pol);
  void computeRelevantDomainOpCh(RDomain* rf, Node n);
  void computeRelevantDomainLit(Node q, bool hasPol, bool pol, Node n);

  std::map<Node, std::map<uint64_t, std::unique_ptr<RDomain>>> d_rel_doms;
  QuantifiersState& d_qs;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  bool d_is_computed;
  std::map<bool, std::map<bool, std::map<Node, RDomainLit>>> d_rel_dom_lit;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
