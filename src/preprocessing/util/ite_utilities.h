// The if-then-else utilities of the "ite-simp" pass: a facade that owns
// the ITE simplifier, compressor and care-set simplifier (each made on
// first use), and the small analyses they share. A term ITE is an ITE of
// non-Boolean type; a Boolean ITE is a formula.
#ifndef TOVRA__PREPROCESSING__UTIL__ITE_UTILITIES_H
#define TOVRA__PREPROCESSING__UTIL__ITE_UTILITIES_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::preprocessing {

class AssertionPipeline;

namespace util {

class ITECareSimplifier;
class ITECompressor;
class ITESimplifier;

namespace ite {

/** An ITE whose type is not Boolean. */
bool isTermITE(TNode e);

}  // namespace ite

/** Whether a term ITE occurs in a term; the answers are cached. */
class ContainsTermITEVisitor
{
 public:
  /**
   * Whether a term ITE occurs at or below e (one NOT on top is skipped);
   * every term the walk finishes is cached with its own answer.
   */
  bool containsTermITE(TNode e);
  void garbageCollect() { d_cache.clear(); }

 private:
  std::unordered_map<Node, bool> d_cache;
};

/** How many times each term is reached from a list of formulas. */
class IncomingArcCounter
{
 public:
  IncomingArcCounter(bool skipVariables, bool skipConstants);
  /** Adds the counts of this list to the counts so far. */
  void computeReachability(const std::vector<Node>& assertions);
  uint32_t lookupIncoming(const Node& n) const;
  void clear() { d_reachCount.clear(); }

 private:
  std::unordered_map<Node, uint32_t> d_reachCount;
  bool d_skipVariables;
  bool d_skipConstants;
};

/**
 * The largest number of nested term ITEs along a path of a term that goes
 * through no ITE condition; cached.
 */
class TermITEHeightCounter
{
 public:
  uint32_t termITEHeight(TNode e);
  void clear() { d_heightCache.clear(); }
  size_t cache_size() const { return d_heightCache.size(); }

 private:
  std::unordered_map<Node, uint32_t> d_heightCache;
};

/** The number of distinct terms of kind k reachable from x, x included. */
uint32_t countReachable(TNode x, Kind k);

class ITEUtilities : protected EnvObj
{
 public:
  explicit ITEUtilities(Env& env);
  ~ITEUtilities() override;

  /** The formula with its term ITEs simplified. */
  Node simpITE(TNode assertion);
  /** Whether the simplifier did so much work that compression pays. */
  bool simpIteDidALotOfWorkHeuristic() const;
  /** Compresses the pipeline; false when an assertion became false. */
  bool compress(AssertionPipeline* assertionsToPreprocess);
  /** The formula simplified by what holds wherever a subterm matters. */
  Node simplifyWithCare(TNode e);
  /** Empties the caches of the tools. */
  void clear();
  ContainsTermITEVisitor* getContainsVisitor() { return d_containsVisitor.get(); }

 private:
  std::unique_ptr<ContainsTermITEVisitor> d_containsVisitor;
  std::unique_ptr<ITECompressor> d_compressor;
  std::unique_ptr<ITESimplifier> d_simplifier;
  std::unique_ptr<ITECareSimplifier> d_careSimplifier;
};

}  // namespace util
}  // namespace tovra::internal::preprocessing

#endif
