// The three questions every type answers: how many values it has, whether
// it is well founded (has a finite ground term), and one ground term. They
// are decided by the kind of the type: a few answers are fixed here, the
// rest come from the theory that owns the type kind. Nothing is cached.
#ifndef TOVRA__EXPR__TYPE_PROPERTIES_H
#define TOVRA__EXPR__TYPE_PROPERTIES_H

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"

namespace tovra::internal {

class NodeManager;

namespace kind {

Cardinality getCardinality(const TypeNode& type);
Cardinality getCardinality(TypeConstant tc);

bool isWellFounded(const TypeNode& type);
bool isWellFounded(TypeConstant tc);

/** Made in the node manager of type. */
Node mkGroundTerm(const TypeNode& type);
Node mkGroundTerm(NodeManager* nm, TypeConstant tc);

}  // namespace kind
}  // namespace tovra::internal

#endif
