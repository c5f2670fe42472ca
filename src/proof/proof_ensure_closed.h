// Debugging checks that a proof has no free assumptions, or none outside a
// given list. They act only when proofs are produced and the proof-check
// mode is "eager"; an open proof then stops the program with a message
// naming where it came from.
#ifndef TOVRA__PROOF__PROOF_ENSURE_CLOSED_H
#define TOVRA__PROOF__PROOF_ENSURE_CLOSED_H

#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class Options;
class ProofGenerator;
class ProofNode;

/**
 * The proof of proven by pg must be closed. Without pg, reqGen makes that
 * fatal; otherwise the check ends quietly.
 */
void pfgEnsureClosed(const Options& opts,
                     Node proven,
                     ProofGenerator* pg,
                     const char* c,
                     const char* ctx,
                     bool reqGen = true);
/** As above, with the free assumptions in assumps allowed. */
void pfgEnsureClosedWrt(const Options& opts,
                        Node proven,
                        ProofGenerator* pg,
                        const std::vector<Node>& assumps,
                        const char* c,
                        const char* ctx,
                        bool reqGen = true);
void pfnEnsureClosed(const Options& opts,
                     ProofNode* pn,
                     const char* c,
                     const char* ctx);
void pfnEnsureClosedWrt(const Options& opts,
                        ProofNode* pn,
                        const std::vector<Node>& assumps,
                        const char* c,
                        const char* ctx);

}  // namespace tovra::internal

#endif
