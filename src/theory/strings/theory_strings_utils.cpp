#include "theory/strings/theory_strings_utils.h"

#include <vector>

#include "expr/node_manager.h"
#include "expr/sequence.h"

namespace tovra::internal::theory::strings::utils {

Node mkConcatForConstSequence(const Node& c)
{
  const std::vector<Node>& elements = c.getConst<Sequence>().getVec();
  if (elements.empty())
  {
    return c;
  }
  NodeManager* nm = c.getNodeManager();
  std::vector<Node> units;
  units.reserve(elements.size());
  for (const Node& e : elements)
  {
    units.push_back(NodeManager::mkNode(kind::SEQ_UNIT, e));
  }
  return units.size() == 1 ? units[0] : nm->mkNode(kind::STRING_CONCAT, units);
}

}  // namespace tovra::internal::theory::strings::utils
