// Proves a fact by chaining the generators registered for facts: the proof
// from a fact's generator gets its free assumptions proven the same way,
// transitively, with cycles broken by leaving assumptions open.
#ifndef TOVRA__PROOF__LAZY_PROOF_CHAIN_H
#define TOVRA__PROOF__LAZY_PROOF_CHAIN_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof.h"

namespace tovra::internal {

class ProofGenerator;
class ProofNode;

/**
 * Facts without a generator stay assumptions; with the cycle check, facts
 * whose proofs lead back to themselves stay assumptions too. A fact with a
 * step stored in the CDProof part is proven by that step, its generator
 * not asked.
 */
class LazyCDProofChain : public CDProof
{
 public:
  /**
   * With cyclic, cycles through the chain are broken; defGen proves facts
   * without a registration, and defRec tells whether the assumptions of
   * its proofs are expanded too. Registrations follow c, or a private
   * context when it is null.
   */
  LazyCDProofChain(Env& env,
                   bool cyclic,
                   context::Context* c = nullptr,
                   ProofGenerator* defGen = nullptr,
                   bool defRec = true,
                   const std::string& name = "LazyCDProofChain");
  ~LazyCDProofChain() override;

  /** The chained proof of fact, or null. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

  /** Registers pg for expected, replacing an earlier registration. */
  void addLazyStep(Node expected, ProofGenerator* pg);
  /**
   * As above; with eager proof checking, the proof of pg must be closed
   * under assumptions and the registered facts.
   */
  void addLazyStep(Node expected,
                   ProofGenerator* pg,
                   const std::vector<Node>& assumptions,
                   const char* ctx = "LazyCDProofChain::addLazyStep");
  /** Whether a generator is registered for exactly fact. */
  bool hasGenerator(Node fact) const;
  /** The registered generator, else the default one, else null. */
  ProofGenerator* getGeneratorFor(Node fact);
  /** The proof of every registered fact by its generator. */
  std::map<Node, std::shared_ptr<ProofNode>> getLinks() const;

 private:
  /**
   * The registered generator of fact; else the default one, with rec set
   * to whether its proofs are expanded; else null.
   */
  ProofGenerator* getGeneratorForInternal(Node fact, bool& rec);
  /** The stored step of fact, or else its generator's proof, or null. */
  std::shared_ptr<ProofNode> getProofForInternal(Node fact, bool& rec);

  bool d_cyclic;
  bool d_defRec;
  context::Context d_context;
  context::CDHashMap<Node, ProofGenerator*> d_gens;
  ProofGenerator* d_defGen;
  std::string d_name;
};

}  // namespace tovra::internal

#endif
