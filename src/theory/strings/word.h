// Operations on words: string constants and constant sequences.
#ifndef TOVRA__THEORY__STRINGS__WORD_H
#define TOVRA__THEORY__STRINGS__WORD_H

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::strings {

class Word
{
 public:
  /** The empty string, or the empty sequence of a sequence type. */
  static Node mkEmptyWord(const TypeNode& tn);
};

}  // namespace tovra::internal::theory::strings

#endif
