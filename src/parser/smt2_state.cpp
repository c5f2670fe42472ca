#include "parser/smt2_state.h"

#include "tovra/tovra_exception.h"
#include "tovra/tovra_types.h"

namespace tovra::parser {

using internal::theory::TheoryId;

Smt2State::Smt2State(ParserStateCallback* psc,
                     Solver* solver,
                     SymManager* sm,
                     ParsingMode parsingMode,
                     bool isSygus)
    : ParserState(psc, solver, sm, parsingMode),
      d_sygusInput(isSygus),
      d_useFreshBinders(solver->getOption("fresh-binders") == "true"),
      d_logicFixed(false)
{
}

Smt2State::~Smt2State()
{
}

void Smt2State::addOperator(Kind k, const std::string& name)
{
  ParserState::addOperator(k);
  d_plainOperators[name] = k;
}

void Smt2State::addIndexedOperator(Kind k, const std::string& name)
{
  ParserState::addOperator(k);
  d_indexedOperators[name] = k;
}

void Smt2State::addClosureKind(Kind k, const std::string& name)
{
  addOperator(k, name);
  d_binderKinds[name] = k;
}

void Smt2State::addSkolemId(SkolemId id, const std::string& name)
{
  addOperator(Kind::SKOLEM, name);
  d_skolemSymbols[name] = id;
}

void Smt2State::defineTheoryConstant(const std::string& name,
                                     const std::function<Term()>& make)
{
  Term t;
  try
  {
    t = make();
  }
  catch (const TOVRAApiException& e)
  {
    // A theory still being built: the name reports it when used.
    std::string msg = e.what();
    const std::string suffix = " is not yet supported";
    if (msg.size() < suffix.size() ||
        msg.compare(msg.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
      throw;
    }
    d_unavailableConstants[name] = msg;
    return;
  }
  defineVar(name, t);
}

void Smt2State::addOperatorGroup(const OperatorGroup& group)
{
  for (size_t i = 0; i < group.d_size; ++i)
  {
    const OperatorEntry& e = group.d_entries[i];
    if (e.d_nonStrictOnly && isStrict())
    {
      continue;
    }
    switch (e.d_table)
    {
      case OperatorTable::PLAIN: addOperator(e.d_kind, e.d_symbol); break;
      case OperatorTable::INDEXED:
        addIndexedOperator(e.d_kind, e.d_symbol);
        break;
      case OperatorTable::CLOSURE: addClosureKind(e.d_kind, e.d_symbol); break;
      case OperatorTable::RECORD: ParserState::addOperator(e.d_kind); break;
    }
  }
}

void Smt2State::addCoreSymbols()
{
  defineType("Bool", d_tm->getBooleanSort(), false);
  Sort tupleSort = d_tm->mkTupleSort({});
  defineType("Relation", d_tm->mkSetSort(tupleSort), false);
  defineType("Table", d_tm->mkBagSort(tupleSort), false);
  defineVar("true", d_tm->mkTrue(), true);
  defineVar("false", d_tm->mkFalse(), true);
  addOperatorGroup(s_coreOperators);
}

void Smt2State::addSkolemSymbols()
{
  for (uint32_t i = 0; i <= static_cast<uint32_t>(SkolemId::NONE); ++i)
  {
    SkolemId id = static_cast<SkolemId>(i);
    addSkolemId(id, "@" + std::to_string(id));
  }
}

void Smt2State::addDatatypesSymbols()
{
  defineType("UnitTuple", d_tm->mkTupleSort({}), false);
  addOperatorGroup(s_datatypesOperators);
  if (!isStrict())
  {
    defineTheoryConstant("tuple.unit", [&] { return d_tm->mkTuple({}); });
    defineTheoryConstant("nullable.null", [&] {
      return d_tm->mkNullableNull(d_tm->mkNullableSort(d_tm->getBooleanSort()));
    });
  }
}

void Smt2State::addStringSymbols()
{
  defineType("String", d_tm->getStringSort(), false);
  defineType("RegLan", d_tm->getRegExpSort(), false);
  defineType("Int", d_tm->getIntegerSort(), false);
  defineTheoryConstant("re.none", [&] { return d_tm->mkRegexpNone(); });
  defineTheoryConstant("re.allchar", [&] { return d_tm->mkRegexpAllchar(); });
  defineTheoryConstant("seq.empty", [&] {
    return d_tm->mkEmptySequence(d_tm->getBooleanSort());
  });
  defineTheoryConstant("re.all", [&] { return d_tm->mkRegexpAll(); });
  addOperatorGroup(s_stringsOperators);
}

void Smt2State::addFloatingPointSymbols()
{
  defineType("RoundingMode", d_tm->getRoundingModeSort(), false);
  defineType("Float16", d_tm->mkFloatingPointSort(5, 11), false);
  defineType("Float32", d_tm->mkFloatingPointSort(8, 24), false);
  defineType("Float64", d_tm->mkFloatingPointSort(11, 53), false);
  defineType("Float128", d_tm->mkFloatingPointSort(15, 113), false);
  const std::pair<const char*, RoundingMode> modes[] = {
      {"RNE", RoundingMode::ROUND_NEAREST_TIES_TO_EVEN},
      {"roundNearestTiesToEven", RoundingMode::ROUND_NEAREST_TIES_TO_EVEN},
      {"RNA", RoundingMode::ROUND_NEAREST_TIES_TO_AWAY},
      {"roundNearestTiesToAway", RoundingMode::ROUND_NEAREST_TIES_TO_AWAY},
      {"RTP", RoundingMode::ROUND_TOWARD_POSITIVE},
      {"roundTowardPositive", RoundingMode::ROUND_TOWARD_POSITIVE},
      {"RTN", RoundingMode::ROUND_TOWARD_NEGATIVE},
      {"roundTowardNegative", RoundingMode::ROUND_TOWARD_NEGATIVE},
      {"RTZ", RoundingMode::ROUND_TOWARD_ZERO},
      {"roundTowardZero", RoundingMode::ROUND_TOWARD_ZERO},
  };
  for (const auto& m : modes)
  {
    defineTheoryConstant(m.first,
                         [&] { return d_tm->mkRoundingMode(m.second); });
  }
  addOperatorGroup(s_floatingPointOperators);
}

void Smt2State::addSepSymbols()
{
  defineTheoryConstant("sep.emp", [&] { return d_tm->mkSepEmp(); });
  defineTheoryConstant("sep.nil",
                       [&] { return d_tm->mkSepNil(d_tm->getBooleanSort()); });
  addOperatorGroup(s_separationLogicOperators);
}

void Smt2State::setLogic(std::string name)
{
  // The logic's symbols need a scope below the first user scope. A symbol
  // manager that already holds a logic has it, unless its table is empty and
  // unscoped: after a reset, or when the logic was forced before any input.
  // Symbols declared in that bottom scope would survive reset-assertions.
  bool logicScopeMissing = !getSymbolManager()->isLogicSet() ||
                           getSymbolManager()->scopeLevel() == 0;
  if (d_logicFixed)
  {
    parseError("Only one set-logic is allowed.");
  }
  d_logicFixed = true;
  d_logicInfo = internal::LogicInfo(name);
  d_logicInfo.lock();
  if (d_sygusInput && !d_logicInfo.isQuantified())
  {
    warning("Logics in sygus are assumed to contain quantifiers.");
    warning("Omit QF_ from the logic to avoid this warning.");
  }

  addCoreSymbols();
  if (d_solver->getOption("parse-skolem-definitions") == "true")
  {
    addSkolemSymbols();
  }
  if (isTheoryEnabled(TheoryId::THEORY_UF))
  {
    addOperatorGroup(s_ufOperators);
  }
  if (d_logicInfo.isHigherOrder())
  {
    addOperatorGroup(s_higherOrderOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_ARITH))
  {
    if (d_logicInfo.areIntegersUsed())
    {
      defineType("Int", d_tm->getIntegerSort(), false);
      addOperatorGroup(s_arithmeticOperators);
      if (!isStrict() || !d_logicInfo.isLinear())
      {
        addOperatorGroup(s_integerDivisionOperators);
      }
      addOperatorGroup(s_integersOperators);
    }
    if (d_logicInfo.areRealsUsed())
    {
      defineType("Real", d_tm->getRealSort(), false);
      addOperatorGroup(s_arithmeticOperators);
      addOperatorGroup(s_realsOperators);
    }
    if (d_logicInfo.areIntegersUsed() && d_logicInfo.areRealsUsed())
    {
      addOperatorGroup(s_integersAndRealsOperators);
    }
    if (d_logicInfo.areTranscendentalsUsed())
    {
      defineTheoryConstant("real.pi", [&] { return d_tm->mkPi(); });
      addOperatorGroup(s_transcendentalsOperators);
    }
    addOperatorGroup(s_arithmeticExtensionsOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_ARRAYS))
  {
    addOperatorGroup(s_arraysOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_BV))
  {
    addOperatorGroup(s_bitvectorsOperators);
    if (isTheoryEnabled(TheoryId::THEORY_ARITH) &&
        d_logicInfo.areIntegersUsed())
    {
      addOperatorGroup(s_bitvectorsAndIntegersOperators);
    }
  }
  if (isTheoryEnabled(TheoryId::THEORY_DATATYPES))
  {
    addDatatypesSymbols();
  }
  if (isTheoryEnabled(TheoryId::THEORY_SETS))
  {
    Sort boolSort = d_tm->getBooleanSort();
    defineTheoryConstant("set.empty", [&] {
      return d_tm->mkEmptySet(d_tm->mkSetSort(boolSort));
    });
    defineTheoryConstant("set.universe",
                         [&] { return d_tm->mkUniverseSet(boolSort); });
    addOperatorGroup(s_setsOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_BAGS))
  {
    Sort boolSort = d_tm->getBooleanSort();
    defineTheoryConstant("bag.empty", [&] {
      return d_tm->mkEmptyBag(d_tm->mkBagSort(boolSort));
    });
    addOperatorGroup(s_bagsOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_STRINGS))
  {
    addStringSymbols();
  }
  if (isTheoryEnabled(TheoryId::THEORY_FP))
  {
    addFloatingPointSymbols();
  }
  if (isTheoryEnabled(TheoryId::THEORY_FF))
  {
    addOperatorGroup(s_finiteFieldsOperators);
  }
  if (isTheoryEnabled(TheoryId::THEORY_SEP))
  {
    addSepSymbols();
  }
  if (logicScopeMissing)
  {
    pushScope(true);
  }
}

bool Smt2State::isTheoryEnabled(TheoryId theory) const
{
  return d_logicInfo.isTheoryEnabled(theory);
}

bool Smt2State::isHoEnabled() const
{
  return d_logicInfo.isHigherOrder();
}

bool Smt2State::hasCardinalityConstraints() const
{
  return d_logicInfo.hasCardinalityConstraints();
}

bool Smt2State::isOperatorEnabled(const std::string& name) const
{
  return d_plainOperators.find(name) != d_plainOperators.end();
}

bool Smt2State::isIndexedOperatorEnabled(const std::string& name) const
{
  return d_indexedOperators.find(name) != d_indexedOperators.end();
}

Kind Smt2State::getOperatorKind(const std::string& name) const
{
  auto it = d_plainOperators.find(name);
  return it == d_plainOperators.end() ? Kind::UNDEFINED_KIND : it->second;
}

}  // namespace tovra::parser
