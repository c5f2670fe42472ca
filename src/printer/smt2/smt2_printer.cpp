#include "printer/smt2/smt2_printer.h"

#include <cctype>
#include <cstring>
#include <ostream>
#include <vector>

#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "util/integer.h"

namespace tovra::internal::printer::smt2 {

namespace {

/** Whether name can be written as an SMT-LIB simple symbol. */
bool isSimpleSymbol(const std::string& name)
{
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
  {
    return false;
  }
  for (char c : name)
  {
    if (!std::isalnum(static_cast<unsigned char>(c))
        && std::strchr("~!@$%^&*_-+=<>.?/", c) == nullptr)
    {
      return false;
    }
  }
  return true;
}

void quoteSymbol(std::ostream& out, const std::string& name)
{
  if (isSimpleSymbol(name) || name.find_first_of("|\\") != std::string::npos)
  {
    out << name;
  }
  else
  {
    out << '|' << name << '|';
  }
}

}  // namespace

void Smt2Printer::toStream(std::ostream& out, Kind k) const
{
  out << smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, TNode n) const
{
  // An explicit stack of (term, next argument): terms may be far deeper
  // than the native stack.
  struct Entry
  {
    TNode d_node;
    uint32_t d_next;
  };
  if (toStreamBase(out, n))
  {
    return;
  }
  std::vector<Entry> stack{{n, 0}};
  while (!stack.empty())
  {
    Entry& e = stack.back();
    if (e.d_next < e.d_node.getNumChildren())
    {
      TNode child = e.d_node[e.d_next];
      if (e.d_next > 0)
      {
        out << ' ';
      }
      ++e.d_next;
      if (!toStreamBase(out, child))
      {
        stack.push_back({child, 0});
      }
      continue;
    }
    out << ')';
    stack.pop_back();
  }
}

bool Smt2Printer::toStreamBase(std::ostream& out, TNode n) const
{
  if (n.isNull())
  {
    out << "null";
    return true;
  }
  Kind k = n.getKind();
  MetaKind mk = n.getMetaKind();
  if (mk == kind::metakind::CONSTANT)
  {
    toStreamConstant(out, n);
    return true;
  }
  if (mk == kind::metakind::VARIABLE)
  {
    toStreamVariable(out, n);
    return true;
  }
  switch (k)
  {
    case kind::SEP_NIL:
    case kind::SET_UNIVERSE:
      out << "(as " << smtKindString(k) << ' ';
      toStream(out, n.getType().toTNode());
      out << ')';
      return true;
    case kind::BOUND_VAR_LIST:
    {
      out << '(';
      bool first = true;
      for (TNode v : n)
      {
        out << (first ? "(" : " (");
        first = false;
        toStream(out, v);
        out << ' ';
        toStream(out, v.getType().toTNode());
        out << ')';
      }
      out << ')';
      return true;
    }
    default: break;
  }
  bool hasArgs = n.getNumChildren() > 0;
  if (hasArgs)
  {
    out << '(';
  }
  switch (k)
  {
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::SEXPR:
    case kind::PARAMETRIC_DATATYPE:
    case kind::INST_PATTERN:
    case kind::INST_NO_PATTERN:
    case kind::INST_PATTERN_LIST: return !hasArgs;
    default: break;
  }
  if (mk == kind::metakind::PARAMETERIZED)
  {
    toStream(out, n.getOperator());
  }
  else
  {
    out << smtKindString(k);
  }
  if (hasArgs)
  {
    out << ' ';
  }
  return !hasArgs;
}

void Smt2Printer::toStreamConstant(std::ostream& out, TNode n) const
{
  switch (n.getKind())
  {
    case kind::CONST_BOOLEAN:
      out << (n.getConst<bool>() ? "true" : "false");
      return;
    case kind::BUILTIN: out << smtKindString(n.getConst<Kind>()); return;
    case kind::BITVECTOR_TYPE:
      out << "(_ BitVec " << TypeNode(n.getNodeValue()).getBitVectorSize()
          << ")";
      return;
    case kind::FINITE_FIELD_TYPE:
      out << "(_ FiniteField "
          << TypeNode(n.getNodeValue()).getFfSize().toString() << ")";
      return;
    case kind::FLOATINGPOINT_TYPE:
    {
      TypeNode t(n.getNodeValue());
      out << "(_ FloatingPoint " << t.getFloatingPointExponentSize() << " "
          << t.getFloatingPointSignificandSize() << ")";
      return;
    }
    case kind::ABSTRACT_TYPE:
    {
      Kind k = TypeNode(n.getNodeValue()).getAbstractedKind();
      out << "?" << (k == kind::ABSTRACT_TYPE ? "" : smtKindString(k));
      return;
    }
    case kind::TYPE_CONSTANT:
      switch (n.getConst<TypeConstant>())
      {
        case BOOLEAN_TYPE: out << "Bool"; return;
        case REAL_TYPE: out << "Real"; return;
        case INTEGER_TYPE: out << "Int"; return;
        case ROUNDINGMODE_TYPE: out << "RoundingMode"; return;
        case STRING_TYPE: out << "String"; return;
        case REGEXP_TYPE: out << "RegLan"; return;
        default: break;
      }
      break;
    default: break;
  }
  kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
}

void Smt2Printer::toStreamVariable(std::ostream& out, TNode n) const
{
  if (n.hasName())
  {
    if (n.getKind() == kind::RAW_SYMBOL)
    {
      out << n.getName();
    }
    else
    {
      quoteSymbol(out, n.getName());
    }
    return;
  }
  if (n.getKind() == kind::VARIABLE)
  {
    out << "var_" << n.getId();
    return;
  }
  out << kind::toString(n.getKind()) << '_' << n.getId();
}

}  // namespace tovra::internal::printer::smt2
