// The checker of single proof steps. It holds one rule checker per rule,
// registered by the theories, compares what a rule checker concludes with
// the fact a caller expects, and applies the check mode and the pedantic
// level.
#ifndef TOVRA__PROOF__PROOF_CHECKER_H
#define TOVRA__PROOF__PROOF_CHECKER_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "options/proof_check_mode.h"
#include "proof/proof_node.h"
#include "proof/proof_rule.h"
#include "util/statistics_stats.h"

namespace tovra::internal {

class ProofRuleChecker;
class StatisticsRegistry;

namespace rewriter {
class RewriteDb;
}

/** How often each rule was checked. */
class ProofCheckerStatistics
{
 public:
  explicit ProofCheckerStatistics(StatisticsRegistry& sr);

  HistogramStat<ProofRule> d_ruleChecks;
  IntStat d_totalRuleChecks;
};

class ProofChecker
{
 public:
  /**
   * pedanticLevel 0 switches pedantic checking off; rdb (not owned) is
   * handed to the rule checkers that need the rewrite-rule database.
   */
  ProofChecker(StatisticsRegistry& sr,
               options::ProofCheckMode pcMode,
               uint32_t pedanticLevel,
               rewriter::RewriteDb* rdb);

  /** Forgets every registered rule checker and pedantic level. */
  void reset();

  /**
   * Checks one step whose premises are given as proofs and answers its
   * conclusion. An invalid step is a fatal error; the answer is null only
   * for an ASSUME step without expected fact.
   */
  Node check(ProofRule id,
             const std::vector<std::shared_ptr<ProofNode>>& children,
             const std::vector<Node>& args,
             Node expected = Node::null());
  Node check(ProofNode* pn, Node expected = Node::null());

  /**
   * The conclusion of the step, or null when it is invalid; rules
   * registered without a checker object are not trusted here.
   */
  Node checkDebug(ProofRule id,
                  const std::vector<Node>& cchildren,
                  const std::vector<Node>& args,
                  Node expected = Node::null(),
                  const char* traceTag = "");

  /**
   * The core of the checks: the conclusion or null. An explanation of a
   * failure goes to out when given. With useTrustedChecker, a rule
   * registered with a null checker answers the expected fact.
   */
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& cchildren,
                     const std::vector<Node>& args,
                     Node expected,
                     std::ostream* out,
                     bool useTrustedChecker);

  /** The first registration of a rule wins; later ones are ignored. */
  void registerChecker(ProofRule id, ProofRuleChecker* psc);
  /**
   * As registerChecker, and sets the rule's pedantic level (0..10): the
   * rule fails in eager mode when the level is at or below the checker's.
   */
  void registerTrustedChecker(ProofRule id,
                              ProofRuleChecker* psc,
                              uint32_t plevel);

  ProofRuleChecker* getCheckerFor(ProofRule id);
  /** The rule's pedantic level; 0 when none is recorded. */
  uint32_t getPedanticLevel(ProofRule id);
  rewriter::RewriteDb* getRewriteDatabase() { return d_rewriteDb; }
  void setProofCheckMode(options::ProofCheckMode pcMode)
  {
    d_checkMode = pcMode;
  }

  /**
   * Whether the rule is refused by the pedantic level; the reason goes to
   * out when given.
   */
  bool isPedanticFailure(ProofRule id, std::ostream* out = nullptr) const;

 private:
  ProofCheckerStatistics d_stats;
  /** The checkers are owned by their theories; a null one is trusted. */
  std::map<ProofRule, ProofRuleChecker*> d_checkers;
  std::map<ProofRule, uint32_t> d_pedanticLevels;
  options::ProofCheckMode d_checkMode;
  uint32_t d_pedanticLevel;
  rewriter::RewriteDb* d_rewriteDb;
};

}  // namespace tovra::internal

#endif
