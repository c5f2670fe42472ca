#include "printer/smt2/smt2_printer.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/ascription_type.h"
#include "expr/cardinality_constraint.h"
#include "expr/divisible.h"
#include "expr/dtype.h"
#include "expr/dtype_cons.h"
#include "expr/dtype_selector.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/generic_op.h"
#include "expr/indexed_root_predicate.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "printer/smt2/smt2_symbols.h"
#include "smt/model.h"
#include "smt/unsat_core.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/uf/function_const.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/finite_field_value.h"
#include "util/floating_point.h"
#include "util/floating_point_convert_sort.h"
#include "util/floating_point_size.h"
#include "util/floating_point_to_bv.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"
#include "util/rounding_mode.h"
#include "util/string.h"

namespace tovra::internal::printer::smt2 {

namespace {

/** The depth at which the parts of a term at depth d are printed. */
int partDepth(int d) { return d >= 0 ? d - 1 : d; }

int streamNodeDepth(std::ostream& out)
{
  int64_t d = options::ioutils::getNodeDepth(out);
  return d < 0 ? -1
               : static_cast<int>(std::min<int64_t>(
                   d, std::numeric_limits<int>::max()));
}

size_t streamDagThresh(std::ostream& out)
{
  int64_t dag = options::ioutils::getDagThresh(out);
  return dag <= 0 ? 0 : static_cast<size_t>(dag);
}

/**
 * Writes an integer (isReal false) or a real constant: in SMT-LIB terms
 * such as (- 5) and (/ 1 2), or as single tokens such as -5 and 1/2 when
 * the stream asks for arithmetic literal tokens.
 */
void toStreamRational(std::ostream& out,
                      const Rational& r,
                      bool isReal,
                      Variant)
{
  bool token = options::ioutils::getPrintArithLitToken(out);
  bool neg = r.sgn() < 0;
  Rational abs = neg ? -r : r;
  if (r.isIntegral())
  {
    if (token)
    {
      out << (neg ? "-" : "") << abs << (isReal ? "/1" : "");
    }
    else if (neg)
    {
      out << "(- " << abs << (isReal ? ".0" : "") << ")";
    }
    else
    {
      out << abs << (isReal ? ".0" : "");
    }
    return;
  }
  if (token)
  {
    out << (neg ? "-" : "") << abs.getNumerator() << "/"
        << abs.getDenominator();
  }
  else if (neg)
  {
    out << "(/ (- " << abs.getNumerator() << ") " << abs.getDenominator()
        << ")";
  }
  else
  {
    out << "(/ " << abs.getNumerator() << " " << abs.getDenominator() << ")";
  }
}

/** Writes the indexed operator (_ name e s) of a floating-point format. */
void toStreamFormat(std::ostream& out,
                    const char* name,
                    const FloatingPointSize& fs)
{
  out << "(_ " << name << " " << fs.exponentWidth() << " "
      << fs.significandWidth() << ")";
}

[[noreturn]] void notYetSupported(const std::string& what)
{
  throwNotYetSupported("printing the " + what + " in SMT-LIB");
}

}  // namespace

Smt2Printer::Smt2Printer(Variant variant) : d_variant(variant) {}

Smt2Printer::~Smt2Printer() {}

void Smt2Printer::toStream(std::ostream& out, Kind k) const
{
  out << smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, TNode n) const
{
  toStream(out, n, streamNodeDepth(out), streamDagThresh(out));
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           const LetBinding* lbind,
                           bool letTop) const
{
  toStream(out, n, lbind, streamNodeDepth(out), letTop);
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           int toDepth,
                           size_t dag) const
{
  if (dag == 0)
  {
    toStream(out, n, nullptr, toDepth, true);
    return;
  }
  // A term is bound when it occurs more than dag times.
  uint32_t threshold = static_cast<uint32_t>(
      std::min<size_t>(dag, std::numeric_limits<uint32_t>::max() - 1) + 1);
  LetBinding lbind("_let_", threshold);
  std::vector<Node> letList;
  lbind.letify(n, letList);
  for (const Node& s : letList)
  {
    out << "(let ((" << lbind.getPrefix() << lbind.getId(s) << " ";
    toStream(out, s, &lbind, toDepth, false);
    out << ")) ";
  }
  toStream(out, n, &lbind, toDepth, true);
  out << std::string(letList.size(), ')');
  lbind.popScope();
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           const LetBinding* lbind,
                           int toDepth,
                           bool lbindTop) const
{
  struct Entry
  {
    TNode d_node;
    uint32_t d_next;
    int d_depth;
  };
  std::vector<Entry> stack{{n, 0, toDepth}};
  // Only the top term may be exempt from being written by its let name.
  bool useLet = lbindTop;
  while (!stack.empty())
  {
    Entry& e = stack.back();
    TNode t = e.d_node;
    int d = e.d_depth;
    if (e.d_next == 0)
    {
      if (lbind != nullptr)
      {
        if (useLet)
        {
          uint32_t id = lbind->getId(t);
          if (id != 0)
          {
            out << lbind->getPrefix() << id;
            stack.pop_back();
            continue;
          }
        }
        useLet = true;
      }
      if (toStreamBase(out, t, lbind, d))
      {
        stack.pop_back();
        continue;
      }
      if (d == 0)
      {
        stack.pop_back();
        out << "(...)";
        if (t.getNumChildren() > 0)
        {
          out << ")";
        }
        continue;
      }
    }
    if (e.d_next < t.getNumChildren())
    {
      if (e.d_next > 0)
      {
        out << " ";
      }
      TNode child = t[e.d_next];
      ++e.d_next;
      stack.push_back({child, 0, partDepth(d)});
      continue;
    }
    out << ")";
    stack.pop_back();
  }
}

bool Smt2Printer::toStreamBase(std::ostream& out,
                               TNode n,
                               const LetBinding* lbind,
                               int toDepth) const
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
    toStreamConstant(out, n, lbind, toDepth);
    return true;
  }
  switch (k)
  {
    case kind::DATATYPE_TYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
    {
      const DType& dt = n.getNodeManager()->getDTypeFor(TypeNode(n.getNodeValue()));
      if (dt.isTuple())
      {
        const DTypeConstructor& cons = dt[0];
        if (cons.getNumArgs() == 0)
        {
          out << "UnitTuple";
          return true;
        }
        out << "(Tuple";
        for (size_t i = 0, nargs = cons.getNumArgs(); i < nargs; ++i)
        {
          out << " ";
          toStreamType(out, cons[i].getRangeType());
        }
        out << ")";
        return true;
      }
      if (dt.isNullable())
      {
        out << "(Nullable ";
        toStreamType(out, dt[1][0].getRangeType());
        out << ")";
        return true;
      }
      out << quoteSymbol(dt.getName());
      return true;
    }
    case kind::APPLY_TYPE_ASCRIPTION:
      out << "(as ";
      toStream(out, n[0], lbind, partDepth(toDepth), true);
      out << " ";
      toStreamType(out, n.getOperator().getConst<AscriptionType>().getType());
      out << ")";
      return true;
    default: break;
  }
  if (mk == kind::metakind::VARIABLE)
  {
    toStreamVariable(out, n, lbind, toDepth);
    return true;
  }
  switch (k)
  {
    case kind::CONSTRUCTOR_TYPE:
      toStream(out, n[n.getNumChildren() - 1], lbind, toDepth, true);
      return true;
    case kind::MATCH:
      out << "(match ";
      toStream(out, n[0], lbind, toDepth, true);
      out << " (";
      for (uint32_t i = 1, nchildren = n.getNumChildren(); i < nchildren; ++i)
      {
        out << (i > 1 ? " " : "");
        toStream(out, n[i], lbind, toDepth, true);
      }
      out << "))";
      return true;
    case kind::APPLY_UF:
    {
      TNode op = n.getOperator();
      if (op.getMetaKind() != kind::metakind::VARIABLE)
      {
        // For example a lambda: written as its curried application.
        toStream(out,
                 theory::uf::TheoryUfRewriter::getHoApplyForApplyUf(n),
                 lbind,
                 toDepth,
                 true);
        return true;
      }
      SkolemId id;
      Node cacheVal;
      if (SkolemManager::isSkolemFunction(op, id, cacheVal)
          && options::ioutils::getPrintSkolemDefinitions(out))
      {
        out << "(";
        toStreamSkolem(out, cacheVal, id, true, toDepth, lbind);
        return false;
      }
      break;
    }
    case kind::HO_APPLY:
    {
      if (!options::ioutils::getFlattenHOChains(out))
      {
        break;
      }
      std::vector<TNode> args;
      TNode head = n;
      while (head.getKind() == kind::HO_APPLY)
      {
        args.push_back(head[1]);
        head = head[0];
      }
      out << "(";
      toStream(out, head, lbind, toDepth, true);
      for (auto it = args.rbegin(); it != args.rend(); ++it)
      {
        out << " ";
        toStream(out, *it, lbind, toDepth, true);
      }
      out << ")";
      return true;
    }
    case kind::MATCH_CASE:
    case kind::MATCH_BIND_CASE:
    {
      TNode pattern = n[k == kind::MATCH_CASE ? 0 : 1];
      out << "(";
      if (pattern.getKind() == kind::APPLY_CONSTRUCTOR)
      {
        bool hasArgs = pattern.getNumChildren() > 0;
        Node op = pattern.getOperator();
        out << (hasArgs ? "(" : "");
        toStream(out,
                 DType::datatypeOf(op)[DType::indexOf(op)].getConstructor(),
                 lbind,
                 toDepth,
                 true);
        for (TNode arg : pattern)
        {
          out << " ";
          toStream(out, arg, lbind, toDepth, true);
        }
        out << (hasArgs ? ")" : "");
      }
      else
      {
        toStream(out, pattern, lbind, toDepth, true);
      }
      out << " ";
      toStream(out, n[n.getNumChildren() - 1], lbind, toDepth, true);
      out << ")";
      return true;
    }
    case kind::WITNESS:
    case kind::LAMBDA:
    case kind::FORALL:
    case kind::EXISTS: toStreamBinder(out, n, toDepth); return true;
    case kind::SEP_NIL:
      out << "(as sep.nil ";
      toStreamType(out, n.getType());
      out << ")";
      return true;
    case kind::SET_UNIVERSE:
      out << "(as set.universe ";
      toStreamType(out, n.getType());
      out << ")";
      return true;
    case kind::BOUND_VAR_LIST:
      out << "(";
      for (uint32_t i = 0, nvars = n.getNumChildren(); i < nvars; ++i)
      {
        out << (i > 0 ? " (" : "(");
        toStream(out, n[i], nullptr, partDepth(toDepth), true);
        out << " ";
        toStreamType(out, n[i].getType());
        out << ")";
      }
      out << ")";
      return true;
    default: break;
  }
  // The generic form: an application, or a sort built by a constructor.
  bool hasArgs = n.getNumChildren() > 0;
  if (k == kind::APPLY_CONSTRUCTOR && !hasArgs)
  {
    Node op = n.getOperator();
    if (DType::datatypeOf(op).isNullable())
    {
      // The constructor's range is the sort of the null value.
      out << "(as nullable.null ";
      toStreamType(out, op.getType().getDatatypeConstructorRangeType());
      out << ")";
      return true;
    }
  }
  if (hasArgs)
  {
    out << "(";
  }
  if (toStreamOperator(out, n, lbind, toDepth) && hasArgs)
  {
    out << " ";
  }
  return !hasArgs;
}

bool Smt2Printer::toStreamOperator(std::ostream& out,
                                   TNode n,
                                   const LetBinding* lbind,
                                   int toDepth) const
{
  Kind k = n.getKind();
  switch (k)
  {
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::SEXPR:
    case kind::PARAMETRIC_DATATYPE:
    case kind::INST_PATTERN:
    case kind::INST_NO_PATTERN:
    case kind::INST_PATTERN_LIST: return false;
    case kind::REAL_ALGEBRAIC_NUMBER:
      out << "(_ real_algebraic_number "
          << n.getOperator().getConst<RealAlgebraicNumber>() << ")";
      return true;
    case kind::BITVECTOR_BIT:
      out << "(_ @bit " << n.getOperator().getConst<BitVectorBit>().d_bitIndex
          << ")";
      return true;
    case kind::APPLY_CONSTRUCTOR:
    {
      const DType& dt = DType::datatypeOf(n.getOperator());
      if (dt.isTuple())
      {
        out << (dt[0].getNumArgs() == 0 ? "tuple.unit" : "tuple");
        return true;
      }
      if (dt.isNullable())
      {
        out << "nullable.some";
        return true;
      }
      break;
    }
    case kind::APPLY_SELECTOR:
    {
      Node op = n.getOperator();
      const DType& dt = DType::datatypeOf(op);
      if (dt.isTuple())
      {
        out << "(_ tuple.select " << DType::indexOf(op) << ")";
        return true;
      }
      if (dt.isNullable())
      {
        out << "nullable.val";
        return true;
      }
      break;
    }
    case kind::APPLY_TESTER:
    {
      Node op = n.getOperator();
      const DType& dt = DType::datatypeOf(op);
      size_t cindex = DType::indexOf(op);
      if (dt.isNullable())
      {
        out << (cindex == 0 ? "nullable.is_null" : "nullable.is_some");
        return true;
      }
      out << "(_ is ";
      toStream(out, dt[cindex].getConstructor(), lbind, partDepth(toDepth), true);
      out << ")";
      return true;
    }
    case kind::APPLY_UPDATER:
    {
      Node op = n.getOperator();
      const DType& dt = DType::datatypeOf(op);
      size_t index = DType::indexOf(op);
      if (dt.isTuple())
      {
        out << "(_ tuple.update " << index << ")";
        return true;
      }
      out << "(_ update ";
      toStream(out,
               dt[DType::cindexOf(op)].getSelector(index),
               lbind,
               partDepth(toDepth),
               true);
      out << ")";
      return true;
    }
    case kind::STRING_CONCAT:
    case kind::STRING_LENGTH:
    case kind::STRING_SUBSTR:
    case kind::STRING_UPDATE:
    case kind::STRING_CHARAT:
    case kind::STRING_CONTAINS:
    case kind::STRING_INDEXOF:
    case kind::STRING_REPLACE:
    case kind::STRING_REPLACE_ALL:
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX:
    case kind::STRING_REV: out << smtKindStringOf(n); return true;
    default: break;
  }
  if (n.getMetaKind() != kind::metakind::PARAMETERIZED)
  {
    out << smtKindString(k);
  }
  else if (toDepth == 0)
  {
    out << "(...)";
  }
  else
  {
    toStream(out, n.getOperator(), lbind, partDepth(toDepth), true);
  }
  return true;
}

void Smt2Printer::toStreamVariable(std::ostream& out,
                                   TNode n,
                                   const LetBinding* lbind,
                                   int toDepth) const
{
  Kind k = n.getKind();
  SkolemId id;
  Node cacheVal;
  if (SkolemManager::isSkolemFunction(n, id, cacheVal))
  {
    if (id == SkolemId::INTERNAL
        && n.getNodeManager()->getSkolemManager()->isAbstractValue(n))
    {
      out << "(as " << quoteSymbol(n.getName()) << " ";
      toStreamType(out, n.getType());
      out << ")";
      return;
    }
    if (id != SkolemId::INTERNAL
        && options::ioutils::getPrintSkolemDefinitions(out))
    {
      toStreamSkolem(out, cacheVal, id, false, toDepth, lbind);
      return;
    }
  }
  if (n.hasName())
  {
    out << (k == kind::RAW_SYMBOL ? n.getName() : quoteSymbol(n.getName()));
    return;
  }
  if (k == kind::VARIABLE)
  {
    out << "var_" << n.getId();
    return;
  }
  out << kind::toString(k) << "_" << n.getId();
}

void Smt2Printer::toStreamSkolem(std::ostream& out,
                                 Node cacheVal,
                                 SkolemId id,
                                 bool isApplied,
                                 int toDepth,
                                 const LetBinding* lbind) const
{
  bool paren = !isApplied && !cacheVal.isNull();
  out << (paren ? "(" : "") << "@" << id;
  if (cacheVal.getKind() == kind::SEXPR)
  {
    for (TNode index : cacheVal)
    {
      out << " ";
      toStream(out, index, lbind, toDepth, true);
    }
  }
  else if (!cacheVal.isNull())
  {
    out << " ";
    toStream(out, cacheVal, lbind, toDepth, true);
  }
  if (paren)
  {
    out << ")";
  }
  else if (isApplied)
  {
    // The arguments of the application follow.
    out << " ";
  }
}

void Smt2Printer::toStreamBinder(std::ostream& out, TNode n, int toDepth) const
{
  out << "(" << smtKindString(n.getKind()) << " ";
  toStream(out, n[0], nullptr, toDepth, true);
  out << " ";
  size_t dag = streamDagThresh(out);
  int depth = partDepth(toDepth);
  // The annotations are built apart, with the thread's default settings.
  std::stringstream annot;
  bool annotated = false;
  if (n.getNumChildren() == 3)
  {
    for (TNode attr : n[2])
    {
      switch (attr.getKind())
      {
        case kind::INST_PATTERN:
          annot << " :pattern (";
          for (uint32_t i = 0, nterms = attr.getNumChildren(); i < nterms; ++i)
          {
            annot << (i > 0 ? " " : "");
            toStream(annot, attr[i], depth, dag);
          }
          annot << ")";
          annotated = true;
          break;
        case kind::INST_NO_PATTERN:
          annot << " :no-pattern ";
          toStream(annot, attr[0], depth, dag);
          annotated = true;
          break;
        case kind::INST_POOL:
        case kind::INST_ADD_TO_POOL:
        case kind::SKOLEM_ADD_TO_POOL:
          annot << (attr.getKind() == kind::INST_POOL ? " :pool"
                    : attr.getKind() == kind::INST_ADD_TO_POOL
                        ? " :inst-add-to-pool"
                        : " :skolem-add-to-pool")
                << " (";
          for (uint32_t i = 0, nterms = attr.getNumChildren(); i < nterms; ++i)
          {
            annot << (i > 0 ? " " : "");
            toStream(annot, attr[i], depth, dag);
          }
          annot << ")";
          annotated = true;
          break;
        case kind::INST_ATTRIBUTE:
          if (attr[0].getKind() != kind::CONST_STRING)
          {
            break;
          }
          annot << " :" << attr[0].getConst<String>().toString();
          for (uint32_t i = 1, nterms = attr.getNumChildren(); i < nterms; ++i)
          {
            annot << " ";
            toStream(annot, attr[i], depth, dag);
          }
          annotated = true;
          break;
        default: break;
      }
    }
  }
  if (annotated)
  {
    out << "(! ";
    annot << ")";
  }
  // The body gets let bindings of its own.
  toStream(out, n[1], depth, dag);
  out << annot.str() << ")";
}

void Smt2Printer::toStreamConstant(std::ostream& out,
                                   TNode n,
                                   const LetBinding* lbind,
                                   int toDepth) const
{
  switch (n.getKind())
  {
    case kind::CONST_BOOLEAN:
      out << (n.getConst<bool>() ? "true" : "false");
      return;
    case kind::CONST_INTEGER:
      toStreamRational(out, n.getConst<Rational>(), false, d_variant);
      return;
    case kind::CONST_RATIONAL:
      toStreamRational(out, n.getConst<Rational>(), true, d_variant);
      return;
    case kind::CONST_BITVECTOR:
    {
      const BitVector& bv = n.getConst<BitVector>();
      if (options::ioutils::getBvPrintConstsAsIndexedSymbols(out))
      {
        out << "(_ bv" << bv.getValue() << " " << bv.getSize() << ")";
      }
      else
      {
        out << "#b" << bv.toString(2);
      }
      return;
    }
    case kind::CONST_FINITE_FIELD:
    {
      const FiniteFieldValue& ff = n.getConst<FiniteFieldValue>();
      out << "#f" << ff.getValue() << "m" << ff.getFieldSize().d_val;
      return;
    }
    case kind::CONST_FLOATINGPOINT:
      out << n.getConst<FloatingPoint>().toString(
          options::ioutils::getBvPrintConstsAsIndexedSymbols(out));
      return;
    case kind::CONST_ROUNDINGMODE:
    {
      RoundingMode rm = n.getConst<RoundingMode>();
      switch (rm)
      {
        case RoundingMode::ROUND_NEAREST_TIES_TO_EVEN:
          out << "roundNearestTiesToEven";
          return;
        case RoundingMode::ROUND_NEAREST_TIES_TO_AWAY:
          out << "roundNearestTiesToAway";
          return;
        case RoundingMode::ROUND_TOWARD_POSITIVE:
          out << "roundTowardPositive";
          return;
        case RoundingMode::ROUND_TOWARD_NEGATIVE:
          out << "roundTowardNegative";
          return;
        case RoundingMode::ROUND_TOWARD_ZERO: out << "roundTowardZero"; return;
        default:
          Unreachable() << "Invalid value of rounding mode constant (" << rm
                        << ")";
      }
    }
    case kind::CONST_STRING:
    {
      std::string s = n.getConst<String>().toString();
      out << '"';
      for (char c : s)
      {
        out << c;
        if (c == '"')
        {
          out << c;
        }
      }
      out << '"';
      return;
    }
    case kind::CONST_SEQUENCE:
    {
      const Sequence& seq = n.getConst<Sequence>();
      if (seq.empty())
      {
        out << "(as seq.empty ";
        toStreamType(out, n.getNodeManager()->mkSequenceType(seq.getType()));
        out << ")";
        return;
      }
      toStream(out,
               theory::strings::utils::mkConcatForConstSequence(n),
               lbind,
               toDepth,
               true);
      return;
    }
    case kind::UNINTERPRETED_SORT_VALUE:
    {
      const UninterpretedSortValue& v = n.getConst<UninterpretedSortValue>();
      out << "(as " << quoteSymbol(v.getSymbol()) << " ";
      toStreamType(out, v.getType());
      out << ")";
      return;
    }
    case kind::STORE_ALL:
    {
      const ArrayStoreAll& asa = n.getConst<ArrayStoreAll>();
      out << "((as const ";
      toStreamType(out, asa.getType());
      out << ") ";
      toStream(out, asa.getValue(), lbind, partDepth(toDepth), true);
      out << ")";
      return;
    }
    case kind::FUNCTION_ARRAY_CONST:
      toStream(
          out, theory::uf::FunctionConst::toLambda(n), lbind, toDepth, true);
      return;
    case kind::SET_EMPTY:
      out << "(as set.empty ";
      toStreamType(out, n.getConst<EmptySet>().getType());
      out << ")";
      return;
    case kind::BAG_EMPTY:
      out << "(as bag.empty ";
      toStreamType(out, n.getConst<EmptyBag>().getType());
      out << ")";
      return;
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
    case kind::BITVECTOR_TYPE:
      out << "(_ BitVec " << n.getConst<BitVectorSize>().d_size << ")";
      return;
    case kind::FINITE_FIELD_TYPE:
      out << "(_ FiniteField " << n.getConst<FfSize>().d_val << ")";
      return;
    case kind::FLOATINGPOINT_TYPE:
    {
      const FloatingPointSize& fs = n.getConst<FloatingPointSize>();
      out << "(_ FloatingPoint " << fs.exponentWidth() << " "
          << fs.significandWidth() << ")";
      return;
    }
    case kind::ABSTRACT_TYPE:
    {
      Kind ak = n.getConst<AbstractType>().getKind();
      out << "?" << (ak == kind::ABSTRACT_TYPE ? "" : smtKindString(ak));
      return;
    }
    case kind::BUILTIN: out << smtKindString(n.getConst<Kind>()); return;
    case kind::APPLY_INDEXED_SYMBOLIC_OP:
      out << smtKindString(n.getConst<GenericOp>().getKind());
      return;
    case kind::CARDINALITY_CONSTRAINT_OP:
    {
      const CardinalityConstraint& cc = n.getConst<CardinalityConstraint>();
      out << "(_ fmf.card ";
      toStreamType(out, cc.getType());
      out << " " << cc.getUpperBound() << ")";
      return;
    }
    case kind::COMBINED_CARDINALITY_CONSTRAINT_OP:
      out << "(_ fmf.combined_card "
          << n.getConst<CombinedCardinalityConstraint>().getUpperBound()
          << ")";
      return;
    case kind::INT_TO_BITVECTOR_OP:
      out << "(_ int_to_bv " << n.getConst<IntToBitVector>().d_size << ")";
      return;
    case kind::DIVISIBLE_OP:
      out << "(_ divisible " << n.getConst<Divisible>().k << ")";
      return;
    case kind::BITVECTOR_EXTRACT_OP:
    {
      const BitVectorExtract& e = n.getConst<BitVectorExtract>();
      out << "(_ extract " << e.d_high << " " << e.d_low << ")";
      return;
    }
    case kind::BITVECTOR_REPEAT_OP:
      out << "(_ repeat "
          << static_cast<uint32_t>(n.getConst<BitVectorRepeat>()) << ")";
      return;
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      out << "(_ rotate_left "
          << static_cast<uint32_t>(n.getConst<BitVectorRotateLeft>()) << ")";
      return;
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      out << "(_ rotate_right "
          << static_cast<uint32_t>(n.getConst<BitVectorRotateRight>()) << ")";
      return;
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      out << "(_ sign_extend "
          << static_cast<uint32_t>(n.getConst<BitVectorSignExtend>()) << ")";
      return;
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      out << "(_ zero_extend "
          << static_cast<uint32_t>(n.getConst<BitVectorZeroExtend>()) << ")";
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
      toStreamFormat(
          out, "to_fp", n.getConst<FloatingPointToFPIEEEBitVector>().getSize());
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
      toStreamFormat(
          out, "to_fp", n.getConst<FloatingPointToFPFloatingPoint>().getSize());
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
      toStreamFormat(
          out, "to_fp", n.getConst<FloatingPointToFPReal>().getSize());
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
      toStreamFormat(
          out,
          "to_fp",
          n.getConst<FloatingPointToFPSignedBitVector>().getSize());
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP:
      toStreamFormat(
          out,
          "to_fp_unsigned",
          n.getConst<FloatingPointToFPUnsignedBitVector>().getSize());
      return;
    case kind::FLOATINGPOINT_TO_UBV_OP:
      out << "(_ fp.to_ubv "
          << static_cast<uint32_t>(n.getConst<FloatingPointToUBV>()) << ")";
      return;
    case kind::FLOATINGPOINT_TO_UBV_TOTAL_OP:
      out << "(_ fp.to_ubv_total "
          << static_cast<uint32_t>(n.getConst<FloatingPointToUBVTotal>())
          << ")";
      return;
    case kind::FLOATINGPOINT_TO_SBV_OP:
      out << "(_ fp.to_sbv "
          << static_cast<uint32_t>(n.getConst<FloatingPointToSBV>()) << ")";
      return;
    case kind::FLOATINGPOINT_TO_SBV_TOTAL_OP:
      out << "(_ fp.to_sbv_total "
          << static_cast<uint32_t>(n.getConst<FloatingPointToSBVTotal>())
          << ")";
      return;
    case kind::REGEXP_REPEAT_OP:
      out << "(_ re.^ " << n.getConst<RegExpRepeat>().d_repeatAmount << ")";
      return;
    case kind::REGEXP_LOOP_OP:
    {
      const RegExpLoop& loop = n.getConst<RegExpLoop>();
      out << "(_ re.loop " << loop.d_loopMinOcc << " " << loop.d_loopMaxOcc
          << ")";
      return;
    }
    case kind::TUPLE_PROJECT_OP:
    case kind::RELATION_GROUP_OP:
    case kind::RELATION_AGGREGATE_OP:
    case kind::RELATION_PROJECT_OP:
    case kind::RELATION_TABLE_JOIN_OP:
    case kind::TABLE_PROJECT_OP:
    case kind::TABLE_AGGREGATE_OP:
    case kind::TABLE_JOIN_OP:
    case kind::TABLE_GROUP_OP:
    {
      std::string name =
          smtKindString(kind::operatorToKind(n.getNodeValue()));
      const std::vector<uint32_t>& indices = n.getConst<ProjectOp>().getIndices();
      if (indices.empty())
      {
        out << name;
        return;
      }
      out << "(_ " << name;
      for (uint32_t i : indices)
      {
        out << " " << i;
      }
      out << ")";
      return;
    }
    case kind::INDEXED_ROOT_PREDICATE_OP:
      out << "(_ root_predicate "
          << n.getConst<IndexedRootPredicate>().d_index << ")";
      return;
    default: break;
  }
  kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
}

void Smt2Printer::toStreamType(std::ostream& out, TypeNode tn) const
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  toStream(out, tn.toTNode());
}

std::string Smt2Printer::smtKindStringOf(const Node& n)
{
  Kind k = n.getKind();
  if (n.getNumChildren() == 0 || !n[0].getType().isSequence())
  {
    return smtKindString(k);
  }
  switch (k)
  {
    case kind::STRING_CONCAT: return "seq.++";
    case kind::STRING_LENGTH: return "seq.len";
    case kind::STRING_SUBSTR: return "seq.extract";
    case kind::STRING_UPDATE: return "seq.update";
    case kind::STRING_CHARAT: return "seq.at";
    case kind::STRING_CONTAINS: return "seq.contains";
    case kind::STRING_INDEXOF: return "seq.indexof";
    case kind::STRING_REPLACE: return "seq.replace";
    case kind::STRING_REPLACE_ALL: return "seq.replace_all";
    case kind::STRING_PREFIX: return "seq.prefixof";
    case kind::STRING_SUFFIX: return "seq.suffixof";
    case kind::STRING_REV: return "seq.rev";
    default: return smtKindString(k);
  }
}

void Smt2Printer::toStream(std::ostream& out, const smt::Model& m) const
{
  out << "(" << std::endl;
  Printer::toStream(out, m);
  out << ")" << std::endl;
  Node heap;
  Node nilEquality;
  if (m.getHeapModel(heap, nilEquality))
  {
    out << "(heap" << std::endl;
    out << heap << std::endl;
    out << nilEquality << std::endl;
    out << ")" << std::endl;
  }
}

void Smt2Printer::toStream(std::ostream& out, const UnsatCore& core) const
{
  out << "(" << std::endl;
  if (core.useNames())
  {
    for (const std::string& name : core.getCoreNames())
    {
      out << quoteSymbol(name) << std::endl;
    }
  }
  else
  {
    for (const Node& formula : core)
    {
      out << formula << std::endl;
    }
  }
  out << ")" << std::endl;
}

void Smt2Printer::toStreamModelSort(std::ostream& out,
                                    TypeNode tn,
                                    const std::vector<Node>& elements) const
{
  if (!tn.isUninterpretedSort())
  {
    out << "ERROR: don't know how to print non uninterpreted sort in model: ";
    toStreamType(out, tn);
    out << std::endl;
    return;
  }
  // Values of uninterpreted sorts are written by their symbols.
  auto toStreamElement = [this, &out](const Node& e) {
    if (e.getKind() == kind::UNINTERPRETED_SORT_VALUE)
    {
      out << quoteSymbol(e.getConst<UninterpretedSortValue>().getSymbol());
    }
    else
    {
      toStream(out, e);
    }
  };
  options::ModelUninterpPrintMode mode =
      options::ioutils::getModelUninterpPrint(out);
  if (mode == options::ModelUninterpPrintMode::Dt)
  {
    out << "(declare-datatype ";
    toStreamType(out, tn);
    out << " (";
    for (size_t i = 0, size = elements.size(); i < size; ++i)
    {
      out << (i > 0 ? " (" : "(");
      toStreamElement(elements[i]);
      out << ")";
    }
    out << "))" << std::endl;
    return;
  }
  out << "; cardinality of ";
  toStreamType(out, tn);
  out << " is " << elements.size() << std::endl;
  if (mode == options::ModelUninterpPrintMode::DeclSortAndFun)
  {
    toStreamCmdDeclareType(out, tn);
    out << std::endl;
  }
  bool declareFuns = mode == options::ModelUninterpPrintMode::DeclSortAndFun
                     || mode == options::ModelUninterpPrintMode::DeclFun;
  for (const Node& e : elements)
  {
    if (declareFuns)
    {
      out << "(declare-fun ";
      toStreamElement(e);
      out << " () ";
      toStreamType(out, tn);
      out << ")" << std::endl;
    }
    else
    {
      out << "; rep: ";
      toStream(out, e);
      out << std::endl;
    }
  }
}

void Smt2Printer::toStreamModelTerm(std::ostream& out,
                                    const Node& n,
                                    const Node& value) const
{
  out << "(define-fun " << n << " ";
  if (value.getKind() == kind::LAMBDA)
  {
    toStream(out, value[0]);
    out << " ";
    toStreamType(out, n.getType().getRangeType());
    out << " ";
    toStream(out, value[1]);
  }
  else
  {
    out << "() ";
    toStreamType(out, n.getType());
    out << " ";
    toStream(out, value);
  }
  out << ")" << std::endl;
}

void Smt2Printer::toStreamCmdSuccess(std::ostream&) const
{
  notYetSupported("success response");
}

void Smt2Printer::toStreamCmdInterrupted(std::ostream&) const
{
  notYetSupported("interrupted response");
}

void Smt2Printer::toStreamCmdUnsupported(std::ostream&) const
{
  notYetSupported("unsupported response");
}

void Smt2Printer::toStreamCmdFailure(std::ostream&, const std::string&) const
{
  notYetSupported("failure response");
}

void Smt2Printer::toStreamCmdRecoverableFailure(std::ostream&,
                                                const std::string&) const
{
  notYetSupported("recoverable-failure response");
}

void Smt2Printer::toStreamCmdEmpty(std::ostream&, const std::string&) const
{
  notYetSupported("empty command");
}

void Smt2Printer::toStreamCmdEcho(std::ostream&, const std::string&) const
{
  notYetSupported("echo command");
}

void Smt2Printer::toStreamCmdAssert(std::ostream&, Node) const
{
  notYetSupported("assert command");
}

void Smt2Printer::toStreamCmdPush(std::ostream&, uint32_t) const
{
  notYetSupported("push command");
}

void Smt2Printer::toStreamCmdPop(std::ostream&, uint32_t) const
{
  notYetSupported("pop command");
}

void Smt2Printer::toStreamCmdDeclareFunction(std::ostream&,
                                             const std::string&,
                                             const std::vector<TypeNode>&,
                                             TypeNode) const
{
  notYetSupported("declare-fun command");
}

void Smt2Printer::toStreamCmdDeclarePool(std::ostream&,
                                         const std::string&,
                                         TypeNode,
                                         const std::vector<Node>&) const
{
  notYetSupported("declare-pool command");
}

void Smt2Printer::toStreamCmdDeclareOracleFun(std::ostream&,
                                              const std::string&,
                                              const std::vector<TypeNode>&,
                                              TypeNode,
                                              const std::string&) const
{
  notYetSupported("declare-oracle-fun command");
}

void Smt2Printer::toStreamCmdDeclareType(std::ostream&,
                                         const std::string&,
                                         size_t) const
{
  notYetSupported("declare-sort command");
}

void Smt2Printer::toStreamCmdDefineType(std::ostream&,
                                        const std::string&,
                                        const std::vector<TypeNode>&,
                                        TypeNode) const
{
  notYetSupported("define-sort command");
}

void Smt2Printer::toStreamCmdDefineFunction(std::ostream&,
                                            const std::string&,
                                            const std::vector<Node>&,
                                            TypeNode,
                                            Node) const
{
  notYetSupported("define-fun command");
}

void Smt2Printer::toStreamCmdDefineFunctionRec(
    std::ostream&,
    const std::vector<Node>&,
    const std::vector<std::vector<Node>>&,
    const std::vector<Node>&) const
{
  notYetSupported("define-fun-rec command");
}

void Smt2Printer::toStreamCmdCheckSat(std::ostream&) const
{
  notYetSupported("check-sat command");
}

void Smt2Printer::toStreamCmdCheckSatAssuming(std::ostream&,
                                              const std::vector<Node>&) const
{
  notYetSupported("check-sat-assuming command");
}

void Smt2Printer::toStreamCmdQuery(std::ostream&, Node) const
{
  notYetSupported("query command");
}

void Smt2Printer::toStreamCmdDeclareVar(std::ostream&,
                                        const std::string&,
                                        TypeNode) const
{
  notYetSupported("declare-var command");
}

void Smt2Printer::toStreamCmdSynthFun(std::ostream&,
                                      const std::string&,
                                      const std::vector<Node>&,
                                      TypeNode,
                                      TypeNode) const
{
  notYetSupported("synth-fun command");
}

void Smt2Printer::toStreamCmdConstraint(std::ostream&, Node) const
{
  notYetSupported("constraint command");
}

void Smt2Printer::toStreamCmdAssume(std::ostream&, Node) const
{
  notYetSupported("assume command");
}

void Smt2Printer::toStreamCmdInvConstraint(
    std::ostream&, Node, Node, Node, Node) const
{
  notYetSupported("inv-constraint command");
}

void Smt2Printer::toStreamCmdCheckSynth(std::ostream&) const
{
  notYetSupported("check-synth command");
}

void Smt2Printer::toStreamCmdCheckSynthNext(std::ostream&) const
{
  notYetSupported("check-synth-next command");
}

void Smt2Printer::toStreamCmdFindSynth(std::ostream&,
                                       modes::FindSynthTarget,
                                       TypeNode) const
{
  notYetSupported("find-synth command");
}

void Smt2Printer::toStreamCmdFindSynthNext(std::ostream&) const
{
  notYetSupported("find-synth-next command");
}

void Smt2Printer::toStreamCmdSimplify(std::ostream&, Node) const
{
  notYetSupported("simplify command");
}

void Smt2Printer::toStreamCmdGetValue(std::ostream&,
                                      const std::vector<Node>&) const
{
  notYetSupported("get-value command");
}

void Smt2Printer::toStreamCmdGetModelDomainElements(std::ostream&,
                                                    TypeNode) const
{
  notYetSupported("get-model-domain-elements command");
}

void Smt2Printer::toStreamCmdGetAssignment(std::ostream&) const
{
  notYetSupported("get-assignment command");
}

void Smt2Printer::toStreamCmdGetModel(std::ostream&) const
{
  notYetSupported("get-model command");
}

void Smt2Printer::toStreamCmdBlockModel(std::ostream&,
                                        modes::BlockModelsMode) const
{
  notYetSupported("block-model command");
}

void Smt2Printer::toStreamCmdBlockModelValues(std::ostream&,
                                              const std::vector<Node>&) const
{
  notYetSupported("block-model-values command");
}

void Smt2Printer::toStreamCmdGetProof(std::ostream&,
                                      modes::ProofComponent) const
{
  notYetSupported("get-proof command");
}

void Smt2Printer::toStreamCmdGetInterpol(std::ostream&,
                                         const std::string&,
                                         Node,
                                         TypeNode) const
{
  notYetSupported("get-interpolant command");
}

void Smt2Printer::toStreamCmdGetInterpolNext(std::ostream&) const
{
  notYetSupported("get-interpolant-next command");
}

void Smt2Printer::toStreamCmdGetAbduct(std::ostream&,
                                       const std::string&,
                                       Node,
                                       TypeNode) const
{
  notYetSupported("get-abduct command");
}

void Smt2Printer::toStreamCmdGetAbductNext(std::ostream&) const
{
  notYetSupported("get-abduct-next command");
}

void Smt2Printer::toStreamCmdGetQuantifierElimination(std::ostream&,
                                                      Node,
                                                      bool) const
{
  notYetSupported("get-quantifier-elimination command");
}

void Smt2Printer::toStreamCmdGetUnsatAssumptions(std::ostream&) const
{
  notYetSupported("get-unsat-assumptions command");
}

void Smt2Printer::toStreamCmdGetUnsatCore(std::ostream&) const
{
  notYetSupported("get-unsat-core command");
}

void Smt2Printer::toStreamCmdGetDifficulty(std::ostream&) const
{
  notYetSupported("get-difficulty command");
}

void Smt2Printer::toStreamCmdGetTimeoutCore(std::ostream&) const
{
  notYetSupported("get-timeout-core command");
}

void Smt2Printer::toStreamCmdGetTimeoutCoreAssuming(
    std::ostream&, const std::vector<Node>&) const
{
  notYetSupported("get-timeout-core-assuming command");
}

void Smt2Printer::toStreamCmdGetLearnedLiterals(std::ostream&,
                                                modes::LearnedLitType) const
{
  notYetSupported("get-learned-literals command");
}

void Smt2Printer::toStreamCmdGetAssertions(std::ostream&) const
{
  notYetSupported("get-assertions command");
}

void Smt2Printer::toStreamCmdSetBenchmarkLogic(std::ostream&,
                                               const std::string&) const
{
  notYetSupported("set-logic command");
}

void Smt2Printer::toStreamCmdSetInfo(std::ostream&,
                                     const std::string&,
                                     const std::string&) const
{
  notYetSupported("set-info command");
}

void Smt2Printer::toStreamCmdGetInfo(std::ostream&, const std::string&) const
{
  notYetSupported("get-info command");
}

void Smt2Printer::toStreamCmdSetOption(std::ostream&,
                                       const std::string&,
                                       const std::string&) const
{
  notYetSupported("set-option command");
}

void Smt2Printer::toStreamCmdGetOption(std::ostream&,
                                       const std::string&) const
{
  notYetSupported("get-option command");
}

void Smt2Printer::toStreamCmdDatatypeDeclaration(
    std::ostream&, const std::vector<TypeNode>&) const
{
  notYetSupported("datatype declaration command");
}

void Smt2Printer::toStreamCmdReset(std::ostream&) const
{
  notYetSupported("reset command");
}

void Smt2Printer::toStreamCmdResetAssertions(std::ostream&) const
{
  notYetSupported("reset-assertions command");
}

void Smt2Printer::toStreamCmdQuit(std::ostream&) const
{
  notYetSupported("quit command");
}

void Smt2Printer::toStreamCmdDeclareHeap(std::ostream&,
                                         TypeNode,
                                         TypeNode) const
{
  notYetSupported("declare-heap command");
}

}  // namespace tovra::internal::printer::smt2
