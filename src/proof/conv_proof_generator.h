// Proves t = s where s is t with registered local rewrite steps applied at
// its positions, by congruence and transitivity over those steps.
#ifndef TOVRA__PROOF__CONV_PROOF_GENERATOR_H
#define TOVRA__PROOF__CONV_PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace tovra::internal {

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
 * The generator itself is not built yet: construction throws
 * LogicException "... is not yet supported", so that every component that
 * needs it (rewriting with proofs among them) refuses loudly.
 */
class TConvProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  TConvProofGenerator(Env& env,
                      context::Context* c = nullptr,
                      TConvPolicy pol = TConvPolicy::FIXPOINT,
                      TConvCachePolicy cpol = TConvCachePolicy::NEVER,
                      std::string name = "TConvProofGenerator",
                      TermContext* tccb = nullptr,
                      bool rewriteOps = false);
  ~TConvProofGenerator() override;

  /** Registers t to s, justified by pg, or by a TRUST step of trustId. */
  void addRewriteStep(Node t,
                      Node s,
                      ProofGenerator* pg,
                      bool isPre = false,
                      TrustId trustId = TrustId::NONE,
                      bool isClosed = false,
                      uint32_t tctx = 0);
  /** Registers t to s, justified by one step of the rule. */
  void addRewriteStep(Node t,
                      Node s,
                      ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      bool isPre = false,
                      uint32_t tctx = 0);

  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** The proof of t = s for s the converted form of t. */
  std::shared_ptr<ProofNode> getProofForRewriting(Node t);
  std::string identify() const override;

 private:
  std::string d_name;
};

}  // namespace tovra::internal

#endif
