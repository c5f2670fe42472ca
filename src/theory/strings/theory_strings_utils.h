// Builders and queries on the terms of the strings theory, shared by every
// strings component. None keeps state and none rewrites what it builds.
#ifndef TOVRA__THEORY__STRINGS__THEORY_STRINGS_UTILS_H
#define TOVRA__THEORY__STRINGS__THEORY_STRINGS_UTILS_H

#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::strings::utils {

/** True for none, the one distinct member alone, else their AND in order. */
Node mkAnd(NodeManager* nm, const std::vector<Node>& a);
/**
 * Appends to conj, left to right and each once, the maximal subterms of n
 * not built by k; terms already in conj are not added again.
 */
void flattenOp(Kind k, Node n, std::vector<Node>& conj);
/**
 * The one member of c; a STRING_CONCAT (string-like tn) or REGEXP_CONCAT
 * of two or more; for none, the empty word of tn, or the regular
 * expression of the empty string.
 */
Node mkConcat(const std::vector<Node>& c, const TypeNode& tn);
/** (str.substr t 0 n). */
Node mkPrefix(Node t, Node n);
/** (str.substr t n (- (str.len t) n)). */
Node mkSuffix(Node t, Node n);
/** t without its last n characters. */
Node mkPrefixExceptLen(Node t, Node n);
/** The last n characters of t. */
Node mkSuffixOfLen(Node t, Node n);
/** STRING_UNIT of n for the string type, else SEQ_UNIT. */
Node mkUnit(const TypeNode& tn, Node n);
/** base under nested substrings of starts ss and lengths ls, innermost first. */
Node mkSubstrChain(Node base,
                   const std::vector<Node>& ss,
                   const std::vector<Node>& ls);
/** The concatenation of the unit sequences of the constant sequence c. */
Node mkConcatForConstSequence(const Node& c);
/** 0 <= t < alphaCard. */
Node mkCodeRange(Node t, uint32_t alphaCard);
/** The universal quantifier over bvl that bounded integers treat as bounded. */
Node mkForallInternal(NodeManager* nm, Node bvl, Node body);
/**
 * A witness of a value of n's type whose length is the non-negative
 * integer constant len, distinct for each id; null for any other len.
 */
Node mkAbstractStringValueForLength(Node n, Node len, size_t id);

/** Appends the children of a STRING_CONCAT or REGEXP_CONCAT, else n. */
void getConcat(Node n, std::vector<Node>& c);
/** s of (str.to_re s) or t itself, when constant; else null. */
Node getConstantComponent(Node t);
/** The constant at the start (end when isSuf) of e, or null. */
Node getConstantEndpoint(Node e, bool isSuf);
/**
 * The innermost term under nested substrings of s, with their starts and
 * lengths innermost first; ss and ls are given empty.
 */
Node decomposeSubstrChain(Node s, std::vector<Node>& ss, std::vector<Node>& ls);
/**
 * Whether x is an equality with the empty word, or a conjunction of only
 * such equalities, and the other sides, ordered by id.
 */
std::pair<bool, std::vector<Node>> collectEmptyEqs(Node x);
/** A constant, or a STRING_UNIT or SEQ_UNIT term. */
bool isConstantLike(Node n);
/** The string or sequence type whose terms n concerns. */
TypeNode getOwnerStringType(Node n);
/** The operators defined on strings and not on sequences. */
bool isStringKind(Kind k);
/** 196608 code points. */
uint32_t getDefaultAlphabetCardinality();

/** A REGEXP_RANGE whose bounds are one-character string constants. */
bool isCharacterRange(TNode t);
/** Whether rs continues from start with re.allchar* then (re.* re.allchar). */
bool isUnboundedWildcard(const std::vector<Node>& rs, size_t start);
/**
 * Whether every component of r is re.allchar, (re.* re.allchar) or the
 * regular expression of a constant.
 */
bool isSimpleRegExp(Node r);
/**
 * Appends the flat components of r: one (str.to_re c) per character c of a
 * constant, the components of concatenations, anything else itself.
 */
void getRegexpComponents(Node r, std::vector<Node>& result);
/** The kinds that build regular expressions in rewritten form. */
bool isRegExpKind(Kind k);
uint32_t getRepeatAmount(TNode node);
uint32_t getLoopMinOccurrences(TNode node);
uint32_t getLoopMaxOccurrences(TNode node);
/** The members of n separated by " ++ ". */
void printConcat(std::ostream& out, const std::vector<Node>& n);

}  // namespace theory::strings::utils
}  // namespace tovra::internal

#endif
