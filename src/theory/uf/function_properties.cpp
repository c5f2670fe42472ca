#include "theory/uf/function_properties.h"

#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::uf {

Cardinality FunctionProperties::computeCardinality(
    const TypeNode& type, const std::vector<Cardinality>& childCards)
{
  std::vector<Cardinality> argCards;
  Cardinality rangeCard(int32_t{0});
  switch (type.getKind())
  {
    case kind::TESTER_TYPE:
      argCards.push_back(childCards[0]);
      rangeCard = Cardinality(int32_t{2});
      break;
    case kind::UPDATER_TYPE:
      argCards.assign(childCards.begin(), childCards.end());
      rangeCard = childCards[0];
      break;
    default:
      argCards.assign(childCards.begin(), childCards.end() - 1);
      rangeCard = childCards.back();
      break;
  }
  Cardinality argsCard(int32_t{1});
  for (const Cardinality& c : argCards)
  {
    argsCard *= c;
  }
  rangeCard ^= argsCard;
  return rangeCard;
}

Node FunctionProperties::mkGroundTerm(const TypeNode& type,
                                      const Node& rangeGroundTerm)
{
  Node vars = NodeManager::getBoundVarListForFunctionType(type);
  return NodeManager::mkNode(kind::LAMBDA, vars, rangeGroundTerm);
}

}  // namespace tovra::internal::theory::uf
