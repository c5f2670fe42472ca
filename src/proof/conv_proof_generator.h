// Proves t = s where s is t with registered local rewrite steps applied at
// its positions, by congruence and transitivity over those steps.
#ifndef TOVRA__PROOF__CONV_PROOF_GENERATOR_H
#define TOVRA__PROOF__CONV_PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/lazy_proof.h"
#include "proof/proof_generator.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofStep;
class TermContext;

/** How often steps are applied at a position. */
enum class TConvPolicy : uint32_t
{
  /** The result of a step is converted again, until no step applies. */
  FIXPOINT,
  /** The result of a step is final at that position. */
  ONCE,
};
std::ostream& operator<<(std::ostream& out, TConvPolicy tcpol);

/** How proofs of converted subterms are reused across requests. */
enum class TConvCachePolicy : uint32_t
{
  /** Cached and never cleared. */
  STATIC,
  /** Cached; cleared whenever a step is registered. */
  DYNAMIC,
  NEVER,
};
std::ostream& operator<<(std::ostream& out, TConvCachePolicy tcpol);

/**
 * Steps are registered as pre-rewrites (tried on a term before its
 * children) or post-rewrites (tried on the term rebuilt from its converted
 * children). With a term context, a step applies to a term at one context
 * value only. The first step registered for a term in one direction stays;
 * later ones are ignored. Steps follow the given context, or a private one
 * that never pops.
 */
class TConvProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * tccb (not owned) makes the generator term-context-sensitive; with
   * rewriteOps the function symbols of applications are converted too.
   */
  TConvProofGenerator(Env& env,
                      context::Context* c = nullptr,
                      TConvPolicy pol = TConvPolicy::FIXPOINT,
                      TConvCachePolicy cpol = TConvCachePolicy::NEVER,
                      std::string name = "TConvProofGenerator",
                      TermContext* tccb = nullptr,
                      bool rewriteOps = false);
  ~TConvProofGenerator() override;

  /**
   * Registers t to s, justified by pg (not owned), or, when pg is null, by
   * a TRUST step of trustId.
   */
  void addRewriteStep(Node t,
                      Node s,
                      ProofGenerator* pg,
                      bool isPre = false,
                      TrustId trustId = TrustId::NONE,
                      bool isClosed = false,
                      uint32_t tctx = 0);
  /** Registers t to s, justified by the step. */
  void addRewriteStep(
      Node t, Node s, const ProofStep& ps, bool isPre = false, uint32_t tctx = 0);
  /** Registers t to s, justified by one step of the rule. */
  void addRewriteStep(Node t,
                      Node s,
                      ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      bool isPre = false,
                      uint32_t tctx = 0);
  /** Registers t to s, justified by a THEORY_REWRITE step of the rule. */
  void addTheoryRewriteStep(Node t,
                            Node s,
                            ProofRewriteRule id,
                            bool isPre = false,
                            uint32_t tctx = 0);
  bool hasRewriteStep(Node t, uint32_t tctx = 0, bool isPre = false) const;
  /** The target of the step registered for t, or null. */
  Node getRewriteStep(Node t, uint32_t tctx = 0, bool isPre = false) const;

  /**
   * The proof of the equality f, whose right side must be the converted
   * form of its left side: anything else is fatal. A cycle among the
   * steps raises an Exception.
   */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** The proof of t = s for s the converted form of t. */
  std::shared_ptr<ProofNode> getProofForRewriting(Node t);
  std::string identify() const override;
  /** The name, the policies and whether there is a term context. */
  std::string toStringDebug() const;

 private:
  using NodeNodeMap = context::CDHashMap<Node, Node>;

  /** t = s when the step is new, else null. */
  Node registerRewriteStep(Node t, Node s, uint32_t tctx, bool isPre);
  /** The target stored under the key, or null. */
  Node getRewriteStepInternal(Node key, bool isPre) const;
  /**
   * Converts t, adding to pf the congruence, transitivity and reflexivity
   * steps that link it to its converted form; returns t = its form.
   */
  Node getProofForRewriting(Node t, LazyCDProof& pf, TermContext* tc);
  /** Caches pf's proof of t = r under key, as the cache policy allows. */
  void doCache(Node key, Node t, Node r, LazyCDProof& pf);

  context::Context d_context;
  /** The justification of every registered step, by its equality. */
  LazyCDProof d_proof;
  NodeNodeMap d_preRewriteMap;
  NodeNodeMap d_postRewriteMap;
  TConvPolicy d_policy;
  TConvCachePolicy d_cpolicy;
  std::string d_name;
  /** The proofs of converted terms, by key; not context-dependent. */
  std::map<Node, std::shared_ptr<ProofNode>> d_cache;
  TermContext* d_tcontext;
  bool d_rewriteOps;
};

}  // namespace tovra::internal

#endif
