#include "expr/dtype.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "expr/type_collections.h"
#include "expr/type_matcher.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal {

namespace {

bool contains(const std::vector<TypeNode>& v, const TypeNode& t)
{
  return std::find(v.begin(), v.end(), t) != v.end();
}

bool isExactlyOne(const Cardinality& c)
{
  return c.isFinite() && c.getFiniteCardinality().isOne();
}

}  // namespace

DType::DType(std::string name, bool isCo)
    : DType(std::move(name), std::vector<TypeNode>(), isCo)
{
}

DType::DType(std::string name, const std::vector<TypeNode>& params, bool isCo)
    : d_name(std::move(name)),
      d_params(params),
      d_isCo(isCo),
      d_isTuple(false),
      d_isNullable(false),
      d_isRecord(false),
      d_resolved(false),
      d_involvesExt(false),
      d_involvesUt(false),
      d_card(Cardinality::UNKNOWN_CARD),
      d_wellFounded(0),
      d_nestedRecursion(0)
{
}

DType::~DType() {}

const DType& DType::datatypeOf(Node item)
{
  TypeNode t = item.getType();
  switch (t.getKind())
  {
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE: return t[0].getDType();
    case kind::CONSTRUCTOR_TYPE:
      return t[t.getNumChildren() - 1].getDType();
    default:
      Unhandled() << "arg must be a datatype constructor, selector, or tester";
  }
}

size_t DType::indexOf(Node item) { return indexOfInternal(item); }

size_t DType::indexOfInternal(TNode item)
{
  if (item.getKind() == kind::APPLY_TYPE_ASCRIPTION)
  {
    return indexOf(item[0]);
  }
  return item.getAttribute(DTypeIndexAttr());
}

size_t DType::cindexOf(Node item) { return cindexOfInternal(item); }

size_t DType::cindexOfInternal(TNode item)
{
  if (item.getKind() == kind::APPLY_TYPE_ASCRIPTION)
  {
    return cindexOf(item[0]);
  }
  return item.getAttribute(DTypeConsIndexAttr());
}

void DType::addConstructor(std::shared_ptr<DTypeConstructor> c)
{
  d_constructors.push_back(std::move(c));
}

TypeNode DType::getTypeNode(const std::vector<TypeNode>& params) const
{
  return d_self.instantiate(params);
}

void DType::collectUnresolvedDatatypeTypes(std::set<TypeNode>& unresTypes) const
{
  TypeSet types;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (const std::shared_ptr<DTypeSelector>& a : c->getArgs())
    {
      // Self markers hold no term.
      if (!a->getSelector().isNull())
      {
        expr::getComponentTypes(a->getSelector().getType(), types);
      }
    }
  }
  for (const TypeNode& t : types)
  {
    if (t.isUnresolvedDatatype())
    {
      unresTypes.insert(t);
    }
    else if (t.isInstantiatedUninterpretedSort()
             && t.getUninterpretedSortConstructor().isUnresolvedDatatype())
    {
      unresTypes.insert(t.getUninterpretedSortConstructor());
    }
  }
}

bool DType::resolve(const std::map<std::string, TypeNode>& resolutions,
                    const std::vector<TypeNode>& placeholders,
                    const std::vector<TypeNode>& replacements,
                    const std::vector<TypeNode>& paramTypes,
                    const std::vector<TypeNode>& paramReplacements)
{
  auto found = resolutions.find(d_name);
  AlwaysAssert(found != resolutions.end())
      << "datatype " << d_name << " is not among the resolutions";
  TypeNode self = found->second;
  d_resolved = true;
  NodeManager* nm = self.getNodeManager();
  for (size_t i = 0, n = d_constructors.size(); i < n; ++i)
  {
    DTypeConstructor& c = *d_constructors[i];
    if (!c.resolve(self,
                   resolutions,
                   placeholders,
                   replacements,
                   paramTypes,
                   paramReplacements,
                   i))
    {
      return false;
    }
    nm->setAttribute(c.getConstructor(), DTypeIndexAttr(), i);
    nm->setAttribute(c.getTester(), DTypeIndexAttr(), i);
  }
  d_self = self;
  d_involvesExt = false;
  d_involvesUt = false;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    d_involvesExt = d_involvesExt || c->involvesExternalType();
    d_involvesUt = d_involvesUt || c->involvesUninterpretedType();
  }
  return true;
}

// Properties.

Cardinality DType::getCardinality(const TypeNode& t) const
{
  std::vector<TypeNode> processing;
  return computeCardinality(t, processing);
}

Cardinality DType::getCardinality() const { return getCardinality(d_self); }

Cardinality DType::computeCardinality(const TypeNode& t,
                                      std::vector<TypeNode>& processing) const
{
  // A recursive occurrence counts as countably infinite.
  if (contains(processing, d_self))
  {
    d_card = Cardinality::INTEGERS;
    return d_card;
  }
  processing.push_back(d_self);
  Cardinality c(0);
  for (const std::shared_ptr<DTypeConstructor>& cons : d_constructors)
  {
    c += cons->computeCardinality(t, processing);
  }
  d_card = c;
  processing.pop_back();
  return d_card;
}

CardinalityClass DType::getCardinalityClass(const TypeNode& t) const
{
  auto it = d_cardClass.find(t);
  if (it != d_cardClass.end())
  {
    return it->second;
  }
  CardinalityClass c = d_constructors.size() == 1 ? CardinalityClass::ONE
                                                   : CardinalityClass::FINITE;
  if (isRecursiveSingleton(t))
  {
    // One value, made of itself: its constructor's class would come from
    // the type's own class, which is not known while it is computed.
    c = getNumRecursiveSingletonArgTypes(t) == 0
            ? CardinalityClass::ONE
            : CardinalityClass::INTERPRETED_ONE;
  }
  else
  {
    for (const std::shared_ptr<DTypeConstructor>& cons : d_constructors)
    {
      c = maxCardinalityClass(c, cons->getCardinalityClass(t));
    }
  }
  d_cardClass[t] = c;
  return c;
}

CardinalityClass DType::getCardinalityClass() const
{
  return getCardinalityClass(d_self);
}

bool DType::isFinite(const TypeNode& t, bool fmfEnabled) const
{
  return isCardinalityClassFinite(getCardinalityClass(t), fmfEnabled);
}

bool DType::isFinite(bool fmfEnabled) const
{
  return isFinite(d_self, fmfEnabled);
}

bool DType::isRecursiveSingleton(const TypeNode& t) const
{
  auto it = d_recSingleton.find(t);
  if (it == d_recSingleton.end() || it->second == 0)
  {
    int32_t r = -1;
    if (d_isCo)
    {
      std::vector<TypeNode> processing;
      std::vector<TypeNode>& assumed = d_recSingletonArgTypes[t];
      assumed.clear();
      r = computeCardinalityRecSingleton(t, processing, assumed) ? 1 : -1;
    }
    d_recSingleton[t] = r;
    return r == 1;
  }
  return it->second == 1;
}

bool DType::isRecursiveSingleton() const
{
  return isRecursiveSingleton(d_self);
}

size_t DType::getNumRecursiveSingletonArgTypes(const TypeNode& t) const
{
  auto it = d_recSingletonArgTypes.find(t);
  return it == d_recSingletonArgTypes.end() ? 0 : it->second.size();
}

uint32_t DType::getNumRecursiveSingletonArgTypes() const
{
  return static_cast<uint32_t>(getNumRecursiveSingletonArgTypes(d_self));
}

TypeNode DType::getRecursiveSingletonArgType(const TypeNode& t, size_t i) const
{
  AlwaysAssert(i < getNumRecursiveSingletonArgTypes(t))
      << "recursive singleton argument type " << i << " out of range";
  return d_recSingletonArgTypes.at(t)[i];
}

TypeNode DType::getRecursiveSingletonArgType(size_t i) const
{
  return getRecursiveSingletonArgType(d_self, i);
}

bool DType::computeCardinalityRecSingleton(
    const TypeNode& t,
    std::vector<TypeNode>& processing,
    std::vector<TypeNode>& assumed) const
{
  if (contains(processing, d_self))
  {
    return true;
  }
  int32_t& known = d_recSingleton[t];
  if (known == -1)
  {
    return false;
  }
  if (known == 1)
  {
    for (const TypeNode& u : d_recSingletonArgTypes[t])
    {
      if (!contains(assumed, u))
      {
        assumed.push_back(u);
      }
    }
    return true;
  }
  if (d_constructors.size() != 1)
  {
    return false;
  }
  processing.push_back(d_self);
  bool hasDatatypeArg = false;
  const DTypeConstructor& c = *d_constructors[0];
  for (size_t i = 0, n = c.getNumArgs(); i < n; ++i)
  {
    TypeNode a = c.getArgType(i);
    if (a.isUninterpretedSort())
    {
      if (!contains(assumed, a))
      {
        assumed.push_back(a);
      }
    }
    else if (a.isDatatype())
    {
      if (!a.getDType().computeCardinalityRecSingleton(t, processing, assumed))
      {
        processing.pop_back();
        return false;
      }
      hasDatatypeArg = true;
    }
    else if (!isExactlyOne(a.getCardinality()))
    {
      processing.pop_back();
      return false;
    }
  }
  processing.pop_back();
  return hasDatatypeArg;
}

bool DType::isWellFounded() const
{
  if (d_wellFounded == 0)
  {
    std::vector<TypeNode> processing;
    d_wellFounded = computeWellFounded(processing) ? 1 : -1;
  }
  return d_wellFounded == 1;
}

bool DType::computeWellFounded(std::vector<TypeNode>& processing) const
{
  // A cycle through a codatatype has a value; one through an inductive
  // datatype has none.
  if (contains(processing, d_self))
  {
    return d_isCo;
  }
  processing.push_back(d_self);
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    if (c->computeWellFounded(processing))
    {
      processing.pop_back();
      return true;
    }
  }
  processing.pop_back();
  return false;
}

bool DType::hasNestedRecursion() const
{
  if (d_nestedRecursion != 0)
  {
    return d_nestedRecursion == 1;
  }
  TypeSet types;
  std::map<TypeNode, bool> processed;
  getAlienSubfieldTypes(types, processed, false);
  bool nested = types.count(d_self) > 0;
  if (!nested && isParametric())
  {
    for (const TypeNode& t : types)
    {
      TypeMatcher m(d_self);
      if (m.doMatching(d_self, t))
      {
        nested = true;
        break;
      }
    }
  }
  d_nestedRecursion = nested ? 1 : -1;
  return nested;
}

void DType::getAlienSubfieldTypes(TypeSet& types,
                                  std::map<TypeNode, bool>& processed,
                                  bool isAlienPos) const
{
  auto it = processed.find(d_self);
  if (it != processed.end() && (!isAlienPos || it->second))
  {
    return;
  }
  processed[d_self] = isAlienPos;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (size_t i = 0, n = c->getNumArgs(); i < n; ++i)
    {
      TypeNode a = c->getArgType(i);
      if (a.isDatatype() && !isAlienPos)
      {
        a.getDType().getAlienSubfieldTypes(types, processed, false);
        if (a.isParametricDatatype())
        {
          for (const TypeNode& p : a.getInstantiatedParamTypes())
          {
            expr::getComponentTypes(p, types);
          }
          continue;
        }
      }
      // The types inside a direct argument type are alien, the argument
      // type itself is not.
      bool had = types.count(a) > 0;
      expr::getComponentTypes(a, types);
      if (!had && !isAlienPos)
      {
        types.erase(a);
      }
    }
  }
  // The calls below add to the set; each ends with this same walk.
  std::vector<TypeNode> datatypes;
  for (const TypeNode& t : types)
  {
    if (t.isDatatype())
    {
      datatypes.push_back(t);
    }
  }
  for (const TypeNode& t : datatypes)
  {
    t.getDType().getAlienSubfieldTypes(types, processed, true);
  }
}

DType::TypeSet DType::getSubfieldTypes() const
{
  TypeSet types;
  for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
  {
    for (size_t i = 0, n = c->getNumArgs(); i < n; ++i)
    {
      types.insert(c->getArgType(i));
    }
  }
  return types;
}

// Terms.

Node DType::mkGroundTerm(const TypeNode& t) const
{
  return mkGroundTermInternal(t, false);
}

Node DType::mkGroundValue(const TypeNode& t) const
{
  return mkGroundTermInternal(t, true);
}

Node DType::mkGroundTermInternal(const TypeNode& t, bool isValue) const
{
  std::map<TypeNode, Node>& cache = isValue ? d_groundValue : d_groundTerm;
  auto it = cache.find(t);
  if (it != cache.end())
  {
    return it->second;
  }
  std::vector<TypeNode> processing;
  Node g = computeGroundTerm(t, processing, isValue);
  // A failed search is not cached: it runs again next time.
  if (!g.isNull())
  {
    cache[t] = g;
  }
  return g;
}

Node DType::computeGroundTerm(const TypeNode& t,
                              std::vector<TypeNode>& processing,
                              bool isValue) const
{
  if (contains(processing, t))
  {
    return Node::null();
  }
  processing.push_back(t);
  std::map<TypeNode, Node>& gtCache = isValue ? d_groundValue : d_groundTerm;
  // Nullary constructors first, whatever their position.
  for (bool nullary : {true, false})
  {
    for (const std::shared_ptr<DTypeConstructor>& c : d_constructors)
    {
      if ((c->getNumArgs() == 0) != nullary)
      {
        continue;
      }
      Node e = c->computeGroundTerm(t, processing, gtCache, isValue);
      if (!e.isNull())
      {
        // A smaller term of the same sort inside e is preferred.
        Node s = getSubtermWithType(e, t, true);
        processing.pop_back();
        return s.isNull() ? e : s;
      }
    }
  }
  processing.pop_back();
  return Node::null();
}

Node DType::getSharedSelector(const TypeNode& dtt,
                              const TypeNode& t,
                              uint64_t index) const
{
  std::map<uint32_t, Node>& sels = d_sharedSel[dtt][t];
  uint32_t key = static_cast<uint32_t>(index);
  auto it = sels.find(key);
  if (it != sels.end())
  {
    return it->second;
  }
  NodeManager* nm = dtt.getNodeManager();
  std::vector<Node> indices{nm->mkConst(SortToTerm(dtt)),
                            nm->mkConst(SortToTerm(t)),
                            nm->mkConstInt(Rational(index))};
  Node s = nm->getSkolemManager()->mkSkolemFunction(SkolemId::SHARED_SELECTOR,
                                                     indices);
  sels[key] = s;
  return s;
}

void DType::toStream(std::ostream& out) const
{
  out << "DATATYPE " << d_name;
  if (isParametric())
  {
    out << "[";
    for (size_t i = 0; i < d_params.size(); ++i)
    {
      out << (i == 0 ? "" : ",") << d_params[i];
    }
    out << "]";
  }
  out << " = " << std::endl;
  for (size_t i = 0; i < d_constructors.size(); ++i)
  {
    out << (i == 0 ? "" : " | ") << *d_constructors[i];
  }
  out << " END;" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const DType& dt)
{
  dt.toStream(out);
  return out;
}

}  // namespace tovra::internal
