// The enumerator of a set type: every finite subset of the element type's
// values, each once. Value number i is the set of the drawn elements whose
// bit is set in i; an element is drawn only when i reaches a power of two.
#ifndef TOVRA__THEORY__SETS__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__SETS__TYPE_ENUMERATOR_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::sets {

class SetEnumerator : public TypeEnumeratorBase<SetEnumerator>
{
 public:
  SetEnumerator(TypeNode type, TypeEnumeratorProperties* tep = nullptr);

  bool isFinished() override { return d_finished; }
  /** Throws NoMoreValuesException when finished. */
  Node operator*() override;
  /**
   * Finishes when the element type has no further value, or when 63
   * elements have been drawn: the position is a 64-bit number.
   */
  SetEnumerator& operator++() override;

 private:
  TypeEnumerator d_elementEnum;
  bool d_finished;
  /** The elements drawn, in the element enumerator's order. */
  std::vector<Node> d_elements;
  uint64_t d_position;
  Node d_current;
};

}  // namespace tovra::internal::theory::sets

#endif
