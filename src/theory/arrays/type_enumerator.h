// Enumerates the values of an array type as constant arrays in normal
// form: the constant array of the element type's first value, then the
// arrays written by an odometer over the index values drawn so far, one
// digit (an element enumerator) per drawn index.
#ifndef TOVRA__THEORY__ARRAYS__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__ARRAYS__TYPE_ENUMERATOR_H

#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::arrays {

class ArrayEnumerator : public TypeEnumeratorBase<ArrayEnumerator>
{
 public:
  /** tep is handed to the index and element enumerators. */
  ArrayEnumerator(TypeNode type, TypeEnumeratorProperties* tep = nullptr);

  bool isFinished() override { return d_finished; }
  /** Throws NoMoreValuesException when finished. */
  Node operator*() override;
  /**
   * The newest index never holds the element type's first value until the
   * next index is drawn, so over finite types every array comes once.
   */
  ArrayEnumerator& operator++() override;

 private:
  TypeEnumeratorProperties* d_tep;
  TypeEnumerator d_indexEnum;
  TypeNode d_elementType;
  /** The index values drawn, in order. */
  std::vector<Node> d_indices;
  /**
   * The odometer: digit j gives the value at index m - 1 - j for m
   * indices, so the last digit, of the first index, moves fastest.
   */
  std::vector<TypeEnumerator> d_digits;
  bool d_finished;
  /** The constant array of the element type's first value. */
  Node d_base;
};

}  // namespace tovra::internal::theory::arrays

#endif
