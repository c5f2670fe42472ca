// String entailment: whether a string or sequence term is non-empty, has
// length one, contains another, which components of one concatenation
// occur in another, how much of a concatenation a length covers, and what
// equalities a containment forces. Answers are sound and incomplete: false,
// null or -1 mean only that the fact was not shown. Lengths are reasoned
// about by the arithmetic entailment.
#ifndef TOVRA__THEORY__STRINGS__STRINGS_ENTAIL_H
#define TOVRA__THEORY__STRINGS__STRINGS_ENTAIL_H

#include <vector>

#include "expr/node.h"
#include "theory/strings/rewrites.h"

namespace tovra::internal::theory {

class Rewriter;

namespace strings {

class ArithEntail;
class SequencesRewriter;

class StringsEntail
{
 public:
  /** r rewrites the containments of checkContains; it may be null. */
  StringsEntail(Rewriter* r, ArithEntail& ae);

  /**
   * Whether the constant c can contain the concatenation n, judged by its
   * constant components (which must occur in order without overlapping)
   * and its conversions of non-negative integers (a digit each); firstc
   * and lastc receive the first and last constant component, or -1.
   */
  bool canConstantContainConcat(Node c, Node n, int& firstc, int& lastc);
  /** The same for the component list l, by its constant members. */
  static bool canConstantContainList(Node c,
                                     std::vector<Node>& l,
                                     int& firstc,
                                     int& lastc);
  /** Whether a is entailed to be non-empty. */
  bool checkNonEmpty(Node a);
  /** Whether len(s) <= 1 (len(s) = 1 when strict) is entailed. */
  bool checkLengthOne(Node s, bool strict = false);
  /**
   * The constant true (b is contained in a) or false (it is not) when the
   * containment rewrites to one; null otherwise.
   */
  Node checkContains(Node a, Node b);
  /** A term s such that n is either s or the empty word. */
  Node getStringOrEmpty(Node n);

  /**
   * The index of l1 at which the components l2 (not empty) are entailed to
   * occur in a row, or -1. With remainder, l1 is cut around the occurrence:
   * what precedes goes to nb (unless side is 1), what follows to ne (unless
   * side is -1).
   */
  int componentContains(std::vector<Node>& l1,
                        std::vector<Node>& l2,
                        std::vector<Node>& nb,
                        std::vector<Node>& ne,
                        bool computeRemainder = false,
                        int remainderDir = 0);
  /**
   * The same, also seeing substrings of a component and replacements that
   * contain the pattern on both sides.
   */
  int componentContainsExt(std::vector<Node>& l1,
                           std::vector<Node>& l2,
                           std::vector<Node>& nb,
                           std::vector<Node>& ne,
                           bool computeRemainder = false,
                           int remainderDir = 0);
  /**
   * Removes from the start (dir 1), the end (dir -1) or both ends (dir 0)
   * of n1 the constant material that cannot take part in an occurrence of
   * n2, moving it to nb and ne; whether n1 changed.
   */
  static bool stripConstantEndpoints(std::vector<Node>& n1,
                                     std::vector<Node>& n2,
                                     std::vector<Node>& nb,
                                     std::vector<Node>& ne,
                                     int dir = 0);
  /**
   * Moves from the front (dir 1) or back of n1 into nr the components, and
   * at most one part of a constant, whose length is entailed to fit in
   * curr, lowering curr by it. With strict, succeeds only when curr reaches
   * 0.
   */
  bool stripSymbolicLength(std::vector<Node>& n1,
                           std::vector<Node>& nr,
                           int dir,
                           Node& curr,
                           bool strict = false);
  /**
   * The substring node with the components of its word dropped that lie
   * before its start or after its end, or the prefix it certainly
   * includes; null when none. ch1 receives the components kept, ch2 those
   * cut.
   */
  Node rewriteViaMacroSubstrStripSymLength(const Node& node,
                                           Rewrite& rule,
                                           std::vector<Node>& ch1,
                                           std::vector<Node>& ch2);

  /** Whether b is entailed not to occur in a by counting characters. */
  static bool checkMultisetSubset(Node a, Node b);
  /** A term whose characters, with multiplicity, include those of a. */
  static Node getMultisetApproximation(Node a);
  /**
   * The one-character word every character of a equals, the empty word
   * when a has no characters, or null.
   */
  static Node checkHomogeneousString(Node a);
  /**
   * A formula that holds when x contains y and the lengths force y to be as
   * long as x: y's components of forced length zero are empty and the rest
   * equal x; null when the lengths do not force it.
   */
  Node inferEqsFromContains(Node x, Node y);

  /** The rewriter that checkContains uses when there is no rewriter. */
  void setSequencesRewriter(SequencesRewriter* rewriter);
  SequencesRewriter* getSequencesRewriter() const { return d_rewriter; }

 private:
  int componentContainsInternal(bool isExt,
                                std::vector<Node>& n1,
                                std::vector<Node>& n2,
                                std::vector<Node>& nb,
                                std::vector<Node>& ne,
                                bool computeRemainder,
                                int remainderDir);
  /**
   * Whether n2 occurs in n1 as a suffix (dir 1), a prefix (dir -1) or
   * anywhere; with computeRemainder, the parts of n1 around it.
   */
  bool componentContainsBase(bool isExt,
                             Node n1,
                             Node n2,
                             Node& n1rb,
                             Node& n1re,
                             int dir,
                             bool computeRemainder);

  Rewriter* d_rr;
  ArithEntail& d_arithEntail;
  /** The last sequences rewriter built over this object, if it lives. */
  SequencesRewriter* d_rewriter;
};

}  // namespace strings
}  // namespace tovra::internal::theory

#endif
