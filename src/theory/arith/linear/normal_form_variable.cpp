// Variables, variable lists and constants of the linear normal form.
#include "expr/type_node.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/theory_id.h"

namespace tovra::internal::theory::arith::linear {

bool Variable::isMember(TNode n)
{
  if (isTranscendentalKind(n.getKind()))
  {
    return true;
  }
  switch (n.getKind())
  {
    case kind::NONLINEAR_MULT:
    case kind::ABS:
    case kind::POW:
    case kind::POW2:
    case kind::INTS_LOG2:
    case kind::TO_INTEGER:
    case kind::IAND:
    case kind::PIAND: return true;
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL: return isDivMember(n);
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER: return false;
    default: return isLeafMember(n);
  }
}

bool Variable::isLeafMember(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::EQUAL || k == kind::LT || k == kind::LEQ || k == kind::GT
      || k == kind::GEQ)
  {
    return false;
  }
  if (n.getNumChildren() == 0)
  {
    return true;
  }
  // A term with children belongs to the theory of its kind in the
  // type-based mode; relations were excluded above.
  return kindToTheoryId(k) != THEORY_ARITH;
}

bool Variable::isDivMember(TNode n)
{
  switch (n.getKind())
  {
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL:
      return Polynomial::isMember(n[0]) && Polynomial::isMember(n[1]);
    default: return false;
  }
}

bool Variable::areChildrenPolynomialMembers(TNode n)
{
  for (TNode c : n)
  {
    if (!Polynomial::isMember(c))
    {
      return false;
    }
  }
  return true;
}

int32_t Variable::VariableNodeCmp::cmp(TNode n, TNode m)
{
  if (n == m)
  {
    return 0;
  }
  bool nRan = n.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
  bool mRan = m.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
  if (nRan != mRan)
  {
    return nRan ? -1 : 1;
  }
  bool nInt = n.getType().isInteger();
  bool mInt = m.getType().isInteger();
  if (nInt != mInt)
  {
    return nInt ? 1 : -1;
  }
  bool nVar = n.getMetaKind() == kind::metakind::VARIABLE;
  bool mVar = m.getMetaKind() == kind::metakind::VARIABLE;
  if (nVar != mVar)
  {
    return nVar ? -1 : 1;
  }
  return n.getId() < m.getId() ? -1 : 1;
}

VarList::iterator VarList::begin() const
{
  if (empty())
  {
    return end();
  }
  return iterator(expr::NodeSelfIterator::self(d_node));
}

VarList::iterator VarList::end() const
{
  if (empty())
  {
    return iterator(expr::NodeSelfIterator::child(nullptr));
  }
  return iterator(
      expr::NodeSelfIterator::child(d_node.getNodeValue()->nv_end()));
}

bool VarList::isSorted(iterator start, iterator end)
{
  if (start == end)
  {
    return true;
  }
  Variable prev = *start;
  for (++start; start != end; ++start)
  {
    Variable curr = *start;
    if (curr < prev)
    {
      return false;
    }
    prev = curr;
  }
  return true;
}

bool VarList::isIntegral() const
{
  return empty() || d_node.getType().isInteger();
}

int32_t VarList::cmp(const VarList& vl) const
{
  if (size() != vl.size())
  {
    return size() < vl.size() ? -1 : 1;
  }
  if (d_node == vl.d_node)
  {
    return 0;
  }
  return Variable::VariableNodeCmp::cmp(d_node, vl.d_node);
}

Constant Constant::mkConstant(NodeManager* nm, const Rational& r)
{
  return Constant(nm->mkConstRealOrInt(r));
}

Constant Constant::mkZero(NodeManager* nm)
{
  return mkConstant(nm, Rational(0));
}

Constant Constant::mkOne(NodeManager* nm) { return mkConstant(nm, Rational(1)); }

Constant Constant::operator*(const Rational& r) const
{
  return mkConstant(nm(), getValue() * r);
}

Constant Constant::operator+(const Constant& c) const
{
  return mkConstant(nm(), getValue() + c.getValue());
}

Constant Constant::operator-() const { return mkConstant(nm(), -getValue()); }

Constant Constant::inverse() const
{
  return mkConstant(nm(), getValue().inverse());
}

}  // namespace tovra::internal::theory::arith::linear
