// The second phase of option defaulting: the rules that change the logic or
// that the logic decides, and the widening of the logic to the theories that
// the enabled ones need.
#include <ostream>
#include <sstream>

#include "options/option_exception.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"

namespace tovra::internal::smt {

using namespace options;
using namespace theory;

void SetDefaults::finalizeLogic(LogicInfo& logic, Options& opts) const
{
  if (opts.quantifiers.sygusInstSetByUser)
  {
    if (opts.quantifiers.sygusInst && isSygus(opts))
    {
      throw FatalOptionException(
          "SyGuS instantiation quantifiers module cannot be enabled for SyGuS "
          "inputs.");
    }
  }
  else if (!isSygus(opts) && logic.isQuantified()
           && (logic.isPure(THEORY_FP)
               || (logic.isPure(THEORY_ARITH) && !logic.isLinear()
                   && logic.areIntegersUsed()))
           && !opts.base.incremental)
  {
    setOption(
        opts.write_quantifiers().sygusInst, true, "sygus-inst", "true", "logic");
  }

  if (opts.bv.bitblast == BitblastMode::Eager)
  {
    if (opts.smt.produceModels
        && (logic.isTheoryEnabled(THEORY_ARRAYS)
            || logic.isTheoryEnabled(THEORY_UF)))
    {
      if (opts.bv.bitblastSetByUser || opts.smt.produceModelsSetByUser)
      {
        throw FatalOptionException(
            "Eager bit-blasting currently does not support model generation "
            "for the combination of bit-vectors with arrays or uinterpreted "
            "functions. Set the option bitblast to lazy.");
      }
      setOption(opts.write_bv().bitblast,
                BitblastMode::Lazy,
                "bitblast",
                "options::BitblastMode::LAZY",
                "model generation");
    }
    else if (opts.base.incremental)
    {
      if (logic.isQuantified() || !logic.isPure(THEORY_BV))
      {
        throw FatalOptionException(
            "Eager bit-blasting is only support in incremental mode if the "
            "logic is quantifier-free bit-vectors");
      }
    }
    else
    {
      setOption(opts.write_smt().ackermann,
                true,
                "ackermann",
                "true",
                "bit-blast eager");
    }
  }

  if (opts.smt.solveIntAsBv != 0)
  {
    changeLogic(logic, [](LogicInfo& l) {
      l.enableTheory(THEORY_BV);
      l.disableTheory(THEORY_ARITH);
    });
  }

  if (opts.smt.solveBvAsInt != SolveBVAsIntMode::Off)
  {
    if (opts.bv.boolToBv != BoolToBVMode::Off)
    {
      throw FatalOptionException(
          "solving bitvectors as integers is incompatible with the option "
          "bool-to-bv.");
    }
    if (logic.isTheoryEnabled(THEORY_BV))
    {
      changeLogic(logic, [](LogicInfo& l) {
        l.enableIntegers();
        l.arithNonLinear();
      });
    }
  }

  if (opts.smt.ackermann && opts.smt.produceModels
      && (logic.isTheoryEnabled(THEORY_ARRAYS)
          || logic.isTheoryEnabled(THEORY_UF)))
  {
    if (opts.smt.produceModelsSetByUser)
    {
      throw FatalOptionException(
          "Ackermannization currently does not support model generation.");
    }
    setOption(opts.write_smt().ackermann,
              false,
              "ackermann",
              "false",
              "model generation");
  }
  if (opts.smt.ackermann && logic.isTheoryEnabled(THEORY_UF))
  {
    changeLogic(logic, [](LogicInfo& l) { l.disableTheory(THEORY_UF); });
  }

  if (logic.isTheoryEnabled(THEORY_STRINGS) && !opts.strings.stringsExpSetByUser)
  {
    setOption(opts.write_strings().stringsExp,
              true,
              "strings-exp",
              "true",
              "logic including strings");
  }
  // Extended string functions and eager regular-expression elimination
  // reduce to quantified formulas.
  if ((opts.strings.stringsExp || !opts.strings.stringsLazyPp
       || opts.strings.reElim == RegExpElimMode::Agg)
      && !logic.isQuantified())
  {
    changeLogic(logic,
                [](LogicInfo& l) { l.enableTheory(THEORY_QUANTIFIERS); });
  }
  if (opts.arrays.arraysExp && !logic.isQuantified())
  {
    changeLogic(logic,
                [](LogicInfo& l) { l.enableTheory(THEORY_QUANTIFIERS); });
  }
  if (usesSygus(opts))
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableSygus(); });
  }

  widenLogic(logic, opts);

  if (logic.isQuantified())
  {
    std::stringstream reason;
    if (incompatibleWithQuantifiers(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported in quantified logics.");
    }
  }
  if (d_env.hasSepHeap())
  {
    std::stringstream reason;
    incompatibleWithSeparationLogic(opts, reason);
  }
}

void SetDefaults::widenLogic(LogicInfo& logic, const Options& opts) const
{
  const bool stringsEnabled = logic.isTheoryEnabled(THEORY_STRINGS);
  if (stringsEnabled)
  {
    if (!logic.isTheoryEnabled(THEORY_ARITH) || logic.isDifferenceLogic())
    {
      verbose(1)
          << "Enabling linear integer arithmetic because strings are enabled"
          << std::endl;
      changeLogic(logic, [](LogicInfo& l) {
        l.enableTheory(THEORY_ARITH);
        l.enableIntegers();
        l.arithOnlyLinear();
      });
    }
    else if (!logic.areIntegersUsed())
    {
      verbose(1) << "Enabling integer arithmetic because strings are enabled"
                 << std::endl;
      changeLogic(logic, [](LogicInfo& l) { l.enableIntegers(); });
    }
    else
    {
      changeLogic(logic, [](LogicInfo&) {});
    }
  }
  if (opts.quantifiers.globalNegate)
  {
    changeLogic(logic,
                [](LogicInfo& l) { l.enableTheory(THEORY_QUANTIFIERS); });
  }

  bool needsUf = false;
  bool explainUf = false;
  if (opts.quantifiers.preSkolemQuantNested
      && opts.quantifiers.preSkolemQuantNestedSetByUser)
  {
    verbose(1) << "Enabling UF because preSkolemQuantNested requires it."
               << std::endl;
    needsUf = true;
  }
  else if (stringsEnabled)
  {
    needsUf = true;
  }
  else if (logic.isTheoryEnabled(THEORY_ARRAYS)
           || logic.isTheoryEnabled(THEORY_DATATYPES)
           || logic.isTheoryEnabled(THEORY_SETS)
           || logic.isTheoryEnabled(THEORY_BAGS)
           || (logic.isTheoryEnabled(THEORY_ARITH) && !logic.isLinear()
               && opts.smt.solveIntAsBv == 0)
           || (logic.isTheoryEnabled(THEORY_ARITH)
               && logic.isTheoryEnabled(THEORY_BV))
           || logic.isTheoryEnabled(THEORY_FP))
  {
    needsUf = true;
    explainUf = true;
  }
  if (needsUf && !logic.isTheoryEnabled(THEORY_UF))
  {
    if (explainUf)
    {
      verbose(1) << "Enabling UF because " << logic.getLogicString()
                 << " requires it." << std::endl;
    }
    changeLogic(logic, [](LogicInfo& l) { l.enableTheory(THEORY_UF); });
  }

  // Asked even without arithmetic, where the logic refuses the question.
  if (opts.arith.miplibTrick && !logic.areIntegersUsed())
  {
    verbose(1) << "Enabling integers because arithMLTrick requires it."
               << std::endl;
    changeLogic(logic, [](LogicInfo& l) { l.enableIntegers(); });
  }
}

}  // namespace tovra::internal::smt
