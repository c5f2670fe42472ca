// The attribute kinds that the expression core itself reads and writes.
#ifndef TOVRA__EXPR__NODE_MANAGER_ATTRIBUTES_H
#define TOVRA__EXPR__NODE_MANAGER_ATTRIBUTES_H

#include <cstdint>
#include <string>

#include "expr/attribute.h"

namespace tovra::internal {

namespace expr::attr {
struct VarNameTag
{
};
struct TypeTag
{
};
struct TypeCheckedTag
{
};
struct SortArityTag
{
};
struct UnresolvedDatatypeTag
{
};
struct DatatypeIndexTag
{
};
struct TupleDatatypeTag
{
};
struct NullableDatatypeTag
{
};
struct OracleIndexTag
{
};
}  // namespace expr::attr

namespace attr {
struct LambdaBoundVarListTag
{
};
}  // namespace attr

struct TypeCardinalityClassTag
{
};
struct IsClosedEnumerableComputedTag
{
};
struct IsClosedEnumerableTag
{
};
struct IsConstComputedTag
{
};
struct IsConstTag
{
};

using VarNameAttr = expr::Attribute<expr::attr::VarNameTag, std::string>;
using TypeAttr = expr::Attribute<expr::attr::TypeTag, TypeNode>;
using TypeCheckedAttr = expr::Attribute<expr::attr::TypeCheckedTag, bool>;
using SortArityAttr = expr::Attribute<expr::attr::SortArityTag, uint64_t>;
using UnresolvedDatatypeAttr =
    expr::Attribute<expr::attr::UnresolvedDatatypeTag, bool>;
using DatatypeIndexAttr =
    expr::Attribute<expr::attr::DatatypeIndexTag, uint64_t>;
using TupleDatatypeAttr =
    expr::Attribute<expr::attr::TupleDatatypeTag, TypeNode>;
using NullableDatatypeAttr =
    expr::Attribute<expr::attr::NullableDatatypeTag, TypeNode>;
using OracleIndexAttr = expr::Attribute<expr::attr::OracleIndexTag, uint64_t>;
using LambdaBoundVarListAttr =
    expr::Attribute<attr::LambdaBoundVarListTag, Node>;
using TypeCardinalityClassAttr =
    expr::Attribute<TypeCardinalityClassTag, uint64_t>;
using IsClosedEnumerableComputedAttr =
    expr::Attribute<IsClosedEnumerableComputedTag, bool>;
using IsClosedEnumerableAttr = expr::Attribute<IsClosedEnumerableTag, bool>;
using IsConstComputedAttr = expr::Attribute<IsConstComputedTag, bool>;
using IsConstAttr = expr::Attribute<IsConstTag, bool>;

}  // namespace tovra::internal

#endif
