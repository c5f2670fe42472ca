// A walk over a proof in which a callback replaces steps in place; the
// base of the proof post-processing passes.
#ifndef TOVRA__PROOF__PROOF_NODE_UPDATER_H
#define TOVRA__PROOF__PROOF_NODE_UPDATER_H

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class CDProof;
class ProofNode;

/**
 * Every operation has a default that changes nothing. A callback that
 * answers true from update or updatePost has recorded in cdp a new
 * justification of the fact, which then replaces the node's step.
 */
class ProofNodeUpdaterCallback
{
 public:
  ProofNodeUpdaterCallback() {}
  virtual ~ProofNodeUpdaterCallback() {}

  /**
   * Whether to call update before the node's children are visited; fa are
   * the facts in scope. Clearing continueUpdate keeps the walk out of the
   * node's children.
   */
  virtual bool shouldUpdate(std::shared_ptr<ProofNode> pn,
                            const std::vector<Node>& fa,
                            bool& continueUpdate);
  virtual bool update(Node res,
                      ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      CDProof* cdp,
                      bool& continueUpdate);
  /** Whether to call updatePost once the node's children are done. */
  virtual bool shouldUpdatePost(std::shared_ptr<ProofNode> pn,
                                const std::vector<Node>& fa);
  virtual bool updatePost(Node res,
                          ProofRule id,
                          const std::vector<Node>& children,
                          const std::vector<Node>& args,
                          CDProof* cdp);
  /** The node and everything below it are finished. */
  virtual void finalize(std::shared_ptr<ProofNode> pn);
};

/**
 * Nodes are changed through the proof node manager, so every proof that
 * shares a node sees the change. A node shared by several parents is
 * processed once per call of process.
 */
class ProofNodeUpdater : protected EnvObj
{
 public:
  /**
   * With mergeSubproofs, subproofs of the same fact are merged and cheap
   * local simplifications run; autoSym is the symmetry setting of the
   * scratch proofs handed to the callback.
   */
  ProofNodeUpdater(Env& env,
                   ProofNodeUpdaterCallback& cb,
                   bool mergeSubproofs = false,
                   bool autoSym = true);

  /** Walks pf, changing it in place. */
  void process(std::shared_ptr<ProofNode> pf);
  /**
   * The facts the processed proof may assume; with doDebug, every update
   * is checked to keep the proof closed with respect to them.
   */
  void setFreeAssumptions(const std::vector<Node>& freeAssumps,
                          bool doDebug = true);

 private:
  using ResultCache = std::map<Node, std::shared_ptr<ProofNode>>;

  /** The state of one walk. */
  struct Walk
  {
    std::unordered_set<Node> d_allowed;
    ResultCache d_resCache;
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>> d_waiting;
    std::unordered_map<const ProofNode*, bool> d_cfaMap;
  };

  void processInternal(std::shared_ptr<ProofNode> pf, std::vector<Node>& fa);
  /**
   * Makes cur a copy of the node that proves its fact already, when there
   * is one.
   */
  bool checkMergeProof(std::shared_ptr<ProofNode>& cur, Walk& w);
  /** Replaces cur by simpler proofs of its fact while one is found. */
  void preSimplify(std::shared_ptr<ProofNode> cur);
  bool runUpdate(std::shared_ptr<ProofNode> cur,
                 const std::vector<Node>& fa,
                 bool& continueUpdate,
                 bool preVisit);
  void runFinalize(std::shared_ptr<ProofNode> cur,
                   const std::vector<Node>& fa,
                   Walk& w);
  bool updateProofNode(std::shared_ptr<ProofNode> cur,
                       const std::vector<Node>& fa,
                       bool& continueUpdate,
                       bool preVisit);

  ProofNodeUpdaterCallback& d_callback;
  bool d_checkFreeAssumptions;
  std::vector<Node> d_freeAssumptions;
  bool d_mergeSameFacts;
  bool d_scratchSymmetry;
};

}  // namespace tovra::internal

#endif
