// The top of the proof machinery of one solver: owns the proof checker and
// the proof node manager, and connects, checks and prints final proofs.
#ifndef TOVRA__SMT__PF_MANAGER_H
#define TOVRA__SMT__PF_MANAGER_H

#include "smt/env_obj.h"

namespace tovra::internal {

class ProofLogger;
class ProofNodeManager;

namespace smt {

/**
 * Not built yet: construction throws LogicException "... is not yet
 * supported", so a solver asked to produce proofs refuses loudly.
 */
class PfManager : protected EnvObj
{
 public:
  explicit PfManager(Env& env);

  /** The proof node manager that builds this solver's proofs. */
  ProofNodeManager* getProofNodeManager() const;
  /** The proof logger, or null before logging starts. */
  ProofLogger* getProofLogger() const;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
