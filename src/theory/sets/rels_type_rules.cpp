#include "theory/sets/rels_type_rules.h"

#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/type_checking_exception.h"
#include "theory/bags/bags_utils.h"
#include "theory/datatypes/tuple_utils.h"
#include "theory/sets/sets_type_rule_utils.h"

namespace tovra::internal::theory::sets {

using datatypes::TupleUtils;

namespace {

TypeNode mkRelationType(NodeManager* nm, const std::vector<TypeNode>& comps)
{
  return nm->mkTypeNode(kind::SET_TYPE, nm->mkTupleType(comps));
}

/** The set of ?Tuple. */
TypeNode mkAbstractRelationType(NodeManager* nm)
{
  return nm->mkTypeNode(kind::SET_TYPE, nm->mkAbstractType(kind::TUPLE_TYPE));
}

/** The component types of the tuples of a relation type. */
std::vector<TypeNode> columns(const TypeNode& relType)
{
  return relType.getSetElementType().getTupleTypes();
}

std::vector<uint32_t> indicesOf(TNode n)
{
  return n.getOperator().getConst<ProjectOp>().getIndices();
}

/** Throws the table-join complaint built from pieces. */
template <typename... Pieces>
[[noreturn]] void throwTypeError(TNode n, const Pieces&... pieces)
{
  std::stringstream ss;
  (ss << ... << pieces);
  throw TypeCheckingExceptionPrivate(n, ss.str());
}

}  // namespace

TypeNode RelBinaryOperatorTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelBinaryOperatorTypeRule::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  TypeNode t0 = NodeManager::getType(n[0]);
  TypeNode t1 = NodeManager::getType(n[1]);
  if (check && (!isMaybeRelation(t0) || !isMaybeRelation(t1)))
  {
    return failType(
        errOut,
        "Relational operator operates on non-relations (sets of tuples)");
  }
  if (!t0.isRelation() || !t1.isRelation())
  {
    return mkAbstractRelationType(nm);
  }
  std::vector<TypeNode> c0 = columns(t0);
  std::vector<TypeNode> c1 = columns(t1);
  if (n.getKind() == kind::RELATION_PRODUCT)
  {
    c0.insert(c0.end(), c1.begin(), c1.end());
    return mkRelationType(nm, c0);
  }
  if (c0.size() == 1 && c1.size() == 1)
  {
    return failType(errOut, "Join operates on two unary relations");
  }
  if (c0.empty() || c1.empty())
  {
    return failType(errOut, "Join requires non-nullary relations");
  }
  if (c0.back() != c1.front())
  {
    return failType(errOut, "Join operates on two non-joinable relations");
  }
  c0.pop_back();
  c0.insert(c0.end(), c1.begin() + 1, c1.end());
  return mkRelationType(nm, c0);
}

TypeNode RelationTableJoinTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelationTableJoinTypeRule::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  TypeNode t0 = NodeManager::getType(n[0]);
  TypeNode t1 = NodeManager::getType(n[1]);
  if (!t0.isRelation() || !t1.isRelation())
  {
    throwTypeError(n,
                   "RELATION_TABLE_JOIN operator expects two relations. "
                   "Found '",
                   n[0],
                   "', '",
                   n[1],
                   "' of types '",
                   t0,
                   "', '",
                   t1,
                   "' respectively. ");
  }
  TypeNode tuple0 = t0.getSetElementType();
  TypeNode tuple1 = t1.getSetElementType();
  if (check)
  {
    std::vector<uint32_t> indices = indicesOf(n);
    if (indices.size() % 2 != 0)
    {
      throwTypeError(n,
                     "RELATION_TABLE_JOIN operator expects even number of "
                     "indices. Found ",
                     indices.size(),
                     " in term ",
                     n);
    }
    auto [cols0, cols1] = bags::BagsUtils::splitTableJoinIndices(n);
    if (!TupleUtils::checkTypeIndices(tuple0, cols0))
    {
      return failType(errOut,
                      "Index in operator of ",
                      n,
                      " is out of range for the type of its first argument");
    }
    if (!TupleUtils::checkTypeIndices(tuple1, cols1))
    {
      return failType(errOut,
                      "Index in operator of ",
                      n,
                      " is out of range for the type of its second argument");
    }
    for (size_t i = 0; i < cols0.size(); ++i)
    {
      TypeNode a = tuple0[cols0[i]];
      TypeNode b = tuple1[cols1[i]];
      if (a != b)
      {
        throwTypeError(n,
                       "RELATION_TABLE_JOIN operator expects column ",
                       cols0[i],
                       " in relation ",
                       n[0],
                       " to match column ",
                       cols1[i],
                       " in relation ",
                       n[1],
                       ". But their types are ",
                       a,
                       " and ",
                       b,
                       "' respectively. ");
      }
    }
  }
  return nm->mkTypeNode(kind::SET_TYPE,
                        TupleUtils::concatTupleTypes(tuple0, tuple1));
}

TypeNode RelTransposeTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelTransposeTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeRelation(t))
  {
    return failType(errOut, "relation transpose operates on non-relation");
  }
  if (!t.isRelation())
  {
    return mkAbstractRelationType(nm);
  }
  std::vector<TypeNode> c = columns(t);
  return mkRelationType(nm, std::vector<TypeNode>(c.rbegin(), c.rend()));
}

TypeNode RelTransClosureTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelTransClosureTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool check,
                                              std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check)
  {
    if (!isMaybeRelation(t))
    {
      return failType(errOut, "transitive closure operates on non-relation");
    }
    if (t.isRelation())
    {
      std::vector<TypeNode> c = columns(t);
      if (c.size() != 2)
      {
        return failType(errOut,
                        "transitive closure operates on non-binary relation");
      }
      if (!c[0].isComparableTo(c[1]))
      {
        return failType(
            errOut, "transitive closure operates on incompatible binary relation");
      }
    }
  }
  return t.isFullyAbstract() ? mkAbstractRelationType(nm) : t;
}

TypeNode JoinImageTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode JoinImageTypeRule::computeType(NodeManager* nm,
                                        TNode n,
                                        bool check,
                                        std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (!isMaybeRelation(t))
  {
    return failType(errOut, "JoinImage operator operates on non-relations");
  }
  if (!t.isRelation())
  {
    return mkAbstractRelationType(nm);
  }
  // The arity is checked even without checking: the type needs a column.
  std::vector<TypeNode> c = columns(t);
  if (c.size() != 2)
  {
    return failType(errOut, "JoinImage operates on a non-binary relation");
  }
  if (check)
  {
    if (!c[0].isComparableTo(c[1]))
    {
      return failType(errOut, "JoinImage operates on a pair of different types");
    }
    TypeNode bound = NodeManager::getType(n[1]);
    if (!bound.isInteger() && !bound.isFullyAbstract())
    {
      return failType(errOut, "JoinImage cardinality constraint must be integer");
    }
  }
  return mkRelationType(nm, {c[0]});
}

TypeNode RelIdenTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelIdenTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeRelation(t))
  {
    return failType(errOut, "Identity operates on non-relation");
  }
  if (!t.isRelation())
  {
    return mkAbstractRelationType(nm);
  }
  // The arity is checked even without checking: the type needs a column.
  std::vector<TypeNode> c = columns(t);
  if (c.size() != 1)
  {
    return failType(errOut, "Identity operates on non-unary relations");
  }
  c.push_back(c[0]);
  return mkRelationType(nm, c);
}

TypeNode RelationGroupTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelationGroupTypeRule::computeType(NodeManager* nm,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check)
  {
    if (!isMaybeRelation(t))
    {
      return failType(errOut,
                      "RELATION_GROUP operator expects a relation. Found '",
                      n[0],
                      "' of type '",
                      t,
                      "'.");
    }
    if (t.isRelation()
        && !TupleUtils::checkTypeIndices(t.getSetElementType(), indicesOf(n)))
    {
      return failType(errOut,
                      "Index in operator of ",
                      n,
                      " is out of range for the type of its arguments");
    }
  }
  TypeNode rel = t.isRelation() ? t : mkAbstractRelationType(nm);
  return nm->mkTypeNode(kind::SET_TYPE, rel);
}

TypeNode RelationAggregateTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelationAggregateTypeRule::computeType(NodeManager* nm,
                                                TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  TypeNode f = NodeManager::getType(n[0]);
  if (check)
  {
    TypeNode rel = NodeManager::getType(n[2]);
    if (!isMaybeRelation(rel))
    {
      return failType(errOut,
                      "RELATION_AGGREGATE operator expects a relation. Found '",
                      n[2],
                      "' of type '",
                      rel,
                      "'.");
    }
    TypeNode tuple;
    if (rel.isRelation())
    {
      tuple = rel.getSetElementType();
      if (!TupleUtils::checkTypeIndices(tuple, indicesOf(n)))
      {
        return failType(errOut,
                        "Index in operator of ",
                        n,
                        " is out of range for the type of its arguments");
      }
    }
    if (!f.isMaybeKind(kind::FUNCTION_TYPE))
    {
      return failType(errOut,
                      "Operator ",
                      n.getKind(),
                      " expects a function as a first argument. ",
                      "Found a term of type '",
                      f,
                      "'.");
    }
    if (f.isFunction())
    {
      TypeNode r = f.getRangeType();
      std::vector<TypeNode> args = f.getArgTypes();
      if (args.size() != 2
          || (!tuple.isNull() && !args[0].isComparableTo(tuple))
          || !args[1].isComparableTo(r))
      {
        if (errOut != nullptr)
        {
          (*errOut) << "Operator " << n.getKind() << " expects a function of type (-> ";
          if (tuple.isNull())
          {
            (*errOut) << "?";
          }
          else
          {
            (*errOut) << tuple;
          }
          (*errOut) << " T T). Found a function of type '" << f << "'.";
        }
        return TypeNode::null();
      }
      TypeNode init = NodeManager::getType(n[1]);
      if (!r.isComparableTo(init))
      {
        return failType(errOut,
                        "Operator ",
                        n.getKind(),
                        " expects an initial value of type ",
                        r,
                        ". Found a term of type '",
                        init,
                        "'.");
      }
    }
  }
  TypeNode range = f.isAbstract() ? nm->mkAbstractType(kind::ABSTRACT_TYPE)
                                  : f.getRangeType();
  return nm->mkTypeNode(kind::SET_TYPE, range);
}

TypeNode RelationProjectTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return TypeNode::null();
}

TypeNode RelationProjectTypeRule::computeType(NodeManager* nm,
                                              TNode n,
                                              bool check,
                                              std::ostream* errOut)
{
  TypeNode t = NodeManager::getType(n[0]);
  if (check && !isMaybeRelation(t))
  {
    return failType(errOut,
                    "RELATION_PROJECT operator expects a relation. Found '",
                    n[0],
                    "' of type '",
                    t,
                    "'.");
  }
  if (!t.isRelation())
  {
    return mkAbstractRelationType(nm);
  }
  std::vector<uint32_t> indices = indicesOf(n);
  if (check)
  {
    size_t arity = t.getSetElementType().getTupleLength();
    for (uint32_t i : indices)
    {
      if (i >= arity)
      {
        return failType(errOut,
                        "Index ",
                        i,
                        " in term ",
                        n,
                        " is >= ",
                        arity,
                        " which is the number of columns in ",
                        n[0],
                        ".");
      }
    }
  }
  return nm->mkTypeNode(
      kind::SET_TYPE,
      TupleUtils::getTupleProjectionType(
          std::vector<unsigned>(indices.begin(), indices.end()),
          t.getSetElementType()));
}

}  // namespace tovra::internal::theory::sets
