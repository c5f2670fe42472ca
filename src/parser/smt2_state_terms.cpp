// Building terms and sorts from the operators, identifiers and sort
// constructors that the term parser reads.
#include <sstream>

#include "api/api_kind_tables.h"
#include "parser/smt2_state.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_exception.h"

namespace tovra::parser {

using internal::theory::TheoryId;

Term Smt2State::applyParseOp(ParseOp& p, std::vector<Term>& args)
{
  if (p.d_kind == Kind::NULLABLE_LIFT)
  {
    if (isOperatorEnabled(p.d_name))
    {
      return d_tm->mkNullableLift(getOperatorKind(p.d_name), args);
    }
    ParserState::checkDeclaration(p.d_name, CHECK_DECLARED, SYM_VARIABLE);
    args.insert(args.begin(), getVariable(p.d_name));
    return d_tm->mkTerm(Kind::NULLABLE_LIFT, args);
  }
  if (!p.d_indices.empty())
  {
    Kind k = getIndexedOpKind(p.d_name);
    if (k == Kind::UNDEFINED_KIND &&
        (p.d_name == "tuple.select" || p.d_name == "tuple.update"))
    {
      bool isSelect = p.d_name == "tuple.select";
      if (p.d_indices.size() != 1)
      {
        parseError("wrong number of indices for tuple select or update");
      }
      if (args.size() != (isSelect ? 1 : 2))
      {
        parseError("wrong number of arguments for tuple select or update");
      }
      Sort t = args[0].getSort();
      if (!t.isTuple())
      {
        parseError("tuple select or update applied to non-tuple");
      }
      uint32_t n = p.d_indices[0];
      if (n >= t.getTupleLength())
      {
        std::stringstream ss;
        ss << "tuple is of length " << t.getTupleLength()
           << "; cannot access index " << n;
        parseError(ss.str());
      }
      DatatypeSelector sel = t.getDatatype()[0][n];
      if (isSelect)
      {
        return d_tm->mkTerm(Kind::APPLY_SELECTOR, {sel.getTerm(), args[0]});
      }
      return d_tm->mkTerm(Kind::APPLY_UPDATER,
                          {sel.getUpdaterTerm(), args[0], args[1]});
    }
    Op op;
    if (k == Kind::UNDEFINED_KIND && p.d_name == "to_fp")
    {
      if (args.size() == 1)
      {
        op = d_tm->mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV, p.d_indices);
      }
      else if (args.size() == 2)
      {
        if (!args[0].getSort().isRoundingMode())
        {
          std::stringstream ss;
          ss << "Expected a rounding mode as the first argument, got "
             << args[0].getSort();
          parseError(ss.str());
        }
        Sort t = args[1].getSort();
        Kind fk = Kind::FLOATINGPOINT_TO_FP_FROM_SBV;
        if (t.isFloatingPoint())
        {
          fk = Kind::FLOATINGPOINT_TO_FP_FROM_FP;
        }
        else if (t.isInteger() || t.isReal())
        {
          fk = Kind::FLOATINGPOINT_TO_FP_FROM_REAL;
        }
        op = d_tm->mkOp(fk, p.d_indices);
      }
      else
      {
        std::stringstream ss;
        ss << "Wrong number of arguments for indexed operator to_fp, expected "
              "1 or 2, got "
           << args.size();
        parseError(ss.str());
      }
    }
    else
    {
      op = d_tm->mkOp(k, p.d_indices);
    }
    return d_tm->mkTerm(op, args);
  }

  Kind kind = Kind::NULL_TERM;
  bool isBuiltinOperator = false;
  if (p.d_kind == Kind::NULL_TERM)
  {
    if (!p.d_expr.isNull())
    {
      kind = getKindForFunction(p.d_expr);
      if (kind == Kind::UNDEFINED_KIND)
      {
        kind = Kind::NULL_TERM;
      }
      args.insert(args.begin(), p.d_expr);
    }
    else if (isOperatorEnabled(p.d_name))
    {
      kind = getOperatorKind(p.d_name);
      isBuiltinOperator = true;
      auto requireOne = [&](const std::string& what) {
        if (args.size() != 1)
        {
          parseError(what + " requires exactly one argument.");
        }
      };
      switch (kind)
      {
        case Kind::APPLY_CONSTRUCTOR:
          if (p.d_name == "tuple")
          {
            return d_tm->mkTuple(args);
          }
          if (p.d_name == "nullable.some")
          {
            requireOne(p.d_name);
            return d_tm->mkNullableSome(args[0]);
          }
          parseError("Unknown APPLY_CONSTRUCTOR symbol '" + p.d_name + "'");
        case Kind::APPLY_SELECTOR:
          if (p.d_name == "nullable.val")
          {
            requireOne(p.d_name);
            return d_tm->mkNullableVal(args[0]);
          }
          parseError("Unknown APPLY_SELECTOR symbol '" + p.d_name + "'");
        case Kind::APPLY_TESTER:
          if (p.d_name == "nullable.is_null")
          {
            requireOne(p.d_name);
            return d_tm->mkNullableIsNull(args[0]);
          }
          if (p.d_name == "nullable.is_some")
          {
            requireOne(p.d_name);
            return d_tm->mkNullableIsSome(args[0]);
          }
          parseError("Unknown APPLY_TESTER symbol '" + p.d_name + "'");
        default:
          if (isProjectionKind(kind))
          {
            // Without indices here: the empty index list.
            return d_tm->mkTerm(d_tm->mkOp(kind, std::vector<uint32_t>{}),
                                args);
          }
          break;
      }
    }
    else
    {
      checkDeclaration(p.d_name, CHECK_DECLARED, SYM_VARIABLE);
      Term f = getVariable(p.d_name);
      if (f.isNull())
      {
        // Overloaded: the argument sorts choose the symbol.
        std::vector<Sort> argTypes;
        for (const Term& a : args)
        {
          argTypes.push_back(a.getSort());
        }
        f = d_symtab->getOverloadedFunctionForTypes(p.d_name, argTypes);
        if (f.isNull())
        {
          parseError(
              "Cannot find unambiguous overloaded function for argument "
              "types.");
        }
      }
      checkFunctionLike(f);
      kind = getKindForFunction(f);
      args.insert(args.begin(), f);
    }
  }
  else if (p.d_kind == Kind::APPLY_TESTER || p.d_kind == Kind::APPLY_UPDATER)
  {
    Term iop = mkIndexedOp(p.d_kind, {p.d_name}, args);
    kind = p.d_kind;
    args.insert(args.begin(), iop);
  }
  else if (p.d_kind == Kind::INTERNAL_KIND)
  {
    if (!isStrict() && p.d_name == "const" &&
        isTheoryEnabled(TheoryId::THEORY_ARRAYS))
    {
      if (args.size() != 1)
      {
        parseError("Too many arguments to array constant.");
      }
      Sort sort = p.d_expr.getSort();
      if (!sort.isArray())
      {
        std::stringstream ss;
        ss << "expected array constant term, but cast is not of array type"
           << std::endl
           << "cast type: " << sort;
        parseError(ss.str());
      }
      if (sort.getArrayElementSort() != args[0].getSort())
      {
        std::stringstream ss;
        ss << "type mismatch inside array constant term:" << std::endl
           << "array type:          " << sort << std::endl
           << "expected const type: " << sort.getArrayElementSort() << std::endl
           << "computed const type: " << args[0].getSort();
        parseError(ss.str());
      }
      return d_tm->mkConstArray(sort, args[0]);
    }
    parseError("Could not process internal parsed operator");
  }
  else
  {
    if (!p.d_expr.isNull())
    {
      std::stringstream ss;
      ss << "Could not process parsed qualified identifier kind " << p.d_kind;
      parseError(ss.str());
    }
    kind = p.d_kind;
  }

  if (isBuiltinOperator)
  {
    return applyBuiltinOp(kind, p, args);
  }
  if (args.size() >= 2 && args[0].getSort().isFunction() &&
      args.size() - 1 < args[0].getSort().getFunctionArity())
  {
    if (!isHoEnabled())
    {
      parseError(
          "Cannot partially apply functions unless logic is prefixed by HO_.");
    }
    return d_tm->mkTerm(Kind::HO_APPLY, args);
  }
  if (kind == Kind::NULL_TERM)
  {
    parseError("do not know how to process parse op");
  }
  return d_tm->mkTerm(kind, args);
}

Term Smt2State::applyBuiltinOp(Kind kind,
                               const ParseOp& p,
                               std::vector<Term>& args)
{
  if ((kind == Kind::EQUAL || kind == Kind::DISTINCT) && !args.empty())
  {
    bool hasReal = false;
    for (const Term& a : args)
    {
      Sort s = a.getSort();
      if (!isHoEnabled() && s.isFunction())
      {
        parseError(
            "Cannot apply equality to functions unless logic is prefixed by "
            "HO_.");
      }
      hasReal = hasReal || s.isReal();
    }
    if (hasReal && !isStrict())
    {
      for (Term& a : args)
      {
        if (a.getSort().isInteger())
        {
          a = d_tm->mkTerm(Kind::TO_REAL, {a});
        }
      }
    }
  }
  if (isStrict())
  {
    Sort required;
    bool sameType = false;
    switch (kind)
    {
      case Kind::ADD:
      case Kind::MULT:
      case Kind::SUB:
      case Kind::LT:
      case Kind::LEQ:
      case Kind::GT:
      case Kind::GEQ:
        if (args.empty())
        {
          std::stringstream ss;
          ss << "Due to strict parsing, " << kind
             << " requires at least one argument";
          parseError(ss.str());
        }
        required = args[0].getSort();
        sameType = true;
        break;
      case Kind::DIVISION:
      case Kind::IS_INTEGER:
      case Kind::TO_INTEGER: required = d_tm->getRealSort(); break;
      case Kind::ABS:
      case Kind::TO_REAL: required = d_tm->getIntegerSort(); break;
      default: break;
    }
    if (!required.isNull())
    {
      for (const Term& a : args)
      {
        if (a.getSort() != required)
        {
          std::stringstream ss;
          ss << "Due to strict parsing, we require the arguments of " << kind;
          if (sameType)
          {
            ss << " to have the same type";
          }
          else
          {
            ss << " to have type " << required;
          }
          parseError(ss.str());
        }
      }
    }
  }
  else if ((kind == Kind::AND || kind == Kind::OR) && args.size() == 1)
  {
    return args[0];
  }
  if (kind == Kind::SKOLEM)
  {
    SkolemId id = d_skolemSymbols[p.d_name];
    size_t numIndices = d_tm->getNumIndicesForSkolemId(id);
    if (args.size() < numIndices)
    {
      std::stringstream ss;
      ss << "Skolem " << p.d_name << " requires " << numIndices
         << " indices, got " << args.size();
      parseError(ss.str());
    }
    std::vector<Term> indices(args.begin(), args.begin() + numIndices);
    Term skolem = d_tm->mkSkolem(id, indices);
    if (numIndices == args.size())
    {
      return skolem;
    }
    std::vector<Term> rest{skolem};
    rest.insert(rest.end(), args.begin() + numIndices, args.end());
    return d_tm->mkTerm(Kind::APPLY_UF, rest);
  }
  if (kind == Kind::FLOATINGPOINT_FP)
  {
    if (args.size() != 3)
    {
      parseError("expected 3 arguments to 'fp', got " +
                 std::to_string(args.size()));
    }
    if (isConstBv(args[0]) && isConstBv(args[1]) && isConstBv(args[2]))
    {
      return d_tm->mkFloatingPoint(args[0], args[1], args[2]);
    }
  }
  if (kind == Kind::SUB && args.size() == 1)
  {
    return d_tm->mkTerm(Kind::NEG, args);
  }
  try
  {
    return d_tm->mkTerm(kind, args);
  }
  catch (const TOVRAApiException&)
  {
    checkArity(kind, p.d_name, args.size());
    throw;
  }
}

void Smt2State::checkArity(Kind kind, const std::string& name, size_t n)
{
  // A conjunction or disjunction of one term is that term.
  size_t least = kind == Kind::AND || kind == Kind::OR ? 1 : minArity(kind);
  size_t most = maxArity(kind);
  const std::string op = "'" + (name.empty() ? std::to_string(kind) : name)
                         + "' ";
  auto arguments = [](size_t k) {
    return std::to_string(k) + (k == 1 ? " argument" : " arguments");
  };
  if (n < least)
  {
    parseError(op + "needs at least " + arguments(least) + ", given "
               + std::to_string(n));
  }
  if (n > most)
  {
    parseError(op + "takes at most " + arguments(most) + ", given "
               + std::to_string(n));
  }
}

Term Smt2State::mkIndexedOp(Kind k,
                            const std::vector<std::string>& symbols,
                            const std::vector<Term>& args)
{
  if (k != Kind::APPLY_TESTER && k != Kind::APPLY_UPDATER)
  {
    std::stringstream ss;
    ss << "Unknown indexed op kind " << k;
    parseError(ss.str());
  }
  if (args.empty())
  {
    parseError("Expected argument to tester/updater");
  }
  const std::string& name = symbols[0];
  checkDeclaration(name, CHECK_DECLARED, SYM_VARIABLE);
  Term t = getExpressionForNameAndType(name, args[0].getSort());
  if (t.getKind() == Kind::APPLY_CONSTRUCTOR && t.getNumChildren() == 1)
  {
    t = t[0];
  }
  if (k == Kind::APPLY_TESTER)
  {
    if (!t.getSort().isDatatypeConstructor())
    {
      parseError("Bad syntax for (_ is X), X must be a constructor.");
    }
    Datatype dt =
        t.getSort().getDatatypeConstructorCodomainSort().getDatatype();
    return dt.getConstructor(t.toString()).getTesterTerm();
  }
  if (!t.getSort().isDatatypeSelector())
  {
    parseError("Bad syntax for (_ update X), X must be a selector.");
  }
  Datatype dt = t.getSort().getDatatypeSelectorDomainSort().getDatatype();
  return dt.getSelector(t.toString()).getUpdaterTerm();
}

Term Smt2State::parseOpToExpr(ParseOp& p)
{
  if (p.d_kind != Kind::NULL_TERM)
  {
    parseError(
        "Bad syntax for qualified identifier operator in term position.");
  }
  if (!p.d_expr.isNull())
  {
    return p.d_expr;
  }
  checkDeclaration(p.d_name, CHECK_DECLARED, SYM_VARIABLE);
  return getExpressionForNameAndType(p.d_name, Sort());
}

void Smt2State::parseOpApplyTypeAscription(ParseOp& p, Sort type)
{
  if (p.d_expr.isNull())
  {
    if (isDeclared(p.d_name, SYM_VARIABLE))
    {
      p.d_expr = getExpressionForNameAndType(p.d_name, type);
      p.d_name = "";
    }
    if (p.d_name == "const")
    {
      p.d_kind = Kind::INTERNAL_KIND;
      p.d_expr = d_tm->mkConst(type, "_placeholder_");
      return;
    }
    if (p.d_name.compare(0, 2, "ff") == 0)
    {
      if (!type.isFiniteField())
      {
        std::stringstream ss;
        ss << "expected finite field sort to ascribe " << p.d_name
           << " but found sort: " << type;
        parseError(ss.str());
      }
      p.d_expr = d_tm->mkFiniteFieldElem(p.d_name.substr(2), type, 10);
      return;
    }
    if (p.d_expr.isNull())
    {
      std::stringstream ss;
      ss << "Could not resolve expression with name " << p.d_name
         << " and type " << type;
      parseError(ss.str());
    }
  }
  p.d_expr = applyTypeAscription(p.d_expr, type);
}

Term Smt2State::mkIndexedConstant(const std::string& name,
                                  const std::vector<uint32_t>& numerals)
{
  if (isTheoryEnabled(TheoryId::THEORY_FP))
  {
    const char* const specials[] = {"+zero", "-zero", "+oo", "-oo", "NaN"};
    for (const char* special : specials)
    {
      if (name != special)
      {
        continue;
      }
      if (numerals.size() != 2)
      {
        parseError(std::string("Unexpected number of numerals for ") + special
                   + ".");
      }
      uint32_t e = numerals[0];
      uint32_t sig = numerals[1];
      if (name == "+zero")
      {
        return d_tm->mkFloatingPointPosZero(e, sig);
      }
      if (name == "-zero")
      {
        return d_tm->mkFloatingPointNegZero(e, sig);
      }
      if (name == "+oo")
      {
        return d_tm->mkFloatingPointPosInf(e, sig);
      }
      if (name == "-oo")
      {
        return d_tm->mkFloatingPointNegInf(e, sig);
      }
      return d_tm->mkFloatingPointNaN(e, sig);
    }
  }
  if (isTheoryEnabled(TheoryId::THEORY_BV) && name.compare(0, 2, "bv") == 0)
  {
    if (numerals.size() != 1)
    {
      parseError("Unexpected number of numerals for bit-vector constant.");
    }
    return d_tm->mkBitVector(numerals[0], name.substr(2), 10);
  }
  parseError("Unknown indexed literal `" + name + "'");
}

Term Smt2State::mkIndexedConstant(const std::string& name,
                                  const std::vector<std::string>& symbols)
{
  if (isTheoryEnabled(TheoryId::THEORY_STRINGS))
  {
    if (name == "char")
    {
      if (symbols.size() != 1)
      {
        parseError("Unexpected number of indices for char");
      }
      if (symbols[0].size() <= 2 || symbols[0].compare(0, 2, "#x") != 0)
      {
        parseError("Unexpected index for char: `" + symbols[0] + "'");
      }
      return mkCharConstant(symbols[0].substr(2));
    }
  }
  else if (hasCardinalityConstraints() && name == "fmf.card")
  {
    if (symbols.size() != 2)
    {
      parseError("Unexpected number of indices for fmf.card");
    }
    Sort t = getSort(symbols[0]);
    return d_tm->mkCardinalityConstraint(t, numeralToUnsigned(symbols[1]));
  }
  parseError("Unknown indexed literal `" + name + "'");
}

Kind Smt2State::getIndexedOpKind(const std::string& name)
{
  auto it = d_indexedOperators.find(name);
  if (it == d_indexedOperators.end())
  {
    parseError("Unknown indexed function `" + name + "'");
  }
  return it->second;
}

Kind Smt2State::getClosureKind(const std::string& name)
{
  auto it = d_binderKinds.find(name);
  if (it == d_binderKinds.end())
  {
    parseError("Unknown closure `" + name + "'");
  }
  return it->second;
}

bool Smt2State::isClosure(const std::string& name) const
{
  return d_binderKinds.find(name) != d_binderKinds.end();
}

Sort Smt2State::getIndexedSort(const std::string& name,
                               const std::vector<std::string>& numerals)
{
  if (name == "FloatingPoint")
  {
    if (numerals.size() != 2)
    {
      parseError("Illegal floating-point type.");
    }
    uint32_t n0 = numeralToUnsigned(numerals[0]);
    uint32_t n1 = numeralToUnsigned(numerals[1]);
    if (n0 < 2)
    {
      parseError("Illegal floating-point exponent size");
    }
    if (n1 < 2)
    {
      parseError("Illegal floating-point significand size");
    }
    return d_tm->mkFloatingPointSort(n0, n1);
  }
  if (name == "FiniteField")
  {
    if (numerals.size() != 1)
    {
      parseError("Illegal finite field type.");
    }
    return d_tm->mkFiniteFieldSort(numerals[0], 10);
  }
  if (name == "BitVec")
  {
    if (numerals.size() != 1)
    {
      parseError("Illegal bitvector type.");
    }
    uint32_t n0 = numeralToUnsigned(numerals[0]);
    if (n0 == 0)
    {
      parseError("Illegal bitvector size: 0");
    }
    return d_tm->mkBitVectorSort(n0);
  }
  parseError("unknown indexed sort symbol `" + name + "'");
}

Sort Smt2State::getParametricSort(const std::string& name,
                                  const std::vector<Sort>& args)
{
  if (args.empty())
  {
    parseError("Extra parentheses around sort name not permitted in SMT-LIB");
  }
  if (name == "Array" && isTheoryEnabled(TheoryId::THEORY_ARRAYS))
  {
    if (args.size() != 2)
    {
      parseError("Illegal array type.");
    }
    return d_tm->mkArraySort(args[0], args[1]);
  }
  if (name == "Set" && isTheoryEnabled(TheoryId::THEORY_SETS))
  {
    if (args.size() != 1)
    {
      parseError("Illegal set type.");
    }
    return d_tm->mkSetSort(args[0]);
  }
  if (name == "Bag" && isTheoryEnabled(TheoryId::THEORY_BAGS))
  {
    if (args.size() != 1)
    {
      parseError("Illegal bag type.");
    }
    return d_tm->mkBagSort(args[0]);
  }
  if (name == "Seq" && !isStrict() && isTheoryEnabled(TheoryId::THEORY_STRINGS))
  {
    if (args.size() != 1)
    {
      parseError("Illegal sequence type.");
    }
    return d_tm->mkSequenceSort(args[0]);
  }
  if (name == "->" && isHoEnabled())
  {
    if (args.size() < 2)
    {
      parseError("Arrow types must have at least 2 arguments");
    }
    std::vector<Sort> domain(args.begin(), args.end() - 1);
    return mkFlatFunctionType(domain, args.back());
  }
  if (!isStrict())
  {
    if (name == "Nullable")
    {
      if (args.size() != 1)
      {
        parseError("Illegal nullable type.");
      }
      return d_tm->mkNullableSort(args[0]);
    }
    if (name == "Relation")
    {
      return d_tm->mkSetSort(d_tm->mkTupleSort(args));
    }
    if (name == "Tuple")
    {
      return d_tm->mkTupleSort(args);
    }
    if (name == "Table")
    {
      return d_tm->mkBagSort(d_tm->mkTupleSort(args));
    }
  }
  return ParserState::getParametricSort(name, args);
}

bool Smt2State::getTesterName(Term cons, std::string& name)
{
  if (isStrict())
  {
    return false;
  }
  name = "is-" + cons.toString();
  return true;
}

bool Smt2State::isAbstractValue(const std::string& name) const
{
  return name.size() >= 2 && name[0] == '@' && name[1] != '0' &&
         name.find_first_not_of("0123456789", 1) == std::string::npos;
}

Term Smt2State::mkRealOrIntFromNumeral(const std::string& str)
{
  if (!isTheoryEnabled(TheoryId::THEORY_ARITH) || d_logicInfo.areIntegersUsed())
  {
    return d_tm->mkInteger(str);
  }
  return d_tm->mkReal(str);
}

Term Smt2State::mkAnd(const std::vector<Term>& es) const
{
  if (es.empty())
  {
    return d_tm->mkTrue();
  }
  if (es.size() == 1)
  {
    return es[0];
  }
  return d_tm->mkTerm(Kind::AND, es);
}

}  // namespace tovra::parser
