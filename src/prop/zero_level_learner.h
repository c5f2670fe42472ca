// Watches the literals fixed at decision level zero: classifies and stores
// them, derives simplifications from them, and decides when a deep
// restart is due.
#ifndef TOVRA__PROP__ZERO_LEVEL_LEARNER_H
#define TOVRA__PROP__ZERO_LEVEL_LEARNER_H

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "prop/learned_db.h"
#include "smt/env_obj.h"
#include "theory/trust_substitutions.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal {

class Subs;
class TheoryEngine;

namespace prop {

class ZeroLevelLearner : protected EnvObj
{
 public:
  ZeroLevelLearner(Env& env, TheoryEngine* theoryEngine);
  ~ZeroLevelLearner() override;
  ZeroLevelLearner(const ZeroLevelLearner&) = delete;
  ZeroLevelLearner& operator=(const ZeroLevelLearner&) = delete;

  /** The preprocessed input formulas of a check. */
  void notifyInputFormulas(const std::vector<Node>& assertions);
  /** Learns lhs = rhs as PREPROCESS_SOLVED. */
  void notifyTopLevelSubstitution(const Node& lhs, const Node& rhs);
  /**
   * A literal asserted to the theories at the decision level; false asks
   * for a deep restart.
   */
  bool notifyAsserted(TNode assertion, int32_t alevel);
  /** Classifies lit, recording the simplifications it gives. */
  modes::LearnedLitType computeLearnedLiteralType(const Node& lit);
  std::vector<Node> getLearnedZeroLevelLiterals(
      modes::LearnedLitType ltype) const;
  std::vector<Node> getLearnedZeroLevelLiteralsForRestart() const;
  /** Whether literals of the type trigger deep restarts. */
  bool isLearnable(modes::LearnedLitType ltype) const;
  theory::TrustSubstitutionMap& getSimplifications();

 private:
  static void getAtoms(TNode a,
                       std::unordered_set<TNode>& visited,
                       std::unordered_set<Node>& ppLits);
  void processLearnedLiteral(const Node& lit, modes::LearnedLitType ltype);
  bool getSolved(const Node& lit, Subs& subs);
  void addSimplification(const Node& x, const Node& t);

  TheoryEngine* d_theoryEngine;
  /** Top-level input literals and literals handled at level zero. */
  context::CDHashSet<Node> d_levelZeroAsserts;
  LearnedDb d_ldb;
  /** Whether a literal of a positive level was seen in this branch. */
  context::CDO<bool> d_nonZeroAssert;
  /** Atoms of the input below a Boolean connective. */
  context::CDHashSet<Node> d_ppnAtoms;
  context::CDHashSet<Node> d_ppnTerms;
  context::CDHashSet<Node> d_ppnSyms;
  uint64_t d_assertNoLearnCount;
  uint64_t d_deepRestartThreshold;
  std::unordered_set<modes::LearnedLitType> d_learnedTypes;
  theory::TrustSubstitutionMap d_tsmap;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
