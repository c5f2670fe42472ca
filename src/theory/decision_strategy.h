// Wishes of solvers for the literals the SAT search should decide first:
// the strategy interface and the reusable strategies over a sequence of
// literals, a single literal and an explicit list of literals.
#ifndef TOVRA__THEORY__DECISION_STRATEGY_H
#define TOVRA__THEORY__DECISION_STRATEGY_H

#include <cstdint>
#include <string>
#include <vector>

#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace tovra::internal::theory {

class DecisionStrategy : protected EnvObj
{
 public:
  explicit DecisionStrategy(Env& env) : EnvObj(env) {}
  ~DecisionStrategy() override {}

  /** Called at every registration with the decision manager. */
  virtual void initialize() = 0;
  /** The literal to decide next; null for no request. */
  virtual Node getNextDecisionRequest() = 0;
  virtual std::string identify() const = 0;
};

/**
 * Offers the literals mkLiteral(0), mkLiteral(1), ... in order until one of
 * them is true: it asks for the first unassigned one, and skips those the
 * SAT solver has made false. The position in the sequence follows the SAT
 * context; literals are made once, lazily, and cached rewritten.
 */
class DecisionStrategyFmf : public DecisionStrategy
{
 public:
  DecisionStrategyFmf(Env& env, Valuation valuation);
  ~DecisionStrategyFmf() override {}

  /** Clears the literal cache; the position in the sequence stays. */
  void initialize() override;
  Node getNextDecisionRequest() override;
  /** Literal n of the sequence; null when the sequence ends before n. */
  virtual Node mkLiteral(uint32_t n) = 0;
  /**
   * Literal n, rewritten and given a SAT literal (its preprocessed form);
   * null when the sequence ends before it.
   */
  Node getLiteral(uint32_t n);
  /** When a literal was found true, stores its index; false otherwise. */
  bool getAssertedLiteralIndex(uint32_t& i) const;
  /** The literal found true; null when none. */
  Node getAssertedLiteral();

 protected:
  Valuation d_valuation;
  /** Whether the literal at the current index is true. */
  context::CDO<bool> d_hasCurrLiteral;
  /** Every literal below the index is false. */
  context::CDO<uint32_t> d_currLiteral;
  /** Literal i at index i. */
  std::vector<Node> d_literals;
};

/** Offers one literal until it is assigned. */
class DecisionStrategySingleton : public DecisionStrategyFmf
{
 public:
  DecisionStrategySingleton(Env& env,
                            const std::string& name,
                            Node lit,
                            Valuation valuation);

  Node mkLiteral(uint32_t n) override;
  Node getSingleLiteral() const { return d_literal; }
  std::string identify() const override { return d_name; }

 private:
  std::string d_name;
  Node d_literal;
};

/** Offers the literals added to it, in order. */
class DecisionStrategyVector : public DecisionStrategyFmf
{
 public:
  DecisionStrategyVector(Env& env,
                         const std::string& name,
                         Valuation valuation);

  void addLiteral(const Node& n) { d_literalList.push_back(n); }
  Node mkLiteral(uint32_t n) override;
  std::string identify() const override { return d_name; }

 private:
  std::string d_name;
  std::vector<Node> d_literalList;
};

}  // namespace tovra::internal::theory

#endif
