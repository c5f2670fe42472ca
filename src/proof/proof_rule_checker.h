// The interface of the objects that check proof steps of given rules, one
// per theory, and the readers of identifiers carried as proof arguments.
#ifndef TOVRA__PROOF__PROOF_RULE_CHECKER_H
#define TOVRA__PROOF__PROOF_RULE_CHECKER_H

#include <cstdint>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "proof/proof_rule.h"

namespace tovra::internal {

class NodeManager;
class ProofChecker;

class ProofRuleChecker
{
 public:
  explicit ProofRuleChecker(NodeManager* nm) : d_nodeManager(nm) {}
  virtual ~ProofRuleChecker() {}

  /**
   * Registers this checker with pc for each rule it checks, by
   * registerChecker or registerTrustedChecker.
   */
  virtual void registerTo(ProofChecker* pc) = 0;

  /**
   * The conclusion of a step of the rule from the facts its premises prove
   * and its arguments, or the null node when the step is invalid.
   */
  Node check(ProofRule id,
             const std::vector<Node>& children,
             const std::vector<Node>& args)
  {
    return checkInternal(id, children, args);
  }

  NodeManager* nodeManager() const { return d_nodeManager; }

  /**
   * Identifiers travel in proofs as integer constants; this is the one
   * reader of them. True when n is a CONST_INTEGER in 0..2^32-1, which is
   * then stored in v; otherwise false and v is unchanged.
   */
  static bool getUInt32(TNode n, uint32_t& v);
  /** True when n is a Boolean constant, whose value is stored in b. */
  static bool getBool(TNode n, bool& b);
  /** As getUInt32, the number taken as a kind. */
  static bool getKind(TNode n, Kind& k);
  /** The integer constant of k; the null node for UNDEFINED_KIND. */
  static Node mkKindNode(NodeManager* nm, Kind k);

 protected:
  virtual Node checkInternal(ProofRule id,
                             const std::vector<Node>& children,
                             const std::vector<Node>& args) = 0;

  NodeManager* d_nodeManager;
};

}  // namespace tovra::internal

#endif
