// Replaces types by types as a map fixed at construction says; the
// "normalize" pass renames the sorts of an input with it.
#ifndef TOVRA__EXPR__NORMALIZE_SORT_NODE_CONVERTER_H
#define TOVRA__EXPR__NORMALIZE_SORT_NODE_CONVERTER_H

#include <unordered_map>

#include "expr/node_converter.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NormalizeSortNodeConverter : public NodeConverter
{
 public:
  NormalizeSortNodeConverter(
      const std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>&
          typeMap,
      NodeManager* nm);

  /**
   * The image of tn in the map, else tn. Compound types are asked after
   * their components are converted, so a compound key matches only when
   * the map leaves its components alone.
   */
  TypeNode postConvertType(TypeNode tn) override;

 private:
  std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction> d_typeMap;
};

}  // namespace tovra::internal

#endif
