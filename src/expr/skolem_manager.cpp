#include "expr/skolem_manager.h"

#include <unordered_set>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/node_manager_attributes.h"
#include "expr/sort_to_term.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal {

namespace {

/** The one index term that stands for a list of index terms. */
Node combineIndices(NodeManager* nm, const std::vector<Node>& cacheVals)
{
  if (cacheVals.empty())
  {
    return Node::null();
  }
  if (cacheVals.size() == 1)
  {
    return cacheVals[0];
  }
  return nm->mkNode(kind::SEXPR, cacheVals);
}

/** The index terms that one index term stands for. */
std::vector<Node> splitIndices(const Node& cacheVal)
{
  if (cacheVal.isNull())
  {
    return {};
  }
  if (cacheVal.getKind() == kind::SEXPR)
  {
    return std::vector<Node>(cacheVal.begin(), cacheVal.end());
  }
  return {cacheVal};
}

/** The number held by an integer constant, as an unsigned 32-bit value. */
uint32_t toUnsigned(TNode n)
{
  return n.getConst<Rational>().getNumerator().toUnsignedInt();
}

/** Index terms that do not have the shape that a type rule reads. */
struct IndicesMisfit
{
};

/** The type of the skolem of id over the index terms, by id's rule. */
TypeNode typeFor(NodeManager* nm, SkolemId id, const std::vector<Node>& cacheVals)
{
  // Each reading checks the shape it expects, so that index terms that do
  // not fit give the null type instead of a read past a node's children.
  auto index = [&cacheVals](size_t i) -> const Node& {
    if (i >= cacheVals.size())
    {
      throw IndicesMisfit();
    }
    return cacheVals[i];
  };
  auto child = [](const auto& n, size_t i) {
    if (i >= n.getNumChildren())
    {
      throw IndicesMisfit();
    }
    return n[i];
  };
  auto number = [&index](size_t i) {
    const Node& n = index(i);
    if (n.getKind() != kind::CONST_INTEGER)
    {
      throw IndicesMisfit();
    }
    return toUnsigned(n);
  };
  auto sortOf = [&index](size_t i) { return index(i).getType(); };
  auto sortNamedBy = [&index](size_t i) {
    const Node& n = index(i);
    if (n.getKind() != kind::SORT_TO_TERM)
    {
      throw IndicesMisfit();
    }
    return n.getConst<SortToTerm>().getType();
  };
  auto elementOf = [](const TypeNode& t) {
    if (!t.isSet() && !t.isBag())
    {
      throw IndicesMisfit();
    }
    return t[0];
  };
  auto indexOf = [](const TypeNode& t) {
    if (!t.isArray())
    {
      throw IndicesMisfit();
    }
    return t.getArrayIndexType();
  };
  TypeNode intT = nm->integerType();
  switch (id)
  {
    case SkolemId::PURIFY:
    case SkolemId::TRANSCENDENTAL_PURIFY: return sortOf(0);
    case SkolemId::GROUND_TERM:
    case SkolemId::ARITH_VTS_INFINITY:
    case SkolemId::ARITH_VTS_INFINITY_FREE:
    case SkolemId::WITNESS_STRING_LENGTH: return sortNamedBy(0);
    case SkolemId::ARRAY_DEQ_DIFF: return indexOf(sortOf(0));
    case SkolemId::BV_EMPTY: return nm->mkBitVectorType(0);
    case SkolemId::DIV_BY_ZERO:
      return nm->mkFunctionType(nm->realType(), nm->realType());
    case SkolemId::INT_DIV_BY_ZERO:
    case SkolemId::MOD_BY_ZERO:
    case SkolemId::STRINGS_OCCUR_INDEX:
    case SkolemId::STRINGS_OCCUR_INDEX_RE:
    case SkolemId::STRINGS_ITOS_RESULT:
    case SkolemId::STRINGS_STOI_RESULT:
    case SkolemId::BAGS_CARD_COMBINE:
    case SkolemId::BAGS_MAP_SUM: return nm->mkFunctionType(intT, intT);
    case SkolemId::TRANSCENDENTAL_PURIFY_ARG:
    case SkolemId::TRANSCENDENTAL_SINE_PHASE_SHIFT:
    case SkolemId::ARITH_VTS_DELTA:
    case SkolemId::ARITH_VTS_DELTA_FREE: return nm->realType();
    case SkolemId::SHARED_SELECTOR:
      return nm->mkSelectorType(sortNamedBy(0), sortNamedBy(1));
    case SkolemId::HO_DEQ_DIFF: return child(sortOf(0), number(2));
    case SkolemId::QUANTIFIERS_SKOLEMIZE:
      return child(child(index(0), 0), number(1)).getType();
    case SkolemId::WITNESS_INV_CONDITION:
      return child(child(index(0), 0), 0).getType();
    case SkolemId::STRINGS_NUM_OCCUR:
    case SkolemId::STRINGS_NUM_OCCUR_RE:
    case SkolemId::STRINGS_DEQ_DIFF:
    case SkolemId::STRINGS_STOI_NON_DIGIT:
    case SkolemId::BAGS_FOLD_CARD:
    case SkolemId::BAGS_DISTINCT_ELEMENTS_SIZE:
    case SkolemId::BAGS_MAP_INDEX:
    case SkolemId::SETS_FOLD_CARD: return intT;
    case SkolemId::STRINGS_REPLACE_ALL_RESULT:
    case SkolemId::BAGS_DISTINCT_ELEMENTS_UNION_DISJOINT:
    case SkolemId::BAGS_FOLD_UNION_DISJOINT:
    case SkolemId::SETS_FOLD_UNION: return nm->mkFunctionType(intT, sortOf(0));
    case SkolemId::RE_UNFOLD_POS_COMPONENT: return nm->stringType();
    case SkolemId::BAGS_FOLD_COMBINE:
    case SkolemId::SETS_FOLD_COMBINE: return nm->mkFunctionType(intT, sortOf(1));
    case SkolemId::BAGS_FOLD_ELEMENTS:
    case SkolemId::BAGS_DISTINCT_ELEMENTS:
    case SkolemId::SETS_FOLD_ELEMENTS:
      return nm->mkFunctionType(intT, elementOf(sortOf(0)));
    case SkolemId::BAGS_CHOOSE:
    case SkolemId::SETS_CHOOSE:
      return nm->mkFunctionType(sortOf(0), elementOf(sortOf(0)));
    case SkolemId::BAGS_MAP_PREIMAGE_INJECTIVE: return child(sortOf(0), 0);
    case SkolemId::BAGS_DEQ_DIFF:
    case SkolemId::SETS_DEQ_DIFF: return elementOf(sortOf(0));
    case SkolemId::TABLES_GROUP_PART:
    case SkolemId::RELATIONS_GROUP_PART:
    {
      TypeNode part = elementOf(sortOf(0));
      return nm->mkFunctionType(elementOf(part), part);
    }
    case SkolemId::TABLES_GROUP_PART_ELEMENT:
    case SkolemId::RELATIONS_GROUP_PART_ELEMENT:
      return elementOf(elementOf(sortOf(0)));
    case SkolemId::SETS_MAP_DOWN_ELEMENT:
      return elementOf(child(index(0), 1).getType());
    case SkolemId::FP_MIN_ZERO:
    case SkolemId::FP_MAX_ZERO:
    {
      TypeNode f = sortNamedBy(0);
      return nm->mkFunctionType({f, f}, nm->mkBitVectorType(1));
    }
    case SkolemId::FP_TO_UBV:
    case SkolemId::FP_TO_SBV:
      return nm->mkFunctionType({nm->roundingModeType(), sortNamedBy(0)},
                                sortNamedBy(1));
    case SkolemId::FP_TO_REAL:
      return nm->mkFunctionType(sortNamedBy(0), nm->realType());
    case SkolemId::BV_TO_INT_UF:
    {
      TypeNode t = sortOf(0);
      auto toInt = [&intT](const TypeNode& s) {
        return s.isBitVector() ? intT : s;
      };
      if (!t.isFunction())
      {
        return toInt(t);
      }
      std::vector<TypeNode> args;
      for (const TypeNode& a : t.getArgTypes())
      {
        args.push_back(toInt(a));
      }
      return nm->mkFunctionType(args, toInt(t.getRangeType()));
    }
    default: return TypeNode::null();
  }
}

}  // namespace

SkolemManager::SkolemManager(NodeManager* nm) : d_nm(nm), d_nameCounter(0) {}

SkolemManager::~SkolemManager() {}

Node SkolemManager::mkPurifySkolem(const Node& t)
{
  return t.getNodeManager()->getSkolemManager()->mkSkolemFunction(
      SkolemId::PURIFY, t);
}

Node SkolemManager::mkSkolemFunction(SkolemId id, const Node& cacheVal)
{
  return mkSkolemFunction(id, splitIndices(cacheVal));
}

Node SkolemManager::mkSkolemFunction(SkolemId id,
                                     const std::vector<Node>& cacheVals)
{
  TypeNode tn = getTypeFor(id, cacheVals);
  AlwaysAssert(!tn.isNull()) << "no type for skolem " << toString(id)
                             << " over the given index terms";
  return mkSkolemFunctionTyped(id, tn, cacheVals);
}

Node SkolemManager::mkSkolemFunctionTyped(SkolemId id,
                                          const TypeNode& tn,
                                          const std::vector<Node>& cacheVals)
{
  return mkSkolemFunctionTyped(id, tn, combineIndices(d_nm, cacheVals));
}

Node SkolemManager::mkSkolemFunctionTyped(SkolemId id,
                                          const TypeNode& tn,
                                          const Node& cacheVal)
{
  Key key(id, tn, cacheVal);
  auto it = d_skolemsByKey.find(key);
  if (it != d_skolemsByKey.end())
  {
    return it->second;
  }
  std::string prefix = "@";
  if (id == SkolemId::INTERNAL)
  {
    TNode first = cacheVal.getKind() == kind::SEXPR ? TNode(cacheVal[0])
                                                    : TNode(cacheVal);
    AlwaysAssert(first.getKind() == kind::CONST_INTEGER)
        << "an internal skolem's first index is its internal identifier";
    prefix += toString(static_cast<InternalSkolemId>(toUnsigned(first)));
  }
  else
  {
    prefix += toString(id);
  }
  Node k = mkSkolemNode(kind::SKOLEM, prefix, tn, SkolemFlags::NONE);
  if (id == SkolemId::PURIFY)
  {
    d_nm->setAttribute(k, UnpurifiedFormAttribute(), cacheVal);
  }
  d_skolemsByKey[key] = k;
  d_keysBySkolem[k] = key;
  return k;
}

Node SkolemManager::mkInternalSkolemFunction(
    InternalSkolemId id, const TypeNode& tn, const std::vector<Node>& cacheVals)
{
  std::vector<Node> indices;
  indices.reserve(cacheVals.size() + 1);
  indices.push_back(d_nm->mkConstInt(Rational(static_cast<uint32_t>(id))));
  indices.insert(indices.end(), cacheVals.begin(), cacheVals.end());
  return mkSkolemFunctionTyped(SkolemId::INTERNAL, tn, indices);
}

Node SkolemManager::mkDummySkolem(const std::string& prefix,
                                  const TypeNode& type,
                                  SkolemFlags flags)
{
  return mkSkolemNode(kind::DUMMY_SKOLEM, prefix, type, flags);
}

Node SkolemManager::mkSkolemNode(Kind kind,
                                 const std::string& prefix,
                                 const TypeNode& type,
                                 SkolemFlags flags)
{
  Node n = NodeBuilder(d_nm, kind).constructNode();
  std::string name = prefix;
  if ((static_cast<uint8_t>(flags)
       & static_cast<uint8_t>(SkolemFlags::NAME_AS_GIVEN))
      == 0)
  {
    name += "_" + std::to_string(++d_nameCounter);
  }
  d_nm->setAttribute(n, VarNameAttr(), name);
  d_nm->setAttribute(n, TypeAttr(), type);
  d_nm->setAttribute(n, TypeCheckedAttr(), true);
  return n;
}

TypeNode SkolemManager::getTypeFor(SkolemId id,
                                   const std::vector<Node>& cacheVals) const
{
  try
  {
    return typeFor(d_nm, id, cacheVals);
  }
  catch (const IndicesMisfit&)
  {
    return TypeNode::null();
  }
}

bool SkolemManager::isCommutativeSkolemId(SkolemId id)
{
  return skolemIdIsCommutative(id);
}

bool SkolemManager::hasNumIndicesForSkolemId(SkolemId id)
{
  return skolemIdNumIndices(id) >= 0;
}

size_t SkolemManager::getNumIndicesForSkolemId(SkolemId id) const
{
  int32_t n = skolemIdNumIndices(id);
  if (n < 0)
  {
    Unimplemented() << "Unknown skolem kind " << toString(id);
  }
  return static_cast<size_t>(n);
}

bool SkolemManager::isSkolemFunction(TNode k)
{
  return k.getKind() == kind::SKOLEM;
}

bool SkolemManager::isSkolemFunction(TNode k, SkolemId& id, Node& cacheVal)
{
  if (k.getKind() != kind::SKOLEM)
  {
    return false;
  }
  const Key* key = k.getNodeManager()->getSkolemManager()->findKey(k);
  AlwaysAssert(key != nullptr) << "skolem not made by its skolem manager";
  id = std::get<0>(*key);
  cacheVal = std::get<2>(*key);
  return true;
}

const SkolemManager::Key* SkolemManager::findKey(TNode k) const
{
  if (k.getKind() != kind::SKOLEM)
  {
    return nullptr;
  }
  auto it = d_keysBySkolem.find(Node(k));
  return it == d_keysBySkolem.end() ? nullptr : &it->second;
}

SkolemId SkolemManager::getId(TNode k) const
{
  const Key* key = findKey(k);
  return key == nullptr ? SkolemId::NONE : std::get<0>(*key);
}

std::vector<Node> SkolemManager::getIndices(TNode k) const
{
  const Key* key = findKey(k);
  return key == nullptr ? std::vector<Node>() : splitIndices(std::get<2>(*key));
}

InternalSkolemId SkolemManager::getInternalId(TNode k) const
{
  const Key* key = findKey(k);
  if (key == nullptr || std::get<0>(*key) != SkolemId::INTERNAL)
  {
    return InternalSkolemId::NONE;
  }
  const Node& cacheVal = std::get<2>(*key);
  TNode first = cacheVal.getKind() == kind::SEXPR ? TNode(cacheVal[0])
                                                  : TNode(cacheVal);
  return static_cast<InternalSkolemId>(toUnsigned(first));
}

bool SkolemManager::isAbstractValue(TNode n) const
{
  return getInternalId(n) == InternalSkolemId::ABSTRACT_VALUE;
}

Node SkolemManager::getUnpurifiedForm(const Node& k)
{
  if (k.isNull())
  {
    return k;
  }
  Node u;
  bool has = k.getNodeManager()->getAttributeManager()->hasAttribute(
      k.getNodeValue(), UnpurifiedFormAttribute(), &u);
  return has ? u : k;
}

Node SkolemManager::getOriginalForm(const Node& n)
{
  if (n.isNull())
  {
    return n;
  }
  NodeManager* nm = n.getNodeManager();
  expr::attr::AttributeManager* am = nm->getAttributeManager();
  // A stored null stands for the term itself, so that no term keeps itself
  // alive through its own attribute.
  auto lookup = [am](TNode t, Node& o) {
    if (!am->hasAttribute(t.getNodeValue(), OriginalFormAttribute(), &o))
    {
      return false;
    }
    if (o.isNull())
    {
      o = t;
    }
    return true;
  };
  auto store = [am](TNode t, const Node& o) {
    am->setAttribute(t.getNodeValue(),
                     OriginalFormAttribute(),
                     o == t ? Node::null() : o);
  };
  std::vector<TNode> stack{n};
  std::unordered_set<TNode, TNodeHashFunction> visited;
  Node o;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (lookup(cur, o))
    {
      stack.pop_back();
      continue;
    }
    Node u;
    if (am->hasAttribute(cur.getNodeValue(), UnpurifiedFormAttribute(), &u))
    {
      if (lookup(u, o))
      {
        store(cur, o);
        stack.pop_back();
      }
      else
      {
        // The skolem's attribute keeps u alive while it is on the stack.
        stack.push_back(TNode(u));
      }
      continue;
    }
    bool hasOp = cur.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (cur.getNumChildren() == 0)
    {
      store(cur, Node(cur));
      stack.pop_back();
      continue;
    }
    if (visited.insert(cur).second)
    {
      // The operator and children stay alive through cur.
      if (hasOp)
      {
        stack.push_back(TNode(cur.getOperator()));
      }
      for (TNode c : cur)
      {
        stack.push_back(c);
      }
      continue;
    }
    NodeBuilder nb(nm, cur.getKind());
    bool changed = false;
    auto add = [&](TNode c) {
      lookup(c, o);
      changed = changed || o != c;
      nb << o;
    };
    if (hasOp)
    {
      add(TNode(cur.getOperator()));
    }
    for (TNode c : cur)
    {
      add(c);
    }
    store(cur, changed ? nb.constructNode() : Node(cur));
    stack.pop_back();
  }
  lookup(n, o);
  return o;
}

}  // namespace tovra::internal
