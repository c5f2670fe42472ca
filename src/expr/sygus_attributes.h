// Caches and links of synthesis: between synthesis terms and the terms they
// stand for, and the pieces of synthesis conjectures.
#ifndef TOVRA__EXPR__SYGUS_ATTRIBUTES_H
#define TOVRA__EXPR__SYGUS_ATTRIBUTES_H

#include <cstdint>

#include "expr/attribute.h"
#include "expr/node.h"

namespace tovra::internal {

struct SygusAnyConstAttributeId
{
};
/** On the operator of a synthesis constructor: it stands for any constant. */
using SygusAnyConstAttribute = expr::Attribute<SygusAnyConstAttributeId, bool>;

namespace theory {

struct SygusPrintProxyAttributeId
{
};
struct SygusVarNumAttributeId
{
};
struct SygusVarFreeAttributeId
{
};
struct SygusSymBreakOkAttributeId
{
};
struct SygusVarToTermAttributeId
{
};

/** On a proxy variable, the constant it stands for. */
using SygusPrintProxyAttribute =
    expr::Attribute<SygusPrintProxyAttributeId, Node>;
/** The number of a variable of a synthesis grammar. */
using SygusVarNumAttribute = expr::Attribute<SygusVarNumAttributeId, uint64_t>;
/** The only free variable of an operator term, or null. */
using SygusVarFreeAttribute = expr::Attribute<SygusVarFreeAttributeId, Node>;
/** An enumerated term passed symmetry breaking. */
using SygusSymBreakOkAttribute =
    expr::Attribute<SygusSymBreakOkAttributeId, bool>;
/** On a conjecture variable made for a free symbol, that symbol. */
using SygusVarToTermAttribute =
    expr::Attribute<SygusVarToTermAttributeId, Node>;

namespace quantifiers {

struct SygusToBuiltinAttributeId
{
};
struct CanonizeBuiltinAttributeId
{
};
struct SygusSolutionAttributeId
{
};
struct SygusSynthFunVarListAttributeId
{
};
struct SygusSynthGrammarAttributeId
{
};

/** The builtin term of a synthesis term. */
using SygusToBuiltinAttribute =
    expr::Attribute<SygusToBuiltinAttributeId, Node>;
/** The canonical form of a builtin term. */
using CanonizeBuiltinAttribute =
    expr::Attribute<CanonizeBuiltinAttributeId, Node>;
/** The equality between a function and its given solution. */
using SygusSolutionAttribute = expr::Attribute<SygusSolutionAttributeId, Node>;
/** The formal argument list of a function to synthesise. */
using SygusSynthFunVarListAttribute =
    expr::Attribute<SygusSynthFunVarListAttributeId, Node>;
/** A variable whose type is the grammar of a function to synthesise. */
using SygusSynthGrammarAttribute =
    expr::Attribute<SygusSynthGrammarAttributeId, Node>;

}  // namespace quantifiers

namespace datatypes::utils {

struct SygusToBuiltinTermAttributeId
{
};
struct SygusToBuiltinVarAttributeId
{
};
struct BuiltinVarToSygusAttributeId
{
};
struct SygusExpDefFormAttributeId
{
};

/** The builtin term of a synthesis term. */
using SygusToBuiltinTermAttribute =
    expr::Attribute<SygusToBuiltinTermAttributeId, Node>;
/** The bound variable that stands for a free synthesis variable... */
using SygusToBuiltinVarAttribute =
    expr::Attribute<SygusToBuiltinVarAttributeId, Node>;
/** ...and back. */
using BuiltinVarToSygusAttribute =
    expr::Attribute<BuiltinVarToSygusAttributeId, Node>;
/** The expanded-definition form of a synthesis constructor's operator. */
using SygusExpDefFormAttribute =
    expr::Attribute<SygusExpDefFormAttributeId, Node>;

}  // namespace datatypes::utils
}  // namespace theory
}  // namespace tovra::internal

#endif
