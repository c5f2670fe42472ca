// Random bit-vector terms and formulas over every operator, of small
// widths, for the tests that compare the rewriter and the bit-blaster with
// the reference evaluator. Deterministic for a given seed.
#ifndef TOVRA__TEST__UNIT__THEORY__BV__BV_TERM_GENERATOR_H
#define TOVRA__TEST__UNIT__THEORY__BV__BV_TERM_GENERATOR_H

#include <cstdint>
#include <random>
#include <vector>

#include "expr/node_manager.h"

namespace tovra::internal::test {

class BvTermGenerator
{
 public:
  /** Variables of widths 1 to maxWidth, two of each. */
  BvTermGenerator(NodeManager& nm, uint32_t seed, uint32_t maxWidth = 4);

  /** A term of width w and at most the given depth. */
  Node term(uint32_t w, uint32_t depth);
  /** A Boolean atom over terms of width w and at most the given depth. */
  Node atom(uint32_t w, uint32_t depth);
  /** A constant of width w, often a boundary value. */
  Node constant(uint32_t w);

 private:
  uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(d_rng); }
  Node leaf(uint32_t w);
  Node op(TNode opConst, TNode child) { return d_nm.mkNode(opConst, {child}); }

  NodeManager& d_nm;
  std::mt19937 d_rng;
  uint32_t d_maxWidth;
  /** d_vars[w] holds the variables of width w. */
  std::vector<std::vector<Node>> d_vars;
};

}  // namespace tovra::internal::test

#endif
