#include "theory/decision_strategy.h"

namespace tovra::internal::theory {

DecisionStrategyFmf::DecisionStrategyFmf(Env& env, Valuation valuation)
    : DecisionStrategy(env),
      d_valuation(valuation),
      d_hasCurrLiteral(context(), false),
      d_currLiteral(context(), 0)
{
}

void DecisionStrategyFmf::initialize() { d_literals.clear(); }

Node DecisionStrategyFmf::getNextDecisionRequest()
{
  if (d_hasCurrLiteral)
  {
    return Node::null();
  }
  while (true)
  {
    uint32_t n = d_currLiteral;
    Node lit = getLiteral(n);
    if (lit.isNull())
    {
      return lit;
    }
    bool value;
    if (!d_valuation.hasSatValue(lit, value))
    {
      return lit;
    }
    if (value)
    {
      d_hasCurrLiteral = true;
      return Node::null();
    }
    d_currLiteral = n + 1;
  }
}

Node DecisionStrategyFmf::getLiteral(uint32_t n)
{
  while (d_literals.size() <= n)
  {
    Node lit = mkLiteral(static_cast<uint32_t>(d_literals.size()));
    if (lit.isNull())
    {
      return lit;
    }
    d_literals.push_back(rewrite(lit));
  }
  return d_valuation.ensureLiteral(d_literals[n]);
}

bool DecisionStrategyFmf::getAssertedLiteralIndex(uint32_t& i) const
{
  if (d_hasCurrLiteral)
  {
    i = d_currLiteral;
  }
  return d_hasCurrLiteral;
}

Node DecisionStrategyFmf::getAssertedLiteral()
{
  return d_hasCurrLiteral ? getLiteral(d_currLiteral) : Node::null();
}

DecisionStrategySingleton::DecisionStrategySingleton(Env& env,
                                                     const std::string& name,
                                                     Node lit,
                                                     Valuation valuation)
    : DecisionStrategyFmf(env, valuation), d_name(name), d_literal(lit)
{
}

Node DecisionStrategySingleton::mkLiteral(uint32_t n)
{
  return n == 0 ? d_literal : Node::null();
}

DecisionStrategyVector::DecisionStrategyVector(Env& env,
                                               const std::string& name,
                                               Valuation valuation)
    : DecisionStrategyFmf(env, valuation), d_name(name)
{
}

Node DecisionStrategyVector::mkLiteral(uint32_t n)
{
  return n < d_literalList.size() ? d_literalList[n] : Node::null();
}

}  // namespace tovra::internal::theory
