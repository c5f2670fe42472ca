// The quantifier and synthesis option defaults.
#include "options/options.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::smt {

using namespace options;

namespace {

using theory::THEORY_ARITH;
using theory::THEORY_BV;
using theory::THEORY_DATATYPES;
using theory::THEORY_FP;
using theory::THEORY_UF;

}  // namespace

template <typename T>
void SetDefaults::defaultOption(T& field,
                                bool setByUser,
                                const T& value,
                                const std::string& option,
                                const std::string& valueText,
                                const std::string& reason) const
{
  if (!setByUser)
  {
    setOption(field, value, option, valueText, reason);
  }
}

void SetDefaults::setDefaultsQuantifiers(const LogicInfo& logic,
                                         Options& opts) const
{
  HolderQUANTIFIERS& q = opts.write_quantifiers();
  // Strategies implied by other options.
  if (q.fullSaturateQuant && !q.enumInst)
  {
    setOption(q.enumInst, true, "enum-inst", "true", "full-saturate-quant");
  }
  if (opts.arrays.arraysExp)
  {
    defaultOption(
        q.fmfBound, q.fmfBoundSetByUser, true, "fmf-bound", "true", "arrays-exp");
  }
  if (logic.hasCardinalityConstraints() && !q.finiteModelFind)
  {
    setOption(q.finiteModelFind,
              true,
              "finite-model-find",
              "true",
              "logic with cardinality constraints");
  }
  if (q.instMaxLevel != -1 && q.cegqi)
  {
    setOption(q.cegqi, false, "cegqi", "false", "instMaxLevel");
  }
  if (q.mbqiEnum)
  {
    defaultOption(q.mbqi, q.mbqiSetByUser, true, "mbqi", "true", "mbqiEnum");
  }
  if (q.mbqi)
  {
    defaultOption(q.cegqi, q.cegqiSetByUser, false, "cegqi", "false", "mbqi");
    defaultOption(
        q.sygusInst, q.sygusInstSetByUser, false, "sygus-inst", "false", "mbqi");
  }
  // Bounded integers.
  if (q.fmfBoundLazy)
  {
    defaultOption(q.fmfBound,
                  q.fmfBoundSetByUser,
                  true,
                  "fmf-bound",
                  "true",
                  "fmfBoundLazy");
  }
  if (q.fmfBound)
  {
    defaultOption(q.fmfMbqi,
                  q.fmfMbqiSetByUser,
                  FmfMbqiMode::None,
                  "fmf-mbqi",
                  printed(FmfMbqiMode::None),
                  "fmfBound");
    defaultOption(q.prenexQuant,
                  q.prenexQuantSetByUser,
                  PrenexQuantMode::None,
                  "prenex-quant",
                  printed(PrenexQuantMode::None),
                  "fmfBound");
  }
  // Higher-order logic.
  if (logic.isHigherOrder())
  {
    setOption(q.fmfMbqi,
              FmfMbqiMode::None,
              "fmf-mbqi",
              printed(FmfMbqiMode::None),
              "higher-order logic");
    defaultOption(q.hoElimStoreAx,
                  q.hoElimStoreAxSetByUser,
                  q.hoElim,
                  "ho-elim-store-ax",
                  printed(q.hoElim),
                  "higher-order logic");
    setOption(q.macrosQuant, false, "macros-quant", "false", "higher-order logic");
  }
  // Finite model finding.
  if (q.fmfFunRlv)
  {
    defaultOption(q.fmfFun,
                  q.fmfFunSetByUser,
                  true,
                  "fmf-fun",
                  "true",
                  "fmfFunWellDefinedRelevant");
  }
  if (q.fmfFun)
  {
    defaultOption(q.finiteModelFind,
                  q.finiteModelFindSetByUser,
                  true,
                  "finite-model-find",
                  "true",
                  "fmfFunWellDefined");
  }
  if (q.finiteModelFind)
  {
    defaultOption(q.quantDsplit,
                  q.quantDsplitSetByUser,
                  QuantDSplitMode::Default,
                  "quant-dsplit",
                  printed(QuantDSplitMode::Default),
                  "finiteModelFind");
    defaultOption(q.eMatching,
                  q.eMatchingSetByUser,
                  false,
                  "e-matching",
                  "false",
                  "finiteModelFind");
    if (q.eMatching)
    {
      defaultOption(q.instWhen,
                    q.instWhenSetByUser,
                    InstWhenMode::LastCall,
                    "inst-when",
                    printed(InstWhenMode::LastCall),
                    "finiteModelFind");
    }
  }
  // Synthesis: its defaults are not written yet.
  if (isSygus(opts))
  {
    throwNotYetSupported("solving with synthesis (its option defaults)");
  }
  // Counterexample-guided instantiation.
  bool pureArithOrBv = logic.isPure(THEORY_ARITH) || logic.isPure(THEORY_BV);
  if ((logic.isQuantified()
       && (logic.isTheoryEnabled(THEORY_ARITH)
           || logic.isTheoryEnabled(THEORY_DATATYPES)
           || logic.isTheoryEnabled(THEORY_BV)
           || logic.isTheoryEnabled(THEORY_FP)))
      || q.cegqiAll)
  {
    defaultOption(q.cegqi, q.cegqiSetByUser, true, "cegqi", "true", "logic");
    if (logic.isPure(THEORY_BV))
    {
      defaultOption(q.cegqiFull,
                    q.cegqiFullSetByUser,
                    true,
                    "cegqi-full",
                    "true",
                    "pure BV logic");
    }
  }
  if (q.cegqi)
  {
    if (pureArithOrBv)
    {
      const char* pure = "cegqi pure logic";
      defaultOption(q.cbqi, q.cbqiSetByUser, false, "cbqi", "false", pure);
      defaultOption(q.instNoEntail,
                    q.instNoEntailSetByUser,
                    false,
                    "inst-no-entail",
                    "false",
                    pure);
      defaultOption(q.instWhen,
                    q.instWhenSetByUser,
                    InstWhenMode::LastCall,
                    "inst-when",
                    printed(InstWhenMode::LastCall),
                    pure);
    }
    else if (q.cegqiNestedQe)
    {
      setOption(q.cegqiNestedQe,
                false,
                "cegqi-nested-qe",
                "false",
                "cegqi non-pure logic");
    }
    if (q.globalNegate)
    {
      defaultOption(q.prenexQuant,
                    q.prenexQuantSetByUser,
                    PrenexQuantMode::None,
                    "prenex-quant",
                    printed(PrenexQuantMode::None),
                    "globalNegate");
    }
  }
  if ((q.cbqiModeSetByUser || q.cbqiTconstraint) && !q.cbqi)
  {
    setOption(q.cbqi, true, "cbqi", "true", "cbqi option");
  }
  if (q.cegqiNestedQe)
  {
    if (!q.prenexQuantUser)
    {
      setOption(q.prenexQuantUser, true, "prenex-quant-user", "true",
                "cegqiNestedQe");
    }
    defaultOption(q.preSkolemQuant,
                  q.preSkolemQuantSetByUser,
                  PreSkolemQuantMode::On,
                  "pre-skolem-quant",
                  printed(PreSkolemQuantMode::On),
                  "cegqiNestedQe");
  }
  // Induction.
  if (q.quantInd)
  {
    defaultOption(q.dtStcInd, q.dtStcIndSetByUser, true, "dt-stc-ind", "true",
                  "quantInduction");
    defaultOption(q.intWfInd, q.intWfIndSetByUser, true, "int-wf-ind", "true",
                  "quantInduction");
  }
  if (q.dtStcInd)
  {
    defaultOption(q.iteDttSplitQuant,
                  q.iteDttSplitQuantSetByUser,
                  true,
                  "ite-dtt-split-quant",
                  "true",
                  "dtStcInduction");
    defaultOption(q.iteLiftQuant,
                  q.iteLiftQuantSetByUser,
                  IteLiftQuantMode::All,
                  "ite-lift-quant",
                  printed(IteLiftQuantMode::All),
                  "dtStcInduction");
  }
  if (q.intWfInd)
  {
    defaultOption(q.purifyTriggers,
                  q.purifyTriggersSetByUser,
                  true,
                  "purify-triggers",
                  "true",
                  "intWfInduction");
  }
  if (q.conjectureGenPerRoundSetByUser)
  {
    bool on = q.conjectureGenPerRound > 0;
    setOption(q.conjectureGen, on, "conjecture-gen", printed(on),
              "conjectureGenPerRound");
  }
  // Logic-dependent preprocessing.
  if (!logic.isTheoryEnabled(THEORY_UF)
      && q.preSkolemQuant != PreSkolemQuantMode::Off)
  {
    defaultOption(q.preSkolemQuantNested,
                  q.preSkolemQuantNestedSetByUser,
                  false,
                  "pre-skolem-quant-nested",
                  "false",
                  "preSkolemQuant");
  }
  if (!logic.isTheoryEnabled(THEORY_DATATYPES)
      && q.quantDsplit != QuantDSplitMode::None)
  {
    setOption(q.quantDsplit,
              QuantDSplitMode::None,
              "quant-dsplit",
              printed(QuantDSplitMode::None),
              "non-datatypes logic");
  }
  if (q.globalNegate && opts.smt.deepRestart != DeepRestartMode::None)
  {
    setOption(opts.write_smt().deepRestart,
              DeepRestartMode::None,
              "deep-restart",
              printed(DeepRestartMode::None),
              "globalNegate");
  }
}

}  // namespace tovra::internal::smt
