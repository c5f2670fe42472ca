// Static operations on terms shared by quantifier and synthesis code:
// cached per-term facts (instantiation constants, depth, uninterpreted
// constants), small rewrites, kind properties and special constants.
#ifndef TOVRA__THEORY__QUANTIFIERS__TERM_UTIL_H
#define TOVRA__THEORY__QUANTIFIERS__TERM_UTIL_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::quantifiers {

class TermUtil
{
 public:
  TermUtil() = delete;

  /**
   * The quantified formula whose instantiation constants n contains (the
   * first found, children in order, then the operator), or null. Cached.
   */
  static Node getInstConstAttr(Node n);
  static bool hasInstConstAttr(Node n);
  /** Appends to vars the instantiation constants of q in n not yet there. */
  static void computeInstConstContainsForQuant(Node q,
                                               Node n,
                                               std::vector<Node>& vars);
  /**
   * The position of v among q's bound variables, or their number when q
   * does not bind v.
   */
  static size_t getVariableNum(Node q, Node v);
  /** The position of the variable of an instantiation constant (0 if none). */
  static size_t getInstVarNum(Node ic);
  /** n with every FORALL replaced by its body. */
  static Node getRemoveQuantifiers(Node n);
  static Node getRemoveQuantifiers2(Node n, std::map<Node, Node>& visited);
  /** 0 for a leaf, else 1 plus the largest depth of a child. Cached. */
  static int64_t getTermDepth(Node n);
  /** Whether n contains a value of an uninterpreted sort. Cached. */
  static bool containsUninterpretedConstant(Node n);

  /** The negation of n, pushed through AND and OR. */
  static Node simpleNegate(Node n);
  /** n's child when n has kind k, else k applied to n. */
  static Node mkNegate(Kind k, Node n);
  static bool isNegate(Kind k);
  /** With reqNAry, only kinds that accept more than two arguments. */
  static bool isAssoc(Kind k, bool reqNAry = false);
  static bool isComm(Kind k, bool reqNAry = false);
  static bool isNonAdditive(Kind k);
  static bool isBoolConnective(Kind k);
  static bool isBoolConnectiveTerm(TNode n);
  /** For a greater-than comparison, the less-than one with swapped sides. */
  static bool isAntisymmetric(Kind k, Kind& dk);
  /** For a strict comparison, the non-strict one after offsetting arg. */
  static bool hasOffsetArg(Kind ik, int arg, int& offset, Kind& ok);

  /** The constant val of tn, or null. */
  static Node mkTypeValue(TypeNode tn, int32_t val);
  /** The largest constant of tn (bit-vectors, Booleans), or null. */
  static Node mkTypeMaxValue(TypeNode tn);
  static Node mkTypeConst(TypeNode tn, bool isMax);
  /** val plus offset over tn; status is 0 only for arithmetic types. */
  static Node mkTypeValueOffset(TypeNode tn,
                                Node val,
                                int32_t offset,
                                int32_t& status);
  /** Whether ik with n at position arg equals its other argument. */
  static bool isIdempotentArg(Node n, Kind ik, int arg);
  /**
   * The constant that ik with n at position arg equals whatever the other
   * arguments are, or null.
   */
  static Node isSingularArg(Node n, Kind ik, unsigned arg);
  /** n as a term of type tn (converting between Int and Real), or null. */
  static Node ensureType(Node n, TypeNode tn);
};

}  // namespace tovra::internal::theory::quantifiers

#endif
