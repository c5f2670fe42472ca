// The third phase of option defaulting: the rules that depend on the final
// logic. Later rules read what earlier rules wrote, so the order matters.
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

void SetDefaults::setDefaultsPost(const LogicInfo& logic, Options& opts) const
{
  setOption(opts.write_smt().produceAssertions,
            true,
            "produce-assertions",
            "true",
            "always enabled");
  if (opts.smt.solveBvAsInt != SolveBVAsIntMode::Off)
  {
    setOption(
        opts.write_bv().bvToBool, true, "bv-to-bool", "true", "solve-bv-as-int");
  }

  if (opts.base.incremental)
  {
    std::stringstream reason;
    std::stringstream suggest;
    if (incompatibleWithIncremental(logic, opts, reason, suggest))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with incremental solving. "
                                 + suggest.str());
    }
  }
  if (opts.smt.produceUnsatCores)
  {
    std::stringstream reason;
    if (incompatibleWithUnsatCores(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with unsat cores");
    }
  }
  else
  {
    // Both simplifications lose the link between input and core.
    if (!opts.smt.unconstrainedSimpSetByUser && !opts.base.incremental)
    {
      const bool uncSimp =
          !logic.isQuantified() && !opts.smt.produceModels
          && !opts.smt.produceAssignments && !opts.smt.checkModels
          && logic.isTheoryEnabled(THEORY_ARRAYS)
          && logic.isTheoryEnabled(THEORY_BV)
          && !logic.isTheoryEnabled(THEORY_ARITH);
      setOption(opts.write_smt().unconstrainedSimp,
                uncSimp,
                "unconstrained-simp",
                printed(uncSimp),
                "logic and options");
    }
    if (!opts.smt.simplificationSetByUser)
    {
      const SimplificationMode mode =
          logic.isPure(THEORY_BOOL) && !logic.isQuantified()
              ? SimplificationMode::None
              : SimplificationMode::Batch;
      setOption(opts.write_smt().simplification,
                mode,
                "simplification",
                printed(mode),
                "logic");
    }
  }

  if (opts.quantifiers.cegqiBv && logic.isQuantified()
      && opts.bv.boolToBv != BoolToBVMode::Off)
  {
    if (opts.bv.boolToBvSetByUser)
    {
      throw FatalOptionException(
          "bool-to-bv != off not supported with CEGQI BV for quantified "
          "logics");
    }
    setOption(opts.write_bv().boolToBv,
              BoolToBVMode::Off,
              "bool-to-bv",
              printed(BoolToBVMode::Off),
              "cegqiBv");
  }

  if (opts.smt.produceAssignments || usesSygus(opts))
  {
    setOption(opts.write_smt().produceModels,
              true,
              "produce-models",
              "true",
              "produce assignments or sygus");
  }
  if (opts.smt.iteSimp && !opts.smt.earlyIteRemovalSetByUser)
  {
    setOption(opts.write_smt().earlyIteRemoval,
              true,
              "early-ite-removal",
              "true",
              "doITESimp");
  }
  if (!opts.theory.theoryofModeSetByUser && logic.isSharingEnabled()
      && !logic.isTheoryEnabled(THEORY_BV)
      && !logic.isTheoryEnabled(THEORY_STRINGS)
      && !logic.isTheoryEnabled(THEORY_SETS)
      && !logic.isTheoryEnabled(THEORY_BAGS)
      && (!logic.isTheoryEnabled(THEORY_ARITH) || logic.isLinear()
          || logic.isQuantified()))
  {
    setOption(opts.write_theory().theoryofMode,
              TheoryOfMode::Term,
              "theoryof-mode",
              printed(TheoryOfMode::Term),
              "logic");
  }

  if (!opts.uf.symmetryBreakerSetByUser && opts.uf.symmetryBreaker)
  {
    const bool keep = logic.isPure(THEORY_UF) && !logic.isQuantified()
                      && !opts.base.incremental
                      && opts.smt.unsatCoresMode != UnsatCoresMode::Assumptions;
    if (!keep)
    {
      setOption(opts.write_uf().symmetryBreaker,
                false,
                "symmetry-breaker",
                printed(false),
                "logic and options");
    }
  }
  // Arrays own uninterpreted sorts only when no function or quantifier
  // reasoning needs UF to own them.
  const bool arraysOwnSorts =
      logic.isTheoryEnabled(THEORY_ARRAYS) && !logic.isHigherOrder()
      && !opts.quantifiers.finiteModelFind
      && (!logic.isQuantified() || !logic.isTheoryEnabled(THEORY_UF));
  d_env.setUninterpretedSortOwner(arraysOwnSorts ? THEORY_ARRAYS : THEORY_UF);

  const bool qfAufbv = !logic.isQuantified()
                       && logic.isTheoryEnabled(THEORY_ARRAYS)
                       && logic.isTheoryEnabled(THEORY_UF)
                       && logic.isTheoryEnabled(THEORY_BV);
  if (!opts.smt.simpWithCareSetByUser)
  {
    setOption(opts.write_smt().simpWithCare,
              qfAufbv,
              "simp-with-care",
              printed(qfAufbv),
              "logic");
  }
  if (!opts.arrays.arraysEagerIndexSetByUser && !logic.isQuantified()
      && logic.isTheoryEnabled(THEORY_ARRAYS)
      && logic.isTheoryEnabled(THEORY_UF)
      && logic.isTheoryEnabled(THEORY_ARITH))
  {
    setOption(opts.write_arrays().arraysEagerIndex,
              false,
              "arrays-eager-index",
              "false",
              "logic");
  }
  if (!opts.smt.repeatSimpSetByUser)
  {
    const bool repeatSimp =
        qfAufbv && opts.smt.unsatCoresMode != UnsatCoresMode::Assumptions;
    setOption(opts.write_smt().repeatSimp,
              repeatSimp,
              "repeat-simp",
              printed(repeatSimp),
              "logic");
  }

  if (opts.bv.bvSolver == BVSolver::Bitblast)
  {
    setOption(opts.write_bv().bvPropagate,
              false,
              "bv-propagate",
              "false",
              "bitblast solver");
  }
  if (opts.bv.boolToBv == BoolToBVMode::All
      && !logic.isTheoryEnabled(THEORY_BV))
  {
    if (opts.bv.boolToBvSetByUser)
    {
      throw FatalOptionException(
          "bool-to-bv=all not supported for non-bitvector logics.");
    }
    setOption(opts.write_bv().boolToBv,
              BoolToBVMode::Off,
              "bool-to-bv",
              printed(BoolToBVMode::Off),
              "non-BV logic");
  }

  const bool pureArith = logic.isPure(THEORY_ARITH) && !logic.isQuantified();
  if (!opts.arith.arithRewriteEqualitiesSetByUser)
  {
    const bool arithRewriteEq = pureArith && logic.isLinear();
    setOption(opts.write_arith().arithRewriteEqualities,
              arithRewriteEq,
              "arith-rewrite-equalities",
              printed(arithRewriteEq),
              "logic");
  }
  if (!opts.arith.heuristicPivotsSetByUser)
  {
    int64_t pivots = 5;
    if (pureArith)
    {
      pivots = logic.isDifferenceLogic() ? -1
               : logic.areIntegersUsed() ? 5
                                         : 0;
    }
    setOption(opts.write_arith().heuristicPivots,
              pivots,
              "heuristic-pivots",
              printed(pivots),
              "logic");
  }
  if (!opts.arith.pivotThresholdSetByUser)
  {
    const uint64_t threshold =
        pureArith && logic.isDifferenceLogic() ? 16 : 2;
    setOption(opts.write_arith().pivotThreshold,
              threshold,
              "pivot-threshold",
              printed(threshold),
              "logic");
  }
  if (!opts.arith.standardEffortVariableOrderPivotsSetByUser)
  {
    const int64_t pivots = pureArith ? 200 : -1;
    setOption(opts.write_arith().standardEffortVariableOrderPivots,
              pivots,
              "standard-effort-variable-order-pivots",
              printed(pivots),
              "logic");
  }

  if (!logic.isQuantified() && logic.isTheoryEnabled(THEORY_ARITH)
      && !logic.isLinear())
  {
    setOption(opts.write_arith().dioSolver,
              false,
              "dio-solver",
              "false",
              "quantifier-free non-linear logic");
  }
  if (logic.isPure(THEORY_ARITH) && !logic.areRealsUsed())
  {
    setOption(opts.write_arith().nlExtTplanesInterleave,
              true,
              "nl-ext-tplanes-interleave",
              "true",
              "pure integer logic");
  }
  if (!opts.arith.nlRlvAssertBoundsSetByUser)
  {
    const bool assertBounds = !logic.isQuantified();
    setOption(opts.write_arith().nlRlvAssertBounds,
              assertBounds,
              "nl-rlv-assert-bounds",
              printed(assertBounds),
              "non-quantified logic");
  }

  setDefaultDecisionMode(logic, opts);

  if (opts.theory.eeMode == EqEngineMode::Central
      && !opts.arith.arithEqSolverSetByUser)
  {
    setOption(opts.write_arith().arithEqSolver,
              true,
              "arith-eq-solver",
              "true",
              "central equality engine");
  }
  if (logic.isHigherOrder())
  {
    setOption(opts.write_theory().assignFunctionValues,
              true,
              "assign-function-values",
              "true",
              "higher-order logic");
  }

  setDefaultsQuantifiers(logic, opts);
  if (isSygus(opts) && !opts.datatypes.dtShareSelSetByUser)
  {
    setOption(
        opts.write_datatypes().dtShareSel, true, "dt-share-sel", "true", "SyGuS");
  }

  if (opts.prop.minisatSimplification == MinisatSimpMode::All
      && (logic.isTheoryEnabled(THEORY_SETS)
          || logic.isTheoryEnabled(THEORY_BAGS)
          || logic.isTheoryEnabled(THEORY_ARRAYS)
          || logic.isTheoryEnabled(THEORY_STRINGS)
          || logic.isTheoryEnabled(THEORY_DATATYPES) || logic.isQuantified()
          || opts.smt.produceModels || opts.smt.produceAssignments
          || opts.smt.checkModels
          || (logic.isTheoryEnabled(THEORY_ARITH) && !logic.isLinear()))
      && !opts.prop.minisatSimplificationSetByUser)
  {
    setOption(opts.write_prop().minisatSimplification,
              MinisatSimpMode::ClauseElim,
              "minisat-simplification",
              printed(MinisatSimpMode::ClauseElim),
              "non-basic logic");
  }

  if (logic.isTheoryEnabled(THEORY_ARITH) && !logic.isLinear()
      && opts.arith.nlRlv != NlRlvMode::None)
  {
    setOption(opts.write_theory().relevanceFilter,
              true,
              "relevance-filter",
              "true",
              "nl relevance mode");
  }
  if (opts.smt.produceModels || opts.smt.produceAssignments
      || opts.smt.checkModels)
  {
    setOption(opts.write_arrays().arraysOptimizeLinear,
              false,
              "arrays-optimize-linear",
              "false",
              "models");
  }
  if (opts.strings.stringsFmf && !opts.strings.stringsProcessLoopModeSetByUser)
  {
    setOption(opts.write_strings().stringsProcessLoopMode,
              ProcessLoopMode::Simple,
              "strings-process-loop-mode",
              printed(ProcessLoopMode::Simple),
              "strings-fmf");
  }
  std::stringstream modelsReason;
  if (incompatibleWithModels(opts, modelsReason))
  {
    const std::string cannot = "Cannot use " + modelsReason.str();
    const struct
    {
      bool& d_value;
      bool d_setByUser;
      const char* d_name;
      const char* d_refusal;
    } modelOptions[] = {
        {opts.write_smt().produceModels,
         opts.smt.produceModelsSetByUser,
         "produce-models",
         " with model generation."},
        {opts.write_smt().produceAssignments,
         opts.smt.produceAssignmentsSetByUser,
         "produce-assignments",
         " with model generation (produce-assignments)."},
        {opts.write_smt().checkModels,
         opts.smt.checkModelsSetByUser,
         "check-models",
         " with model generation (check-models)."},
    };
    for (const auto& option : modelOptions)
    {
      if (option.d_value && option.d_setByUser)
      {
        throw FatalOptionException(cannot + option.d_refusal);
      }
      setOption(option.d_value, false, option.d_name, "false", "models");
    }
  }

  if (opts.bv.bitblast == BitblastMode::Eager && !logic.isPure(THEORY_BV)
      && logic.getLogicString() != "QF_UFBV")
  {
    throw FatalOptionException(
        "Eager bit-blasting does not currently support theory combination "
        "with any theory other than UF. ");
  }

  if (opts.arith.nlCov)
  {
    if (logic == LogicInfo("QF_UFNRA"))
    {
      if (!opts.arith.nlExtSetByUser)
      {
        setOption(opts.write_arith().nlExt,
                  NlExtMode::Light,
                  "nl-ext",
                  printed(NlExtMode::Light),
                  "QF_UFNRA");
      }
    }
    else if (!logic.isQuantified() && logic.isTheoryEnabled(THEORY_ARITH)
             && logic.areRealsUsed() && !logic.areIntegersUsed()
             && !logic.areTranscendentalsUsed())
    {
      if (!opts.arith.nlExtSetByUser)
      {
        setOption(opts.write_arith().nlExt,
                  NlExtMode::Light,
                  "nl-ext",
                  printed(NlExtMode::Light),
                  "logic with reals");
      }
    }
    else if (!opts.arith.nlCovSetByUser)
    {
      setOption(opts.write_arith().nlCov,
                false,
                "nl-cov",
                "false",
                "logic without reals, or involving integers or quantifiers");
    }
  }
  if (logic.isTheoryEnabled(THEORY_ARITH) && logic.areTranscendentalsUsed()
      && !opts.arith.nlExtSetByUser)
  {
    setOption(opts.write_arith().nlExt,
              NlExtMode::Full,
              "nl-ext",
              printed(NlExtMode::Full),
              "logic with transcendentals");
  }

  if (isOutputOn(OutputTag::Normalize))
  {
    setOption(opts.write_base().preprocessOnly,
              true,
              "preprocess-only",
              "true",
              "normalize output");
  }
}

}  // namespace tovra::internal::smt
