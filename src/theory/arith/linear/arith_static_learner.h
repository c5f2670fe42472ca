// Learns arithmetic facts about if-then-else terms before search: min/max
// facts of (ite (x ~ y) x y), and bounds of an ite from bounds of both of
// its branches, recording the bounds of constants and asserted variable
// bounds along the way. Lemmas carry the learner as their proof generator.
#ifndef TOVRA__THEORY__ARITH__LINEAR__ARITH_STATIC_LEARNER_H
#define TOVRA__THEORY__ARITH__LINEAR__ARITH_STATIC_LEARNER_H

#include <vector>

#include "context/cdhashmap.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/delta_rational.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::arith::linear {

class ArithStaticLearner : protected EnvObj, public ProofGenerator
{
 public:
  explicit ArithStaticLearner(Env& env);
  ~ArithStaticLearner() override;

  void staticLearning(TNode n, std::vector<TrustNode>& learned);
  /** Records the bound of an asserted relation over a variable. */
  void addBound(TNode n);

  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override { return "ArithStaticLearner"; }

 private:
  void process(TNode n, std::vector<TrustNode>& learned);
  void iteMinMax(TNode n, std::vector<TrustNode>& learned);
  void iteConstant(TNode n, std::vector<TrustNode>& learned);
  void addLearnedLemma(TNode n, std::vector<TrustNode>& learned);

  context::CDHashMap<Node, DeltaRational> d_minMap;
  context::CDHashMap<Node, DeltaRational> d_maxMap;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_iteMinMaxApplications;
    IntStat d_iteConstantApplications;
  } d_statistics;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
