// The skolems of the strings theory, one per piece of a string term: every
// request (an identifier and one or two terms) is turned into a canonical
// term denoting the piece, rewritten when there is a rewriter, and answered
// by that term's purification skolem, so that requests that denote the
// same piece share one skolem.
#ifndef TOVRA__THEORY__STRINGS__SKOLEM_CACHE_H
#define TOVRA__THEORY__STRINGS__SKOLEM_CACHE_H

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/skolem_id.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory {

class Rewriter;

namespace strings {

class SkolemCache
{
 public:
  /** The pieces of a or of the pair (a, b) that skolems stand for. */
  enum StringSkolemId : uint32_t
  {
    /** a itself. */
    SKC_PURIFY = 0,
    /** a without its first len(b) characters. */
    SKC_REST_AFTER_LEN,
    /** a without its last len(b) characters. */
    SKC_REST_BEFORE_LEN,
    /** a without its first character. */
    SKC_REST_AFTER_CHAR,
    /** a without its last character. */
    SKC_REST_BEFORE_CHAR,
    SKC_REST_AFTER_LEN_2,
    SKC_REST_BEFORE_LEN_2,
    /** The part of the longer of a and b beyond the length of the other. */
    SKC_OVERHANG_END,
    /** The first abs(len(a) - len(b)) characters of the longer. */
    SKC_OVERHANG_START,
    /** The first character of a. */
    SKC_FIRST_CHAR,
    SKC_AFTER_FIRST_CHAR,
    /** The first len(a) characters of b. */
    SKC_SECOND_PREFIX,
    /** The first len(b) characters of a. */
    SKC_FIRST_PREFIX,
    /** a before the first occurrence of b. */
    SKC_BEFORE_FIRST_OCC,
    /** a after the first occurrence of b. */
    SKC_AFTER_FIRST_OCC,
    /** The first b characters of a. */
    SKC_PREFIX,
    /** a from position b on. */
    SKC_SUFFIX,
    /** a before the first match of the regular expression b. */
    SKC_BEFORE_FIRST_MATCH,
    /** The first match of b in a. */
    SKC_FIRST_MATCH,
    /** a after the first match of b. */
    SKC_AFTER_FIRST_MATCH,
  };

  /** With a rewriter, every key term is rewritten; it may be null. */
  SkolemCache(NodeManager* nm, Rewriter* rr);

  /** The string skolem of (id, a, b); a constant when it rewrites to one. */
  Node mkSkolemCached(Node a, Node b, StringSkolemId id, const char* c);
  Node mkSkolemCached(Node a, StringSkolemId id, const char* c);
  /** The same; the piece's own type is the skolem's type whatever tn is. */
  Node mkTypedSkolemCached(
      TypeNode tn, Node a, Node b, StringSkolemId id, const char* c);
  Node mkTypedSkolemCached(TypeNode tn, Node a, StringSkolemId id, const char* c);
  /** A fresh string skolem, never shared. */
  Node mkSkolem(const char* c);
  /** Whether this cache made or handed out n. */
  bool isSkolem(Node n) const;
  /** The skolem function id over the rewritten non-null a and b. */
  Node mkSkolemFun(NodeManager* nm, SkolemId id, Node a, Node b);
  /** The bound integer variable "@var.str_index" of t. */
  static Node mkIndexVar(NodeManager* nm, Node t);
  /** The bound integer variable "@var.str_length" of t. */
  static Node mkLengthVar(NodeManager* nm, Node t);
  /** The bound string variable "@var.re_eq" of t. */
  static Node mkRegExpEqVar(NodeManager* nm, Node t);
  /** (SKC_PURIFY, the canonical term of the piece, null). */
  std::tuple<StringSkolemId, Node, Node> normalizeStringSkolem(StringSkolemId id,
                                                              Node a,
                                                              Node b);
  /** The index terms of mkSkolemFun: a, then b, each when not null. */
  std::vector<Node> getSkolemCacheVals(const Node& a, const Node& b) const;

 private:
  NodeManager* d_nodeManager;
  Rewriter* d_rewriter;
  TypeNode d_stringType;
  Node d_zero;
  std::map<Node, std::map<Node, std::map<StringSkolemId, Node>>>
      d_cachedSkolems;
  std::unordered_set<Node> d_madeSkolems;
};

}  // namespace strings
}  // namespace theory
}  // namespace tovra::internal

#endif
