// A tree of proof steps recorded while a search descends and returns,
// turned into proof nodes only when a proof is asked for.
#ifndef TOVRA__PROOF__LAZY_TREE_PROOF_GENERATOR_H
#define TOVRA__PROOF__LAZY_TREE_PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace tovra::internal {

namespace detail {

/** One step of the tree; the object identifier is the caller's. */
struct TreeProofNode
{
  uint64_t d_objectId = 0;
  ProofRule d_rule = ProofRule::UNKNOWN;
  std::vector<Node> d_premise;
  std::vector<Node> d_args;
  Node d_proven;
  std::vector<TreeProofNode> d_children;
};

}  // namespace detail

/**
 * A SCOPE step below the root makes its arguments assumptions of its whole
 * subtree: every other step there gets them as its first premises. The
 * proof is built once; later changes of the tree do not reach it.
 */
class LazyTreeProofGenerator : protected EnvObj, public ProofGenerator
{
  friend std::ostream& operator<<(std::ostream& os,
                                  const LazyTreeProofGenerator& ltpg);

 public:
  LazyTreeProofGenerator(Env& env, const std::string& name = "LazyTreeProof");

  /** Appends a new child to the current step and makes it current. */
  void openChild();
  /** Makes the parent of the current step current again. */
  void closeChild();
  /**
   * The current step; its children may be removed or reordered as long as
   * none of them is open.
   */
  detail::TreeProofNode& getCurrent();
  void setCurrent(uint64_t objectId,
                  ProofRule rule,
                  const std::vector<Node>& premise,
                  std::vector<Node> args,
                  Node proven);
  /** A TRUST step with the arguments id, proven, then args. */
  void setCurrentTrust(uint64_t objectId,
                       TrustId id,
                       const std::vector<Node>& premise,
                       std::vector<Node> args,
                       Node proven);

  /** The proof of the whole tree, built on first use. */
  std::shared_ptr<ProofNode> getProof() const;
  /** The proof of the whole tree, whatever fact is asked. */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** Whether the proof of the whole tree concludes f. */
  bool hasProofFor(Node f) override;
  std::string identify() const override;

  /** Writes the subtree of pn, every line starting with prefix. */
  void print(std::ostream& os,
             const std::string& prefix,
             const detail::TreeProofNode& pn) const;

 private:
  /**
   * The proof of the subtree of pn. A step whose rule does not check, or
   * one below it, becomes a TRUST step of what it was to prove, so that no
   * step ever gets a missing premise.
   */
  std::shared_ptr<ProofNode> getProof(const detail::TreeProofNode& pn) const;

  /** The path from the root to the current step. */
  std::vector<detail::TreeProofNode*> d_stack;
  detail::TreeProofNode d_proof;
  mutable std::shared_ptr<ProofNode> d_cached;
  std::string d_name;
};

std::ostream& operator<<(std::ostream& os, const LazyTreeProofGenerator& ltpg);

}  // namespace tovra::internal

#endif
