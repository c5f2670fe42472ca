#include "theory/bags/bags_utils.h"

#include "expr/project_op.h"

namespace tovra::internal::theory::bags {

std::pair<std::vector<uint32_t>, std::vector<uint32_t>>
BagsUtils::splitTableJoinIndices(TNode n)
{
  const std::vector<uint32_t>& indices =
      n.getOperator().getConst<ProjectOp>().getIndices();
  std::pair<std::vector<uint32_t>, std::vector<uint32_t>> split;
  for (size_t i = 0; i + 1 < indices.size(); i += 2)
  {
    split.first.push_back(indices[i]);
    split.second.push_back(indices[i + 1]);
  }
  return split;
}

}  // namespace tovra::internal::theory::bags
