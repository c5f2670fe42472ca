#include "theory/arith/operator_elim.h"

#include <sstream>

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "proof/proof.h"
#include "smt/env.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/nl/poly_conversion.h"
#include "theory/logic_info.h"
#include "util/exception.h"
#include "util/real_algebraic_number.h"

namespace tovra::internal::theory::arith {

namespace {

/** x as a real term. */
Node mkReal(NodeManager* nm, const Node& x)
{
  return x.getType().isInteger() ? nm->mkNode(kind::TO_REAL, x) : x;
}

bool isNonZeroConst(const Node& n)
{
  return n.isConst() && !n.getConst<Rational>().isZero();
}

/** The kind whose inverse an inverse transcendental kind is. */
Kind inverseKind(Kind k)
{
  switch (k)
  {
    case kind::ARCSINE: return kind::SINE;
    case kind::ARCCOSINE: return kind::COSINE;
    case kind::ARCTANGENT: return kind::TANGENT;
    case kind::ARCCOSECANT: return kind::COSECANT;
    case kind::ARCSECANT: return kind::SECANT;
    default: return kind::COTANGENT;
  }
}

/**
 * The lemma that defines y = k(x) for an inverse transcendental kind k or
 * SQRT. The ranges of ARCSINE, ARCCOSECANT, ARCCOSINE and ARCSECANT are
 * closed: their values at x = -1 (and 1) lie on the bounds.
 */
Node mkTranscendentalLemma(NodeManager* nm, Kind k, const Node& x, const Node& y)
{
  Node zero = nm->mkConstReal(Rational(0));
  if (k == kind::SQRT)
  {
    return nm->mkNode(kind::IMPLIES,
                      nm->mkNode(kind::GEQ, x, zero),
                      nm->mkNode(kind::AND,
                                 nm->mkNode(kind::GEQ, y, zero),
                                 nm->mkNode(kind::EQUAL,
                                            nm->mkNode(kind::MULT, y, y),
                                            x)));
  }
  Node pi = nm->mkNullaryOperator(nm->realType(), kind::PI);
  Node halfPi =
      nm->mkNode(kind::MULT, nm->mkConstReal(Rational(1, 2)), pi);
  Node range;
  switch (k)
  {
    case kind::ARCSINE:
    case kind::ARCCOSECANT:
      range = nm->mkNode(
          kind::AND,
          nm->mkNode(kind::LEQ,
                     nm->mkNode(kind::MULT, nm->mkConstReal(Rational(-1)), halfPi),
                     y),
          nm->mkNode(kind::LEQ, y, halfPi));
      break;
    case kind::ARCTANGENT:
      range = nm->mkNode(
          kind::AND,
          nm->mkNode(kind::LT,
                     nm->mkNode(kind::MULT, nm->mkConstReal(Rational(-1)), halfPi),
                     y),
          nm->mkNode(kind::LEQ, y, halfPi));
      break;
    case kind::ARCCOSINE:
    case kind::ARCSECANT:
      range = nm->mkNode(kind::AND,
                         nm->mkNode(kind::LEQ, zero, y),
                         nm->mkNode(kind::LEQ, y, pi));
      break;
    default:
      range = nm->mkNode(kind::AND,
                         nm->mkNode(kind::LEQ, zero, y),
                         nm->mkNode(kind::LT, y, pi));
      break;
  }
  Node body = nm->mkNode(
      kind::AND, range, mkEquality(nm->mkNode(inverseKind(k), y), x));
  Node unit = nm->mkNode(kind::AND,
                         nm->mkNode(kind::GEQ, x, nm->mkConstReal(Rational(-1))),
                         nm->mkNode(kind::LEQ, x, nm->mkConstReal(Rational(1))));
  switch (k)
  {
    case kind::ARCSINE:
    case kind::ARCCOSINE: return nm->mkNode(kind::IMPLIES, unit, body);
    case kind::ARCCOSECANT:
    case kind::ARCSECANT:
      return nm->mkNode(kind::IMPLIES, unit.notNode(), body);
    default: return body;
  }
}

/** The defining lemma of v = div(x, y) for total integer division. */
Node mkIntDivLemma(NodeManager* nm, const Node& x, const Node& y, const Node& v)
{
  Node one = nm->mkConstInt(Rational(1));
  Node leq = nm->mkNode(kind::LEQ, nm->mkNode(kind::MULT, y, v), x);
  auto upper = [&](const Node& s) {
    return nm->mkNode(
        kind::LT,
        x,
        nm->mkNode(kind::MULT, y, nm->mkNode(kind::ADD, v, s)));
  };
  if (y.isConst())
  {
    Node s = y.getConst<Rational>().sgn() > 0 ? one
                                               : nm->mkConstInt(Rational(-1));
    return nm->mkNode(kind::AND, leq, upper(s));
  }
  Node zero = nm->mkConstInt(Rational(0));
  return nm->mkNode(
      kind::AND,
      nm->mkNode(kind::IMPLIES,
                 nm->mkNode(kind::GT, y, zero),
                 nm->mkNode(kind::AND, leq, upper(one))),
      nm->mkNode(kind::IMPLIES,
                 nm->mkNode(kind::LT, y, zero),
                 nm->mkNode(kind::AND,
                            leq,
                            upper(nm->mkConstInt(Rational(-1))))));
}

}  // namespace

OperatorElim::OperatorElim(Env& env)
    : EnvObj(env), d_lemmaSource(userContext())
{
}

OperatorElim::~OperatorElim() {}

TrustNode OperatorElim::eliminate(Node n,
                                  std::vector<SkolemLemma>& lems,
                                  bool partialOnly)
{
  std::vector<std::pair<Node, Node>> klems;
  bool wasNonLinear = false;
  Node nn = eliminateOperators(
      nodeManager(), n, klems, partialOnly, wasNonLinear);
  if (nn == n)
  {
    return TrustNode::null();
  }
  if (wasNonLinear && logicInfo().isLinear())
  {
    std::stringstream ss;
    ss << "A non-linear fact was asserted to arithmetic in a linear logic."
       << std::endl
       << "The fact in question: " << n << std::endl;
    throw LogicException(ss.str());
  }
  if (isTranscendentalKind(n.getKind()) && !options().arith.arithExp)
  {
    return TrustNode::null();
  }
  for (const std::pair<Node, Node>& p : klems)
  {
    lems.push_back(mkSkolemLemma(p.first, p.second, n));
  }
  return TrustNode::mkTrustRewrite(n, nn, this);
}

Node OperatorElim::eliminateOperators(NodeManager* nm,
                                      Node n,
                                      std::vector<std::pair<Node, Node>>& lems,
                                      bool partialOnly,
                                      bool& wasNonLinear)
{
  Kind k = n.getKind();
  switch (k)
  {
    case kind::DIVISION:
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS:
    {
      Kind total = k == kind::DIVISION       ? kind::DIVISION_TOTAL
                   : k == kind::INTS_DIVISION ? kind::INTS_DIVISION_TOTAL
                                              : kind::INTS_MODULUS_TOTAL;
      Node totalTerm = nm->mkNode(total, n[0], n[1]);
      if (isNonZeroConst(n[1]))
      {
        return totalTerm;
      }
      wasNonLinear = true;
      SkolemId id = k == kind::DIVISION       ? SkolemId::DIV_BY_ZERO
                    : k == kind::INTS_DIVISION ? SkolemId::INT_DIV_BY_ZERO
                                               : SkolemId::MOD_BY_ZERO;
      Node zero = mkZero(n[1].getType());
      return nm->mkNode(kind::ITE,
                        nm->mkNode(kind::EQUAL, n[1], zero),
                        getArithSkolemApp(nm, n[0], id),
                        totalTerm);
    }
    case kind::ABS:
    {
      Node zero = mkZero(n[0].getType());
      return nm->mkNode(kind::ITE,
                        nm->mkNode(kind::LT, n[0], zero),
                        nm->mkNode(kind::NEG, n[0]),
                        n[0]);
    }
    case kind::REAL_ALGEBRAIC_NUMBER:
    {
      Node var = nm->getBoundVarManager()->mkBoundVar(
          BoundVarId::ARITH_REAL_ALG_NUM, n, "i", nm->realType());
      return PolyConverter::ran_to_node(
          n.getOperator().getConst<RealAlgebraicNumber>(), var);
    }
    default: break;
  }
  if (partialOnly)
  {
    return n;
  }
  switch (k)
  {
    case kind::DIVISION_TOTAL:
    {
      if (n[1].isConst())
      {
        // By zero the rewriter's value, by any other constant a product.
        return n[1].getConst<Rational>().isZero()
                   ? nm->mkConstReal(Rational(0))
                   : n;
      }
      wasNonLinear = true;
      Node v = SkolemManager::mkPurifySkolem(n);
      Node lem = nm->mkNode(
          kind::IMPLIES,
          nm->mkNode(kind::EQUAL, n[1], mkZero(n[1].getType())).notNode(),
          nm->mkNode(kind::EQUAL,
                     nm->mkNode(kind::MULT, n[1], v),
                     mkReal(nm, n[0])));
      lems.emplace_back(lem, v);
      return v;
    }
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL:
    {
      Node x = n[0];
      Node y = n[1];
      if (y.isConst() && y.getConst<Rational>().isZero())
      {
        // The rewriter's values: no lemma is needed, and none would hold.
        return k == kind::INTS_DIVISION_TOTAL ? nm->mkConstInt(Rational(0))
                                              : x;
      }
      wasNonLinear = wasNonLinear || !y.isConst();
      Node v = SkolemManager::mkPurifySkolem(
          nm->mkNode(kind::INTS_DIVISION_TOTAL, x, y));
      lems.emplace_back(mkIntDivLemma(nm, x, y, v), v);
      if (k == kind::INTS_DIVISION_TOTAL)
      {
        return v;
      }
      return nm->mkNode(kind::SUB, x, nm->mkNode(kind::MULT, y, v));
    }
    case kind::INTS_LOG2:
    {
      Node x = n[0];
      Node v = SkolemManager::mkPurifySkolem(n);
      Node zero = nm->mkConstInt(Rational(0));
      Node p = nm->mkNode(kind::LT, zero, x);
      Node bounds = nm->mkNode(
          kind::AND,
          nm->mkNode(kind::LEQ, nm->mkNode(kind::POW2, v), x),
          nm->mkNode(kind::LT,
                     x,
                     nm->mkNode(kind::POW2,
                                nm->mkNode(kind::ADD,
                                           v,
                                           nm->mkConstInt(Rational(1))))));
      Node lem = nm->mkNode(
          kind::AND,
          nm->mkNode(kind::IMPLIES, p, bounds),
          nm->mkNode(kind::IMPLIES, p.notNode(), nm->mkNode(kind::EQUAL, v, zero)));
      lems.emplace_back(lem, v);
      return v;
    }
    case kind::ARCSINE:
    case kind::ARCCOSINE:
    case kind::ARCTANGENT:
    case kind::ARCCOSECANT:
    case kind::ARCSECANT:
    case kind::ARCCOTANGENT:
    case kind::SQRT:
    {
      wasNonLinear = true;
      Node var = nm->getBoundVarManager()->mkBoundVar(
          BoundVarId::ARITH_TRANSCENDENTAL_INV,
          n.getOperator(),
          "x",
          nm->realType());
      Node lambda = nm->mkNode(kind::LAMBDA,
                               nm->mkNode(kind::BOUND_VAR_LIST, var),
                               nm->mkNode(k, var));
      Node f = nm->getSkolemManager()->mkSkolemFunction(
          SkolemId::TRANSCENDENTAL_PURIFY, lambda);
      Node y = nm->mkNode(kind::APPLY_UF, f, n[0]);
      lems.emplace_back(mkTranscendentalLemma(nm, k, n[0], y), f);
      return y;
    }
    case kind::TO_INTEGER:
    case kind::IS_INTEGER:
    {
      Node x = n[0];
      Node v = SkolemManager::mkPurifySkolem(nm->mkNode(kind::TO_INTEGER, x));
      Node diff = nm->mkNode(kind::SUB, x, nm->mkNode(kind::TO_REAL, v));
      lems.emplace_back(mkInRange(diff,
                                  nm->mkConstReal(Rational(0)),
                                  nm->mkConstReal(Rational(1))),
                        v);
      if (k == kind::TO_INTEGER)
      {
        return v;
      }
      return nm->mkNode(kind::EQUAL, x, nm->mkNode(kind::TO_REAL, v));
    }
    default: return n;
  }
}

Node OperatorElim::getAxiomFor(NodeManager* nm, const Node& n)
{
  std::vector<std::pair<Node, Node>> lems;
  bool wasNonLinear = false;
  Node nn = eliminateOperators(nm, n, lems, false, wasNonLinear);
  if (nn == n)
  {
    return Node::null();
  }
  Node eq = n.eqNode(nn);
  if (lems.empty())
  {
    return eq;
  }
  std::vector<Node> conj;
  for (const std::pair<Node, Node>& p : lems)
  {
    conj.push_back(p.first);
  }
  return nm->mkNode(kind::AND, eq, nm->mkAnd(conj));
}

std::shared_ptr<ProofNode> OperatorElim::getProofFor(Node f)
{
  Node t;
  auto it = d_lemmaSource.find(f);
  if (it != d_lemmaSource.end())
  {
    t = it->second;
  }
  else if (f.getKind() == kind::EQUAL)
  {
    t = f[0];
  }
  else
  {
    return nullptr;
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  Node axiom = getAxiomFor(nodeManager(), t);
  if (axiom.isNull())
  {
    return nullptr;
  }
  cdp.addStep(axiom, ProofRule::ARITH_REDUCTION, {}, {t});
  if (axiom.getKind() == kind::AND)
  {
    uint32_t i;
    if (axiom[0] == f)
    {
      i = 0;
    }
    else if (axiom[1] == f)
    {
      i = 1;
    }
    else
    {
      return nullptr;
    }
    cdp.addStep(f,
                ProofRule::AND_ELIM,
                {axiom},
                {nodeManager()->mkConstInt(Rational(i))});
    return cdp.getProofFor(f);
  }
  return axiom == f ? cdp.getProofFor(f) : nullptr;
}

std::string OperatorElim::identify() const { return "arith::OperatorElim"; }

Node OperatorElim::getArithSkolemApp(NodeManager* nm, Node n, SkolemId id)
{
  Node f = nm->getSkolemManager()->mkSkolemFunction(id);
  if (!f.getType()[0].isInteger() && n.getType().isInteger())
  {
    n = nm->mkNode(kind::TO_REAL, n);
  }
  return nm->mkNode(kind::APPLY_UF, f, n);
}

SkolemLemma OperatorElim::mkSkolemLemma(Node lem, Node k, Node n)
{
  if (d_env.isTheoryProofProducing())
  {
    d_lemmaSource.insert(lem, n);
    return SkolemLemma(TrustNode::mkTrustLemma(lem, this), k);
  }
  return SkolemLemma(TrustNode::mkTrustLemma(lem, nullptr), k);
}

Node mkInRange(Node term, Node lb, Node ub)
{
  NodeManager* nm = term.getNodeManager();
  return nm->mkNode(kind::AND,
                    nm->mkNode(kind::LEQ, lb, term),
                    nm->mkNode(kind::LT, term, ub));
}

}  // namespace tovra::internal::theory::arith
