// The list of formulas that one run of preprocessing works on, with what
// the passes learned about the list as a whole: a conflict, unsoundness,
// negation, the positions of stored substitutions and of the defining
// lemmas of skolems.
#ifndef TOVRA__PREPROCESSING__ASSERTION_PIPELINE_H
#define TOVRA__PREPROCESSING__ASSERTION_PIPELINE_H

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ProofGenerator;

namespace smt {
class PreprocessProofGenerator;
}

namespace preprocessing {

class AssertionPipeline : protected EnvObj
{
 public:
  using SkolemMap = std::unordered_map<size_t, Node>;

  explicit AssertionPipeline(Env& env);
  ~AssertionPipeline() override;

  size_t size() const { return d_assertions.size(); }
  const Node& operator[](size_t i) const { return d_assertions[i]; }
  const std::vector<Node>& ref() const { return d_assertions; }
  /** Position of a skolem's defining lemma to that skolem. */
  SkolemMap& getSkolemMap() { return d_skolemMap; }
  bool isInConflict() const { return d_conflict; }
  bool isRefutationUnsound() const { return d_refutationUnsound; }
  bool isModelUnsound() const { return d_modelUnsound; }
  bool isNegated() const { return d_negated; }
  bool storeSubstsInAsserts() const { return d_storeSubsts; }
  bool isProofEnabled() const { return false; }

  /**
   * Appends n, or its conjuncts left to right; false puts the list in
   * conflict, after which nothing is appended. isInput: n is a user
   * assertion; otherwise pg proves it, or id says why it is trusted.
   * rewrite: each appended formula is replaced by its rewritten form.
   */
  void push_back(Node n,
                 bool isInput = false,
                 ProofGenerator* pg = nullptr,
                 TrustId id = TrustId::UNKNOWN_PREPROCESS_LEMMA,
                 bool rewrite = false);
  /** push_back of what trn proves, not as an input. */
  void pushBackTrusted(TrustNode trn, TrustId id, bool rewrite = false);
  /** Replaces formula i (i < size) by n; false puts the list in conflict. */
  void replace(size_t i,
               Node n,
               ProofGenerator* pg = nullptr,
               TrustId id = TrustId::UNKNOWN_PREPROCESS);
  /** Replaces formula i by what trn carries; nothing when trn is null. */
  void replaceTrusted(size_t i, TrustNode trn, TrustId id);
  /** Replaces formula i by its rewritten form. */
  void ensureRewritten(size_t i);
  /** Empties the list and resets the flags (not storeSubstsInAsserts). */
  void clear();

  /** Substitutions may be stored as assertions; appends true. */
  void enableStoreSubstsInAsserts();
  void disableStoreSubstsInAsserts() { d_storeSubsts = false; }
  /** push_back of n (rewritten), recording the positions it takes. */
  void addSubstitutionNode(Node n,
                           ProofGenerator* pg = nullptr,
                           TrustId id = TrustId::UNKNOWN_PREPROCESS_LEMMA);
  bool isSubstsIndex(size_t i) const;

  /** Reduces the list to the single formula false. */
  void markConflict();
  void markRefutationUnsound() { d_refutationUnsound = true; }
  void markModelUnsound() { d_modelUnsound = true; }
  /** Throws LogicException once the list is marked unsound. */
  void markNegated();

  /** Preprocessing proofs are not supported yet: throws. */
  void enableProofs(smt::PreprocessProofGenerator* pppg);

 private:
  Node d_false;
  std::vector<Node> d_assertions;
  SkolemMap d_skolemMap;
  bool d_storeSubsts;
  std::unordered_set<size_t> d_substsIndices;
  bool d_conflict;
  bool d_refutationUnsound;
  bool d_modelUnsound;
  bool d_negated;
};

}  // namespace preprocessing
}  // namespace tovra::internal

#endif
