#include "theory/datatypes/theory_datatypes_type_rules.h"

#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "expr/ascription_type.h"
#include "expr/codatatype_bound_variable.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/type_checking_exception.h"
#include "expr/type_matcher.h"
#include "options/io_utils.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/datatypes/tuple_utils.h"
#include "util/rational.h"

namespace tovra::internal::theory::datatypes {

namespace {

void complain(std::ostream* errOut, const char* msg)
{
  if (errOut != nullptr)
  {
    (*errOut) << msg;
  }
}

/** Writes t to out in full, whatever the stream's let-binding threshold. */
void writeType(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  out << t;
}

/** The type of a child, from the type cache. */
TypeNode typeOf(TNode n) { return NodeManager::getType(n); }

}  // namespace

TypeNode DatatypeConstructorTypeRule::preComputeType(NodeManager*, TNode n)
{
  TypeNode ct = typeOf(n.getOperator());
  if (ct.isDatatypeConstructor())
  {
    TypeNode t = ct[ct.getNumChildren() - 1];
    if (!t.isParametricDatatype())
    {
      return t;
    }
  }
  return TypeNode::null();
}

TypeNode DatatypeConstructorTypeRule::computeType(NodeManager*,
                                                  TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  TypeNode ct = typeOf(n.getOperator());
  if (!ct.isDatatypeConstructor())
  {
    complain(errOut, "expected constructor to apply");
    return TypeNode::null();
  }
  uint32_t nargs = n.getNumChildren();
  TypeNode t = ct[ct.getNumChildren() - 1];
  bool param = t.isParametricDatatype();
  if ((param || check) && nargs != ct.getNumChildren() - 1)
  {
    complain(errOut, "number of arguments does not match the constructor type");
    return TypeNode::null();
  }
  if (param)
  {
    TypeMatcher m(t);
    for (uint32_t i = 0; i < nargs; ++i)
    {
      if (!m.doMatching(ct[i], typeOf(n[i])))
      {
        complain(errOut, "matching failed for parameterized constructor");
        return TypeNode::null();
      }
    }
    std::vector<TypeNode> instTypes;
    m.getMatches(instTypes);
    return t.instantiate(instTypes);
  }
  if (check)
  {
    for (uint32_t i = 0; i < nargs; ++i)
    {
      TypeNode childType = typeOf(n[i]);
      if (!childType.isComparableTo(ct[i]))
      {
        if (errOut != nullptr)
        {
          (*errOut) << "bad type for constructor argument:\n"
                    << "child type:  ";
          writeType(*errOut, childType);
          (*errOut) << "\nnot type: ";
          writeType(*errOut, ct[i]);
          (*errOut) << "\nin term : " << n;
        }
        return TypeNode::null();
      }
    }
  }
  return t;
}

bool DatatypeConstructorTypeRule::computeIsConst(NodeManager*, TNode n)
{
  for (TNode c : n)
  {
    if (!c.isConst())
    {
      return false;
    }
  }
  return true;
}

TypeNode DatatypeSelectorTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode DatatypeSelectorTypeRule::computeType(NodeManager*,
                                               TNode n,
                                               bool check,
                                               std::ostream* errOut)
{
  TypeNode st = typeOf(n.getOperator());
  TypeNode d = st[0];
  bool param = d.isParametricDatatype();
  if ((param || check) && n.getNumChildren() != 1)
  {
    complain(errOut, "number of arguments does not match the selector type");
    return TypeNode::null();
  }
  if (param)
  {
    TypeMatcher m(d);
    TypeNode a = typeOf(n[0]);
    if (!a.isInstantiatedDatatype())
    {
      complain(errOut, "Datatype type not fully instantiated");
      return TypeNode::null();
    }
    if (!m.doMatching(d, a))
    {
      complain(errOut,
               "matching failed for selector argument of parameterized "
               "datatype");
      return TypeNode::null();
    }
    std::vector<TypeNode> types;
    std::vector<TypeNode> matches;
    m.getTypes(types);
    m.getMatches(matches);
    std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction> cache;
    return st[1].substitute(
        types.begin(), types.end(), matches.begin(), matches.end(), cache);
  }
  if (check && !d.isComparableTo(typeOf(n[0])))
  {
    complain(errOut, "bad type for selector argument");
    return TypeNode::null();
  }
  return st[1];
}

TypeNode DatatypeTesterTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode DatatypeTesterTypeRule::computeType(NodeManager* nm,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  if (!check)
  {
    return nm->booleanType();
  }
  if (n.getNumChildren() != 1)
  {
    complain(errOut, "number of arguments does not match the tester type");
    return TypeNode::null();
  }
  TypeNode d = typeOf(n.getOperator())[0];
  TypeNode a = typeOf(n[0]);
  if (d.isParametricDatatype())
  {
    TypeMatcher m(d);
    if (!m.doMatching(d, a))
    {
      complain(errOut,
               "matching failed for tester argument of parameterized "
               "datatype");
      return TypeNode::null();
    }
  }
  else if (a != d)
  {
    complain(errOut, "bad type for tester argument");
    return TypeNode::null();
  }
  return nm->booleanType();
}

TypeNode DatatypeUpdateTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode DatatypeUpdateTypeRule::computeType(NodeManager*,
                                             TNode n,
                                             bool check,
                                             std::ostream* errOut)
{
  TypeNode ut = typeOf(n.getOperator());
  if (check)
  {
    TypeNode d = ut[0];
    for (uint32_t i = 0; i < 2; ++i)
    {
      TypeNode a = typeOf(n[i]);
      if (d.isParametricDatatype())
      {
        // Each child is matched on its own.
        TypeMatcher m(d);
        if (!m.doMatching(ut[i], a))
        {
          complain(errOut,
                   "matching failed for update argument of parameterized "
                   "datatype");
          return TypeNode::null();
        }
      }
      else if (a != ut[i])
      {
        complain(errOut, "bad type for update argument");
        return TypeNode::null();
      }
    }
  }
  return typeOf(n[0]);
}

TypeNode DatatypeAscriptionTypeRule::preComputeType(NodeManager*, TNode n)
{
  return n.getOperator().getConst<AscriptionType>().getType();
}

TypeNode DatatypeAscriptionTypeRule::computeType(NodeManager*,
                                                 TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  TypeNode s = n.getOperator().getConst<AscriptionType>().getType();
  if (check)
  {
    TypeNode a = typeOf(n[0]);
    TypeMatcher m;
    if (a.isDatatypeConstructor())
    {
      m.addTypesFromDatatype(a[a.getNumChildren() - 1]);
    }
    else if (a.isDatatype())
    {
      m.addTypesFromDatatype(a);
    }
    if (!m.doMatching(a, s))
    {
      complain(errOut,
               "matching failed for type ascription argument of "
               "parameterized datatype");
      return TypeNode::null();
    }
  }
  return s;
}

TypeNode DtSizeTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode DtSizeTypeRule::computeType(NodeManager* nm,
                                     TNode n,
                                     bool check,
                                     std::ostream* errOut)
{
  if (check && !typeOf(n[0]).isDatatype())
  {
    complain(errOut, "expecting datatype size term to have datatype argument.");
    return TypeNode::null();
  }
  return nm->integerType();
}

TypeNode DtBoundTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode DtBoundTypeRule::computeType(NodeManager* nm,
                                      TNode n,
                                      bool check,
                                      std::ostream* errOut)
{
  if (check)
  {
    if (!typeOf(n[0]).isDatatype())
    {
      complain(errOut,
               "expecting datatype bound term to have datatype argument.");
      return TypeNode::null();
    }
    if (!n[1].isConst() || !typeOf(n[1]).isInteger())
    {
      complain(errOut, "datatype bound must be a constant integer");
      return TypeNode::null();
    }
    if (n[1].getConst<Rational>().sgn() < 0)
    {
      complain(errOut, "datatype bound must be non-negative");
      return TypeNode::null();
    }
  }
  return nm->booleanType();
}

TypeNode DtSygusEvalTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode DtSygusEvalTypeRule::computeType(NodeManager*,
                                          TNode n,
                                          bool check,
                                          std::ostream* errOut)
{
  TypeNode h = typeOf(n[0]);
  if (!h.isDatatype())
  {
    complain(errOut, "datatype sygus eval takes a datatype head");
    return TypeNode::null();
  }
  const DType& dt = h.getDType();
  if (!dt.isSygus())
  {
    complain(errOut,
             "datatype sygus eval must have a datatype head that is sygus");
    return TypeNode::null();
  }
  if (check)
  {
    Node svl = dt.getSygusVarList();
    if (n.getNumChildren() != svl.getNumChildren() + 1)
    {
      complain(errOut,
               "wrong number of arguments to a datatype sygus evaluation "
               "function");
      return TypeNode::null();
    }
    for (uint32_t i = 0, nvars = svl.getNumChildren(); i < nvars; ++i)
    {
      if (typeOf(svl[i]) != typeOf(n[i + 1]))
      {
        complain(errOut,
                 "argument type mismatch in a datatype sygus evaluation "
                 "function");
        return TypeNode::null();
      }
    }
  }
  return dt.getSygusType();
}

TypeNode MatchTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode MatchTypeRule::computeType(NodeManager*,
                                    TNode n,
                                    bool,
                                    std::ostream* errOut)
{
  TypeNode h = typeOf(n[0]);
  if (!h.isDatatype())
  {
    complain(errOut, "expecting datatype head in match");
    return TypeNode::null();
  }
  const DType& hdt = h.getDType();
  std::set<size_t> cons;
  bool patHasVariable = false;
  TypeNode retType;
  for (uint32_t i = 1, nchildren = n.getNumChildren(); i < nchildren; ++i)
  {
    TNode c = n[i];
    std::set<TNode> bvs;
    if (c.getKind() == kind::MATCH_BIND_CASE)
    {
      bvs.insert(c[0].begin(), c[0].end());
    }
    else if (c.getKind() != kind::MATCH_CASE)
    {
      complain(errOut, "expected a match case in match expression");
      return TypeNode::null();
    }
    TNode p = c.getKind() == kind::MATCH_BIND_CASE ? c[1] : c[0];
    TypeNode pType = typeOf(p);
    if (!pType.isDatatype())
    {
      complain(errOut, "expecting datatype pattern in match");
      return TypeNode::null();
    }
    Kind pk = p.getKind();
    if (pk == kind::BOUND_VARIABLE)
    {
      patHasVariable = true;
    }
    else if (pk == kind::APPLY_CONSTRUCTOR)
    {
      for (TNode arg : p)
      {
        if (bvs.erase(arg) == 0)
        {
          complain(errOut,
                   "expecting distinct bound variable as argument to "
                   "constructor in pattern of match");
          return TypeNode::null();
        }
      }
      cons.insert(utils::indexOf(p.getOperator()));
    }
    else
    {
      complain(errOut, "unexpected kind of term in pattern in match");
      return TypeNode::null();
    }
    if (pk == kind::BOUND_VARIABLE)
    {
      bvs.erase(p);
    }
    // A listed variable that the pattern leaves unbound has no value.
    if (!bvs.empty() && c.getKind() == kind::MATCH_BIND_CASE)
    {
      std::unordered_set<Node> fvs;
      expr::getFreeVariables(c[2], fvs);
      for (TNode v : bvs)
      {
        if (fvs.find(v) != fvs.end())
        {
          complain(errOut,
                   "variable of a match case that its pattern does not bind "
                   "occurs in the case's body");
          return TypeNode::null();
        }
      }
    }
    if (pType.getDType().getTypeNode() != hdt.getTypeNode())
    {
      complain(errOut,
               "pattern of a match case does not match the head type in "
               "match");
      return TypeNode::null();
    }
    TypeNode currType = typeOf(c);
    if (i == 1)
    {
      retType = currType;
    }
    else if (currType != retType)
    {
      std::stringstream ss;
      ss << "incomparable types in match case list" << std::endl
         << c[1] << ": ";
      writeType(ss, currType);
      ss << std::endl << "expected: ";
      writeType(ss, retType);
      ss << std::endl;
      throw TypeCheckingExceptionPrivate(n, ss.str());
    }
  }
  if (!patHasVariable && cons.size() < hdt.getNumConstructors())
  {
    complain(errOut, "cases for match term are not exhaustive");
    return TypeNode::null();
  }
  return retType;
}

TypeNode MatchCaseTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode MatchCaseTypeRule::computeType(NodeManager*,
                                        TNode n,
                                        bool check,
                                        std::ostream* errOut)
{
  if (check && !typeOf(n[0]).isDatatype())
  {
    complain(errOut, "expecting datatype pattern in match case");
    return TypeNode::null();
  }
  return typeOf(n[1]);
}

TypeNode MatchBindCaseTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode MatchBindCaseTypeRule::computeType(NodeManager*,
                                            TNode n,
                                            bool check,
                                            std::ostream* errOut)
{
  if (check)
  {
    if (n[0].getKind() != kind::BOUND_VAR_LIST)
    {
      complain(errOut, "expected a bound variable list in match bind case");
      return TypeNode::null();
    }
    if (!typeOf(n[1]).isDatatype())
    {
      complain(errOut, "expecting datatype pattern in match bind case");
      return TypeNode::null();
    }
  }
  return typeOf(n[2]);
}

TypeNode TupleProjectTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode TupleProjectTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool,
                                           std::ostream* errOut)
{
  // The positions are compared with the tuple's length even when not
  // checking: no projection type exists for a position beyond it.
  if (n.getNumChildren() != 1)
  {
    if (errOut != nullptr)
    {
      (*errOut) << "operands in term " << n << " are " << n.getNumChildren()
                << ", but TUPLE_PROJECT expects 1 operand.";
    }
    return TypeNode::null();
  }
  TypeNode t = typeOf(n[0]);
  if (!t.isMaybeKind(kind::TUPLE_TYPE))
  {
    if (errOut != nullptr)
    {
      (*errOut) << "TUPLE_PROJECT expects a tuple for " << n[0] << ". Found";
      writeType(*errOut, t);
    }
    return TypeNode::null();
  }
  if (!t.isTuple())
  {
    // An abstract tuple: its components are not known either.
    return nm->mkAbstractType(kind::TUPLE_TYPE);
  }
  const std::vector<uint32_t>& indices =
      n.getOperator().getConst<ProjectOp>().getIndices();
  size_t len = t.getDType()[0].getNumArgs();
  for (uint32_t index : indices)
  {
    if (index >= len)
    {
      if (errOut != nullptr)
      {
        (*errOut) << "Project index " << index << " in term " << n
                  << " is >= " << len << " which is the length of tuple "
                  << n[0] << std::endl;
      }
      return TypeNode::null();
    }
  }
  return TupleUtils::getTupleProjectionType(
      std::vector<unsigned>(indices.begin(), indices.end()), t);
}

TypeNode CodatatypeBoundVariableTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode CodatatypeBoundVariableTypeRule::computeType(NodeManager*,
                                                      TNode n,
                                                      bool,
                                                      std::ostream*)
{
  return n.getConst<CodatatypeBoundVariable>().getType();
}

TypeNode NullableLiftTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode::null();
}

TypeNode NullableLiftTypeRule::computeType(NodeManager* nm,
                                           TNode n,
                                           bool check,
                                           std::ostream*)
{
  TNode f = n[0];
  TypeNode ft = f.getType(check);
  if (!ft.isFunction())
  {
    std::stringstream ss;
    ss << "Argument 0 '" << f << "' in term " << n << " has type '";
    writeType(ss, ft);
    ss << "' which is not a function type.";
    throw TypeCheckingExceptionPrivate(n, ss.str());
  }
  std::vector<TypeNode> argTypes = ft.getArgTypes();
  // The arguments are counted even when not checking: each must have an
  // argument type of the function to be compared with.
  size_t nargs = n.getNumChildren() - 1;
  if (nargs != argTypes.size())
  {
    std::stringstream ss;
    ss << "Function '" << f << "' in term " << n << " takes "
       << argTypes.size() << " arguments, but " << nargs << " are given.";
    throw TypeCheckingExceptionPrivate(n, ss.str());
  }
  if (check)
  {
    for (size_t i = 1; i <= nargs; ++i)
    {
      TNode x = n[i];
      TypeNode xt = x.getType(true);
      if (!xt.isNullable())
      {
        std::stringstream ss;
        ss << "Argument " << i << " '" << x << "' in term " << n
           << " has type '";
        writeType(ss, xt);
        ss << "' which is not a nullable type.";
        throw TypeCheckingExceptionPrivate(n, ss.str());
      }
      if (xt[0] != argTypes[i - 1])
      {
        std::stringstream ss;
        ss << "Argument " << (i - 1) << " in function '" << f << " has type ";
        writeType(ss, argTypes[i - 1]);
        ss << ". Expected '" << x << "' to have type ";
        writeType(ss, nm->mkNullableType(argTypes[i - 1]));
        ss << " instead of ";
        writeType(ss, xt);
        throw TypeCheckingExceptionPrivate(n, ss.str());
      }
    }
  }
  return nm->mkNullableType(ft.getRangeType());
}

}  // namespace tovra::internal::theory::datatypes
