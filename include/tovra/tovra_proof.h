// The read-only handle of one step of a proof: its rule, conclusion,
// premises and arguments. Copies share the step.
#ifndef TOVRA__TOVRA_PROOF_H
#define TOVRA__TOVRA_PROOF_H

#include <functional>
#include <memory>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_types.h"

namespace tovra {

class Proof
{
  friend class Solver;
  friend struct std::hash<Proof>;

 public:
  /** The null proof. */
  Proof();
  ~Proof();
  Proof(const Proof& p) = default;
  Proof& operator=(const Proof& p) = default;

  bool isNull() const;
  /** UNKNOWN for the null proof. */
  ProofRule getRule() const;
  /** The rewrite rule of a DSL_REWRITE or THEORY_REWRITE step. */
  ProofRewriteRule getRewriteRule() const;
  /** The conclusion; the null term for the null proof. */
  Term getResult() const;
  /** The premises, in order. */
  const std::vector<Proof> getChildren() const;
  const std::vector<Term> getArguments() const;

  /** Identity of the steps. */
  bool operator==(const Proof& p) const;
  bool operator!=(const Proof& p) const;

  // For the library's own use.
  Proof(TermManager* tm, const std::shared_ptr<internal::ProofNode> p);

 private:
  std::shared_ptr<internal::ProofNode> d_proofNode;
  TermManager* d_tm;
};

}  // namespace tovra

namespace std {

/** The identity of the step; 0 for the null proof. */
template <>
struct hash<tovra::Proof>
{
  size_t operator()(const tovra::Proof& p) const;
};

}  // namespace std

#endif
