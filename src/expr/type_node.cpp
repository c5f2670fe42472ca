#include "expr/type_node.h"

#include <ostream>
#include <sstream>

#include "expr/abstract_type.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/finite_field_value.h"
#include "util/floating_point_size.h"

namespace tovra::internal {

bool TypeNode::isTypeConstant(TypeConstant c) const
{
  return getKind() == kind::TYPE_CONSTANT && getConst<TypeConstant>() == c;
}

bool TypeNode::isBoolean() const { return isTypeConstant(BOOLEAN_TYPE); }
bool TypeNode::isInteger() const { return isTypeConstant(INTEGER_TYPE); }
bool TypeNode::isReal() const { return isTypeConstant(REAL_TYPE); }
bool TypeNode::isRealOrInt() const { return isReal() || isInteger(); }
bool TypeNode::isString() const { return isTypeConstant(STRING_TYPE); }
bool TypeNode::isStringLike() const { return isString() || isSequence(); }
bool TypeNode::isRegExp() const { return isTypeConstant(REGEXP_TYPE); }
bool TypeNode::isRoundingMode() const
{
  return isTypeConstant(ROUNDINGMODE_TYPE);
}

bool TypeNode::isRelation() const
{
  return isSet() && getSetElementType().isTuple();
}

bool TypeNode::isFunctionLike() const
{
  switch (getKind())
  {
    case kind::FUNCTION_TYPE:
    case kind::CONSTRUCTOR_TYPE:
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE: return true;
    default: return false;
  }
}

bool TypeNode::isPredicate() const
{
  return isFunction() && getRangeType().isBoolean();
}

bool TypeNode::isPredicateLike() const
{
  return isFunctionLike() && getRangeType().isBoolean();
}

bool TypeNode::isDatatype() const
{
  switch (getKind())
  {
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE: return true;
    default: return false;
  }
}

// The flags below are read from the datatype declaration behind the type.

bool TypeNode::isRecord() const
{
  if (getKind() != kind::DATATYPE_TYPE)
  {
    return false;
  }
  throwNotYetSupported("datatype declarations");
}

bool TypeNode::isCodatatype() const
{
  if (!isDatatype())
  {
    return false;
  }
  throwNotYetSupported("datatype declarations");
}

bool TypeNode::isSygusDatatype() const
{
  if (!isDatatype())
  {
    return false;
  }
  throwNotYetSupported("datatype declarations");
}

bool TypeNode::isUninterpretedSort() const
{
  return getKind() == kind::INSTANTIATED_SORT_TYPE
         || (getKind() == kind::SORT_TYPE && !hasAttribute(SortArityAttr()));
}

bool TypeNode::isUninterpretedSortConstructor() const
{
  return getKind() == kind::SORT_TYPE && hasAttribute(SortArityAttr());
}

bool TypeNode::isUnresolvedDatatype() const
{
  return getAttribute(UnresolvedDatatypeAttr());
}

bool TypeNode::isFullyAbstract() const
{
  return isAbstract() && getAbstractedKind() == kind::ABSTRACT_TYPE;
}

bool TypeNode::isMaybeKind(Kind k) const
{
  if (getKind() == k)
  {
    return true;
  }
  if (!isAbstract())
  {
    return false;
  }
  Kind ak = getAbstractedKind();
  return ak == k || ak == kind::ABSTRACT_TYPE;
}

TypeNode TypeNode::getRangeType() const
{
  if (isDatatypeTester())
  {
    return getNodeManager()->booleanType();
  }
  return (*this)[getNumChildren() - 1];
}

std::vector<TypeNode> TypeNode::getArgTypes() const
{
  std::vector<TypeNode> args;
  if (isDatatypeTester())
  {
    args.push_back((*this)[0]);
    return args;
  }
  for (uint32_t i = 0, n = getNumChildren(); i + 1 < n; ++i)
  {
    args.push_back((*this)[i]);
  }
  return args;
}

std::vector<TypeNode> TypeNode::getTupleTypes() const
{
  return std::vector<TypeNode>(begin(), end());
}

std::vector<TypeNode> TypeNode::getInstantiatedParamTypes() const
{
  std::vector<TypeNode> params;
  for (uint32_t i = 1, n = getNumChildren(); i < n; ++i)
  {
    params.push_back((*this)[i]);
  }
  return params;
}

uint32_t TypeNode::getBitVectorSize() const
{
  return getConst<BitVectorSize>().d_size;
}

uint32_t TypeNode::getFloatingPointExponentSize() const
{
  return getConst<FloatingPointSize>().exponentWidth();
}

uint32_t TypeNode::getFloatingPointSignificandSize() const
{
  return getConst<FloatingPointSize>().significandWidth();
}

const Integer& TypeNode::getFfSize() const
{
  return getConst<FfSize>().d_val;
}

bool TypeNode::isBitVector(uint32_t width) const
{
  return isBitVector() && getBitVectorSize() == width;
}

bool TypeNode::isFloatingPoint(uint32_t exp, uint32_t sig) const
{
  return isFloatingPoint() && getFloatingPointExponentSize() == exp
         && getFloatingPointSignificandSize() == sig;
}

Kind TypeNode::getAbstractedKind() const
{
  return getConst<AbstractType>().getKind();
}

uint64_t TypeNode::getUninterpretedSortConstructorArity() const
{
  return getAttribute(SortArityAttr());
}

bool TypeNode::hasName() const { return hasAttribute(VarNameAttr()); }

std::string TypeNode::getName() const { return getAttribute(VarNameAttr()); }

const DType& TypeNode::getDType() const
{
  return getNodeManager()->getDTypeFor(*this);
}

TypeNode TypeNode::leastUpperBound(const TypeNode& t) const
{
  return unifyInternal(t, true);
}

TypeNode TypeNode::greatestLowerBound(const TypeNode& t) const
{
  return unifyInternal(t, false);
}

bool TypeNode::isComparableTo(const TypeNode& t) const
{
  return !leastUpperBound(t).isNull();
}

bool TypeNode::isInstanceOf(const TypeNode& t) const
{
  return leastUpperBound(t) == *this;
}

TypeNode TypeNode::unifyInternal(const TypeNode& t, bool isLub) const
{
  const TypeNode& t1 = *this;
  if (t1 == t)
  {
    return t1;
  }
  if (t.isAbstract())
  {
    Kind k = t.getAbstractedKind();
    if (k == kind::ABSTRACT_TYPE || t1.getKind() == k)
    {
      return isLub ? t1 : t;
    }
  }
  if (t1.isAbstract())
  {
    Kind k = t1.getAbstractedKind();
    if (k == kind::ABSTRACT_TYPE || t.getKind() == k)
    {
      return isLub ? t : t1;
    }
  }
  if (t1.getKind() != kind::TYPE_CONSTANT)
  {
    if (t1.getKind() == t.getKind())
    {
      uint32_t n = t1.getNumChildren();
      if (n == 0 || n != t.getNumChildren())
      {
        return TypeNode::null();
      }
      NodeBuilder nb(getNodeManager(), t1.getKind());
      for (uint32_t i = 0; i < n; ++i)
      {
        TypeNode c = t1[i].unifyInternal(t[i], isLub);
        if (c.isNull())
        {
          return TypeNode::null();
        }
        nb << c;
      }
      return nb.constructTypeNode();
    }
    if (t1.isSequence() && t1.getSequenceElementType().isFullyAbstract()
        && t.isString())
    {
      return isLub ? t : t1;
    }
    return TypeNode::null();
  }
  if (t1.isString() && t.isSequence()
      && t.getSequenceElementType().isFullyAbstract())
  {
    return isLub ? t1 : t;
  }
  return TypeNode::null();
}

std::string TypeNode::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

void TypeNode::printAst(std::ostream& out, int indent) const
{
  d_nv->printAst(out, indent);
}

std::ostream& operator<<(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  t.getNodeValue()->toStream(out);
  return out;
}

}  // namespace tovra::internal
