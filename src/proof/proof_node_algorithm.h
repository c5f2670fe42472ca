// Questions about proof graphs: which assumptions are still open, which
// subproofs use given rules, whether a proof contains an assumption or a
// given subproof, and which congruence rule relates two applications.
//
// Every traversal keeps its own stack: proofs can be far deeper than the
// call stack.
#ifndef TOVRA__PROOF__PROOF_NODE_ALGORITHM_H
#define TOVRA__PROOF__PROOF_NODE_ALGORITHM_H

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/proof_node.h"
#include "proof/proof_rule.h"

namespace tovra::internal {

class CDProof;
class Env;

namespace expr {

/**
 * Adds to amap, for each free assumption of pn (the fact of an ASSUME leaf
 * that no SCOPE on the way up discharges), the ASSUME leaves that assume
 * it. amap is not cleared first.
 */
void getFreeAssumptionsMap(
    const std::shared_ptr<ProofNode>& pn,
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>>& amap);

/** Appends the free assumptions of pn, each once, in term order. */
void getFreeAssumptions(const ProofNode* pn, std::vector<Node>& assump);

/**
 * Appends the topmost subproofs of pn whose rule is in rules; the proof
 * below them is not searched.
 */
void getSubproofRules(const std::shared_ptr<ProofNode>& pn,
                      const std::unordered_set<ProofRule>& rules,
                      std::vector<std::shared_ptr<ProofNode>>& pfs);
void getSubproofRule(const std::shared_ptr<ProofNode>& pn,
                     ProofRule r,
                     std::vector<std::shared_ptr<ProofNode>>& pfs);

/**
 * Whether pn has an ASSUME leaf whose fact is not in allowed. caMap keeps
 * the answers for subproofs between calls.
 */
bool containsAssumption(const ProofNode* pn,
                        std::unordered_map<const ProofNode*, bool>& caMap,
                        const std::unordered_set<Node>& allowed);
bool containsAssumption(const ProofNode* pn,
                        std::unordered_map<const ProofNode*, bool>& caMap);
bool containsAssumption(const ProofNode* pn);

/**
 * Whether pnc is reachable from pn through child links, pn included. Nodes
 * in visited are not entered again; every node entered is added to it.
 */
bool containsSubproof(const ProofNode* pn,
                      const ProofNode* pnc,
                      std::unordered_set<const ProofNode*>& visited);
bool containsSubproof(const ProofNode* pn, const ProofNode* pnc);

/**
 * The congruence rule that proves an equality between two applications
 * with the head of n; appends that rule's arguments to args.
 */
ProofRule getCongRule(TNode n, std::vector<Node>& args);

/**
 * Adds to cdp a congruence step proving n = n' where n' is n with its
 * children replaced by the right sides of premises (a missing premise is
 * proven by reflexivity); answers that equality, or the null node when the
 * step does not check.
 */
Node proveCong(Env& env,
               CDProof* cdp,
               const Node& n,
               const std::vector<Node>& premises);

}  // namespace expr
}  // namespace tovra::internal

#endif
