// Queries on bit-vector terms and constants, builders of bit-vector and
// Boolean terms, and two cached classifiers of formulas. Used by the
// bit-vector rewriter, solver and bit-blasters and by every other component
// that reads or builds bit-vector terms. Stateless.
#ifndef TOVRA__THEORY__BV__THEORY_BV_UTILS_H
#define TOVRA__THEORY__BV__THEORY_BV_UTILS_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class BitVector;
class Integer;
class NodeManager;

namespace theory::bv::utils {

/** The classifier caches; one cache serves one classifier only. */
using TNodeBoolMap = std::unordered_map<TNode, bool>;

/* Queries. */

/** The width of the bit-vector term t. */
uint32_t getSize(TNode t);
/** Whether bit i of the bit-vector constant c is 1. */
bool getBit(TNode c, uint32_t i);
uint32_t getExtractHigh(TNode t);
uint32_t getExtractLow(TNode t);
uint32_t getSignExtendAmount(TNode t);
/** Whether t is the very node of the constant 0 of its width. */
bool isZero(TNode t);
/** Whether t is the very node of the constant 1 of its width. */
bool isOne(TNode t);
/** Whether t is the very node of the all-ones constant of its width. */
bool isOnes(TNode t);
/**
 * For a constant 2^k: k + 1 with isNeg false; for a constant whose
 * negation is 2^k: k + 1 with isNeg true; otherwise 0, isNeg untouched.
 */
uint32_t isPow2Const(TNode t, bool& isNeg);
/** A leaf: whether it is a constant; otherwise whether all children are. */
bool isBvConstTerm(TNode t);
/** Below one NOT: an equality, an inequality or a reduction. */
bool isBVPredicate(TNode t);
/** Whether t lies in the fragment of equalities, concats and extracts. */
bool isCoreTerm(TNode t, TNodeBoolMap& cache);
/** Whether t lies in the fragment of equalities alone. */
bool isEqualityTerm(TNode t, TNodeBoolMap& cache);
/** Below one NOT: false only for an equality of non-bit-vector terms. */
bool isBitblastAtom(Node t);

/* Constants. */

Node mkTrue(NodeManager* nm);
Node mkFalse(NodeManager* nm);
Node mkZero(NodeManager* nm, uint32_t size);
Node mkOne(NodeManager* nm, uint32_t size);
Node mkOnes(NodeManager* nm, uint32_t size);
/** The value modulo 2^size. */
Node mkConst(NodeManager* nm, uint32_t size, uint32_t value);
/** The value modulo 2^size, negative values wrapping around. */
Node mkConst(NodeManager* nm, uint32_t size, const Integer& value);
Node mkConst(NodeManager* nm, const BitVector& value);
/** Only the top bit set. */
Node mkMinSigned(NodeManager* nm, uint32_t size);
/** Every bit but the top one set. */
Node mkMaxSigned(NodeManager* nm, uint32_t size);

/* Builders. */

/** A fresh bit-vector variable of that width ("BVSKOLEM$$_<n>"). */
Node mkVar(NodeManager* nm, uint32_t size);
/** k over a and b, the one with the smaller id first. */
Node mkSortedNode(Kind kind, TNode a, TNode b);
/** A single child itself; otherwise k over children sorted in place. */
Node mkSortedNode(Kind kind, std::vector<Node>& children);
/** A single child itself; otherwise k over children in order. */
Node mkNaryNode(NodeManager* nm, Kind kind, const std::vector<Node>& children);
Node mkNot(Node child);
Node mkAnd(TNode a, TNode b);
Node mkOr(TNode a, TNode b);
Node mkXor(TNode a, TNode b);
/**
 * The conjunction of the distinct conjuncts in ascending id; a single
 * distinct conjunct itself.
 */
Node mkAnd(const std::vector<TNode>& conjunctions);
/**
 * The conjunction of the conjuncts of the nested ANDs on the worklist,
 * which is emptied.
 */
Node flattenAnd(std::vector<TNode>& queue);
/** Whether a child of t is of t's kind. */
bool hasChildOfSameKind(TNode t);
/**
 * The operands of t once the nested applications of t's kind below it are
 * opened, in depth-first order from the last child; with dedup, each term
 * once.
 */
std::vector<Node> flattenSameKind(TNode t, bool dedup);
Node mkExtract(TNode node, uint32_t high, uint32_t low);
Node mkSignExtend(TNode node, uint32_t amount);
Node mkRepeat(TNode node, uint32_t amount);
/** The Boolean term of bit index of node. */
Node mkBit(TNode node, uint32_t index);
/** a as the high part, b as the low part. */
Node mkConcat(TNode a, TNode b);
/** A single child itself; otherwise the concat of children in order. */
Node mkConcat(const std::vector<Node>& children);
/** n copies of t; t itself for n = 1. */
Node mkConcat(TNode t, uint32_t n);
/** t + 1 and t - 1. */
Node mkInc(TNode t);
Node mkDec(TNode t);

}  // namespace theory::bv::utils
}  // namespace tovra::internal

#endif
