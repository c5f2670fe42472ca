// The datatype part of the node manager: resolving blocks of datatype
// declarations into types, and the tuple, record and nullable types that it
// declares itself.
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/rec_type_cache.h"
#include "expr/tuple_type_cache.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

TypeNode NodeManager::mkDatatypeType(const DType& datatype)
{
  std::vector<DType> datatypes{datatype};
  std::set<TypeNode> unresolvedTypes;
  datatype.collectUnresolvedDatatypeTypes(unresolvedTypes);
  return mkMutualDatatypeTypesInternal(datatypes, unresolvedTypes)[0];
}

TypeNode NodeManager::mkDatatypeTypeKeepingPlaceholders(const DType& datatype)
{
  return mkMutualDatatypeTypesInternal({datatype}, {})[0];
}

std::vector<TypeNode> NodeManager::mkMutualDatatypeTypes(
    const std::vector<DType>& datatypes)
{
  std::set<TypeNode> unresolvedTypes;
  for (const DType& dt : datatypes)
  {
    dt.collectUnresolvedDatatypeTypes(unresolvedTypes);
  }
  return mkMutualDatatypeTypesInternal(datatypes, unresolvedTypes);
}

std::vector<TypeNode> NodeManager::mkMutualDatatypeTypesInternal(
    const std::vector<DType>& datatypes,
    const std::set<TypeNode>& unresolvedTypes)
{
  std::map<std::string, TypeNode> resolutions;
  std::vector<TypeNode> result;
  std::vector<DType*> copies;
  for (const DType& dt : datatypes)
  {
    uint64_t index = d_datatypes.size();
    d_datatypes.push_back(std::make_unique<DType>(dt));
    DType& copy = *d_datatypes.back();
    copies.push_back(&copy);
    TypeNode dtt = NodeBuilder(this, kind::DATATYPE_TYPE).constructTypeNode();
    setAttribute(dtt, DatatypeIndexAttr(), index);
    TypeNode type = dtt;
    if (copy.isParametric())
    {
      NodeBuilder nb(this, kind::PARAMETRIC_DATATYPE);
      nb << dtt;
      nb.append(copy.getParameters());
      type = nb.constructTypeNode();
    }
    else
    {
      if (copy.isTuple())
      {
        AlwaysAssert(copy.getNumConstructors() == 1)
            << "a tuple declaration has one constructor";
        NodeBuilder nb(this, kind::TUPLE_TYPE);
        for (const std::shared_ptr<DTypeSelector>& a : copy[0].getArgs())
        {
          nb << a->getType();
        }
        type = nb.constructTypeNode();
        setAttribute(type, TupleDatatypeAttr(), dtt);
      }
      if (copy.isNullable())
      {
        AlwaysAssert(copy.getNumConstructors() == 2 && copy[1].getNumArgs() == 1)
            << "a nullable declaration has two constructors";
        type = mkTypeNode(kind::NULLABLE_TYPE, copy[1][0].getType());
        setAttribute(type, NullableDatatypeAttr(), dtt);
      }
    }
    std::string name = copy.getName();
    if (resolutions.find(name) != resolutions.end())
    {
      throw Exception(
          "cannot construct two datatypes at the same time with the same name ("
          + name + ")");
    }
    resolutions[name] = type;
    result.push_back(type);
  }

  std::vector<TypeNode> placeholders;
  std::vector<TypeNode> replacements;
  std::vector<TypeNode> paramTypes;
  std::vector<TypeNode> paramReplacements;
  for (const TypeNode& ut : unresolvedTypes)
  {
    std::string name = ut.getName();
    auto it = resolutions.find(name);
    if (it == resolutions.end())
    {
      throw Exception("cannot resolve type " + name
                      + "; it's not among the datatypes being defined");
    }
    if (ut.isUninterpretedSort())
    {
      placeholders.push_back(ut);
      replacements.push_back(it->second);
    }
    else
    {
      paramTypes.push_back(ut);
      paramReplacements.push_back(it->second);
    }
  }

  for (DType* dt : copies)
  {
    // A declaration that fails to resolve has no operator terms to type:
    // report it instead of handing out its half-made type.
    bool resolved = dt->isResolved()
                    || dt->resolve(resolutions,
                                   placeholders,
                                   replacements,
                                   paramTypes,
                                   paramReplacements);
    for (const std::shared_ptr<DTypeConstructor>& c : dt->getConstructors())
    {
      if (!resolved || !c->isResolved())
      {
        throw Exception(
            "cannot resolve datatype " + dt->getName()
            + ": a constructor of it was resolved before, or names a "
              "datatype that is not among the datatypes being defined");
      }
      // Computing the operators' types records them on the terms.
      c->getTester().getType();
      c->getConstructor().getType();
      for (const std::shared_ptr<DTypeSelector>& a : c->getArgs())
      {
        if (!a->getRangeType().isFirstClass())
        {
          throw Exception(
              "cannot use fields in datatypes that are not first class types");
        }
      }
    }
  }
  return result;
}

TypeNode NodeManager::mkTupleType(const std::vector<TypeNode>& types)
{
  return d_tupleTypeCache->getTupleType(this, types);
}

TypeNode NodeManager::mkRecordType(
    const std::vector<std::pair<std::string, TypeNode>>& fields)
{
  return d_recordTypeCache->getRecordType(this, fields);
}

TypeNode NodeManager::mkNullableType(const TypeNode& type)
{
  auto it = d_nullableTypeCache.find(type);
  if (it != d_nullableTypeCache.end())
  {
    return it->second;
  }
  DType dt("__tovra_nullable_" + type.toString());
  dt.setNullable();
  dt.addConstructor(std::make_shared<DTypeConstructor>("nullable.null"));
  auto some = std::make_shared<DTypeConstructor>("nullable.some");
  some->addArg("nullable.val", type);
  dt.addConstructor(some);
  TypeNode n = mkDatatypeTypeKeepingPlaceholders(dt);
  d_nullableTypeCache[type] = n;
  return n;
}

TypeNode NodeManager::mkCompositeType(Kind k,
                                      const std::vector<TypeNode>& children)
{
  switch (k)
  {
    case kind::TUPLE_TYPE: return mkTupleType(children);
    case kind::NULLABLE_TYPE: return mkNullableType(children[0]);
    default:
    {
      NodeBuilder nb(this, k);
      nb.append(children);
      return nb.constructTypeNode();
    }
  }
}

const DType& NodeManager::getDTypeFor(const TypeNode& type) const
{
  AlwaysAssert(type.isDatatype()) << "not a datatype type: " << type;
  TypeNode t = type;
  while (t.getKind() != kind::DATATYPE_TYPE)
  {
    switch (t.getKind())
    {
      case kind::NULLABLE_TYPE: t = t.getAttribute(NullableDatatypeAttr()); break;
      case kind::TUPLE_TYPE: t = t.getAttribute(TupleDatatypeAttr()); break;
      default: t = t[0]; break;
    }
    AlwaysAssert(!t.isNull()) << "datatype type without a declaration: " << type;
  }
  const NodeManager* nm = t.getNodeManager();
  return *nm->d_datatypes[t.getAttribute(DatatypeIndexAttr())];
}

const DType& NodeManager::getDTypeFor(TNode n) const
{
  return getDTypeFor(TypeNode(n.getNodeValue()));
}

const DType& NodeManager::getDTypeForIndex(size_t index) const
{
  return *d_datatypes[index];
}

}  // namespace tovra::internal
