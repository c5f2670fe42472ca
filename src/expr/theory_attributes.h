// Facts that the theories, the model and the engine cache or mark on terms.
#ifndef TOVRA__EXPR__THEORY_ATTRIBUTES_H
#define TOVRA__EXPR__THEORY_ATTRIBUTES_H

#include <cstdint>

#include "expr/attribute.h"
#include "expr/node.h"

namespace tovra::internal {

namespace smt {
struct BenchmarkNoPrintAttributeId
{
};
/** A symbol that the benchmark printer does not declare. */
using BenchmarkNoPrintAttribute =
    expr::Attribute<BenchmarkNoPrintAttributeId, bool>;
}  // namespace smt

namespace theory {

struct OracleInterfaceAttributeId
{
};
struct IsModelValueComputedTag
{
};
struct IsModelValueTag
{
};

/** On a function declared as an oracle function, its oracle node. */
using OracleInterfaceAttribute =
    expr::Attribute<OracleInterfaceAttributeId, Node>;
/** Computed-flag pair: the term is a value of the model. */
using IsModelValueComputedAttr = expr::Attribute<IsModelValueComputedTag, bool>;
using IsModelValueAttr = expr::Attribute<IsModelValueTag, bool>;

namespace booleans {
struct NnfAttributeId
{
};
/** The negation normal form of a formula. */
using NnfAttribute = expr::Attribute<NnfAttributeId, Node>;
}  // namespace booleans

namespace uf {
struct ArrayToLambdaTag
{
};
/** The lambda term equal to a function array constant. */
using ArrayToLambdaAttr = expr::Attribute<ArrayToLambdaTag, Node>;
}  // namespace uf

namespace arith {
struct ArithPolyNormTag
{
};
/** The node form of the polynomial normal form of a term. */
using ArithPolyNormAttr = expr::Attribute<ArithPolyNormTag, Node>;
}  // namespace arith

namespace arrays::attr {
struct ArrayConstantMostFrequentValueTag
{
};
struct ArrayConstantMostFrequentValueCountTag
{
};
/** The value that occurs most often in a constant array, and how often. */
using ArrayConstantMostFrequentValueAttr =
    expr::Attribute<ArrayConstantMostFrequentValueTag, Node>;
using ArrayConstantMostFrequentValueCountAttr =
    expr::Attribute<ArrayConstantMostFrequentValueCountTag, uint64_t>;
}  // namespace arrays::attr

namespace strings {
struct ArithEntailConstantBoundLowerId
{
};
struct ArithEntailConstantBoundUpperId
{
};
struct RegExpEntailConstantBoundLowerId
{
};
struct RegExpEntailConstantBoundUpperId
{
};
/** Constant lower and upper bounds of an arithmetic term. */
using ArithEntailConstantBoundLower =
    expr::Attribute<ArithEntailConstantBoundLowerId, Node>;
using ArithEntailConstantBoundUpper =
    expr::Attribute<ArithEntailConstantBoundUpperId, Node>;
/** Constant bounds on the lengths of the words a regular expression accepts. */
using RegExpEntailConstantBoundLower =
    expr::Attribute<RegExpEntailConstantBoundLowerId, Node>;
using RegExpEntailConstantBoundUpper =
    expr::Attribute<RegExpEntailConstantBoundUpperId, Node>;
}  // namespace strings

}  // namespace theory
}  // namespace tovra::internal

#endif
