// The reasons recorded in trusted proof steps (rule TRUST), and their form
// as proof arguments. The enumeration and its names are generated from
// trust_id.toml.
#ifndef TOVRA__PROOF__TRUST_ID_H
#define TOVRA__PROOF__TRUST_ID_H

#include <iosfwd>

#include "expr/node.h"
#include "proof/trust_id_enum.h"

namespace tovra::internal {

class NodeManager;

/** Writes the identifier's name ("TrustId::Unknown" past the last one). */
std::ostream& operator<<(std::ostream& out, TrustId id);

/** The integer constant that carries the identifier in a proof step. */
Node mkTrustId(NodeManager* nm, TrustId id);

/**
 * Reads an identifier back from a non-negative integer constant that fits
 * 32 bits; otherwise returns false and leaves id unchanged. The number is
 * not checked against the last identifier.
 */
bool getTrustId(TNode n, TrustId& id);

}  // namespace tovra::internal

#endif
