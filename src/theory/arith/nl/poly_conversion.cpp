#include "theory/arith/nl/poly_conversion.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "theory/arith/bound_inference.h"
#include "util/poly/poly_utils.h"

namespace tovra::internal::theory::arith::nl {

namespace {

/** Only a few bits more and a lemma would be too large to help. */
constexpr uint64_t s_maxBoundBits = 100;

Node mkReal(NodeManager* nm, const Rational& r) { return nm->mkConstReal(r); }

/**
 * The polynomial of n and its denominator d (n equals it divided by d),
 * from those of the children, with an explicit stack: constants give
 * their numerators, sums bring their summands to a common denominator,
 * products multiply; leaf gives the polynomial of any other term.
 */
template <typename P>
std::pair<P, Integer> toPolynomial(const Node& n,
                                   const std::function<P(const Node&)>& leaf,
                                   const std::function<P(const Integer&)>& constant)
{
  std::unordered_map<TNode, std::pair<P, Integer>> done;
  std::vector<std::pair<TNode, bool>> visit{{n, false}};
  while (!visit.empty())
  {
    auto [cur, expanded] = visit.back();
    visit.pop_back();
    if (done.find(cur) != done.end())
    {
      continue;
    }
    Kind k = cur.getKind();
    if (k == kind::TO_REAL)
    {
      if (!expanded)
      {
        visit.emplace_back(cur, true);
        visit.emplace_back(cur[0], false);
      }
      else
      {
        done.emplace(cur, done.at(cur[0]));
      }
      continue;
    }
    if (cur.isConst())
    {
      const Rational& r = cur.getConst<Rational>();
      done.emplace(cur, std::make_pair(constant(r.getNumerator()),
                                       r.getDenominator()));
      continue;
    }
    bool isSum = k == kind::ADD;
    if (!isSum && k != kind::MULT && k != kind::NONLINEAR_MULT)
    {
      done.emplace(cur, std::make_pair(leaf(cur), Integer(1)));
      continue;
    }
    if (!expanded)
    {
      visit.emplace_back(cur, true);
      for (TNode c : cur)
      {
        visit.emplace_back(c, false);
      }
      continue;
    }
    P res = constant(Integer(isSum ? 0 : 1));
    Integer d(1);
    for (TNode c : cur)
    {
      const auto& [q, e] = done.at(c);
      if (isSum)
      {
        Integer g = d.gcd(e);
        res = res * poly_utils::toInteger(e.exactQuotient(g))
              + q * poly_utils::toInteger(d.exactQuotient(g));
        d = d * e.exactQuotient(g);
      }
      else
      {
        res = res * q;
        d = d * e;
      }
    }
    done.emplace(cur, std::make_pair(res, d));
  }
  return done.at(n);
}

/** The sign of p at r. */
int signAt(const poly::UPolynomial& p, const Rational& r)
{
  std::vector<poly::Integer> cs = poly::coefficients(p);
  Rational v(0);
  for (size_t i = cs.size(); i > 0; i--)
  {
    v = v * r + poly_utils::toRational(cs[i - 1]);
  }
  return v.sgn();
}

/** x below (or above, mirrored) the irrational number an. */
Node boundOfIrrational(const Node& x,
                       const poly::AlgebraicNumber& an,
                       bool open,
                       bool isLower)
{
  NodeManager* nm = x.getNodeManager();
  poly::UPolynomial p = poly::get_defining_polynomial(an);
  Rational l = poly_utils::toRational(poly::get_lower_bound(an));
  Rational u = poly_utils::toRational(poly::get_upper_bound(an));
  Node pn = as_tvr_upolynomial(p, x);
  Node zero = mkReal(nm, Rational(0));
  int s = signAt(p, isLower ? l : u);
  Kind rel = s < 0 ? (open ? kind::LEQ : kind::LT)
                   : (open ? kind::GEQ : kind::GT);
  if (isLower)
  {
    return nm->mkNode(kind::OR,
                      nm->mkNode(kind::LEQ, x, mkReal(nm, l)),
                      nm->mkNode(kind::AND,
                                 nm->mkNode(kind::LT, x, mkReal(nm, u)),
                                 nm->mkNode(rel, pn, zero)));
  }
  return nm->mkNode(kind::OR,
                    nm->mkNode(kind::GEQ, x, mkReal(nm, u)),
                    nm->mkNode(kind::AND,
                               nm->mkNode(kind::GT, x, mkReal(nm, l)),
                               nm->mkNode(rel, pn, zero)));
}

Node boundAsNode(const Node& x,
                 const poly::Value& v,
                 bool open,
                 bool allowNonlinear,
                 bool isLower)
{
  NodeManager* nm = x.getNodeManager();
  Kind k = isLower ? (open ? kind::LEQ : kind::LT)
                   : (open ? kind::GEQ : kind::GT);
  if (!poly::is_algebraic_number(v))
  {
    return nm->mkNode(k, x, mkReal(nm, poly_utils::toRationalAbove(v)));
  }
  if (poly::represents_rational(v))
  {
    return nm->mkNode(
        k, x, mkReal(nm, poly_utils::toRational(poly::get_rational(v))));
  }
  if (!allowNonlinear)
  {
    return Node::null();
  }
  return boundOfIrrational(x, poly::as_algebraic_number(v), open, isLower);
}

bool isArithConstant(const Node& n)
{
  return n.isConst() && n.getType().isRealOrInt();
}

}  // namespace

poly::Variable VariableMapper::operator()(const Node& n)
{
  auto it = termToVariable.find(n);
  if (it != termToVariable.end())
  {
    return it->second;
  }
  std::string name = n.getMetaKind() == kind::metakind::VARIABLE && n.hasName()
                         ? n.getName()
                         : "v_" + std::to_string(n.getId());
  poly::Variable v = context.newVariable(name);
  termToVariable.emplace(n, v);
  variableToTerm.emplace(v, n);
  return v;
}

Node VariableMapper::operator()(const poly::Variable& v)
{
  return variableToTerm.at(v);
}

Node as_tvr_upolynomial(const poly::UPolynomial& p, const Node& x)
{
  NodeManager* nm = x.getNodeManager();
  Node res = mkReal(nm, Rational(0));
  Node power = mkReal(nm, Rational(1));
  for (const poly::Integer& c : poly::coefficients(p))
  {
    if (poly::sgn(c) != 0)
    {
      res = nm->mkNode(
          kind::ADD,
          res,
          nm->mkNode(kind::MULT, mkReal(nm, poly_utils::toRational(c)), power));
    }
    power = nm->mkNode(kind::NONLINEAR_MULT, power, x);
  }
  return res;
}

poly::UPolynomial as_poly_upolynomial(const Node& n, const Node&)
{
  return toPolynomial<poly::UPolynomial>(
             n,
             [](const Node& t) {
               if (t.getMetaKind() == kind::metakind::VARIABLE)
               {
                 return poly::UPolynomial(1, poly::Integer(1));
               }
               return poly::UPolynomial();
             },
             [](const Integer& c) {
               return poly::UPolynomial(poly_utils::toInteger(c));
             })
      .first;
}

poly::Polynomial as_poly_polynomial(const Node& n,
                                    VariableMapper& vm,
                                    poly::Rational& denominator)
{
  const poly::Context& ctx = vm.context;
  auto [p, d] = toPolynomial<poly::Polynomial>(
      n,
      [&](const Node& t) { return poly::Polynomial(ctx, vm(t)); },
      [&](const Integer& c) {
        return poly::Polynomial(ctx, poly_utils::toInteger(c));
      });
  denominator = poly::Rational(poly_utils::toInteger(d));
  return p;
}

poly::Polynomial as_poly_polynomial(const Node& n, VariableMapper& vm)
{
  poly::Rational d;
  return as_poly_polynomial(n, vm, d);
}

Node as_tvr_polynomial(NodeManager* nm,
                       const poly::Polynomial& p,
                       VariableMapper& vm)
{
  std::vector<Node> terms;
  for (const poly::Monomial& m : p.getMonomials())
  {
    Node t = mkReal(nm, poly_utils::toRational(m.getCoefficient()));
    for (const poly::VariablePower& vp : m.getPowers())
    {
      Node v = vm(vp.variable);
      Node f = vp.exponent < 2
                   ? v
                   : nm->mkNode(kind::POW,
                                v,
                                mkReal(nm, Rational(vp.exponent)));
      t = nm->mkNode(kind::NONLINEAR_MULT, t, f);
    }
    terms.push_back(t);
  }
  if (terms.empty())
  {
    return mkReal(nm, Rational(0));
  }
  return terms.size() == 1 ? terms[0] : nm->mkNode(kind::ADD, terms);
}

poly::SignCondition normalize_kind(Kind k, bool negated, poly::Polynomial& p)
{
  switch (k)
  {
    case kind::EQUAL:
      return negated ? poly::SignCondition::NE : poly::SignCondition::EQ;
    case kind::LT:
      if (negated)
      {
        p = -p;
        return poly::SignCondition::LE;
      }
      return poly::SignCondition::LT;
    case kind::LEQ:
      if (negated)
      {
        p = -p;
        return poly::SignCondition::LT;
      }
      return poly::SignCondition::LE;
    case kind::GT:
      if (negated)
      {
        return poly::SignCondition::LE;
      }
      p = -p;
      return poly::SignCondition::LT;
    case kind::GEQ:
      if (negated)
      {
        return poly::SignCondition::LT;
      }
      p = -p;
      return poly::SignCondition::LE;
    default: return poly::SignCondition::EQ;
  }
}

std::pair<poly::Polynomial, poly::SignCondition> as_poly_constraint(
    Node n, VariableMapper& vm)
{
  bool negated = n.getKind() == kind::NOT;
  if (negated)
  {
    n = n[0];
  }
  poly::Rational a;
  poly::Rational b;
  poly::Polynomial lhs = as_poly_polynomial(n[0], vm, a);
  poly::Polynomial rhs = as_poly_polynomial(n[1], vm, b);
  Integer da = poly_utils::toInteger(poly::numerator(a));
  Integer db = poly_utils::toInteger(poly::numerator(b));
  Integer g = da.gcd(db);
  poly::Polynomial p = lhs * poly_utils::toInteger(db.exactQuotient(g))
                       - rhs * poly_utils::toInteger(da.exactQuotient(g));
  poly::SignCondition sc = normalize_kind(n.getKind(), negated, p);
  return {p, sc};
}

Node ran_to_node(const poly::AlgebraicNumber& an, const Node& x)
{
  NodeManager* nm = x.getNodeManager();
  const poly::DyadicInterval& di = an.getIsolatingInterval();
  if (di.isPoint())
  {
    return mkReal(nm, poly_utils::toRational(di.lower()));
  }
  Node p = as_tvr_upolynomial(poly::get_defining_polynomial(an), x);
  Node lower = mkReal(nm, poly_utils::toRational(di.lower()));
  Node upper = mkReal(nm, poly_utils::toRational(di.upper()));
  return nm->mkNode(
      kind::WITNESS,
      nm->mkNode(kind::BOUND_VAR_LIST, x),
      nm->mkNode(kind::AND,
                 nm->mkNode(kind::EQUAL, p, mkReal(nm, Rational(0))),
                 nm->mkNode(kind::LT, lower, x),
                 nm->mkNode(kind::LT, x, upper)));
}

Node value_to_node(const poly::Value& v, const Node& x)
{
  NodeManager* nm = x.getNodeManager();
  switch (v.getKind())
  {
    case poly::Value::Kind::ALGEBRAIC_NUMBER:
      return nm->mkRealAlgebraicNumber(
          RealAlgebraicNumber(poly::AlgebraicNumber(poly::as_algebraic_number(v))));
    case poly::Value::Kind::DYADIC_RATIONAL:
      return mkReal(nm, poly_utils::toRational(poly::as_dyadic_rational(v)));
    case poly::Value::Kind::INTEGER:
      return mkReal(nm, poly_utils::toRational(poly::as_integer(v)));
    case poly::Value::Kind::RATIONAL:
      return mkReal(nm, poly_utils::toRational(poly::as_rational(v)));
    default: return mkReal(nm, Rational(0));
  }
}

Node lower_bound_as_node(const Node& x,
                         const poly::Value& v,
                         bool open,
                         bool allowNonlinear)
{
  return boundAsNode(x, v, open, allowNonlinear, true);
}

Node upper_bound_as_node(const Node& x,
                         const poly::Value& v,
                         bool open,
                         bool allowNonlinear)
{
  return boundAsNode(x, v, open, allowNonlinear, false);
}

Node excluding_interval_to_lemma(const Node& x,
                                 const poly::Interval& i,
                                 bool allowNonlinear)
{
  NodeManager* nm = x.getNodeManager();
  const poly::Value& lv = poly::get_lower(i);
  const poly::Value& uv = poly::get_upper(i);
  if (bitsize(lv) > s_maxBoundBits || bitsize(uv) > s_maxBoundBits)
  {
    return Node::null();
  }
  if (poly::is_full(i))
  {
    return nm->mkConst(true);
  }
  if (poly::is_point(i))
  {
    if (poly::is_algebraic_number(lv))
    {
      const poly::AlgebraicNumber& an = poly::as_algebraic_number(lv);
      if (poly::is_rational(an))
      {
        return nm->mkNode(
            kind::DISTINCT,
            x,
            mkReal(nm, poly_utils::toRational(poly::get_rational(an))));
      }
      if (!allowNonlinear)
      {
        return Node::null();
      }
      Node p = as_tvr_upolynomial(poly::get_defining_polynomial(an), x);
      Rational l = poly_utils::toRational(poly::get_lower_bound(an));
      Rational u = poly_utils::toRational(poly::get_upper_bound(an));
      return nm->mkNode(
          kind::OR,
          nm->mkNode(kind::DISTINCT, p, mkReal(nm, Rational(0))),
          nm->mkNode(kind::LT, x, mkReal(nm, l)),
          nm->mkNode(kind::GT, x, mkReal(nm, u)));
    }
    return nm->mkNode(
        kind::DISTINCT, x, mkReal(nm, poly_utils::toRationalAbove(lv)));
  }
  if (poly::is_minus_infinity(lv))
  {
    return upper_bound_as_node(x, uv, poly::get_upper_open(i), allowNonlinear);
  }
  if (poly::is_plus_infinity(uv))
  {
    return lower_bound_as_node(x, lv, poly::get_lower_open(i), allowNonlinear);
  }
  Node lb = lower_bound_as_node(x, lv, poly::get_lower_open(i), allowNonlinear);
  Node ub = upper_bound_as_node(x, uv, poly::get_upper_open(i), allowNonlinear);
  if (lb.isNull() || ub.isNull())
  {
    return Node::null();
  }
  return nm->mkNode(kind::OR, lb, ub);
}

uint64_t bitsize(const poly::Integer& v) { return poly::bit_size(v); }

uint64_t bitsize(const poly::Rational& v)
{
  return poly::bit_size(poly::numerator(v)) + poly::bit_size(poly::denominator(v));
}

uint64_t bitsize(const poly::DyadicRational& v)
{
  return bitsize(poly::Rational(v));
}

uint64_t bitsize(const poly::UPolynomial& v)
{
  uint64_t sum = 0;
  for (const poly::Integer& c : poly::coefficients(v))
  {
    sum += bitsize(c);
  }
  return sum;
}

uint64_t bitsize(const poly::AlgebraicNumber& v)
{
  if (poly::is_rational(v))
  {
    return bitsize(poly::get_rational(v));
  }
  return bitsize(poly::get_lower_bound(v)) + bitsize(poly::get_upper_bound(v))
         + bitsize(poly::get_defining_polynomial(v));
}

uint64_t bitsize(const poly::Value& v)
{
  switch (v.getKind())
  {
    case poly::Value::Kind::ALGEBRAIC_NUMBER:
      return bitsize(poly::as_algebraic_number(v));
    case poly::Value::Kind::DYADIC_RATIONAL:
      return bitsize(poly::as_dyadic_rational(v));
    case poly::Value::Kind::INTEGER: return bitsize(poly::as_integer(v));
    case poly::Value::Kind::RATIONAL: return bitsize(poly::as_rational(v));
    case poly::Value::Kind::MINUS_INFINITY:
    case poly::Value::Kind::PLUS_INFINITY: return 1;
    default: return 0;
  }
}

std::optional<Rational> get_lower_bound(const Node& n)
{
  if (n.getNumChildren() != 2)
  {
    return {};
  }
  if (n.getKind() == kind::GT && n[0].getMetaKind() == kind::metakind::VARIABLE
      && isArithConstant(n[1]))
  {
    return n[1].getConst<Rational>();
  }
  if (n.getKind() == kind::LT && isArithConstant(n[0])
      && n[1].getMetaKind() == kind::metakind::VARIABLE)
  {
    return n[0].getConst<Rational>();
  }
  return {};
}

std::optional<Rational> get_upper_bound(const Node& n)
{
  if (n.getNumChildren() != 2)
  {
    return {};
  }
  if (n.getKind() == kind::LT && n[0].getMetaKind() == kind::metakind::VARIABLE
      && isArithConstant(n[1]))
  {
    return n[1].getConst<Rational>();
  }
  if (n.getKind() == kind::GT && isArithConstant(n[0])
      && n[1].getMetaKind() == kind::metakind::VARIABLE)
  {
    return n[0].getConst<Rational>();
  }
  return {};
}

std::tuple<Node, Rational, Rational> detect_ran_encoding(const Node& n)
{
  Node body = n[1];
  Node poly;
  std::optional<Rational> lower;
  std::optional<Rational> upper;
  for (uint32_t i = 0; i < 3; i++)
  {
    Node c = body[i];
    if (poly.isNull() && c.getKind() == kind::EQUAL)
    {
      poly = c[0].isConst() ? c[1] : c[1].isConst() ? c[0] : Node::null();
    }
    if (!lower)
    {
      lower = get_lower_bound(c);
    }
    if (!upper)
    {
      upper = get_upper_bound(c);
    }
  }
  return {poly, lower.value(), upper.value()};
}

poly::AlgebraicNumber node_to_poly_ran(const Node& n, const Node& x)
{
  auto [p, lower, upper] = detect_ran_encoding(n);
  return poly_utils::toPolyRanWithRefinement(
      as_poly_upolynomial(p, x), lower, upper);
}

poly::Value node_to_value(const Node& n, const Node& x)
{
  if (n.isConst())
  {
    return poly::Value(poly_utils::toRational(n.getConst<Rational>()));
  }
  return poly::Value(node_to_poly_ran(n, x));
}

poly::IntervalAssignment getBounds(VariableMapper& vm,
                                   const BoundInference& bi)
{
  poly::IntervalAssignment res(vm.context);
  for (const auto& [x, b] : bi.get())
  {
    poly::Value lower = b.lower_value.isNull()
                            ? poly::Value::minus_infinity()
                            : node_to_value(b.lower_value, x);
    poly::Value upper = b.upper_value.isNull()
                            ? poly::Value::plus_infinity()
                            : node_to_value(b.upper_value, x);
    res.set(vm(x), poly::Interval(lower, b.lower_strict, upper, b.upper_strict));
  }
  return res;
}

}  // namespace tovra::internal::theory::arith::nl

namespace tovra::internal {

Node PolyConverter::ran_to_node(const RealAlgebraicNumber& ran, const Node& x)
{
  if (ran.isHeldAsRational())
  {
    return x.getNodeManager()->mkConstReal(ran.toRational());
  }
  return theory::arith::nl::ran_to_node(ran.getValue(), x);
}

Node PolyConverter::ran_to_defining_polynomial(const RealAlgebraicNumber& ran,
                                               const Node& x)
{
  Node n = ran_to_node(ran, x);
  if (n.getKind() == kind::WITNESS)
  {
    return n[1][0][0];
  }
  return Node::null();
}

Node PolyConverter::ran_to_lower(NodeManager* nm, const RealAlgebraicNumber& ran)
{
  Node n = ran_to_node(ran, NodeManager::mkBoundVar(nm->realType()));
  return n.getKind() == kind::WITNESS ? n[1][1][0] : n;
}

Node PolyConverter::ran_to_upper(NodeManager* nm, const RealAlgebraicNumber& ran)
{
  Node n = ran_to_node(ran, NodeManager::mkBoundVar(nm->realType()));
  return n.getKind() == kind::WITNESS ? n[1][2][1] : n;
}

RealAlgebraicNumber PolyConverter::node_to_ran(const Node& n, const Node& x)
{
  return RealAlgebraicNumber(theory::arith::nl::node_to_poly_ran(n, x));
}

}  // namespace tovra::internal
