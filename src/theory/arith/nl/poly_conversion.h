// The bridge between arithmetic terms and the polynomial layer: variables
// for terms, terms as polynomials and back, relations as sign conditions,
// the term encoding of real algebraic numbers, and the terms that state
// that a variable lies outside an interval.
#ifndef TOVRA__THEORY__ARITH__NL__POLY_CONVERSION_H
#define TOVRA__THEORY__ARITH__NL__POLY_CONVERSION_H

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "expr/node.h"
#include "util/poly/algebraic_number.h"
#include "util/poly/context.h"
#include "util/poly/integer.h"
#include "util/poly/interval.h"
#include "util/poly/interval_assignment.h"
#include "util/poly/polynomial.h"
#include "util/poly/rational.h"
#include "util/poly/sign_condition.h"
#include "util/poly/upolynomial.h"
#include "util/poly/value.h"
#include "util/poly/variable.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal {

class NodeManager;

namespace theory::arith {
class BoundInference;
}

namespace theory::arith::nl {

/** One polynomial-layer variable per term that acts as a variable. */
struct VariableMapper
{
  explicit VariableMapper(poly::Context& c) : context(c) {}
  /** The variable of n, made and recorded on first request. */
  poly::Variable operator()(const Node& n);
  /** The term a variable of this mapper was made for. */
  Node operator()(const poly::Variable& v);

  poly::Context& context;
  std::map<Node, poly::Variable> termToVariable;
  std::map<poly::Variable, Node> variableToTerm;
};

/** p over the term x, as nested sums and products of two children. */
Node as_tvr_upolynomial(const poly::UPolynomial& p, const Node& x);
/** n as a polynomial in one variable, scaled by its common denominator. */
poly::UPolynomial as_poly_upolynomial(const Node& n, const Node& x);
/** n as a polynomial, scaled by its common denominator. */
poly::Polynomial as_poly_polynomial(const Node& n, VariableMapper& vm);
/** The same, with the denominator: n equals the result divided by it. */
poly::Polynomial as_poly_polynomial(const Node& n,
                                    VariableMapper& vm,
                                    poly::Rational& denominator);
Node as_tvr_polynomial(NodeManager* nm,
                       const poly::Polynomial& p,
                       VariableMapper& vm);
/** The sign condition of p k 0 (negated); p may be negated. */
poly::SignCondition normalize_kind(Kind k, bool negated, poly::Polynomial& p);
/** The literal as p compared with zero. */
std::pair<poly::Polynomial, poly::SignCondition> as_poly_constraint(
    Node n, VariableMapper& vm);
/**
 * The number as a real constant, or as a WITNESS over x of its defining
 * polynomial and isolating interval.
 */
Node ran_to_node(const poly::AlgebraicNumber& an, const Node& x);
Node value_to_node(const poly::Value& v, const Node& x);
/**
 * x < v (x <= v when open) as a term; null for an irrational v unless
 * nonlinear terms are allowed.
 */
Node lower_bound_as_node(const Node& x,
                         const poly::Value& v,
                         bool open,
                         bool allowNonlinear);
/** x > v (x >= v when open), as lower_bound_as_node. */
Node upper_bound_as_node(const Node& x,
                         const poly::Value& v,
                         bool open,
                         bool allowNonlinear);
/** A term stating that x is not in i; null when it would be too large. */
Node excluding_interval_to_lemma(const Node& x,
                                 const poly::Interval& i,
                                 bool allowNonlinear);
uint64_t bitsize(const poly::Integer& v);
uint64_t bitsize(const poly::Rational& v);
uint64_t bitsize(const poly::DyadicRational& v);
uint64_t bitsize(const poly::UPolynomial& v);
uint64_t bitsize(const poly::AlgebraicNumber& v);
uint64_t bitsize(const poly::Value& v);
/** The constant c of GT(var, c) or LT(c, var). */
std::optional<Rational> get_lower_bound(const Node& n);
/** The constant c of LT(var, c) or GT(c, var). */
std::optional<Rational> get_upper_bound(const Node& n);
/** The defining polynomial term and the bounds of the encoding n. */
std::tuple<Node, Rational, Rational> detect_ran_encoding(const Node& n);
poly::AlgebraicNumber node_to_poly_ran(const Node& n, const Node& x);
poly::Value node_to_value(const Node& n, const Node& x);
/**
 * One interval per term bounded by bi, over its variable of vm; an end is
 * open exactly when its bound is strict.
 */
poly::IntervalAssignment getBounds(VariableMapper& vm,
                                   const BoundInference& bi);

}  // namespace theory::arith::nl

/** The term encoding of real algebraic numbers. */
class PolyConverter
{
 public:
  static Node ran_to_node(const RealAlgebraicNumber& ran, const Node& x);
  /** The defining polynomial over x; null for a rational number. */
  static Node ran_to_defining_polynomial(const RealAlgebraicNumber& ran,
                                         const Node& x);
  /** The lower end of the isolating interval, a real constant. */
  static Node ran_to_lower(NodeManager* nm, const RealAlgebraicNumber& ran);
  /** The upper end of the isolating interval, a real constant. */
  static Node ran_to_upper(NodeManager* nm, const RealAlgebraicNumber& ran);
  static RealAlgebraicNumber node_to_ran(const Node& n, const Node& x);
};

}  // namespace tovra::internal

#endif
