#include "expr/subtype_elim_node_converter.h"

#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace tovra::internal {

SubtypeElimNodeConverter::SubtypeElimNodeConverter(NodeManager* nm)
    : NodeConverter(nm)
{
}

bool SubtypeElimNodeConverter::isRealTypeStrict(TypeNode tn)
{
  return tn.isReal();
}

Node SubtypeElimNodeConverter::postConvert(Node n)
{
  bool convertArgs = false;
  switch (n.getKind())
  {
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::SUB: convertArgs = isRealTypeStrict(n.getType()); break;
    case kind::IS_INTEGER:
    case kind::TO_INTEGER: convertArgs = true; break;
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
      convertArgs = isRealTypeStrict(n[0].getType())
                    || isRealTypeStrict(n[1].getType());
      break;
    default: break;
  }
  if (convertArgs)
  {
    std::vector<Node> children;
    bool changed = false;
    for (const Node& c : n)
    {
      if (!c.getType().isInteger())
      {
        children.push_back(c);
        continue;
      }
      changed = true;
      children.push_back(c.isConst()
                             ? d_nodeManager->mkConstReal(c.getConst<Rational>())
                             : NodeManager::mkNode(kind::TO_REAL, c));
    }
    return changed ? d_nodeManager->mkNode(n.getKind(), children) : n;
  }
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    SkolemId id;
    Node cacheVal;
    if (SkolemManager::isSkolemFunction(n, id, cacheVal) && !cacheVal.isNull())
    {
      Node converted = convert(cacheVal);
      if (converted != cacheVal)
      {
        return d_nodeManager->getSkolemManager()->mkSkolemFunction(id,
                                                                   converted);
      }
    }
  }
  return n;
}

}  // namespace tovra::internal
