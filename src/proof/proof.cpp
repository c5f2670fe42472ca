#include "proof/proof.h"

#include "expr/node_manager.h"

namespace tovra::internal {

Node CDProof::getSymmFact(TNode f)
{
  bool polarity = f.getKind() != kind::NOT;
  TNode fatom = polarity ? f : f[0];
  if (fatom.getKind() != kind::EQUAL || fatom[0] == fatom[1])
  {
    return Node::null();
  }
  Node symFact = fatom[1].eqNode(fatom[0]);
  return polarity ? symFact : symFact.notNode();
}

}  // namespace tovra::internal
