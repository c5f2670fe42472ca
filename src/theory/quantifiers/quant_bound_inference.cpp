#include "theory/quantifiers/quant_bound_inference.h"

#include <algorithm>

#include "util/cardinality.h"
#include "util/cardinality_class.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersBoundInference::QuantifiersBoundInference(uint32_t cardMax,
                                                     bool isFmf)
    : d_cardMax(cardMax), d_isFmf(isFmf), d_bint(nullptr)
{
}

void QuantifiersBoundInference::finishInit(BoundedIntegers* b) { d_bint = b; }

bool QuantifiersBoundInference::mayComplete(TypeNode tn)
{
  auto it = d_may_complete.find(tn);
  if (it != d_may_complete.end())
  {
    return it->second;
  }
  bool mc = mayComplete(tn, d_cardMax);
  d_may_complete[tn] = mc;
  return mc;
}

bool QuantifiersBoundInference::mayComplete(TypeNode tn, uint32_t maxCard)
{
  if (!tn.isClosedEnumerable()
      || !isCardinalityClassFinite(tn.getCardinalityClass(), false))
  {
    return false;
  }
  Cardinality c = tn.getCardinality();
  if (c.isLargeFinite())
  {
    return false;
  }
  return c.getFiniteCardinality() < Integer(maxCard);
}

bool QuantifiersBoundInference::isFiniteBound(Node q, Node v)
{
  // Bounded integers are not built: no variable is bound by them.
  if (v.getType().isUninterpretedSort() && d_isFmf)
  {
    return true;
  }
  return mayComplete(v.getType());
}

BoundVarType QuantifiersBoundInference::getBoundVarType(Node q, Node v)
{
  return isFiniteBound(q, v) ? BOUND_FINITE : BOUND_NONE;
}

void QuantifiersBoundInference::getBoundVarIndices(
    Node q, std::vector<size_t>& indices) const
{
  for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
  {
    if (std::find(indices.begin(), indices.end(), i) == indices.end())
    {
      indices.push_back(i);
    }
  }
}

bool QuantifiersBoundInference::getBoundElements(RepSetIterator*,
                                                 bool,
                                                 Node,
                                                 Node,
                                                 std::vector<Node>&) const
{
  return false;
}

}  // namespace tovra::internal::theory::quantifiers
