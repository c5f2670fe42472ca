// Enumerates the values of a function type as function array constants,
// over an enumerator of the curried array type.
#ifndef TOVRA__THEORY__UF__FUNCTION_ENUMERATOR_H
#define TOVRA__THEORY__UF__FUNCTION_ENUMERATOR_H

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::uf {

class FunctionEnumerator : public TypeEnumeratorBase<FunctionEnumerator>
{
 public:
  /** tep is handed to the enumerator of the array type. */
  FunctionEnumerator(TypeNode type, TypeEnumeratorProperties* tep = nullptr);

  bool isFinished() override;
  /** Throws NoMoreValuesException when finished. */
  Node operator*() override;
  FunctionEnumerator& operator++() override;

 private:
  /** Copying the function enumerator clones it. */
  TypeEnumerator d_arrayEnum;
};

}  // namespace tovra::internal::theory::uf

#endif
