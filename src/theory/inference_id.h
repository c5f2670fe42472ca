// The identifiers of the inferences that theories send: their names, and
// their form as arguments of proof steps.
#ifndef TOVRA__THEORY__INFERENCE_ID_H
#define TOVRA__THEORY__INFERENCE_ID_H

#include <iosfwd>

#include "expr/node.h"
#include "theory/inference_id_enum.h"

namespace tovra::internal {

class NodeManager;

namespace theory {

std::ostream& operator<<(std::ostream& out, InferenceId i);

/** The integer constant that carries the identifier in a proof step. */
Node mkInferenceIdNode(NodeManager* nm, InferenceId i);

/**
 * Reads an identifier back from an integer constant that is non-negative
 * and fits 32 bits; otherwise returns false and leaves i unchanged. The
 * number is not checked against the last identifier.
 */
bool getInferenceId(TNode n, InferenceId& i);

}  // namespace theory
}  // namespace tovra::internal

#endif
