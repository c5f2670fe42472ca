// A substitution map that can justify what it does: each substitution comes
// with a way to prove it, and each application of the map with a proof
// built on demand from them. The environment keeps the solver's top-level
// substitutions in one.
#ifndef TOVRA__THEORY__TRUST_SUBSTITUTIONS_H
#define TOVRA__THEORY__TRUST_SUBSTITUTIONS_H

#include <string>

#include "context/context.h"
#include "expr/node.h"
#include "proof/method_id_enum.h"
#include "proof/trust_id_enum.h"
#include "smt/env_obj.h"
#include "theory/substitutions.h"

namespace tovra::internal {

class ProofGenerator;

namespace theory {

class Rewriter;

/**
 * Only construction without proofs is built so far: with a proof node
 * manager in the environment, and in every other operation but get and
 * identify, it throws LogicException "... is not yet supported".
 */
class TrustSubstitutionMap : protected EnvObj
{
 public:
  /**
   * trustId justifies substitutions added without a generator; ssId is the
   * substitution method of the proofs of applications.
   */
  TrustSubstitutionMap(Env& env,
                       context::Context* c,
                       const std::string& name,
                       TrustId trustId,
                       MethodId ssId);

  /** Adds x to t; pg, when given, proves x = t. */
  void addSubstitution(TNode x, TNode t, ProofGenerator* pg);
  /** Adds every substitution of t, in the order it was added there. */
  void addSubstitutions(TrustSubstitutionMap& t);
  /** The plain map, for callers that need no proofs. */
  SubstitutionMap& get() { return d_subs; }
  /** The inner map's apply of n, rewritten by r when given. */
  Node apply(Node n, Rewriter* r);
  std::string identify() const { return d_name; }
  bool isProofEnabled() const { return false; }

 private:
  context::Context* d_ctx;
  SubstitutionMap d_subs;
  std::string d_name;
  TrustId d_trustId;
  MethodId d_ssId;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
