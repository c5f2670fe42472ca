// Arithmetic if-then-else simplification for the ite-simp pass: ITEs whose
// branches share their non-constant part become that part plus an ITE of
// constants, ITE trees of integral constants are divided by the gcd of
// their leaves, and disjunctions (x = a) or (x = b) whose values differ by a
// constant become the substitution x -> ITE(k, a, b). Results are not
// rewritten; the pass rewrites them.
#ifndef TOVRA__THEORY__ARITH__ARITH_ITE_UTILS_H
#define TOVRA__THEORY__ARITH__ARITH_ITE_UTILS_H

#include <unordered_map>
#include <vector>

#include "context/cdinsert_hashmap.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {

namespace preprocessing::util {
class ContainsTermITEVisitor;
}

namespace theory {
class SubstitutionMap;

namespace arith {

class ArithIteUtils : protected EnvObj
{
 public:
  /** The visitor and the map are the caller's and outlive this object. */
  ArithIteUtils(Env& env,
                preprocessing::util::ContainsTermITEVisitor& containsVisitor,
                SubstitutionMap& subs);
  virtual ~ArithIteUtils();

  /** Splits the shared non-constant part out of arithmetic ITEs. */
  Node reduceVariablesInItes(Node n);
  /** Divides ITE trees of integral constants by the gcd of their leaves. */
  Node reduceConstantIteByGCD(Node n);
  /** Learns substitutions from disjunctions of two integer equalities. */
  void learnSubstitutions(const std::vector<Node>& assertions);
  unsigned getSubCount() const;
  /** t with the learned substitutions applied, not rewritten. */
  Node applySubstitutions(TNode t);
  /** Empties the caches of the variable reduction. */
  void clear();

 private:
  const Integer& gcdIte(Node n);
  Node reduceIteConstantIteByGCD(Node n);
  Node reduceIteConstantIteByGCD_rec(Node n, const Rational& q);
  void collectAssertions(TNode assertion);
  bool solveBinOr(TNode binor);
  /** n through the then-branches of ITEs on learned conditions. */
  Node selectForCmp(Node n) const;
  void addSubstitution(TNode x, TNode t);
  /** Whether n contains a term ITE. */
  bool containsTermITE(TNode n) const;

  preprocessing::util::ContainsTermITEVisitor& d_containsVisitor;
  SubstitutionMap* d_substitutions;
  /** A null value stands for the node itself. */
  std::unordered_map<Node, Node> d_reduceVarCache;
  std::unordered_map<Node, Node> d_constantPart;
  std::unordered_map<Node, Node> d_variablePart;
  std::unordered_map<Node, Node> d_gcdReduceCache;
  std::unordered_map<Node, Integer> d_gcdCache;
  Integer d_integerOne;
  context::CDO<unsigned> d_substitutionCount;
  context::CDInsertHashMap<Node, bool> d_skolemConditions;
  std::vector<Node> d_binaryOrEqualities;
};

}  // namespace arith
}  // namespace theory
}  // namespace tovra::internal

#endif
