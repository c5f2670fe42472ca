// The algebra of the n-ary operators: which kinds are associative,
// commutative and idempotent, their neutral (null terminator) and
// absorbing (zero) elements at a type, the normal form of an application
// modulo those laws, and whether a term is absorbed by its zero element.
// Proof checking of ACI_NORM and ABSORB steps rests on these.
#ifndef TOVRA__EXPR__ACI_NORM_H
#define TOVRA__EXPR__ACI_NORM_H

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace expr {

/** AND, OR, BITVECTOR_AND, BITVECTOR_OR, REGEXP_UNION and REGEXP_INTER. */
bool isAssocCommIdem(Kind k);
/**
 * BITVECTOR_XOR, FINITE_FIELD_ADD, FINITE_FIELD_MULT and SEP_STAR: a
 * repeated argument counts ((ff.add x x) is not x).
 */
bool isAssocComm(Kind k);
/** The idempotent kinds and the three concatenations. */
bool isAssoc(Kind k);
/** The kinds with a zero element. */
bool isAbsorb(Kind k);

/** The neutral element of k at tn, or null. */
Node getNullTerminator(NodeManager* nm, Kind k, TypeNode tn);
/** The absorbing element of k at tn, or null. */
Node getZeroElement(NodeManager* nm, Kind k, TypeNode tn);
/**
 * a flattened, sorted (commutative kinds), without repeated arguments
 * (idempotent kinds) and without its neutral element; cached on a.
 */
Node getACINormalForm(Node a);
/** Whether a and b have one normal form, or one is the other's. */
bool isACINorm(Node a, Node b);
/**
 * Whether zero, the zero element of a's kind, occurs among the arguments
 * of a flattened through that kind; cached on a and on the subterms seen.
 */
bool isAbsorb(Node a, Node zero);

}  // namespace expr
}  // namespace tovra::internal

#endif
