#include "expr/dtype_constructor.h"

#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "expr/ascription_type.h"
#include "expr/dtype.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_collections.h"
#include "expr/type_matcher.h"

namespace tovra::internal {

namespace {

using TypeCache = std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>;

/** The name of a selector up to its first NUL. */
std::string cutAtNul(const std::string& name)
{
  return name.substr(0, name.find('\0'));
}

}  // namespace

DTypeConstructor::DTypeConstructor(std::string name, uint32_t weight)
    : d_name(std::move(name)), d_weight(weight)
{
}

void DTypeConstructor::addArg(const std::string& name, const TypeNode& range)
{
  // The placeholder carries the declared sort until resolution.
  Node placeholder = NodeManager::mkDummySkolem(
      "unresolved_" + name, range, SkolemFlags::NAME_AS_GIVEN);
  addArg(std::make_shared<DTypeSelector>(name, placeholder, Node::null()));
}

void DTypeConstructor::addArg(std::shared_ptr<DTypeSelector> a)
{
  d_args.push_back(std::move(a));
}

void DTypeConstructor::addArgSelf(const std::string& name)
{
  addArg(std::make_shared<DTypeSelector>(
      name + '\0', Node::null(), Node::null()));
}

TypeNode DTypeConstructor::getInstantiatedConstructorType(
    const TypeNode& returnType) const
{
  TypeNode ctype = d_constructor.getType();
  const DType& dt = DType::datatypeOf(d_constructor);
  if (!dt.isParametric())
  {
    return ctype;
  }
  TypeNode dtt = dt.getTypeNode();
  TypeMatcher m(dtt);
  m.doMatching(dtt, returnType);
  std::vector<TypeNode> subst;
  m.getMatches(subst);
  std::vector<TypeNode> params = dt.getParameters();
  TypeCache cache;
  return ctype.substitute(
      params.begin(), params.end(), subst.begin(), subst.end(), cache);
}

Node DTypeConstructor::getInstantiatedConstructor(
    const TypeNode& returnType) const
{
  NodeManager* nm = returnType.getNodeManager();
  Node op = nm->mkConst(
      AscriptionType(getInstantiatedConstructorType(returnType)));
  return nm->mkNode(kind::APPLY_TYPE_ASCRIPTION, {op, d_constructor});
}

int32_t DTypeConstructor::getSelectorIndexInternal(const Node& sel) const
{
  if (sel.getNodeManager()->getAttributeManager()->hasAttribute(
          sel.getNodeValue(), DTypeIndexAttr()))
  {
    size_t k = DType::indexOf(sel);
    if (k < d_args.size() && d_args[k]->getSelector() == sel)
    {
      return static_cast<int32_t>(k);
    }
  }
  // Otherwise it may be a shared selector of this constructor.
  TypeNode stype = sel.getType();
  if (!stype.isDatatypeSelector())
  {
    return -1;
  }
  TypeNode dtt = stype[0];
  computeSharedSelectors(dtt);
  const std::map<Node, uint32_t>& index = d_sharedSelectorIndex[dtt];
  auto it = index.find(sel);
  return it == index.end() ? -1 : static_cast<int32_t>(it->second);
}

int32_t DTypeConstructor::getSelectorIndexForName(const std::string& name) const
{
  for (size_t i = 0; i < d_args.size(); ++i)
  {
    if (d_args[i]->getName() == name)
    {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

Node DTypeConstructor::getSharedSelector(const TypeNode& dtt,
                                         size_t index) const
{
  computeSharedSelectors(dtt);
  return d_sharedSelectors[dtt][index];
}

void DTypeConstructor::computeSharedSelectors(const TypeNode& dtt) const
{
  std::vector<Node>& sels = d_sharedSelectors[dtt];
  if (sels.size() >= getNumArgs())
  {
    return;
  }
  TypeNode ctype = dtt.isParametricDatatype()
                       ? getInstantiatedConstructorType(dtt)
                       : d_constructor.getType();
  const DType& dt = DType::datatypeOf(d_constructor);
  std::map<Node, uint32_t>& index = d_sharedSelectorIndex[dtt];
  std::map<TypeNode, uint32_t> counters;
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    TypeNode a = ctype[i];
    Node s = dt.getSharedSelector(dtt, a, counters[a]++);
    sels.push_back(s);
    index[s] = static_cast<uint32_t>(i);
  }
}

TypeNode DTypeConstructor::getArgType(size_t index) const
{
  return d_args[index]->getRangeType();
}

std::vector<TypeNode> DTypeConstructor::getInstantiatedArgTypes(
    const TypeNode& t) const
{
  std::vector<TypeNode> types;
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    types.push_back(getArgType(i));
  }
  if (!t.isParametricDatatype())
  {
    return types;
  }
  std::vector<TypeNode> params = t.getDType().getParameters();
  std::vector<TypeNode> actual = t.getInstantiatedParamTypes();
  TypeCache cache;
  for (TypeNode& a : types)
  {
    a = a.substitute(
        params.begin(), params.end(), actual.begin(), actual.end(), cache);
  }
  return types;
}

Cardinality DTypeConstructor::getCardinality() const
{
  Cardinality c(1);
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    c *= getArgType(i).getCardinality();
  }
  return c;
}

Cardinality DTypeConstructor::computeCardinality(
    const TypeNode& t, std::vector<TypeNode>& processing) const
{
  Cardinality c(1);
  for (const TypeNode& a : getInstantiatedArgTypes(t))
  {
    // A nested datatype is asked about the argument sort itself, which is
    // the instance of that datatype that occurs here.
    c *= a.isDatatype() ? a.getDType().computeCardinality(a, processing)
                        : a.getCardinality();
  }
  return c;
}

bool DTypeConstructor::computeWellFounded(
    std::vector<TypeNode>& processing) const
{
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    DType::TypeSet components;
    expr::getComponentTypes(getArgType(i), components);
    for (const TypeNode& c : components)
    {
      if (c.isDatatype() && !c.getDType().computeWellFounded(processing))
      {
        return false;
      }
    }
  }
  return true;
}

std::pair<CardinalityClass, bool> DTypeConstructor::computeCardinalityInfo(
    const TypeNode& t) const
{
  auto it = d_cardInfo.find(t);
  if (it != d_cardInfo.end())
  {
    return it->second;
  }
  std::pair<CardinalityClass, bool> info(CardinalityClass::ONE, false);
  for (const TypeNode& a : getInstantiatedArgTypes(t))
  {
    CardinalityClass c = a.getCardinalityClass();
    info.first = maxCardinalityClass(info.first, c);
    if (!info.second && c != CardinalityClass::INFINITE)
    {
      info.second = !a.isDatatype();
    }
  }
  d_cardInfo[t] = info;
  return info;
}

CardinalityClass DTypeConstructor::getCardinalityClass(const TypeNode& t) const
{
  return computeCardinalityInfo(t).first;
}

bool DTypeConstructor::hasFiniteExternalArgType(const TypeNode& t) const
{
  return computeCardinalityInfo(t).second;
}

bool DTypeConstructor::involvesExternalType() const
{
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    if (!getArgType(i).isDatatype())
    {
      return true;
    }
  }
  return false;
}

bool DTypeConstructor::involvesUninterpretedType() const
{
  for (size_t i = 0, n = getNumArgs(); i < n; ++i)
  {
    if (getArgType(i).isUninterpretedSort())
    {
      return true;
    }
  }
  return false;
}

Node DTypeConstructor::computeGroundTerm(const TypeNode& t,
                                         std::vector<TypeNode>& processing,
                                         std::map<TypeNode, Node>& gtCache,
                                         bool isValue) const
{
  NodeManager* nm = t.getNodeManager();
  std::vector<Node> children{d_constructor};
  for (const TypeNode& a : getInstantiatedArgTypes(t))
  {
    Node c;
    if (a.isDatatype())
    {
      auto it = gtCache.find(a);
      c = it != gtCache.end()
              ? it->second
              : a.getDType().computeGroundTerm(a, processing, isValue);
    }
    else
    {
      c = isValue ? NodeManager::mkGroundValue(a) : NodeManager::mkGroundTerm(a);
    }
    if (c.isNull())
    {
      return Node::null();
    }
    children.push_back(c);
  }
  if (t.isParametricDatatype())
  {
    children[0] = getInstantiatedConstructor(t);
  }
  return nm->mkNode(kind::APPLY_CONSTRUCTOR, children);
}

bool DTypeConstructor::resolve(
    const TypeNode& self,
    const std::map<std::string, TypeNode>& resolutions,
    const std::vector<TypeNode>& placeholders,
    const std::vector<TypeNode>& replacements,
    const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements,
    size_t cindex)
{
  if (isResolved())
  {
    return false;
  }
  NodeManager* nm = self.getNodeManager();
  SkolemManager* sm = nm->getSkolemManager();
  expr::attr::AttributeManager* am = nm->getAttributeManager();
  std::vector<TypeNode> argTypes;
  for (size_t i = 0, n = d_args.size(); i < n; ++i)
  {
    DTypeSelector& arg = *d_args[i];
    std::string name = cutAtNul(arg.d_name);
    TypeNode range;
    if (arg.d_selector.isNull())
    {
      size_t nul = arg.d_name.find('\0');
      std::string dtName =
          nul == std::string::npos ? "" : arg.d_name.substr(nul + 1);
      if (dtName.empty())
      {
        range = self;
      }
      else
      {
        auto it = resolutions.find(dtName);
        if (it == resolutions.end())
        {
          return false;
        }
        range = it->second;
      }
    }
    else
    {
      range = arg.d_selector.getType();
      if (!placeholders.empty())
      {
        TypeCache cache;
        range = range.substitute(placeholders.begin(),
                                 placeholders.end(),
                                 replacements.begin(),
                                 replacements.end(),
                                 cache);
      }
      if (!paramTypes.empty())
      {
        range = doParametricSubstitution(range, paramTypes, paramReplacements);
      }
    }
    arg.d_selector = sm->mkDummySkolem(
        name, nm->mkSelectorType(self, range), SkolemFlags::NAME_AS_GIVEN);
    arg.d_updater = sm->mkDummySkolem("update_" + name,
                                      nm->mkDatatypeUpdateType(self, range),
                                      SkolemFlags::NAME_AS_GIVEN);
    for (const Node& op : {arg.d_selector, arg.d_updater})
    {
      am->setAttribute(op.getNodeValue(), DTypeConsIndexAttr(), cindex);
      am->setAttribute(op.getNodeValue(), DTypeIndexAttr(), i);
    }
    arg.d_resolved = true;
    argTypes.push_back(range);
    arg.d_name = name;
  }
  d_tester = sm->mkDummySkolem(
      "is_" + d_name, nm->mkTesterType(self), SkolemFlags::NAME_AS_GIVEN);
  d_constructor = sm->mkDummySkolem(d_name,
                                    nm->mkConstructorType(argTypes, self),
                                    SkolemFlags::NAME_AS_GIVEN);
  for (const std::shared_ptr<DTypeSelector>& arg : d_args)
  {
    arg->d_constructor = d_constructor;
  }
  return true;
}

TypeNode DTypeConstructor::doParametricSubstitution(
    const TypeNode& range,
    const std::vector<TypeNode>& paramTypes,
    const std::vector<TypeNode>& paramReplacements)
{
  NodeManager* nm = range.getNodeManager();
  // Bottom-up over the type with an explicit stack; each distinct subtype
  // is substituted once.
  TypeCache done;
  std::vector<std::pair<TypeNode, bool>> stack{{range, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    if (done.count(cur))
    {
      stack.pop_back();
      continue;
    }
    if (cur.getNumChildren() == 0)
    {
      done[cur] = cur;
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      for (const TypeNode& c : cur)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    stack.pop_back();
    std::vector<TypeNode> children;
    bool changed = false;
    for (const TypeNode& c : cur)
    {
      children.push_back(done[c]);
      changed = changed || children.back() != c;
    }
    TypeNode result;
    if (cur.getKind() == kind::INSTANTIATED_SORT_TYPE)
    {
      for (size_t k = 0; k < paramTypes.size(); ++k)
      {
        if (paramTypes[k] == cur[0])
        {
          result = paramReplacements[k].instantiate(
              std::vector<TypeNode>(children.begin() + 1, children.end()));
          break;
        }
      }
    }
    if (result.isNull())
    {
      result = changed ? nm->mkCompositeType(cur.getKind(), children) : cur;
    }
    done[cur] = result;
  }
  return done[range];
}

void DTypeConstructor::toStream(std::ostream& out) const
{
  out << d_name;
  if (d_args.empty())
  {
    return;
  }
  out << "(";
  for (size_t i = 0; i < d_args.size(); ++i)
  {
    out << (i == 0 ? "" : ", ") << *d_args[i];
  }
  out << ")";
}

std::ostream& operator<<(std::ostream& out, const DTypeConstructor& ctor)
{
  ctor.toStream(out);
  return out;
}

}  // namespace tovra::internal
