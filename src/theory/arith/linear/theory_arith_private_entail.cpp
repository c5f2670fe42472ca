// The entailment check, and equality solving and static learning before
// search.
#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "theory/arith/linear/infer_bounds.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/trust_substitutions.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

bool TheoryArithPrivate::decomposeTerm(Node t,
                                       Rational& m,
                                       Node& p,
                                       Rational& c)
{
  if (!Polynomial::isMember(t))
  {
    return false;
  }
  // A term if-then-else makes the decomposition give up; so does a Boolean
  // one under a function application, which costs only precision.
  if (expr::hasSubtermKind(kind::ITE, t))
  {
    return false;
  }
  Polynomial poly = Polynomial::parsePolynomial(t);
  if (poly.isConstant())
  {
    c = poly.getHead().getConstant().getValue();
    p = nodeManager()->mkConstReal(Rational(0));
    m = Rational(1);
    return true;
  }
  if (poly.containsConstant())
  {
    c = poly.getHead().getConstant().getValue();
    poly = poly.getTail();
  }
  else
  {
    c = Rational(0);
  }
  if (poly.allIntegralVariables())
  {
    m = Rational(1);
    if (!poly.isIntegral())
    {
      Integer lcm = poly.denominatorLCM();
      m /= Rational(lcm);
      poly = poly * Rational(lcm);
    }
    Integer g = poly.gcd();
    m *= Rational(g);
    poly = poly * Rational(Integer(1), g);
  }
  else
  {
    m = poly.getHead().getConstant().getValue();
    poly = poly * m.inverse();
  }
  p = poly.getNode();
  return true;
}

bool TheoryArithPrivate::decomposeLiteral(Node lit,
                                          Kind& k,
                                          int& dir,
                                          Rational& lm,
                                          Node& lp,
                                          Rational& rm,
                                          Node& rp,
                                          Rational& dm,
                                          Node& dp,
                                          DeltaRational& sep)
{
  bool negated = lit.getKind() == kind::NOT;
  TNode atom = negated ? TNode(lit[0]) : TNode(lit);
  if (atom.getNumChildren() < 2)
  {
    return false;
  }
  TNode left = atom[0];
  TNode right = atom[1];
  Rational lc;
  Rational rc;
  Rational dc;
  if (!decomposeTerm(rewrite(left), lm, lp, lc)
      || !decomposeTerm(rewrite(right), rm, rp, rc))
  {
    return false;
  }
  Node diff = nodeManager()->mkNode(kind::SUB, left, right);
  if (!decomposeTerm(rewrite(diff), dm, dp, dc))
  {
    return false;
  }
  Kind atomKind = atom.getKind();
  switch (atomKind)
  {
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      bool isEq = (atomKind == kind::EQUAL) != negated;
      k = isEq ? kind::EQUAL : kind::DISTINCT;
      dir = 1;
      break;
    }
    case kind::LT:
      k = negated ? kind::LEQ : kind::LT;
      dir = negated ? -1 : 1;
      break;
    case kind::LEQ:
      k = negated ? kind::LT : kind::LEQ;
      dir = negated ? -1 : 1;
      break;
    case kind::GT:
      k = negated ? kind::LEQ : kind::LT;
      dir = negated ? 1 : -1;
      break;
    case kind::GEQ:
      k = negated ? kind::LT : kind::LEQ;
      dir = negated ? 1 : -1;
      break;
    default:
      k = negated ? kind::UNDEFINED_KIND : atomKind;
      dir = 1;
      break;
  }
  Rational s = rc - lc;
  if (k == kind::LT)
  {
    sep = DeltaRational(s, Rational(-dir));
    k = kind::LEQ;
  }
  else
  {
    sep = DeltaRational(s);
  }
  return true;
}

void TheoryArithPrivate::entailmentCheckBoundLookup(BoundPair& tmp,
                                                    int sgn,
                                                    TNode tp) const
{
  tmp.first = Node::null();
  if (sgn == 0)
  {
    return;
  }
  if (tp.isConst())
  {
    tmp.first = nodeManager()->mkConst(true);
    tmp.second = DeltaRational(tp.getConst<Rational>());
    return;
  }
  if (!d_varTable.hasArithVar(tp))
  {
    return;
  }
  ArithVar v = d_varTable.asArithVar(tp);
  ConstraintP c = sgn > 0 ? d_varTable.getUpperBoundConstraint(v)
                          : d_varTable.getLowerBoundConstraint(v);
  if (c != NullConstraint)
  {
    tmp.first = Constraint::externalExplainByAssertions(nodeManager(), {c});
    tmp.second = c->getValue();
  }
}

void TheoryArithPrivate::entailmentCheckRowSum(BoundPair& tmp,
                                               int sgn,
                                               TNode tp) const
{
  tmp.first = Node::null();
  if (sgn == 0 || tp.getKind() != kind::ADD)
  {
    return;
  }
  Polynomial p = Polynomial::parsePolynomial(Node(tp));
  DeltaRational value;
  NodeBuilder nb(nodeManager(), kind::AND);
  for (Polynomial::iterator i = p.begin(), end = p.end(); i != end; ++i)
  {
    Monomial m = *i;
    Node x = m.getVarList().getNode();
    if (x.isNull() || !d_varTable.hasArithVar(x))
    {
      return;
    }
    ArithVar v = d_varTable.asArithVar(x);
    const Rational& coeff = m.getConstant().getValue();
    int dir = sgn * coeff.sgn();
    ConstraintP bound = dir > 0 ? d_varTable.getUpperBoundConstraint(v)
                                : d_varTable.getLowerBoundConstraint(v);
    if (bound == NullConstraint)
    {
      return;
    }
    value += bound->getValue() * coeff;
    bound->externalExplain(nb, ASSERTION_ORDER_SENTINEL);
  }
  tmp.second = value;
  tmp.first = nb.constructNode();
}

void TheoryArithPrivate::setToMin(int sgn, BoundPair& min, const BoundPair& e)
{
  if (sgn == 0 || e.first.isNull())
  {
    return;
  }
  if (min.first.isNull())
  {
    min = e;
    return;
  }
  if ((sgn > 0 && e.second < min.second) || (sgn < 0 && e.second > min.second))
  {
    min = e;
  }
}

std::pair<bool, Node> TheoryArithPrivate::entailmentCheck(TNode lit)
{
  using namespace inferbounds;
  ArithEntailmentCheckParameters params;
  params.addLookupRowSumAlgorithms();
  Kind k;
  int primDir;
  Rational lm;
  Rational rm;
  Rational dm;
  Node lp;
  Node rp;
  Node dp;
  DeltaRational sep;
  if (!decomposeLiteral(Node(lit), k, primDir, lm, lp, rm, rp, dm, dp, sep))
  {
    return {false, Node::null()};
  }
  if (dp.isConst())
  {
    Node eval = rewrite(lit);
    if (eval.getKind() == kind::CONST_BOOLEAN)
    {
      return {eval.getConst<bool>(), eval};
    }
    return {false, Node::null()};
  }
  int secDir = (k == kind::EQUAL || k == kind::DISTINCT) ? -primDir : 0;
  auto s = [](const Rational& q) { return q.sgn(); };
  BoundPair leftPrim, rightPrim, leftSec, rightSec, diffPrim, diffSec;
  for (const InferBoundAlgorithm& alg : params)
  {
    Algorithms a = alg.getAlgorithm();
    if (a != AlgNone)
    {
      BoundPair tmp;
      auto gather = [&](BoundPair& into, int dir, TNode term) {
        if (dir == 0)
        {
          return;
        }
        if (a == AlgLookup)
        {
          entailmentCheckBoundLookup(tmp, dir, term);
        }
        else if (a == AlgRowSum)
        {
          entailmentCheckRowSum(tmp, dir, term);
        }
        else
        {
          Unhandled() << a;
        }
        setToMin(dir, into, tmp);
      };
      gather(leftPrim, s(lm) * primDir, lp);
      gather(rightPrim, -s(rm) * primDir, rp);
      gather(leftSec, s(lm) * secDir, lp);
      gather(rightSec, s(rm) * (-secDir), rp);
      gather(diffPrim, s(dm) * primDir, dp);
      gather(diffSec, s(dm) * secDir, dp);
    }
    if (!leftPrim.first.isNull() && !rightPrim.first.isNull())
    {
      BoundPair tmp(leftPrim.first.andNode(rightPrim.first),
                    (leftPrim.second * lm - rightPrim.second * rm) / dm);
      setToMin(primDir, diffPrim, tmp);
    }
    if (secDir != 0 && !leftSec.first.isNull() && !rightSec.first.isNull())
    {
      BoundPair tmp(leftSec.first.andNode(rightSec.first),
                    (leftSec.second * lm - rightSec.second * rm) / dm);
      setToMin(secDir, diffSec, tmp);
    }
    switch (k)
    {
      case kind::LEQ:
        if (!diffPrim.first.isNull())
        {
          DeltaRational t = diffPrim.second * dm;
          if ((primDir == 1 && t <= sep) || (primDir == -1 && t >= sep))
          {
            return {true, diffPrim.first};
          }
        }
        break;
      case kind::EQUAL:
        if (!diffPrim.first.isNull() && !diffSec.first.isNull()
            && diffPrim.second == diffSec.second
            && diffPrim.second * dm == sep)
        {
          return {true, diffPrim.first.andNode(diffSec.first)};
        }
        [[fallthrough]];
      case kind::DISTINCT:
        if (!diffPrim.first.isNull())
        {
          DeltaRational t = diffPrim.second * dm;
          if ((primDir == 1 && t < sep) || (primDir == -1 && t > sep))
          {
            return k == kind::DISTINCT ? std::make_pair(true, diffPrim.first)
                                       : std::make_pair(false, Node::null());
          }
        }
        if (secDir != 0 && !diffSec.first.isNull())
        {
          DeltaRational t = diffSec.second * dm;
          if ((secDir == 1 && t < sep) || (secDir == -1 && t > sep))
          {
            return k == kind::DISTINCT ? std::make_pair(true, diffSec.first)
                                       : std::make_pair(false, Node::null());
          }
        }
        break;
      default: Unreachable();
    }
  }
  return {false, Node::null()};
}

PreprocessAssertStatus TheoryArithPrivate::ppAssert(
    TrustNode tin, TrustSubstitutionMap& outSubstitutions)
{
  CodeTimer timer(d_statistics.d_simplifyTimer);
  TNode in = tin.getNode();
  if (in.getKind() == kind::EQUAL
      && Theory::theoryOf(in[0].getType(), THEORY_UF) == THEORY_ARITH)
  {
    Comparison cmp = Comparison::parseNormalForm(Node(in));
    Polynomial left = cmp.getLeft();
    Monomial m = left.getHead();
    if (!m.getVarList().empty())
    {
      Node var = m.getVarList().getNode();
      if (var.getMetaKind() == kind::metakind::VARIABLE
          && (!m.getVarList().isIntegral() || m.getConstant().isOne()))
      {
        Polynomial right = cmp.getRight();
        Node elim = right.getNode();
        if (elim.getType().isInteger() && !var.getType().isInteger())
        {
          elim = nodeManager()->mkNode(kind::TO_REAL, elim);
        }
        if (right.size() <= options().arith.ppAssertMaxSubSize
            && d_valuationView.isLegalElimination(var, elim))
        {
          outSubstitutions.addSubstitutionSolved(var, elim, tin);
          return PreprocessAssertStatus::SOLVED;
        }
      }
    }
  }
  switch (in.getKind())
  {
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
      if (in[0].getMetaKind() == kind::metakind::VARIABLE)
      {
        d_staticLearner.addBound(in);
      }
      break;
    default: break;
  }
  return PreprocessAssertStatus::UNSOLVED;
}

void TheoryArithPrivate::ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
{
  CodeTimer timer(d_statistics.d_staticLearningTimer);
  d_staticLearner.staticLearning(n, learned);
}

}  // namespace tovra::internal::theory::arith::linear
