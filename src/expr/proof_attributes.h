// Facts that proof generators attach to the formulas they build, to prove
// them later.
#ifndef TOVRA__EXPR__PROOF_ATTRIBUTES_H
#define TOVRA__EXPR__PROOF_ATTRIBUTES_H

#include "expr/attribute.h"
#include "expr/node.h"

namespace tovra::internal {

struct ValidWitnessAxiomAttributeId
{
};
/** On an axiom of a valid witness, what its proof is built from. */
using ValidWitnessAxiomAttribute =
    expr::Attribute<ValidWitnessAxiomAttributeId, Node>;

namespace theory::arith::nl {
struct ArithNlCompareLitAttributeId
{
};
/** How a comparison literal of nonlinear arithmetic was formed. */
using ArithNlCompareLitAttribute =
    expr::Attribute<ArithNlCompareLitAttributeId, Node>;
}  // namespace theory::arith::nl

}  // namespace tovra::internal

#endif
