#include "theory/uf/function_enumerator.h"

#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "theory/uf/function_const.h"

namespace tovra::internal::theory::uf {

FunctionEnumerator::FunctionEnumerator(TypeNode type,
                                       TypeEnumeratorProperties* tep)
    : TypeEnumeratorBase<FunctionEnumerator>(type),
      d_arrayEnum(FunctionConst::getArrayTypeForFunctionType(type), tep)
{
}

bool FunctionEnumerator::isFinished() { return d_arrayEnum.isFinished(); }

Node FunctionEnumerator::operator*()
{
  if (isFinished())
  {
    throw NoMoreValuesException(getType());
  }
  return getType().getNodeManager()->mkConst(
      FunctionArrayConst(getType(), *d_arrayEnum));
}

FunctionEnumerator& FunctionEnumerator::operator++()
{
  ++d_arrayEnum;
  return *this;
}

}  // namespace tovra::internal::theory::uf
