#include "theory/arrays/type_enumerator.h"

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "theory/arrays/theory_arrays_rewriter.h"

namespace tovra::internal::theory::arrays {

ArrayEnumerator::ArrayEnumerator(TypeNode type, TypeEnumeratorProperties* tep)
    : TypeEnumeratorBase<ArrayEnumerator>(type),
      d_tep(tep),
      d_indexEnum(type.getArrayIndexType(), tep),
      d_elementType(type.getArrayConstituentType()),
      d_finished(false)
{
  d_indices.push_back(*d_indexEnum);
  d_digits.emplace_back(d_elementType, d_tep);
  d_base = type.getNodeManager()->mkConst(
      ArrayStoreAll(type, *d_digits.back()));
}

Node ArrayEnumerator::operator*()
{
  if (d_finished)
  {
    throw NoMoreValuesException(getType());
  }
  NodeManager* nm = getType().getNodeManager();
  Node n = d_base;
  size_t m = d_indices.size();
  for (size_t j = 0; j < m; ++j)
  {
    n = NodeManager::mkNode(kind::STORE, n, d_indices[m - 1 - j], *d_digits[j]);
    n = TheoryArraysRewriter::normalizeConstant(nm, n);
  }
  return n;
}

ArrayEnumerator& ArrayEnumerator::operator++()
{
  if (d_finished)
  {
    return *this;
  }
  bool carried = false;
  while (!d_digits.empty())
  {
    ++d_digits.back();
    if (!d_digits.back().isFinished())
    {
      carried = true;
      break;
    }
    d_digits.pop_back();
  }
  if (!carried)
  {
    ++d_indexEnum;
    if (d_indexEnum.isFinished())
    {
      d_finished = true;
      return *this;
    }
    d_indices.push_back(*d_indexEnum);
    d_digits.emplace_back(d_elementType, d_tep);
    ++d_digits.back();
    if (d_digits.back().isFinished())
    {
      d_finished = true;
      return *this;
    }
  }
  while (d_digits.size() < d_indices.size())
  {
    d_digits.emplace_back(d_elementType, d_tep);
  }
  return *this;
}

}  // namespace tovra::internal::theory::arrays
