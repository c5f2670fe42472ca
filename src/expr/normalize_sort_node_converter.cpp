#include "expr/normalize_sort_node_converter.h"

namespace tovra::internal {

NormalizeSortNodeConverter::NormalizeSortNodeConverter(
    const std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>&
        typeMap,
    NodeManager* nm)
    : NodeConverter(nm), d_typeMap(typeMap)
{
}

TypeNode NormalizeSortNodeConverter::postConvertType(TypeNode tn)
{
  auto it = d_typeMap.find(tn);
  return it == d_typeMap.end() ? tn : it->second;
}

}  // namespace tovra::internal
