// Enumerates the values of a datatype type (inductive, codatatype,
// parametric instance, tuple or nullable) by size: the ground value
// first, then at size level s the constructor terms whose arguments' value
// indices add up to s, constructor by constructor.
#ifndef TOVRA__THEORY__DATATYPES__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__DATATYPES__TYPE_ENUMERATOR_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/dtype.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::datatypes {

class DatatypesEnumerator : public TypeEnumeratorBase<DatatypesEnumerator>
{
 public:
  DatatypesEnumerator(TypeNode type, TypeEnumeratorProperties* tep = nullptr);
  /**
   * A child enumerator serves the arguments of a codatatype with cycles:
   * it also yields the back-reference of its own type at each level.
   */
  DatatypesEnumerator(TypeNode type,
                      bool childEnum,
                      TypeEnumeratorProperties* tep = nullptr);
  /** Copies clone every sub-enumerator. */
  DatatypesEnumerator(const DatatypesEnumerator& de) = default;

  bool isFinished() override { return isEnumerationComplete(); }
  /** Throws NoMoreValuesException when finished. */
  Node operator*() override;
  DatatypesEnumerator& operator++() override;

 private:
  void init();
  /** Whether values of the codatatype may be cyclic. */
  bool hasCyclesDt(const DType& dt) const;
  bool isEnumerationComplete() const
  {
    return d_ctor >= d_datatype.getNumConstructors() + d_hasDebruijn;
  }
  /** The value with index i of tn, drawn once; null when tn has fewer. */
  Node getTermEnum(TypeNode tn, unsigned i);
  /** Moves slot index to its next index tuple at the current level. */
  bool increment(unsigned index);
  /** The term of the current tuple of slot index, or null. */
  Node getCurrentTerm(unsigned index);

  TypeEnumeratorProperties* d_tep;
  const DType& d_datatype;
  /** 1 when slot 0 yields back-references, else 0. */
  unsigned d_hasDebruijn;
  TypeNode d_type;
  /** The slot being enumerated. */
  unsigned d_ctor;
  /** The ground value; null once met again in the levels. */
  Node d_zeroTerm;
  bool d_zeroTermActive;
  std::map<TypeNode, unsigned> d_teIndex;
  std::vector<TypeEnumerator> d_children;
  std::map<TypeNode, std::vector<Node>> d_terms;
  /** Per slot: argument types, value indices but the last, index sum. */
  std::vector<std::vector<TypeNode>> d_selTypes;
  std::vector<std::vector<unsigned>> d_selIndex;
  std::vector<int> d_sizes;
  unsigned d_sizeLimit;
  bool d_child;
};

}  // namespace tovra::internal::theory::datatypes

#endif
