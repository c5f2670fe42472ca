// The rules that justify proof steps. The enumeration and its names are
// generated from proof_rule.toml; the values are part of the public API.
#ifndef TOVRA__PROOF__PROOF_RULE_H
#define TOVRA__PROOF__PROOF_RULE_H

#include <iosfwd>

#include "proof/proof_rule_enum.h"

namespace tovra {

/** Writes the rule's printed name ("?" past the last rule). */
std::ostream& operator<<(std::ostream& out, ProofRule rule);

}  // namespace tovra

#endif
