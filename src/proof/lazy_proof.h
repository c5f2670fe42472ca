// A proof store whose assumption leaves are filled in, when a proof is
// asked for, by the generators registered for their facts.
#ifndef TOVRA__PROOF__LAZY_PROOF_H
#define TOVRA__PROOF__LAZY_PROOF_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "proof/proof.h"

namespace tovra::internal {

/**
 * Steps added directly take precedence over registered generators: only
 * assumption leaves are expanded. Generators are not owned and must
 * outlive their use here.
 */
class LazyCDProof : public CDProof
{
 public:
  /**
   * dpg (may be null) serves every fact without a registration. With
   * cyclic caching, a proof node is expanded at most once per context
   * level across all requests.
   */
  LazyCDProof(Env& env,
              ProofGenerator* dpg = nullptr,
              context::Context* c = nullptr,
              const std::string& name = "LazyCDProof",
              bool autoSym = true,
              bool doCache = true);
  ~LazyCDProof() override;

  /** The proof of fact with its leaves expanded; never null. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;

  /**
   * Registers pg for expected; the first registration stays unless
   * isForced. Without pg, a TRUST step with idNull proves expected, and
   * idNull NONE is fatal. isClosed checks the registration in debugging
   * configurations.
   */
  void addLazyStep(Node expected,
                   ProofGenerator* pg,
                   TrustId idNull = TrustId::NONE,
                   bool isClosed = false,
                   const char* ctx = "LazyCDProof::addLazyStep",
                   bool forceOverwrite = false);
  /**
   * The generator for fact: its own, with symmetry that of its symmetric
   * fact (isSym is then true), else the default one (possibly null).
   */
  ProofGenerator* getGeneratorFor(Node fact, bool& isSym);
  /** Whether some generator (the default one included) serves fact. */
  bool hasGenerator(Node fact) const;
  bool hasGenerators() const;

 protected:
  using NodeProofGeneratorMap = context::CDHashMap<Node, ProofGenerator*>;

  NodeProofGeneratorMap d_gens;
  ProofGenerator* d_defaultGen;
  bool d_doCache;
  context::CDHashSet<ProofNode*> d_allVisited;
};

}  // namespace tovra::internal

#endif
