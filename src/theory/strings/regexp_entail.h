// Reasoning on regular-expression terms that needs no solver state:
// constancy, membership of constant strings, empty alternatives, fixed
// lengths and constant length bounds, consumption of the ends of a
// membership, inclusion between regular expressions, and the
// over-approximation of a string term by a regular expression.
#ifndef TOVRA__THEORY__STRINGS__REGEXP_ENTAIL_H
#define TOVRA__THEORY__STRINGS__REGEXP_ENTAIL_H

#include <map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "theory/strings/arith_entail.h"

namespace tovra::internal {

class NodeManager;
class ResourceManager;
class String;

namespace theory {

class Rewriter;

namespace strings {

class RegExpEntail
{
 public:
  /** Answers about lengths come from an ArithEntail over r (may be null). */
  RegExpEntail(NodeManager* nm, Rewriter* r);

  /**
   * Whether r is built only from regular-expression operators over constant
   * strings and character ranges.
   */
  static bool isConstRegExp(TNode r);
  /**
   * Whether s is a member of the constant regular expression r. Each step of
   * the backtracking search is charged to rm when given; once its limits
   * are reached the search stops with theory::Interrupted.
   */
  static bool testConstStringInRegExp(const String& s,
                                      TNode r,
                                      ResourceManager* rm = nullptr);
  /** Whether the suffix of s from index i is a member of r. */
  static bool testConstStringInRegExpInternal(const String& s,
                                              size_t i,
                                              TNode r,
                                              ResourceManager* rm = nullptr);
  /** Whether a direct child of node is the regular expression of ε. */
  static bool hasEpsilonNode(TNode node);
  /** The length of every string that n accepts, as a constant, or null. */
  static Node getFixedLengthForRegexp(TNode n);
  /**
   * A constant lower (never null) or upper bound of the lengths of the
   * strings n accepts; cached in attributes of n.
   */
  Node getConstantBoundLengthForRegexp(TNode n, bool isLower = true) const;
  static bool getConstantBoundCache(TNode n, bool isLower, Node& c);
  static void setConstantBoundCache(TNode n, Node c, bool isLower);

  /**
   * Consumes what the string components mss and the regular-expression
   * components mrs must match at their ends (dir 0), starts (dir 1) or both
   * (dir -1), shortening both lists; false when the membership cannot hold,
   * null otherwise.
   */
  static Node simpleRegexpConsume(NodeManager* nm,
                                  std::vector<Node>& mss,
                                  std::vector<Node>& mrs,
                                  int dir = -1);
  /** Whether every string that r2 accepts is shown to be accepted by r1. */
  static bool regExpIncludes(Node r1,
                             Node r2,
                             std::map<std::pair<Node, Node>, bool>& cache);
  static bool regExpIncludes(Node r1, Node r2);
  /**
   * A regular expression accepting every value of the string term n, from
   * its constant and integer-conversion components; null when n has none.
   */
  Node getGeneralizedConstRegExp(const Node& n);

 private:
  ArithEntail d_arithEntail;
  Node d_zero;
  Node d_one;
};

}  // namespace strings
}  // namespace theory
}  // namespace tovra::internal

#endif
