// Word operations: the one place where the strings theory computes on
// constant strings and constant sequences. Every operation takes words as
// terms, works alike on both, and builds its results in the node manager
// of its first word.
#ifndef TOVRA__THEORY__STRINGS__WORD_H
#define TOVRA__THEORY__STRINGS__WORD_H

#include <cstddef>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::strings {

class Word
{
 public:
  /** Nothing found. */
  static constexpr size_t npos = static_cast<size_t>(-1);

  /** The empty string, or the empty sequence of a sequence type. */
  static Node mkEmptyWord(const TypeNode& tn);
  /** The concatenation of the non-empty list xs of words of one type. */
  static Node mkWordFlatten(const std::vector<Node>& xs);
  static size_t getLength(TNode x);
  /** The words of length one of x, in order. */
  static std::vector<Node> getChars(TNode x);
  /**
   * The code point at n of a string as an integer constant, the element at
   * n of a sequence; n < length.
   */
  static Node getNth(TNode x, size_t n);
  /** Whether x is a constant of length 0; false for any other term. */
  static bool isEmpty(TNode x);
  /**
   * Whether the first n characters agree; beyond the shorter length, whether
   * the two words have the same length and agree on all of it.
   */
  static bool strncmp(TNode x, TNode y, size_t n);
  /** The same on the last n characters. */
  static bool rstrncmp(TNode x, TNode y, size_t n);
  /** The least p >= start where y occurs in x, or npos. */
  static size_t find(TNode x, TNode y, size_t start = 0);
  /**
   * Ignoring the last start characters of x, the number of characters of x
   * after the last occurrence of y, or npos.
   */
  static size_t rfind(TNode x, TNode y, size_t start = 0);
  static bool hasPrefix(TNode x, TNode y);
  static bool hasSuffix(TNode x, TNode y);
  /** x overwritten from i by t, never longer than x. */
  static Node update(TNode x, size_t i, TNode t);
  /** x with its first occurrence of s replaced by t. */
  static Node replace(TNode x, TNode s, TNode t);
  /** x from i to its end; i <= length. */
  static Node substr(TNode x, size_t i);
  /** The j characters of x from i; i + j <= length. */
  static Node substr(TNode x, size_t i, size_t j);
  static Node prefix(TNode x, size_t n);
  /** The last n characters; n <= length. */
  static Node suffix(TNode x, size_t n);
  /**
   * Whether y occurs in x or, short of that, a suffix of x is a prefix of
   * y (a prefix of x a suffix of y when rev); false when x is empty.
   */
  static bool hasOverlap(TNode x, TNode y, bool rev);
  static bool hasBidirectionalOverlap(TNode x, TNode y);
  /** The longest suffix of x that is a prefix of y. */
  static size_t overlap(TNode x, TNode y);
  /** The longest prefix of x that is a suffix of y. */
  static size_t roverlap(TNode x, TNode y);
  static bool isRepeated(TNode x);
  /**
   * When x and y agree on their common prefix (suffix when isRev), the rest
   * of the longer one (y on equal lengths), with index 1 when that is y and
   * 0 when it is x; the null node when they disagree.
   */
  static Node splitConstant(TNode x, TNode y, size_t& index, bool isRev);
  static Node reverse(TNode x);
};

}  // namespace tovra::internal::theory::strings

#endif
