#include "expr/type_node.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <utility>

#include "expr/abstract_type.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_properties.h"
#include "options/io_utils.h"
#include "theory/fp/theory_fp_utils.h"
#include "util/bitvector.h"
#include "util/cardinality.h"
#include "util/cardinality_class.h"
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
  return getKind() == kind::DATATYPE_TYPE && getDType().isRecord();
}

bool TypeNode::isCodatatype() const
{
  return isDatatype() && getDType().isCodatatype();
}

bool TypeNode::isSygusDatatype() const
{
  return isDatatype() && getDType().isSygus();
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

namespace {

/**
 * Unifies t1 with t2 where that needs no look at their children, into
 * result. Returns false when t1 and t2 are composite types of one kind
 * whose children remain to be unified pairwise.
 */
bool unifyShallow(const TypeNode& t1,
                  const TypeNode& t2,
                  bool isLub,
                  TypeNode& result)
{
  if (t1 == t2)
  {
    result = t1;
    return true;
  }
  if (t2.isAbstract())
  {
    Kind k = t2.getAbstractedKind();
    if (k == kind::ABSTRACT_TYPE || t1.getKind() == k)
    {
      result = isLub ? t1 : t2;
      return true;
    }
  }
  if (t1.isAbstract())
  {
    Kind k = t1.getAbstractedKind();
    if (k == kind::ABSTRACT_TYPE || t2.getKind() == k)
    {
      result = isLub ? t2 : t1;
      return true;
    }
  }
  result = TypeNode::null();
  if (t1.getKind() != kind::TYPE_CONSTANT)
  {
    if (t1.getKind() == t2.getKind())
    {
      uint32_t n = t1.getNumChildren();
      return n == 0 || n != t2.getNumChildren();
    }
    if (t1.isSequence() && t1.getSequenceElementType().isFullyAbstract()
        && t2.isString())
    {
      result = isLub ? t2 : t1;
    }
    return true;
  }
  if (t1.isString() && t2.isSequence()
      && t2.getSequenceElementType().isFullyAbstract())
  {
    result = isLub ? t1 : t2;
  }
  return true;
}

using TypeCache = std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>;

/** Whether children are the children of t, in order. */
bool hasChildren(const TypeNode& t, const std::vector<TypeNode>& children)
{
  for (size_t i = 0, n = children.size(); i < n; ++i)
  {
    if (t[i] != children[i])
    {
      return false;
    }
  }
  return true;
}

/**
 * t over the answers in memo for its children; t itself when none changed,
 * so that an unchanged type is never rebuilt.
 */
TypeNode rebuildWithChildren(const TypeNode& t, const TypeCache& memo)
{
  std::vector<TypeNode> children;
  for (const TypeNode& c : t)
  {
    children.push_back(memo.at(c));
  }
  return hasChildren(t, children)
             ? t
             : t.getNodeManager()->mkCompositeType(t.getKind(), children);
}

/**
 * Rebuilds root bottom-up into memo. decide answers a type without looking
 * at its children when it can; the other types are rebuilt from their
 * rebuilt children. Every answer is stored in memo.
 */
TypeNode rebuildType(
    const TypeNode& root,
    const std::function<bool(const TypeNode&, TypeNode&)>& decide,
    TypeCache& memo)
{
  std::vector<std::pair<TypeNode, bool>> stack;
  stack.emplace_back(root, false);
  while (!stack.empty())
  {
    TypeNode t = stack.back().first;
    if (memo.find(t) != memo.end())
    {
      stack.pop_back();
      continue;
    }
    if (!stack.back().second)
    {
      TypeNode r;
      if (decide(t, r))
      {
        memo.emplace(t, r);
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      for (const TypeNode& c : t)
      {
        if (memo.find(c) == memo.end())
        {
          stack.emplace_back(c, false);
        }
      }
      continue;
    }
    stack.pop_back();
    memo.emplace(t, rebuildWithChildren(t, memo));
  }
  return memo.at(root);
}

}  // namespace

TypeNode TypeNode::unifyInternal(const TypeNode& t, bool isLub) const
{
  TypeNode result;
  if (unifyShallow(*this, t, isLub, result))
  {
    return result;
  }
  // Composite types of one kind: unify the children pairwise, depth first,
  // each pair of shared components once.
  struct Frame
  {
    TypeNode d_t1;
    TypeNode d_t2;
    std::vector<TypeNode> d_children;
  };
  std::map<std::pair<TypeNode, TypeNode>, TypeNode> done;
  NodeManager* nm = getNodeManager();
  std::vector<Frame> stack;
  stack.push_back(Frame{*this, t, {}});
  bool haveResult = false;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (haveResult)
    {
      haveResult = false;
      if (result.isNull())
      {
        // One pair of children that does not unify fails the whole.
        return result;
      }
      f.d_children.push_back(result);
    }
    size_t i = f.d_children.size();
    if (i == f.d_t1.getNumChildren())
    {
      result = hasChildren(f.d_t1, f.d_children)
                   ? f.d_t1
                   : nm->mkCompositeType(f.d_t1.getKind(), f.d_children);
      done.emplace(std::make_pair(f.d_t1, f.d_t2), result);
      stack.pop_back();
      haveResult = true;
      continue;
    }
    TypeNode c1 = f.d_t1[i];
    TypeNode c2 = f.d_t2[i];
    auto it = done.find(std::make_pair(c1, c2));
    if (it != done.end())
    {
      result = it->second;
      haveResult = true;
    }
    else if (unifyShallow(c1, c2, isLub, result))
    {
      haveResult = true;
    }
    else
    {
      stack.push_back(Frame{c1, c2, {}});
    }
  }
  return result;
}

TypeNode TypeNode::instantiate(const std::vector<TypeNode>& params) const
{
  NodeManager* nm = getNodeManager();
  if (isParametricDatatype())
  {
    NodeBuilder nb(nm, kind::PARAMETRIC_DATATYPE);
    nb << (*this)[0];
    nb.append(params);
    return nb.constructTypeNode();
  }
  return nm->mkSort(*this, params);
}

bool TypeNode::isInstantiatedDatatype() const
{
  switch (getKind())
  {
    case kind::DATATYPE_TYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE: return true;
    case kind::PARAMETRIC_DATATYPE: break;
    default: return false;
  }
  const DType& dt = getDType();
  size_t n = std::min<size_t>(dt.getNumParameters(), getNumChildren() - 1);
  for (size_t i = 0; i < n; ++i)
  {
    if ((*this)[i + 1] == dt.getParameter(i))
    {
      return false;
    }
  }
  return true;
}

bool TypeNode::isParameterInstantiatedDatatype(size_t n) const
{
  Assert(isParametricDatatype());
  return (*this)[n + 1] != getDType().getParameter(n);
}

bool TypeNode::isInstantiated() const
{
  return isInstantiatedDatatype() || isInstantiatedUninterpretedSort();
}

TypeNode TypeNode::substitute(const TypeNode& type,
                              const TypeNode& replacement,
                              TypeCache& cache) const
{
  auto it = cache.find(*this);
  if (it != cache.end())
  {
    return it->second;
  }
  if (*this == type)
  {
    return replacement;
  }
  if (getNumChildren() == 0)
  {
    return *this;
  }
  // Only the answer for this type enters the caller's cache.
  TypeCache memo;
  TypeNode result = rebuildType(
      *this,
      [&](const TypeNode& t, TypeNode& r) {
        if (t == type || t.getNumChildren() == 0)
        {
          r = t == type ? replacement : t;
          return true;
        }
        return false;
      },
      memo);
  cache.emplace(*this, result);
  return result;
}

template <class Iterator1, class Iterator2>
TypeNode TypeNode::substitute(Iterator1 typesBegin,
                              Iterator1 typesEnd,
                              Iterator2 replacementsBegin,
                              Iterator2,
                              TypeCache& cache) const
{
  // Every answer, this type's and its components', enters the cache.
  return rebuildType(
      *this,
      [&](const TypeNode& t, TypeNode& r) {
        Iterator2 rit = replacementsBegin;
        for (Iterator1 tit = typesBegin; tit != typesEnd; ++tit, ++rit)
        {
          if (*tit == t)
          {
            r = *rit;
            return true;
          }
        }
        if (t.getNumChildren() == 0)
        {
          r = t;
          return true;
        }
        return false;
      },
      cache);
}

template TypeNode TypeNode::substitute(std::vector<TypeNode>::iterator,
                                       std::vector<TypeNode>::iterator,
                                       std::vector<TypeNode>::iterator,
                                       std::vector<TypeNode>::iterator,
                                       TypeCache&) const;
template TypeNode TypeNode::substitute(std::vector<TypeNode>::const_iterator,
                                       std::vector<TypeNode>::const_iterator,
                                       std::vector<TypeNode>::const_iterator,
                                       std::vector<TypeNode>::const_iterator,
                                       TypeCache&) const;

Cardinality TypeNode::getCardinality() const
{
  return kind::getCardinality(*this);
}

bool TypeNode::isCardinalityLessThan(uint64_t n) const
{
  if (isBoolean())
  {
    return n >= 3;
  }
  if (isRoundingMode())
  {
    return n >= 6;
  }
  if (isFloatingPoint())
  {
    return Integer(n) > theory::fp::utils::getCardinality(*this);
  }
  if (isBitVector())
  {
    // Exact: 2^w < n, which never holds from w = 64 on.
    uint32_t w = getBitVectorSize();
    return w < 64 && (uint64_t{1} << w) < n;
  }
  if (isFiniteField())
  {
    return Integer(n) > getFfSize();
  }
  return false;
}

namespace {

/**
 * Decides the cardinality class of t without its components where it can,
 * storing every answer on t. Returns false when t is a function, array,
 * constructor or set type whose components must be asked; it has then
 * stored the provisional class INFINITE on t.
 */
bool cardinalityClassShallow(TypeNode t, CardinalityClass& c)
{
  uint64_t cached;
  NodeManager* nm = t.getNodeManager();
  if (nm->getAttributeManager()->hasAttribute(
          t.getNodeValue(), TypeCardinalityClassAttr(), &cached))
  {
    c = static_cast<CardinalityClass>(cached);
    return true;
  }
  if (t.isUninterpretedSort())
  {
    c = CardinalityClass::INTERPRETED_ONE;
  }
  else if (t.isBoolean() || t.isRoundingMode() || t.isBitVector()
           || t.isFloatingPoint() || t.isFiniteField())
  {
    c = CardinalityClass::FINITE;
  }
  else if (t.isString() || t.isRegExp() || t.isSequence() || t.isRealOrInt()
           || t.isBag())
  {
    c = CardinalityClass::INFINITE;
  }
  else
  {
    // Read back by a recursive request for t through a datatype.
    t.setAttribute(TypeCardinalityClassAttr(),
                   static_cast<uint64_t>(CardinalityClass::INFINITE));
    switch (t.getKind())
    {
      case kind::FUNCTION_TYPE:
      case kind::ARRAY_TYPE:
      case kind::CONSTRUCTOR_TYPE:
      case kind::SET_TYPE: return false;
      default: break;
    }
    c = t.isDatatype() ? t.getDType().getCardinalityClass(t)
                       : CardinalityClass::INFINITE;
  }
  t.setAttribute(TypeCardinalityClassAttr(), static_cast<uint64_t>(c));
  return true;
}

}  // namespace

CardinalityClass TypeNode::getCardinalityClass() const
{
  CardinalityClass c;
  if (cardinalityClassShallow(*this, c))
  {
    return c;
  }
  // A frame per type whose class waits on its components, asked in order:
  // a function's range then its arguments, an array's element then its
  // index, a constructor's arguments, a set's element.
  struct Frame
  {
    TypeNode d_type;
    std::vector<TypeNode> d_components;
    size_t d_next;
    CardinalityClass d_class;
  };
  auto mkFrame = [](const TypeNode& t) {
    Frame f{t, {}, 0, CardinalityClass::ONE};
    switch (t.getKind())
    {
      case kind::FUNCTION_TYPE:
        f.d_components.push_back(t.getRangeType());
        for (const TypeNode& a : t.getArgTypes())
        {
          f.d_components.push_back(a);
        }
        break;
      case kind::ARRAY_TYPE:
        f.d_components = {t.getArrayConstituentType(), t.getArrayIndexType()};
        break;
      case kind::CONSTRUCTOR_TYPE: f.d_components = t.getArgTypes(); break;
      default: f.d_components = {t.getSetElementType()}; break;
    }
    return f;
  };
  std::vector<Frame> stack;
  stack.push_back(mkFrame(*this));
  bool haveLast = false;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    Kind k = f.d_type.getKind();
    bool finished = false;
    if (haveLast)
    {
      haveLast = false;
      if (f.d_next == 1 && k != kind::CONSTRUCTOR_TYPE)
      {
        f.d_class = c;
        // A function or array into a type that is not finite has the
        // class of that type, whatever its arguments or index.
        finished = k == kind::SET_TYPE
                   || (c != CardinalityClass::FINITE
                       && c != CardinalityClass::INTERPRETED_FINITE);
      }
      else
      {
        f.d_class = maxCardinalityClass(f.d_class, c);
      }
    }
    if (finished || f.d_next == f.d_components.size())
    {
      c = f.d_class;
      if (k == kind::SET_TYPE && c == CardinalityClass::ONE)
      {
        c = CardinalityClass::FINITE;
      }
      f.d_type.setAttribute(TypeCardinalityClassAttr(),
                            static_cast<uint64_t>(c));
      stack.pop_back();
      haveLast = true;
      continue;
    }
    TypeNode comp = f.d_components[f.d_next++];
    if (cardinalityClassShallow(comp, c))
    {
      haveLast = true;
    }
    else
    {
      stack.push_back(mkFrame(comp));
    }
  }
  return c;
}

bool TypeNode::isClosedEnumerable() const
{
  // A frame per type whose answer waits on component types, asked in
  // order until one is not closed enumerable: a sequence or set waits on
  // its element, a datatype on the range types of its fields.
  struct Frame
  {
    TypeNode d_type;
    std::vector<TypeNode> d_components;
    size_t d_next;
  };
  // Decides t without its components where it can, storing the answer;
  // otherwise returns false with the frame of t to push.
  auto decide = [](TypeNode t, bool& r, Frame& f) {
    if (t.getAttribute(IsClosedEnumerableComputedAttr()))
    {
      r = t.getAttribute(IsClosedEnumerableAttr());
      return true;
    }
    f = Frame{t, {}, 0};
    if (t.isArray() || t.isUninterpretedSort() || t.isFunction()
        || t.isRegExp() || t.isCodatatype())
    {
      r = false;
    }
    else if (t.isSequence() || t.isSet())
    {
      f.d_components.push_back(t[0]);
      return false;
    }
    else if (t.isDatatype())
    {
      // Provisional, read back by a recursive request for t.
      t.setAttribute(IsClosedEnumerableAttr(), true);
      t.setAttribute(IsClosedEnumerableComputedAttr(), true);
      const DType& dt = t.getDType();
      for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
      {
        const DTypeConstructor& cons = dt[i];
        for (size_t j = 0, na = cons.getNumArgs(); j < na; ++j)
        {
          TypeNode range = cons[j].getRangeType();
          if (range != t)
          {
            f.d_components.push_back(range);
          }
        }
      }
      return false;
    }
    else
    {
      r = true;
    }
    t.setAttribute(IsClosedEnumerableAttr(), r);
    t.setAttribute(IsClosedEnumerableComputedAttr(), true);
    return true;
  };
  bool r;
  Frame f;
  if (decide(*this, r, f))
  {
    return r;
  }
  std::vector<Frame> stack{f};
  bool haveLast = false;
  while (!stack.empty())
  {
    Frame& top = stack.back();
    bool finished = top.d_next == top.d_components.size();
    if (haveLast)
    {
      haveLast = false;
      finished = finished || !r;
    }
    else
    {
      r = true;
    }
    if (finished)
    {
      top.d_type.setAttribute(IsClosedEnumerableAttr(), r);
      top.d_type.setAttribute(IsClosedEnumerableComputedAttr(), true);
      stack.pop_back();
      haveLast = true;
      continue;
    }
    TypeNode comp = top.d_components[top.d_next++];
    if (decide(comp, r, f))
    {
      haveLast = true;
    }
    else
    {
      stack.push_back(f);
    }
  }
  return r;
}

bool TypeNode::isWellFounded() const { return kind::isWellFounded(*this); }

bool TypeNode::isFirstClass() const
{
  switch (getKind())
  {
    case kind::CONSTRUCTOR_TYPE:
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE:
    case kind::ABSTRACT_TYPE: return false;
    case kind::TYPE_CONSTANT: return !isTypeConstant(SEXPR_TYPE);
    default: return true;
  }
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
