#include "printer/smt2/smt2_printer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/ascription_type.h"
#include "expr/cardinality_constraint.h"
#include "expr/divisible.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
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

/** The kinds that toStreamBinder writes. */
bool isBinder(Kind k)
{
  return k == kind::WITNESS || k == kind::LAMBDA || k == kind::FORALL
         || k == kind::EXISTS;
}

/** Writes the indexed symbol (_ name i1 i2 ...). */
template <class... Indices>
void toStreamIndexed(std::ostream& out,
                     const char* name,
                     const Indices&... indices)
{
  out << "(_ " << name;
  ((out << " " << indices), ...);
  out << ")";
}

/** Writes the indexed operator (_ name e s) of a floating-point format. */
void toStreamFormat(std::ostream& out,
                    const char* name,
                    const FloatingPointSize& fs)
{
  toStreamIndexed(out, name, fs.exponentWidth(), fs.significandWidth());
}

/** Writes (_ name i) of an operator whose constant is the index i. */
template <class Op>
void toStreamIndexOp(std::ostream& out, const char* name, TNode n)
{
  toStreamIndexed(out, name, static_cast<uint32_t>(n.getConst<Op>()));
}

/** Writes (_ name e s) of a conversion operator to a floating-point format. */
template <class Op>
void toStreamFormatOp(std::ostream& out, const char* name, TNode n)
{
  toStreamFormat(out, name, n.getConst<Op>().getSize());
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

/**
 * The work of one printout: the terms still to write, each with the let
 * binding it is written under, and the texts to write once the terms
 * scheduled after them are done. Binder bodies are scheduled here instead
 * of being printed by a nested call, so nested binders need no native
 * stack.
 */
class Smt2Printer::Traversal
{
 public:
  Traversal(const Smt2Printer& printer, std::ostream& out)
      : d_printer(printer), d_out(out)
  {
  }

  /** Schedules n; it is written by its let name unless exempt. */
  void pushTerm(TNode n, const LetBinding* lbind, int toDepth, bool useLet)
  {
    d_tasks.push_back({n, lbind, 0, toDepth, false, useLet});
  }

  /** Schedules text, then the end of the scope of lbind when given. */
  void pushText(std::string text, std::unique_ptr<LetBinding> lbind = nullptr)
  {
    d_tasks.push_back({TNode(), nullptr, 0, 0, true, false});
    d_texts.push_back({std::move(text), std::move(lbind)});
  }

  /**
   * Schedules n with let bindings of its own for the subterms that occur
   * more than dag times (none when dag is 0), then the text after.
   */
  void pushLetified(TNode n, int toDepth, size_t dag, std::string after)
  {
    if (dag == 0)
    {
      pushText(std::move(after));
      pushTerm(n, nullptr, toDepth, true);
      return;
    }
    uint32_t threshold = static_cast<uint32_t>(
        std::min<size_t>(dag, std::numeric_limits<uint32_t>::max() - 1) + 1);
    auto lbind = std::make_unique<LetBinding>("_let_", threshold);
    std::vector<Node> letList;
    lbind->letify(n, letList);
    const LetBinding* lb = lbind.get();
    // Last to first: (let ((_let_1 s1)) ... (let ((_let_k sk)) n)...)
    pushText(std::string(letList.size(), ')') + after, std::move(lbind));
    pushTerm(n, lb, toDepth, true);
    for (size_t i = letList.size(); i-- > 0;)
    {
      pushText(")) ");
      // The definition itself is written in full.
      pushTerm(letList[i], lb, toDepth, false);
      pushText("(let ((" + lb->getPrefix()
               + std::to_string(lb->getId(letList[i])) + " ");
    }
  }

  void run()
  {
    while (!d_tasks.empty())
    {
      Task& e = d_tasks.back();
      if (e.d_isText)
      {
        Text& text = d_texts.back();
        d_out << text.d_text;
        if (text.d_lbind != nullptr)
        {
          text.d_lbind->popScope();
        }
        d_texts.pop_back();
        d_tasks.pop_back();
        continue;
      }
      TNode t = e.d_node;
      int d = e.d_depth;
      const LetBinding* lbind = e.d_lbind;
      if (e.d_next == 0)
      {
        uint32_t id = lbind != nullptr && e.d_useLet ? lbind->getId(t) : 0;
        if (id != 0)
        {
          d_out << lbind->getPrefix() << id;
          d_tasks.pop_back();
          continue;
        }
        if (isBinder(t.getKind()))
        {
          d_tasks.pop_back();
          d_printer.toStreamBinder(d_out, t, d, *this);
          continue;
        }
        if (d_printer.toStreamBase(d_out, t, lbind, d))
        {
          d_tasks.pop_back();
          continue;
        }
        if (d == 0)
        {
          d_tasks.pop_back();
          d_out << "(...)";
          if (t.getNumChildren() > 0)
          {
            d_out << ")";
          }
          continue;
        }
      }
      if (e.d_next < t.getNumChildren())
      {
        if (e.d_next > 0)
        {
          d_out << " ";
        }
        TNode child = t[e.d_next];
        ++e.d_next;
        pushTerm(child, lbind, partDepth(d), true);
        continue;
      }
      d_out << ")";
      d_tasks.pop_back();
    }
  }

 private:
  /** A term and the index of its next argument, or a text (d_texts). */
  struct Task
  {
    TNode d_node;
    const LetBinding* d_lbind;
    uint32_t d_next;
    int d_depth;
    bool d_isText;
    bool d_useLet;
  };
  /**
   * What a text task writes: the i-th text task from the top of d_tasks
   * owns the i-th entry from the top of d_texts.
   */
  struct Text
  {
    std::string d_text;
    std::unique_ptr<LetBinding> d_lbind;
  };

  const Smt2Printer& d_printer;
  std::ostream& d_out;
  std::vector<Task> d_tasks;
  std::vector<Text> d_texts;
};

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           int toDepth,
                           size_t dag) const
{
  Traversal traversal(*this, out);
  traversal.pushLetified(n, toDepth, dag, "");
  traversal.run();
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           const LetBinding* lbind,
                           int toDepth,
                           bool lbindTop) const
{
  Traversal traversal(*this, out);
  traversal.pushTerm(n, lbind, toDepth, lbindTop);
  traversal.run();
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
    case kind::SEP_NIL: toStreamAs(out, "sep.nil", n.getType()); return true;
    case kind::SET_UNIVERSE:
      toStreamAs(out, "set.universe", n.getType());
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
  // An empty s-expression still needs its parentheses.
  bool hasArgs = n.getNumChildren() > 0 || k == kind::SEXPR;
  if (k == kind::APPLY_CONSTRUCTOR && !hasArgs)
  {
    Node op = n.getOperator();
    if (DType::datatypeOf(op).isNullable())
    {
      // The constructor's range is the sort of the null value.
      toStreamAs(out,
                 "nullable.null",
                 op.getType().getDatatypeConstructorRangeType());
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
      toStreamIndexed(out,
                      "real_algebraic_number",
                      n.getOperator().getConst<RealAlgebraicNumber>());
      return true;
    case kind::BITVECTOR_BIT:
      toStreamIndexed(
          out, "@bit", n.getOperator().getConst<BitVectorBit>().d_bitIndex);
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
        toStreamIndexed(out, "tuple.select", DType::indexOf(op));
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
        toStreamIndexed(out, "tuple.update", index);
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
      toStreamAs(out, quoteSymbol(n.getName()), n.getType());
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

void Smt2Printer::toStreamBinder(std::ostream& out,
                                 TNode n,
                                 int toDepth,
                                 Traversal& traversal) const
{
  out << "(" << smtKindString(n.getKind()) << " ";
  toStream(out, n[0], nullptr, toDepth, true);
  out << " ";
  size_t dag = streamDagThresh(out);
  int depth = partDepth(toDepth);
  // The annotations are built apart, with the thread's default settings.
  std::stringstream annot;
  bool annotated = false;
  // " (t1 t2 ...)" of the terms of an annotation.
  auto toStreamTermList = [&](TNode attr) {
    annot << " (";
    for (uint32_t i = 0, nterms = attr.getNumChildren(); i < nterms; ++i)
    {
      annot << (i > 0 ? " " : "");
      toStream(annot, attr[i], depth, dag);
    }
    annot << ")";
  };
  if (n.getNumChildren() == 3)
  {
    for (TNode attr : n[2])
    {
      switch (attr.getKind())
      {
        case kind::INST_PATTERN:
          annot << " :pattern";
          toStreamTermList(attr);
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
                        : " :skolem-add-to-pool");
          toStreamTermList(attr);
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
  traversal.pushLetified(n[1], depth, dag, annot.str() + ")");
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
        toStreamAs(out,
                   "seq.empty",
                   n.getNodeManager()->mkSequenceType(seq.getType()));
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
      toStreamAs(out, quoteSymbol(v.getSymbol()), v.getType());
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
      toStreamAs(out, "set.empty", n.getConst<EmptySet>().getType());
      return;
    case kind::BAG_EMPTY:
      toStreamAs(out, "bag.empty", n.getConst<EmptyBag>().getType());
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
      toStreamIndexed(out, "BitVec", n.getConst<BitVectorSize>().d_size);
      return;
    case kind::FINITE_FIELD_TYPE:
      toStreamIndexed(out, "FiniteField", n.getConst<FfSize>().d_val);
      return;
    case kind::FLOATINGPOINT_TYPE:
      toStreamFormat(out, "FloatingPoint", n.getConst<FloatingPointSize>());
      return;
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
      toStreamIndexed(
          out,
          "fmf.combined_card",
          n.getConst<CombinedCardinalityConstraint>().getUpperBound());
      return;
    case kind::INT_TO_BITVECTOR_OP:
      toStreamIndexed(out, "int_to_bv", n.getConst<IntToBitVector>().d_size);
      return;
    case kind::DIVISIBLE_OP:
      toStreamIndexed(out, "divisible", n.getConst<Divisible>().k);
      return;
    case kind::BITVECTOR_EXTRACT_OP:
    {
      const BitVectorExtract& e = n.getConst<BitVectorExtract>();
      toStreamIndexed(out, "extract", e.d_high, e.d_low);
      return;
    }
    case kind::BITVECTOR_REPEAT_OP:
      toStreamIndexOp<BitVectorRepeat>(out, "repeat", n);
      return;
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      toStreamIndexOp<BitVectorRotateLeft>(out, "rotate_left", n);
      return;
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      toStreamIndexOp<BitVectorRotateRight>(out, "rotate_right", n);
      return;
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      toStreamIndexOp<BitVectorSignExtend>(out, "sign_extend", n);
      return;
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      toStreamIndexOp<BitVectorZeroExtend>(out, "zero_extend", n);
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
      toStreamFormatOp<FloatingPointToFPIEEEBitVector>(out, "to_fp", n);
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
      toStreamFormatOp<FloatingPointToFPFloatingPoint>(out, "to_fp", n);
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
      toStreamFormatOp<FloatingPointToFPReal>(out, "to_fp", n);
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
      toStreamFormatOp<FloatingPointToFPSignedBitVector>(out, "to_fp", n);
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP:
      toStreamFormatOp<FloatingPointToFPUnsignedBitVector>(
          out, "to_fp_unsigned", n);
      return;
    case kind::FLOATINGPOINT_TO_UBV_OP:
      toStreamIndexOp<FloatingPointToUBV>(out, "fp.to_ubv", n);
      return;
    case kind::FLOATINGPOINT_TO_UBV_TOTAL_OP:
      toStreamIndexOp<FloatingPointToUBVTotal>(out, "fp.to_ubv_total", n);
      return;
    case kind::FLOATINGPOINT_TO_SBV_OP:
      toStreamIndexOp<FloatingPointToSBV>(out, "fp.to_sbv", n);
      return;
    case kind::FLOATINGPOINT_TO_SBV_TOTAL_OP:
      toStreamIndexOp<FloatingPointToSBVTotal>(out, "fp.to_sbv_total", n);
      return;
    case kind::REGEXP_REPEAT_OP:
      toStreamIndexed(
          out, "re.^", n.getConst<RegExpRepeat>().d_repeatAmount);
      return;
    case kind::REGEXP_LOOP_OP:
    {
      const RegExpLoop& loop = n.getConst<RegExpLoop>();
      toStreamIndexed(out, "re.loop", loop.d_loopMinOcc, loop.d_loopMaxOcc);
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
      toStreamIndexed(
          out, "root_predicate", n.getConst<IndexedRootPredicate>().d_index);
      return;
    default: break;
  }
  kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
}

void Smt2Printer::toStreamAs(std::ostream& out,
                             const std::string& symbol,
                             TypeNode tn) const
{
  out << "(as " << symbol << " ";
  toStreamType(out, tn);
  out << ")";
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

}  // namespace tovra::internal::printer::smt2
