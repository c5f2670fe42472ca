// One step of an equality proof tree, as the equality engine's explanation
// search fills it.
#ifndef TOVRA__THEORY__EE__EQ_PROOF_H
#define TOVRA__THEORY__EE__EQ_PROOF_H

#include <cstdint>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "theory/ee/equality_engine_types.h"

namespace tovra::internal::theory::eq {

/**
 * A step: its reason kind, the fact it concludes (may be null) and its
 * sub-steps in order. Steps are shared: the explanation cache hands the
 * same step to several parents.
 */
class EqProof
{
 public:
  EqProof() = default;
  EqProof(const EqProof&) = default;
  EqProof& operator=(const EqProof&) = default;
  /** Iterative: trees nest as deep as the terms they are about. */
  ~EqProof();

  uint32_t d_id = REASON_REFLEXIVITY;
  Node d_node;
  std::vector<std::shared_ptr<EqProof>> d_children;
};

}  // namespace tovra::internal::theory::eq

#endif
