// A substitution map that can justify what it does: each substitution comes
// with a way to prove it, and each application of the map with a proof
// built on demand from them. The environment keeps the solver's top-level
// substitutions in one.
#ifndef TOVRA__THEORY__TRUST_SUBSTITUTIONS_H
#define TOVRA__THEORY__TRUST_SUBSTITUTIONS_H

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/lazy_proof.h"
#include "proof/method_id.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/proof_set.h"
#include "proof/theory_proof_step_buffer.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/substitutions.h"

namespace tovra::internal::theory {

class Rewriter;

/**
 * Without a proof node manager in the environment it holds no proof
 * objects and behaves like its inner map.
 */
class TrustSubstitutionMap : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * trustId justifies substitutions added without a generator; ssId is the
   * substitution method of the proofs of applications. With c null the map
   * is not context-dependent.
   */
  TrustSubstitutionMap(Env& env,
                       context::Context* c,
                       const std::string& name,
                       TrustId trustId,
                       MethodId ssId);
  ~TrustSubstitutionMap() override;

  /** Adds x to t; pg, when given, proves x = t. */
  void addSubstitution(TNode x, TNode t, ProofGenerator* pg = nullptr);
  /** Adds x to t, proven by one step of the rule. */
  void addSubstitution(TNode x,
                       TNode t,
                       ProofRule id,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args);
  /**
   * Adds x to t, solved from the fact tn proves; answers the generator
   * that proves x = t (null without proofs or without tn's generator).
   */
  ProofGenerator* addSubstitutionSolved(TNode x, TNode t, TrustNode tn);
  /** Adds every substitution of t, in the order it was added there. */
  void addSubstitutions(TrustSubstitutionMap& t);
  /** The plain map, for callers that need no proofs. */
  SubstitutionMap& get() { return d_subs; }
  /** The inner map's apply of n, rewritten by r when given. */
  Node apply(Node n, Rewriter* r = nullptr);
  /**
   * The rewrite of n by apply, proven by this map; null when the map
   * leaves n unchanged.
   */
  TrustNode applyTrusted(Node n, Rewriter* r = nullptr);

  /**
   * The proof of a single substitution, or of an equality applyTrusted
   * answered in the current context from the substitutions present then.
   */
  std::shared_ptr<ProofNode> getProofFor(Node eq) override;
  std::string identify() const override { return d_name; }
  bool isProofEnabled() const { return d_subsPg != nullptr; }

  /**
   * The conjunction of the first k substitutions' equalities, newest
   * first; with several, its AND_INTRO step is added to the proofs.
   */
  Node getSubstitution(size_t k);

 private:
  using TrustNodeList = context::CDList<TrustNode>;
  using NodeUIntMap = context::CDHashMap<Node, size_t>;

  /** Stands in for a null context: the map then never pops. */
  context::Context d_privateContext;
  context::Context* d_ctx;
  SubstitutionMap d_subs;
  TrustNodeList d_tsubs;
  std::unique_ptr<TheoryProofStepBuffer> d_tspb;
  std::unique_ptr<LazyCDProof> d_subsPg;
  std::unique_ptr<LazyCDProof> d_applyPg;
  std::unique_ptr<CDProofSet<LazyCDProof>> d_helperPf;
  std::string d_name;
  TrustId d_trustId;
  MethodId d_ssId;
  NodeUIntMap d_eqtIndex;
  std::unordered_set<Node> d_proving;
};

}  // namespace tovra::internal::theory

#endif
