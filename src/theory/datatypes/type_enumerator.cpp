#include "theory/datatypes/type_enumerator.h"

#include "expr/codatatype_bound_variable.h"
#include "expr/dtype_constructor.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "util/fatal_stream.h"
#include "util/integer.h"

namespace tovra::internal::theory::datatypes {

DatatypesEnumerator::DatatypesEnumerator(TypeNode type,
                                         TypeEnumeratorProperties* tep)
    : DatatypesEnumerator(type, false, tep)
{
}

DatatypesEnumerator::DatatypesEnumerator(TypeNode type,
                                         bool childEnum,
                                         TypeEnumeratorProperties* tep)
    : TypeEnumeratorBase<DatatypesEnumerator>(type),
      d_tep(tep),
      d_datatype(type.getDType()),
      d_hasDebruijn(0),
      d_type(type),
      d_ctor(0),
      d_zeroTermActive(false),
      d_sizeLimit(0),
      d_child(childEnum)
{
  init();
}

void DatatypesEnumerator::init()
{
  d_zeroTerm = d_datatype.mkGroundValue(d_type);
  d_zeroTermActive = !d_zeroTerm.isNull();
  if (d_datatype.isCodatatype() && hasCyclesDt(d_datatype))
  {
    d_hasDebruijn = 1;
    d_selTypes.emplace_back();
    d_selIndex.emplace_back();
    d_sizes.push_back(-1);
  }
  for (size_t i = 0, ncons = d_datatype.getNumConstructors(); i < ncons; ++i)
  {
    const DTypeConstructor& dc = d_datatype[i];
    d_sizes.push_back(-1);
    d_selTypes.emplace_back();
    d_selIndex.emplace_back();
    TypeNode ct = d_datatype.isParametric()
                      ? dc.getInstantiatedConstructorType(d_type)
                      : TypeNode::null();
    for (size_t a = 0, nargs = dc.getNumArgs(); a < nargs; ++a)
    {
      d_selTypes.back().push_back(ct.isNull() ? dc[a].getRangeType()
                                              : ct[static_cast<uint32_t>(a)]);
      d_selIndex.back().push_back(0);
    }
    // The last argument's index follows from the level.
    if (!d_selIndex.back().empty())
    {
      d_selIndex.back().pop_back();
    }
  }
  if (!d_zeroTermActive)
  {
    ++*this;
  }
  AlwaysAssert(!isEnumerationComplete());
}

bool DatatypesEnumerator::hasCyclesDt(const DType& dt) const
{
  return dt.isRecursiveSingleton(d_type)
         || dt.getCardinalityClass(d_type) == CardinalityClass::INFINITE;
}

Node DatatypesEnumerator::getTermEnum(TypeNode tn, unsigned i)
{
  std::vector<Node>& drawn = d_terms[tn];
  if (i < drawn.size())
  {
    return drawn[i];
  }
  auto it = d_teIndex.find(tn);
  unsigned tei;
  if (it == d_teIndex.end())
  {
    tei = static_cast<unsigned>(d_children.size());
    d_teIndex[tn] = tei;
    if (d_hasDebruijn != 0 && tn.isDatatype())
    {
      d_children.emplace_back(
          std::make_unique<DatatypesEnumerator>(tn, true, d_tep));
    }
    else
    {
      d_children.emplace_back(tn, d_tep);
    }
    drawn.push_back(*d_children[tei]);
  }
  else
  {
    tei = it->second;
  }
  while (drawn.size() <= i)
  {
    ++d_children[tei];
    if (d_children[tei].isFinished())
    {
      return Node::null();
    }
    drawn.push_back(*d_children[tei]);
  }
  return drawn[i];
}

bool DatatypesEnumerator::increment(unsigned index)
{
  if (d_sizes[index] == -1)
  {
    d_sizes[index] = 0;
    if (index < d_hasDebruijn)
    {
      return true;
    }
    if (d_datatype[index - d_hasDebruijn].getNumArgs() == 0)
    {
      return d_sizeLimit == 0;
    }
    return true;
  }
  std::vector<unsigned>& sel = d_selIndex[index];
  for (size_t p = 0; p < sel.size(); ++p)
  {
    if (d_sizes[index] < static_cast<int>(d_sizeLimit)
        && !getTermEnum(d_selTypes[index][p], sel[p] + 1).isNull())
    {
      ++sel[p];
      ++d_sizes[index];
      return true;
    }
    d_sizes[index] -= static_cast<int>(sel[p]);
    sel[p] = 0;
  }
  return false;
}

Node DatatypesEnumerator::getCurrentTerm(unsigned index)
{
  NodeManager* nm = d_type.getNodeManager();
  if (index < d_hasDebruijn)
  {
    // Only an enumerator of arguments yields a back-reference.
    return d_child ? nm->mkConst(CodatatypeBoundVariable(
               d_type, Integer(static_cast<int64_t>(d_sizeLimit))))
                   : Node::null();
  }
  const DTypeConstructor& dc = d_datatype[index - d_hasDebruijn];
  const std::vector<TypeNode>& types = d_selTypes[index];
  Node last;
  if (!types.empty())
  {
    last = getTermEnum(types.back(),
                       d_sizeLimit - static_cast<unsigned>(d_sizes[index]));
    if (last.isNull())
    {
      return Node::null();
    }
  }
  NodeBuilder nb(nm, kind::APPLY_CONSTRUCTOR);
  nb << (d_datatype.isParametric() ? dc.getInstantiatedConstructor(d_type)
                                   : dc.getConstructor());
  for (size_t p = 0; p + 1 < types.size(); ++p)
  {
    nb << getTermEnum(types[p], d_selIndex[index][p]);
  }
  if (!types.empty())
  {
    nb << last;
  }
  Node ret = nb.constructNode();
  if (!d_child && d_hasDebruijn != 0
      && DatatypesRewriter::normalizeCodatatypeConstant(ret) != ret)
  {
    // Not in normal form: the normal form comes elsewhere in the order.
    return Node::null();
  }
  return ret;
}

Node DatatypesEnumerator::operator*()
{
  if (d_zeroTermActive)
  {
    return d_zeroTerm;
  }
  if (isEnumerationComplete())
  {
    throw NoMoreValuesException(getType());
  }
  return getCurrentTerm(d_ctor);
}

DatatypesEnumerator& DatatypesEnumerator::operator++()
{
  d_zeroTermActive = false;
  unsigned prevSize = d_sizeLimit;
  size_t nslots = d_datatype.getNumConstructors() + d_hasDebruijn;
  while (!isEnumerationComplete())
  {
    if (increment(d_ctor))
    {
      Node t = getCurrentTerm(d_ctor);
      if (t.isNull())
      {
        continue;
      }
      if (t == d_zeroTerm)
      {
        // The ground value came first.
        d_zeroTerm = Node::null();
        continue;
      }
      break;
    }
    ++d_ctor;
    if (d_ctor < nslots)
    {
      continue;
    }
    if (d_sizeLimit > prevSize
        && d_datatype.getCardinalityClass(d_type)
               != CardinalityClass::INFINITE)
    {
      // A whole new level gave nothing: every value was produced.
      break;
    }
    ++d_sizeLimit;
    for (int& s : d_sizes)
    {
      s = -1;
    }
    d_ctor = 0;
  }
  return *this;
}

}  // namespace tovra::internal::theory::datatypes
