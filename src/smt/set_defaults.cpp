// The driver of option defaulting, the announcement of changes and the rules
// that do not depend on the logic.
#include "smt/set_defaults.h"

#include <ostream>
#include <sstream>

#include "options/option_exception.h"
#include "options/options.h"
#include "theory/logic_info.h"

namespace tovra::internal::smt {

using namespace options;

SetDefaults::SetDefaults(Env& env, bool isInternalSubsolver)
    : EnvObj(env), d_isInternalSubsolver(isInternalSubsolver)
{
}

void SetDefaults::setDefaults(LogicInfo& logic, Options& opts)
{
  setDefaultsPre(opts);
  finalizeLogic(logic, opts);
  setDefaultsPost(logic, opts);
  disableUnbuiltFeatures(opts);
  if (logic.isQuantified())
  {
    disableUnbuiltQuantifierModules(opts);
  }
}

void SetDefaults::notifyModifyOption(const std::string& option,
                                     const std::string& value,
                                     const std::string& reason) const
{
  std::ostream& vout = verbose(1);
  vout << "SetDefaults: setting " << option << " to " << value;
  if (!reason.empty())
  {
    vout << " due to " << reason;
  }
  vout << std::endl;
  // The system's own subsolvers would flood the user's output.
  if (d_isInternalSubsolver || !isOutputOn(OutputTag::OptionsAuto))
  {
    return;
  }
  std::ostream& out = output(OutputTag::OptionsAuto);
  out << "(options-auto " << option << " " << value;
  if (!reason.empty())
  {
    out << " :reason \"" << reason << "\"";
  }
  out << ")" << std::endl;
}

void SetDefaults::changeLogic(LogicInfo& logic,
                              const std::function<void(LogicInfo&)>& change)
{
  logic = logic.getUnlockedCopy();
  change(logic);
  logic.lock();
}

void SetDefaults::setDefaultsPre(Options& opts)
{
  const SafeMode safeMode = options().base.safeMode;
  if (safeMode == SafeMode::Safe || safeMode == SafeMode::Stable)
  {
    // Theories and extensions that are not part of the safe subset.
    const std::string safe = "safe options";
    setOption(opts.write_sep().sep, false, "sep", "false", safe);
    setOption(opts.write_bags().bags, false, "bags", "false", safe);
    setOption(opts.write_ff().ff, false, "ff", "false", safe);
    setOption(opts.write_fp().fp, false, "fp", "false", safe);
    setOption(opts.write_uf().ufHoExp, false, "uf-ho-exp", "false", safe);
    setOption(opts.write_uf().ufCardExp, false, "uf-card-exp", "false", safe);
    setOption(opts.write_datatypes().datatypesExp,
              false,
              "datatypes-exp",
              "false",
              safe);
    setOption(opts.write_arith().arithExp, false, "arith-exp", "false", safe);
    setOption(opts.write_sets().relsExp, false, "rels-exp", "false", safe);
    setOption(
        opts.write_sets().setsCardExp, false, "sets-card-exp", "false", safe);
    setOption(opts.write_fp().fpExp, false, "fp-exp", "false", safe);
    setOption(opts.write_arrays().arraysExp, false, "arrays-exp", "false", safe);
    setOption(opts.write_sets().setsExp, false, "sets-exp", "false", safe);
    if (safeMode == SafeMode::Safe)
    {
      if (opts.arith.nlCov && opts.arith.nlCovSetByUser)
      {
        throw FatalOptionException("Cannot use the option nl-cov in safe "
                                   "mode.");
      }
      setOption(opts.write_arith().nlCov, false, "nl-cov", "false", safe);
      setOption(opts.write_uf().symmetryBreaker,
                false,
                "symmetry-breaker",
                "false",
                safe);
      setOption(opts.write_quantifiers().cegqiMidpoint,
                true,
                "cegqi-midpoint",
                "true",
                safe);
      setOption(
          opts.write_quantifiers().cegqiBv, false, "cegqi-bv", "false", safe);
      setOption(opts.write_quantifiers().varEntEqElimQuant,
                false,
                "var-ent-eq-elim-quant",
                "false",
                safe);
      if (opts.smt.checkProofs && !opts.proof.checkProofsCompleteSetByUser
          && (!opts.proof.proofGranularitySetByUser
              || opts.proof.proofGranularity
                     >= ProofGranularityMode::DslRewrite))
      {
        setOption(opts.write_proof().checkProofsComplete,
                  true,
                  "check-proofs-complete",
                  "true",
                  "safe options with check-proofs");
      }
      setOption(opts.write_bv().bvSolver,
                BVSolver::BitblastInternal,
                "bv-solver",
                "options::BVSolver::BITBLAST_INTERNAL",
                safe);
    }
  }

  // Checking options and what they need.
  if (opts.proof.checkProofsComplete)
  {
    setOption(opts.write_smt().checkProofs,
              true,
              "check-proofs",
              "true",
              "checkProofsComplete");
  }
  if (opts.smt.debugCheckModels)
  {
    setOption(opts.write_smt().checkModels,
              true,
              "check-models",
              "true",
              "debugCheckModels");
  }
  if (opts.smt.checkModels || opts.driver.dumpModels)
  {
    setOption(opts.write_smt().produceModels,
              true,
              "produce-models",
              "true",
              "check or dump models");
  }
  if (opts.smt.checkModels)
  {
    setOption(opts.write_smt().produceAssignments,
              true,
              "produce-assignments",
              "true",
              "checkModels");
  }
  if (opts.driver.dumpDifficulty)
  {
    setOption(opts.write_smt().produceDifficulty,
              true,
              "produce-difficulty",
              "true",
              "dumpDifficulty");
  }
  // The difficulty of a preprocessed formula is credited to the input
  // formula whose core guard it carries.
  if (opts.smt.checkUnsatCores || opts.driver.dumpUnsatCores
      || opts.driver.dumpUnsatCoresLemmas || opts.smt.produceUnsatAssumptions
      || opts.smt.minimalUnsatCores || opts.smt.produceDifficulty
      || opts.smt.unsatCoresMode != UnsatCoresMode::Off)
  {
    setOption(opts.write_smt().produceUnsatCores,
              true,
              "produce-unsat-cores",
              "true",
              "option requiring unsat cores");
  }
  if (opts.smt.produceUnsatCores && opts.smt.unsatCoresMode == UnsatCoresMode::Off)
  {
    setOption(opts.write_smt().unsatCoresMode,
              UnsatCoresMode::Assumptions,
              "unsat-cores-mode",
              "options::UnsatCoresMode::ASSUMPTIONS",
              "enabling unsat cores");
  }
  if (opts.proof.checkProofSteps)
  {
    setOption(opts.write_smt().checkProofs,
              true,
              "check-proofs",
              "true",
              "check-proof-steps");
    if (!opts.proof.proofGranularitySetByUser)
    {
      setOption(opts.write_proof().proofGranularity,
                ProofGranularityMode::DslRewrite,
                "proof-granularity",
                "dsl-rewrite",
                "check-proof-steps");
    }
  }
  if (opts.driver.dumpProofs && opts.proof.proofLog
      && opts.proof.proofLogSetByUser)
  {
    throw FatalOptionException("Cannot use the option proof-log with "
                               "dump-proofs.");
  }

  // Proofs.
  const auto refuseIfIncompatibleWithProofs = [this, &opts]() {
    std::stringstream reason;
    if (incompatibleWithProofs(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with proofs or unsat cores");
    }
  };
  if (opts.smt.checkProofs || opts.driver.dumpProofs
      || opts.driver.dumpUnsatCoresLemmas
      || opts.smt.proofMode == ProofMode::FullProof
      || opts.smt.proofMode == ProofMode::FullProofStrict)
  {
    refuseIfIncompatibleWithProofs();
    setOption(opts.write_smt().produceProofs,
              true,
              "produce-proofs",
              "true",
              "option requiring proofs");
  }
  if (opts.smt.produceProofs)
  {
    if (opts.smt.proofMode <= ProofMode::SatProof && !opts.smt.proofModeSetByUser)
    {
      setOption(opts.write_smt().proofMode,
                ProofMode::FullProof,
                "proof-mode",
                "options::ProofMode::FULL",
                "enabling proofs");
    }
    if (!opts.proof.proofGranularitySetByUser
        && opts.proof.proofGranularity <= ProofGranularityMode::TheoryRewrite)
    {
      setOption(opts.write_proof().proofGranularity,
                ProofGranularityMode::DslRewrite,
                "proof-granularity",
                "options::ProofGranularityMode::DSL_REWRITE",
                "enabling proofs");
    }
    if (opts.smt.unsatCoresMode != UnsatCoresMode::SatProof
        && opts.smt.proofMode != ProofMode::PpOnly)
    {
      setOption(opts.write_smt().produceUnsatCores,
                true,
                "produce-unsat-cores",
                "true",
                "enabling proofs");
      setOption(opts.write_smt().unsatCoresMode,
                UnsatCoresMode::SatProof,
                "unsat-cores-mode",
                "options::UnsatCoresMode::SAT_PROOF",
                "enabling proofs");
    }
    if (opts.proof.proofFormatMode == ProofFormatMode::Alethe
        && (opts.proof.proofGranularity < ProofGranularityMode::TheoryRewrite
            || !opts.proof.proofGranularitySetByUser))
    {
      setOption(opts.write_proof().proofGranularity,
                ProofGranularityMode::TheoryRewrite,
                "proof-granularity",
                "theory-rewrite",
                "Alethe requires granularity at least theory-rewrite");
    }
  }
  if (!opts.smt.produceProofs)
  {
    if (opts.smt.proofMode != ProofMode::Off)
    {
      setOption(opts.write_smt().produceProofs,
                true,
                "produce-proofs",
                "true",
                "proof mode");
    }
    if (opts.proof.proofLog)
    {
      setOption(opts.write_smt().produceProofs,
                true,
                "produce-proofs",
                "true",
                "proof logging");
      if (opts.smt.proofMode == ProofMode::Off)
      {
        setOption(opts.write_smt().proofMode,
                  ProofMode::PpOnly,
                  "proof-mode",
                  "pp-only",
                  "proof logging");
      }
    }
    // Cores solved under assumptions map the failed assumptions back to
    // the assertions they guard: they need no proofs.
    if (opts.smt.produceUnsatCores
        && opts.smt.unsatCoresMode != UnsatCoresMode::Assumptions)
    {
      setOption(opts.write_smt().produceProofs,
                true,
                "produce-proofs",
                "true",
                "unsat cores");
      if (opts.smt.unsatCoresMode == UnsatCoresMode::SatProof)
      {
        setOption(opts.write_smt().proofMode,
                  ProofMode::SatProof,
                  "proof-mode",
                  "sat-proof",
                  "unsat cores SAT proof");
      }
      else
      {
        if (opts.smt.proofMode == ProofMode::Off)
        {
          setOption(opts.write_smt().proofMode,
                    ProofMode::PpOnly,
                    "proof-mode",
                    "pp-only",
                    "unsat cores");
        }
      }
    }
  }
  if (opts.smt.produceProofs)
  {
    if (!opts.proof.propProofModeSetByUser
        && opts.prop.satSolver == SatSolverMode::Cadical)
    {
      setOption(opts.write_proof().propProofMode,
                PropProofMode::SatExternalProve,
                "prop-proof-mode",
                "options::PropProofMode::SAT_EXTERNAL_PROVE",
                "cadical");
    }
    if (options().base.safeMode == SafeMode::Safe
        && opts.smt.proofMode == ProofMode::FullProof
        && !opts.smt.proofModeSetByUser)
    {
      setOption(opts.write_smt().proofMode,
                ProofMode::FullProofStrict,
                "proof-mode",
                "options::ProofMode::FULL_STRICT",
                "safe options");
    }
  }
  if (opts.proof.proofLog && opts.quantifiers.sygusInst)
  {
    throw OptionException("Cannot log proofs with sygus-inst");
  }
  if (opts.smt.produceProofs)
  {
    // The rules above may have turned on what proofs cannot be used with.
    refuseIfIncompatibleWithProofs();
  }

  // Internal subsolvers.
  if (d_isInternalSubsolver)
  {
    setOption(opts.write_quantifiers().sygusInference,
              SygusInferenceMode::Off,
              "sygus-inference",
              "off",
              "internal subsolver");
    setOption(opts.write_smt().deepRestart,
              DeepRestartMode::None,
              "deep-restart",
              "none",
              "internal subsolver");
  }
}

}  // namespace tovra::internal::smt
