// The rewrite rules that THEORY_REWRITE and DSL_REWRITE steps name. The
// enumeration and its names are generated from proof_rewrite_rule.toml; the
// values are part of the public API.
#ifndef TOVRA__PROOF__PROOF_REWRITE_RULE_H
#define TOVRA__PROOF__PROOF_REWRITE_RULE_H

#include <iosfwd>

#include "proof/proof_rewrite_rule_enum.h"

namespace tovra {

/** Writes the rule's printed name ("?" past the last rule). */
std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule);

}  // namespace tovra

#endif
