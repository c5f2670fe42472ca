// Term registration: arithmetic variables, slack rows and the constraints
// of atoms; the refusal of non-linear terms in linear logics.
#include <sstream>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::theory::arith::linear {

void TheoryArithPrivate::preRegisterTerm(TNode n)
{
  Kind k = n.getKind();
  if (k != kind::EQUAL && k != kind::LT && k != kind::LEQ && k != kind::GT
      && k != kind::GEQ)
  {
    return;
  }
  try
  {
    if (d_setUpTerms.find(n) == d_setUpTerms.end())
    {
      setupAtom(n);
    }
    ConstraintP c = d_constraintDb.lookup(n);
    c->setCanBePropagated();
    c->getNegation()->setCanBePropagated();
  }
  catch (const LogicException& le)
  {
    std::stringstream ss;
    ss << le.getMessage() << std::endl
       << "The fact in question: " << n << std::endl;
    throw LogicException(ss.str());
  }
}

void TheoryArithPrivate::setupAtom(TNode atom)
{
  Comparison cmp = Comparison::parseNormalForm(Node(atom));
  Polynomial nvp = cmp.normalizedVariablePart();
  if (d_setUpTerms.find(nvp.getNode()) == d_setUpTerms.end())
  {
    setupPolynomial(nvp);
  }
  d_constraintDb.addLiteral(atom);
  d_setUpTerms.insert(Node(atom));
}

void TheoryArithPrivate::setupPolynomial(const Polynomial& poly)
{
  for (Polynomial::iterator i = poly.begin(), end = poly.end(); i != end; ++i)
  {
    VarList vl = (*i).getVarList();
    if (d_setUpTerms.find(vl.getNode()) == d_setUpTerms.end())
    {
      setupVariableList(vl);
    }
  }
  if (poly.singleton())
  {
    return;
  }
  std::vector<Rational> coefficients;
  std::vector<ArithVar> variables;
  asVectors(poly, coefficients, variables);
  if (!d_cutMade)
  {
    d_inputCoefficientBits =
        std::max(d_inputCoefficientBits, poly.maxLength());
  }
  ArithVar varSlack = requestArithVar(poly.getNode(), true);
  d_simplexTableau.addRow(varSlack, coefficients, variables);
  setupBasicValue(varSlack);
  d_equalityModule.trackRowIndex(d_simplexTableau.basicToRowIndex(varSlack));
  if (poly.size() == 2)
  {
    Monomial first = poly.getHead();
    Monomial second = *(++poly.begin());
    if (first.getConstant().isOne() && second.getConstant().isMinusOne()
        && !first.getVarList().empty() && !second.getVarList().empty())
    {
      d_congruence.addWatchedPair(varSlack,
                                  first.getVarList().getNode(),
                                  second.getVarList().getNode());
    }
  }
  ++d_statistics.d_statAuxiliaryVariables;
  d_setUpTerms.insert(poly.getNode());
}

void TheoryArithPrivate::cautiousSetupPolynomial(const Polynomial& p)
{
  if (p.containsConstant())
  {
    if (p.isConstant())
    {
      return;
    }
    Polynomial noConstant = p.getTail();
    if (d_setUpTerms.find(noConstant.getNode()) == d_setUpTerms.end())
    {
      setupPolynomial(noConstant);
    }
  }
  else if (d_setUpTerms.find(p.getNode()) == d_setUpTerms.end())
  {
    setupPolynomial(p);
  }
}

void TheoryArithPrivate::setupVariableList(const VarList& vl)
{
  for (VarList::iterator i = vl.begin(), end = vl.end(); i != end; ++i)
  {
    Variable x = *i;
    if (d_setUpTerms.find(x.getNode()) == d_setUpTerms.end())
    {
      setupVariable(x);
    }
  }
  switch (vl.getNode().getKind())
  {
    case kind::EXPONENTIAL:
    case kind::SINE:
    case kind::COSINE:
    case kind::TANGENT: d_nonlinearSeen = true; break;
    default: break;
  }
}

void TheoryArithPrivate::setupVariable(const Variable& x)
{
  ++d_statistics.d_statUserVariables;
  requestArithVar(x.getNode(), false);
  d_setUpTerms.insert(x.getNode());
}

ArithVar TheoryArithPrivate::requestArithVar(TNode x, bool aux)
{
  if (logicInfo().isTheoryEnabled(THEORY_ARITH) && logicInfo().isLinear())
  {
    if (x.getKind() == kind::IAND || Variable::isDivMember(x)
        || isTranscendentalKind(x.getKind()))
    {
      std::stringstream ss;
      ss << "A non-linear fact was asserted to arithmetic in a linear logic: "
         << x << std::endl;
      throw LogicException(ss.str());
    }
  }
  ArithVar before = d_varTable.getNumberOfVariables();
  ArithVar varX = d_varTable.allocate(Node(x), aux);
  if (d_varTable.getNumberOfVariables() > before)
  {
    d_dualProcedure.increaseMax();
    d_simplexTableau.increaseSize();
  }
  d_constraintDb.addVariable(varX);
  return varX;
}

void TheoryArithPrivate::releaseArithVar(ArithVar v)
{
  d_constraintDb.removeVariable(v);
  d_varTable.releaseArithVar(v);
}

void TheoryArithPrivate::asVectors(const Polynomial& p,
                                   std::vector<Rational>& coeffs,
                                   std::vector<ArithVar>& variables)
{
  for (Polynomial::iterator i = p.begin(), end = p.end(); i != end; ++i)
  {
    Monomial m = *i;
    coeffs.push_back(m.getConstant().getValue());
    variables.push_back(d_varTable.asArithVar(m.getVarList().getNode()));
  }
}

void TheoryArithPrivate::setupBasicValue(ArithVar x)
{
  DeltaRational safeAssignment = d_equalityModule.computeRowValue(x, true);
  DeltaRational assignment = d_equalityModule.computeRowValue(x, false);
  d_varTable.setAssignment(x, safeAssignment, assignment);
}

void TheoryArithPrivate::notifySharedTerm(TNode n)
{
  if (n.isConst())
  {
    d_varTable.invalidateDelta();
  }
  if (n.isConst() || d_setUpTerms.find(n) != d_setUpTerms.end())
  {
    return;
  }
  Polynomial poly = Polynomial::parsePolynomial(Node(n));
  for (Polynomial::iterator i = poly.begin(), end = poly.end(); i != end; ++i)
  {
    VarList vl = (*i).getVarList();
    if (!vl.empty() && d_setUpTerms.find(vl.getNode()) == d_setUpTerms.end())
    {
      setupVariableList(vl);
    }
  }
}

ArithVar TheoryArithPrivate::determineArithVar(const Polynomial& p) const
{
  return d_varTable.asArithVar(p.getNode());
}

ArithVar TheoryArithPrivate::determineArithVar(TNode assertion) const
{
  Comparison cmp = Comparison::parseNormalForm(Node(assertion));
  return d_varTable.asArithVar(cmp.normalizedVariablePart().getNode());
}

bool TheoryArithPrivate::canSafelyAvoidEqualitySetup(TNode equality)
{
  return d_varTable.hasArithVar(equality[0]);
}

ArithVar TheoryArithPrivate::findShortestBasicRow(ArithVar variable) const
{
  ArithVar bestBasic = ARITHVAR_SENTINEL;
  uint32_t bestRowLength = 0;
  for (auto i = d_simplexTableau.getColumn(variable).begin(); !i.atEnd(); ++i)
  {
    RowIndex ridx = i->getRowIndex();
    ArithVar basic = d_simplexTableau.rowIndexToBasic(ridx);
    uint32_t rowLength = d_simplexTableau.getRowLength(ridx);
    if (bestBasic == ARITHVAR_SENTINEL || rowLength < bestRowLength
        || (rowLength == bestRowLength && basic < bestBasic))
    {
      bestBasic = basic;
      bestRowLength = rowLength;
    }
  }
  return bestBasic;
}

}  // namespace tovra::internal::theory::arith::linear
