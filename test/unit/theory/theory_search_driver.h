// A small DPLL(T) search over the theory engine, standing in for the SAT
// solver and the propositional engine in tests: it decides the atoms of
// the formulas one by one (SAT context pushed per decision), asserts each
// literal to the engine, runs standard checks and a full check on complete
// assignments, and adds what the engine sends to the fake propositional
// engine as further formulas. New atoms restart the search.
#ifndef TOVRA__TEST__UNIT__THEORY__THEORY_SEARCH_DRIVER_H
#define TOVRA__TEST__UNIT__THEORY__THEORY_SEARCH_DRIVER_H

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class Env;
class TheoryEngine;

namespace test {

class TheorySearchDriver
{
 public:
  enum class Answer
  {
    SAT,
    UNSAT
  };

  TheorySearchDriver(Env& env, TheoryEngine& te);
  /** Leaves the SAT context at the user level's base. */
  ~TheorySearchDriver();

  /** An input formula of the current user level. */
  void assertFormula(const Node& f);
  /** After SAT the assignment stays until the next solve, push or pop. */
  Answer solve();
  /** Pushes the user context (and the SAT context with it). */
  void push();
  /** Drops the formulas and lemmas of the popped level. */
  void pop();
  /** How many formulas the engine sent, all solves together. */
  size_t numLemmas() const { return d_numLemmas; }
  /** How many full checks ran. */
  size_t numFullChecks() const { return d_numFullChecks; }

 private:
  enum class Status
  {
    SAT,
    CONFLICT,
    RESTART
  };
  /** true, false, or unknown (-1) under the current assignment. */
  int evaluate(TNode f) const;
  void collectAtoms(TNode f);
  /** Adds what the engine sent since last time; whether it had new atoms. */
  bool absorbLemmas();
  bool anyFalse() const;
  Status search();
  /** Pops the SAT context and the assignment to the user level's base. */
  void backtrackToBase();

  Env& d_env;
  TheoryEngine& d_te;
  /** Formulas with the user level they were added at. */
  std::vector<std::pair<Node, uint32_t>> d_formulas;
  std::vector<Node> d_atoms;
  std::set<Node> d_atomSet;
  /** Atoms not yet preregistered. */
  std::vector<Node> d_newAtoms;
  /** The decided atoms, in order. */
  std::vector<Node> d_trail;
  size_t d_lemmasSeen;
  size_t d_numLemmas;
  size_t d_numFullChecks;
  uint32_t d_baseLevel;
};

}  // namespace test
}  // namespace tovra::internal

#endif
