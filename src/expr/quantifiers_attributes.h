// Marks and caches of quantified formulas, instantiation, finite model
// finding and the extended rewriter.
#ifndef TOVRA__EXPR__QUANTIFIERS_ATTRIBUTES_H
#define TOVRA__EXPR__QUANTIFIERS_ATTRIBUTES_H

#include <cstdint>

#include "expr/attribute.h"
#include "expr/node.h"

namespace tovra::internal::theory {

struct FunDefAttributeId
{
};
struct QuantNameAttributeId
{
};
struct QuantElimPartialAttributeId
{
};
struct QuantInstLevelAttributeId
{
};
struct QuantIdNumAttributeId
{
};
struct SygusAttributeId
{
};
struct SygusSideConditionAttributeId
{
};
struct InstVarNumAttributeId
{
};
struct InstConstantAttributeId
{
};
struct TermDepthAttributeId
{
};
struct ContainsUConstAttributeId
{
};
struct VirtualTermSkolemAttributeId
{
};
struct BoundIntLitAttributeId
{
};
struct AbsTypeFunDefAttributeId
{
};

/** The quantified formula defines a function ("fun-def"). */
using FunDefAttribute = expr::Attribute<FunDefAttributeId, bool>;
/** The quantified formula carries a name ("qid"). */
using QuantNameAttribute = expr::Attribute<QuantNameAttributeId, bool>;
/** Partial quantifier elimination is asked ("quant-elim-partial"). */
using QuantElimPartialAttribute =
    expr::Attribute<QuantElimPartialAttributeId, bool>;
/** The level given with "quant-inst-max-level". */
using QuantInstLevelAttribute =
    expr::Attribute<QuantInstLevelAttributeId, uint64_t>;
/** The identifier number of a quantified formula. */
using QuantIdNumAttribute = expr::Attribute<QuantIdNumAttributeId, uint64_t>;
/** The dummy skolem that marks a synthesis conjecture. */
using SygusAttribute = expr::Attribute<SygusAttributeId, bool>;
/** The side condition of an abduction conjecture. */
using SygusSideConditionAttribute =
    expr::Attribute<SygusSideConditionAttributeId, Node>;
/** Of an instantiation constant, the position of its variable. */
using InstVarNumAttribute = expr::Attribute<InstVarNumAttributeId, uint64_t>;
/** The quantified formula whose instantiation constants a term contains. */
using InstConstantAttribute = expr::Attribute<InstConstantAttributeId, Node>;
/** The depth of a term; present means computed. */
using TermDepthAttribute = expr::Attribute<TermDepthAttributeId, uint64_t>;
/** 1 when the term has an uninterpreted constant; present means computed. */
using ContainsUConstAttribute =
    expr::Attribute<ContainsUConstAttributeId, uint64_t>;
/** A delta or infinity skolem of counterexample-guided instantiation. */
using VirtualTermSkolemAttribute =
    expr::Attribute<VirtualTermSkolemAttributeId, bool>;
/** Recorded on the terms that bounded integers handle. */
using BoundIntLitAttribute = expr::Attribute<BoundIntLitAttributeId, uint64_t>;
/** A symbol that the function-definition pass introduced. */
using AbsTypeFunDefAttribute = expr::Attribute<AbsTypeFunDefAttributeId, bool>;

namespace quantifiers {

struct ExtRewriteAttributeId
{
};
struct ExtRewriteAggAttributeId
{
};
struct QuantElimAttributeId
{
};
struct PreserveStructureAttributeId
{
};
struct InstLevelAttributeId
{
};
struct OracleInputVarAttributeId
{
};
struct OracleOutputVarAttributeId
{
};
struct ModelBasisAttributeId
{
};
struct ModelBasisArgAttributeId
{
};
struct BvLinearAttributeId
{
};
struct QInternalVarAttributeId
{
};
struct BoundedQuantAttributeId
{
};

/** The extended rewrite of a term, ordinary and aggressive. */
using ExtRewriteAttribute = expr::Attribute<ExtRewriteAttributeId, Node>;
using ExtRewriteAggAttribute = expr::Attribute<ExtRewriteAggAttributeId, Node>;
/** Quantifier elimination is asked ("quant-elim"). */
using QuantElimAttribute = expr::Attribute<QuantElimAttributeId, bool>;
/** The structure of the quantified formula is to be preserved. */
using PreserveStructureAttribute =
    expr::Attribute<PreserveStructureAttributeId, bool>;
/** The instantiation level of a term. */
using InstLevelAttribute = expr::Attribute<InstLevelAttributeId, uint64_t>;
/** Input and output variables of an oracle interface. */
using OracleInputVarAttribute =
    expr::Attribute<OracleInputVarAttributeId, bool>;
using OracleOutputVarAttribute =
    expr::Attribute<OracleOutputVarAttributeId, bool>;
/** The model-basis term of a type, and which arguments of a term are one. */
using ModelBasisAttribute = expr::Attribute<ModelBasisAttributeId, bool>;
using ModelBasisArgAttribute =
    expr::Attribute<ModelBasisArgAttributeId, uint64_t>;
/** A term normalised to be linear in the solved bit-vector variable. */
using BvLinearAttribute = expr::Attribute<BvLinearAttributeId, bool>;
/** Of a quantified variable, the skolem that marks it as bounded. */
using QInternalVarAttribute = expr::Attribute<QInternalVarAttributeId, Node>;
/** That skolem. */
using BoundedQuantAttribute = expr::Attribute<BoundedQuantAttributeId, bool>;

namespace fmcheck {
struct IsStarAttributeId
{
};
/** The star term of a type in finite model checking. */
using IsStarAttribute = expr::Attribute<IsStarAttributeId, bool>;
}  // namespace fmcheck

}  // namespace quantifiers
}  // namespace tovra::internal::theory

#endif
