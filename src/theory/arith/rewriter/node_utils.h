// The working form of arithmetic sums in the rewriter and the order of
// leaves and monomials that fixes every arithmetic normal form, with the
// helpers that read terms into sums and products, multiply products of
// sums out and write sums, products and coefficients back as terms.
#ifndef TOVRA__THEORY__ARITH__REWRITER__NODE_UTILS_H
#define TOVRA__THEORY__ARITH__REWRITER__NODE_UTILS_H

#include <iosfwd>
#include <map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal {

class NodeManager;
class ResourceManager;

namespace theory::arith {

namespace rewriter {

/**
 * The total order of leaves and monomials: constants first, then real
 * algebraic numbers, then terms of real type before integer ones,
 * variables before other terms, and last by node id.
 */
struct LeafNodeComparator
{
  bool operator()(TNode a, TNode b) const;
};

/**
 * A sum of coefficient times monomial; the constant part is kept under the
 * integer constant 1. No coefficient is zero, no key holds a constant or a
 * real algebraic number factor, and the constant entry comes first.
 */
using Sum = std::map<Node, RealAlgebraicNumber, LeafNodeComparator>;

/** Whether n is an atom of arithmetic: a relation or a predicate. */
bool isAtom(TNode n);

/** Adds n (or -n) to sum; nested sums are flattened at any depth. */
void addToSum(Sum& sum, TNode n, bool negate = false);
/** As addToSum, ignoring TO_REAL casts at the top and on a sum's children. */
void addToSumNoMixed(Sum& sum, TNode n, bool negate = false);
/**
 * Adds multiplicity times n, which is not split at a sum; the constant
 * factors of n are multiplied into multiplicity.
 */
void addMonomialToSum(Sum& sum, TNode n, RealAlgebraicNumber& multiplicity);
/** Whether all coefficients are rational and all leaves integer or constant. */
bool isIntegral(const Sum& sum);
/** The sum as a term: the integer 0 when empty. */
Node collectSum(NodeManager* nm, const Sum& sum);
/**
 * The product of the factors multiplied out into a sum of monomials. When
 * rm is given, every monomial made is charged to it, and the null node is
 * the answer once its resource or time limit is reached.
 */
Node distributeMultiplication(NodeManager* nm,
                              const std::vector<TNode>& factors,
                              ResourceManager* rm = nullptr);
/** The monomial of the leaves: 1, the leaf, or their NONLINEAR_MULT. */
Node mkNonlinearMult(NodeManager* nm, const std::vector<Node>& leaves);
/** c times m. */
Node mkMultTerm(const Rational& c, TNode m);
Node mkMultTerm(const RealAlgebraicNumber& c, TNode m);
/** c times the product of the leaves, which are sorted in place. */
Node mkMultTerm(NodeManager* nm,
                const RealAlgebraicNumber& c,
                std::vector<Node>&& leaves);
/** The argument of a TO_REAL, else n. */
TNode removeToReal(TNode n);
/** n as a real term: integer constants and terms are cast. */
Node ensureReal(TNode n);
/** ensureReal of n when t is the real type, else n. */
Node maybeEnsureReal(const TypeNode& t, TNode n);
/** The integer constant of i. */
Node mkConst(NodeManager* nm, const Integer& i);

/** For diagnostics: the entries joined by " + ". */
std::ostream& operator<<(std::ostream& os, const Sum& sum);

}  // namespace rewriter

/**
 * Reads a term whose kind is one of kinds, looking through nested terms of
 * these kinds and through coefficient products MULT(c, t), into terms and
 * coefficients appended to out. False, and out untouched, when n's kind is
 * none of kinds or no child of n has one of them.
 */
template <typename... Kinds>
bool flattenAndCollectSum(TNode n,
                          std::vector<std::pair<TNode, Rational>>& out,
                          Kinds... kinds)
{
  auto isOneOf = [&](Kind k) { return ((k == kinds) || ...); };
  if (!isOneOf(n.getKind()))
  {
    return false;
  }
  bool nested = false;
  for (TNode c : n)
  {
    if (isOneOf(c.getKind()))
    {
      nested = true;
      break;
    }
  }
  if (!nested)
  {
    return false;
  }
  std::map<TNode, Rational> work{{n, Rational(1)}};
  while (!work.empty())
  {
    auto last = std::prev(work.end());
    TNode u = last->first;
    Rational c = last->second;
    work.erase(last);
    while (u.getKind() == kind::MULT && u.getNumChildren() == 2
           && u[0].isConst())
    {
      c *= u[0].getConst<Rational>();
      u = u[1];
    }
    if (isOneOf(u.getKind()))
    {
      for (TNode child : u)
      {
        work[child] += c;
      }
      continue;
    }
    out.emplace_back(u, c);
  }
  return true;
}

}  // namespace theory::arith
}  // namespace tovra::internal

#endif
