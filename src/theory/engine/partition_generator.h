// Splits the search space of one problem into a requested number of
// partitions for solving elsewhere: cubes of literals chosen from the SAT
// solver's decisions, its order heap or the atoms of lemmas, written one
// formula per line. Scatter strategies block each finished region with a
// lemma; when every partition is written the lemma false ends the search.
#ifndef TOVRA__THEORY__ENGINE__PARTITION_GENERATOR_H
#define TOVRA__THEORY__ENGINE__PARTITION_GENERATOR_H

#include <chrono>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "theory/engine/theory_engine_module.h"

namespace tovra::internal {

namespace prop {
class PropEngine;
}

namespace theory {

class PartitionGenerator : public TheoryEngineModule
{
 public:
  PartitionGenerator(Env& env,
                     TheoryEngine* engine,
                     prop::PropEngine* propEngine);

  /**
   * After a search that ended without the answer false (unknown, or sat),
   * writes the partitions built so far and the region they leave, so the
   * lines cover the whole search space.
   */
  void postsolve(prop::SatValue result) override;
  /** Builds and sends the next partition when the timing asks for one. */
  void check(Theory::Effort effort) override;
  /** Counts the atoms of lemmas, for the lemma strategies. */
  void notifyLemma(TNode lemma,
                   InferenceId id,
                   LemmaProperty p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;

 private:
  using Clock = std::chrono::steady_clock;

  /** The sources of literals. */
  enum LiteralListType
  {
    HEAP = 0,
    DECISION = 1,
    LEMMA = 2,
    ZLL = 3
  };

  /** The next blocking lemma, false when all are written, or null. */
  Node makeScatterPartitions(LiteralListType litType,
                             bool timeOutExceeded,
                             bool randomize);
  /** Writes all cubes at once and returns false, or null. */
  Node makeCubePartitions(LiteralListType litType, bool emitZLL, bool randomize);
  std::vector<Node> collectLiterals(LiteralListType litType);
  /** Constants, literals over skolems and Boolean atoms are not chosen. */
  bool isUnusable(Node n);
  void emitPartition(Node partition);
  /** Writes the scatter partitions, and the remainder unless solved. */
  void emitRemainingPartitions(bool solved);
  Node blockPath(TNode cube);
  /** Marks every partition as written; the final lemma false. */
  Node stopPartitioning();
  void incrementOrInsertLemmaAtom(Node& node);
  /** The learned zero-level input literals conjoined in front of p. */
  Node withLearnedLiterals(const std::vector<Node>& zll, const Node& p);

  TheoryEngine* d_engine;
  prop::PropEngine* d_propEngine;
  uint64_t d_numPartitions;
  uint64_t d_conflictSize;
  uint64_t d_numPartitionsSoFar;
  uint64_t d_numChecks;
  uint64_t d_betweenChecks;
  Clock::time_point d_startTime;
  Clock::time_point d_startTimeOfPreviousPartition;
  bool d_createdAnyPartitions;
  bool d_emittedAllPartitions;
  std::vector<Node> d_assertedLemmas;
  std::vector<Node> d_cubes;
  std::vector<Node> d_scatterPartitions;
  std::unordered_map<Node, uint64_t> d_lemmaMap;
  std::set<Node> d_lemmaLiterals;
  std::set<Node> d_usedLemmaLiterals;
};

}  // namespace theory
}  // namespace tovra::internal

#endif
