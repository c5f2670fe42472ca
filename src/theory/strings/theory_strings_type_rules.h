// Type rules of the string, sequence and regular-expression operators that
// need more than a fixed signature. Strings and sequences share their
// operators; arguments whose type is still abstract are accepted where a
// string-like or integer argument is asked for.
#ifndef TOVRA__THEORY__STRINGS__THEORY_STRINGS_TYPE_RULES_H
#define TOVRA__THEORY__STRINGS__THEORY_STRINGS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::strings {

/** The string type, a sequence type, or an abstract type that may be one. */
bool isMaybeStringLike(const TypeNode& tn);

/** Declares a rule class with the two type operations. */
#define TOVRA_STRINGS_TYPE_RULE(Name)                    \
  class Name                                             \
  {                                                      \
   public:                                               \
    static TypeNode preComputeType(NodeManager* nm, TNode n); \
    static TypeNode computeType(NodeManager* nm,         \
                                TNode n,                 \
                                bool check,              \
                                std::ostream* errOut);   \
  }

/** STRING_CONCAT: the least upper bound of the argument types. */
TOVRA_STRINGS_TYPE_RULE(StringConcatTypeRule);
/** STRING_REPLACE, STRING_REPLACE_ALL: the same over all three arguments. */
TOVRA_STRINGS_TYPE_RULE(StringReplaceTypeRule);
/** STRING_SUBSTR: the type of the word. */
TOVRA_STRINGS_TYPE_RULE(StringSubstrTypeRule);
/** STRING_UPDATE: the upper bound of the word and the replacement. */
TOVRA_STRINGS_TYPE_RULE(StringUpdateTypeRule);
/** STRING_CHARAT: the type of the word. */
TOVRA_STRINGS_TYPE_RULE(StringAtTypeRule);
/** STRING_INDEXOF: Integer. */
TOVRA_STRINGS_TYPE_RULE(StringIndexOfTypeRule);
/** STRING_PREFIX, STRING_SUFFIX: Boolean. */
TOVRA_STRINGS_TYPE_RULE(StringStrToBoolTypeRule);
/** STRING_LENGTH: Integer. */
TOVRA_STRINGS_TYPE_RULE(StringStrToIntTypeRule);
/** STRING_REV: the type of the word. */
TOVRA_STRINGS_TYPE_RULE(StringStrToStrTypeRule);
/** STRING_CONTAINS: Boolean. */
TOVRA_STRINGS_TYPE_RULE(StringRelationTypeRule);
/** REGEXP_RANGE: RegExp over string bounds. */
TOVRA_STRINGS_TYPE_RULE(RegExpRangeTypeRule);
/** CONST_SEQUENCE: the sequence type of its payload's element type. */
TOVRA_STRINGS_TYPE_RULE(ConstSequenceTypeRule);
/** SEQ_UNIT: the sequence type of its argument's type. */
TOVRA_STRINGS_TYPE_RULE(SeqUnitTypeRule);
/** SEQ_NTH: the element type of the sequence. */
TOVRA_STRINGS_TYPE_RULE(SeqNthTypeRule);
/** SEQ_EMPTY_OF_TYPE: the abstract sequence type. */
TOVRA_STRINGS_TYPE_RULE(SeqEmptyOfTypeTypeRule);

#undef TOVRA_STRINGS_TYPE_RULE

/** STRING_TO_REGEXP: RegExp; a constant when its string is one. */
class StringToRegExpTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm,
                              TNode n,
                              bool check,
                              std::ostream* errOut);
  static bool computeIsConst(NodeManager* nm, TNode n);
};

}  // namespace theory::strings
}  // namespace tovra::internal

#endif
