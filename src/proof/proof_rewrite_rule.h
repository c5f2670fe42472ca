// The rewrite rules that THEORY_REWRITE and DSL_REWRITE steps name. The
// enumeration and its names are generated from proof_rewrite_rule.toml; the
// values are part of the public API.
#ifndef TOVRA__PROOF__PROOF_REWRITE_RULE_H
#define TOVRA__PROOF__PROOF_REWRITE_RULE_H

#include <iosfwd>

#include "expr/node.h"
#include "proof/proof_rewrite_rule_enum.h"

namespace tovra {

/** Writes the rule's printed name ("?" past the last rule). */
std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule);

namespace internal {

class NodeManager;

namespace rewriter {

/** The integer constant that carries the rule in a proof step. */
Node mkRewriteRuleNode(NodeManager* nm, ProofRewriteRule rule);

/**
 * Reads a rule back from a non-negative integer constant that fits 32
 * bits; otherwise returns false and leaves rule unchanged. The number is
 * not checked against the last rule.
 */
bool getRewriteRule(TNode n, ProofRewriteRule& rule);

}  // namespace rewriter
}  // namespace internal
}  // namespace tovra

#endif
