#include "theory/bv/theory_bv_utils.h"

#include "expr/node_manager.h"
#include "util/bitvector.h"

namespace tovra::internal::theory::bv::utils {

uint32_t getSize(TNode t) { return t.getType().getBitVectorSize(); }

Node mkZero(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector(size, 0u));
}

Node mkOne(NodeManager* nm, uint32_t size)
{
  return nm->mkConst(BitVector(size, 1u));
}

}  // namespace tovra::internal::theory::bv::utils
