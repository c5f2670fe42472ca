// The values of a type by position, each computed once.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_ENUMERATION_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_ENUMERATION_H

#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersBoundInference;

class TermEnumeration
{
 public:
  explicit TermEnumeration(QuantifiersBoundInference* qbi = nullptr);

  /** The index-th value of tn, or null when tn has fewer values. */
  Node getEnumerateTerm(TypeNode tn, unsigned index);
  /** Appends the whole domain of tn when it may be enumerated completely. */
  bool getDomain(TypeNode tn, std::vector<Node>& dom);

 private:
  QuantifiersBoundInference* d_qbi;
  std::unordered_map<TypeNode, std::vector<Node>> d_enum_terms;
  std::unordered_map<TypeNode, size_t> d_typ_enum_map;
  std::vector<TypeEnumerator> d_typ_enum;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
