// The interface of every object that proves facts on demand, and the
// policy by which a proof store replaces a step it already has.
#ifndef TOVRA__PROOF__PROOF_GENERATOR_H
#define TOVRA__PROOF__PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"

namespace tovra::internal {

class CDProof;
class ProofNode;

/** Whether a proof store replaces the step it has for a fact. */
enum class CDPOverwrite : uint32_t
{
  /** Always replace. */
  ALWAYS,
  /** Replace only an assumption, and only by a step that is none. */
  ASSUME_ONLY,
  /** Keep what is stored. */
  NEVER,
};

std::ostream& operator<<(std::ostream& out, CDPOverwrite opol);

/**
 * Proofs are asked for only when proofs are produced; a component that
 * derives a fact hands out a generator that builds the proof only then.
 */
class ProofGenerator
{
 public:
  ProofGenerator() {}
  virtual ~ProofGenerator() {}

  /**
   * A proof whose conclusion is f, or null when this generator cannot
   * prove it. The default is fatal: every generator asked for proofs
   * overrides it.
   */
  virtual std::shared_ptr<ProofNode> getProofFor(Node f);
  /**
   * Adds the proof of f to pf under the policy; false when there is no
   * proof or pf refuses it. doCopy copies the proof step by step.
   */
  virtual bool addProofTo(Node f,
                          CDProof* pf,
                          CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY,
                          bool doCopy = false);
  /** Whether a proof of f may be asked for; true unless overridden. */
  virtual bool hasProofFor(Node f);
  /** The generator's name, for diagnostics. */
  virtual std::string identify() const = 0;
};

}  // namespace tovra::internal

#endif
