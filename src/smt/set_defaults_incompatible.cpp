// The tests that decide whether the options can be combined with proofs,
// quantifiers, separation logic, incremental solving, unsat cores, models
// and synthesis.
#include <ostream>

#include "options/options.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"

namespace tovra::internal::smt {

using namespace options;
using namespace theory;

bool SetDefaults::incompatibleWithProofs(Options& opts,
                                         std::ostream& reason) const
{
  if (opts.parser.freshBinders)
  {
    reason << "fresh-binders";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global-negate";
    return true;
  }
  const bool full = opts.smt.proofMode == ProofMode::FullProof
                    || opts.smt.proofMode == ProofMode::FullProofStrict;
  if (isSygus(opts) && full)
  {
    reason << "sygus";
    return true;
  }
  setOption(opts.write_bv().bvAssertInput,
            false,
            "bv-assert-input",
            printed(false),
            "proofs");
  if (full && !opts.bv.bvSolverSetByUser)
  {
    setOption(opts.write_bv().bvSolver,
              BVSolver::BitblastInternal,
              "bv-solver",
              "bitblast-internal",
              "proofs");
  }
  if (options().arith.nlCov && !opts.arith.nlCovVarElimSetByUser)
  {
    setOption(opts.write_arith().nlCovVarElim,
              false,
              "nl-cov-var-elim",
              "false",
              "proofs");
  }
  if (opts.smt.deepRestart != DeepRestartMode::None)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.prop.satSolver == SatSolverMode::Cadical)
  {
    if (opts.proof.propProofMode == PropProofMode::Proof)
    {
      reason << "(resolution) proofs in CaDiCaL";
      return true;
    }
    if (opts.smt.proofMode != ProofMode::PpOnly)
    {
      reason << "CaDiCaL";
      return true;
    }
  }
  if (options().theory.lemmaInprocess != LemmaInprocessMode::None)
  {
    reason << "lemma inprocessing";
    return true;
  }
  if (opts.smt.proofMode == ProofMode::FullProofStrict)
  {
    const std::string strict = "full strict proofs";
    setOption(opts.write_uf().symmetryBreaker,
              false,
              "symmetry-breaker",
              "false",
              strict);
    setOption(opts.write_quantifiers().cegqiMidpoint,
              true,
              "cegqi-midpoint",
              "true",
              strict);
    setOption(opts.write_quantifiers().cegqiInfInt,
              false,
              "cegqi-inf-int",
              "false",
              strict);
    setOption(opts.write_quantifiers().cegqiInfReal,
              false,
              "cegqi-inf-real",
              "false",
              strict);
    setOption(opts.write_datatypes().dtShareSel,
              false,
              "dt-share-sel",
              "false",
              strict);
  }
  return false;
}

bool SetDefaults::incompatibleWithQuantifiers(const Options& opts,
                                              std::ostream& reason) const
{
  if (opts.smt.ackermann)
  {
    reason << "ackermann";
    return true;
  }
  if (opts.arith.nlRlv != NlRlvMode::None)
  {
    reason << "--nl-rlv";
    return true;
  }
  return false;
}

bool SetDefaults::incompatibleWithSeparationLogic(Options& opts,
                                                  std::ostream& reason) const
{
  setOption(opts.write_smt().simplificationBcp,
            false,
            "simplification-bcp",
            "false",
            "separation logic");
  return false;
}

bool SetDefaults::incompatibleWithIncremental(const LogicInfo& logic,
                                              Options& opts,
                                              std::ostream& reason,
                                              std::ostream& suggest) const
{
  const std::string incremental = "incremental solving";
  if (d_env.hasSepHeap())
  {
    reason << "separation logic";
    return true;
  }
  if (opts.smt.ackermann)
  {
    reason << "ackermann";
    return true;
  }
  if (refuseOrSwitchOff(opts.write_smt().unconstrainedSimp,
                        opts.smt.unconstrainedSimpSetByUser,
                        false,
                        "unconstrained-simp",
                        "false",
                        incremental,
                        "unconstrained simplification",
                        reason))
  {
    return true;
  }
  if (opts.bv.bitblast == BitblastMode::Eager && !logic.isPure(THEORY_BV))
  {
    reason << "eager bit-blasting in non-QF_BV logic";
    suggest << "Set the option bitblast to " << BitblastMode::Lazy << ".";
    return true;
  }
  if (refuseOrSwitchOff(opts.write_quantifiers().sygusInference,
                        opts.quantifiers.sygusInferenceSetByUser,
                        SygusInferenceMode::Off,
                        "sygus-inference",
                        "off",
                        incremental,
                        "sygus inference",
                        reason)
      || refuseOrSwitchOff(opts.write_quantifiers().sygusInst,
                           opts.quantifiers.sygusInstSetByUser,
                           false,
                           "sygus-inst",
                           "false",
                           incremental,
                           "sygus inst",
                           reason))
  {
    return true;
  }
  if (opts.smt.solveIntAsBv != 0)
  {
    reason << "solveIntAsBV";
    return true;
  }
  if (opts.smt.deepRestart != DeepRestartMode::None)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.parallel.computePartitions >= 2)
  {
    reason << "compute partitions";
    return true;
  }
  if (opts.proof.proofLog)
  {
    reason << "proof logging";
    return true;
  }
  setOption(opts.write_smt().sortInference,
            false,
            "sort-inference",
            "false",
            incremental);
  setOption(opts.write_uf().ufSsFairMonotone,
            false,
            "uf-ss-fair-monotone",
            "false",
            incremental);
  setOption(opts.write_quantifiers().globalNegate,
            false,
            "global-negate",
            "false",
            incremental);
  setOption(opts.write_quantifiers().cegqiNestedQe,
            false,
            "cegqi-nested-qe",
            "false",
            incremental);
  setOption(opts.write_arith().miplibTrick,
            false,
            "miplib-trick",
            "false",
            incremental);
  return false;
}

bool SetDefaults::incompatibleWithUnsatCores(Options& opts,
                                             std::ostream& reason) const
{
  const std::string cores = "unsat cores";
  if (refuseOrSwitchOff(opts.write_smt().deepRestart,
                        opts.smt.deepRestartSetByUser,
                        DeepRestartMode::None,
                        "deep-restart",
                        "none",
                        cores,
                        "deep restarts",
                        reason)
      || refuseOrSwitchOff(opts.write_smt().learnedRewrite,
                           opts.smt.learnedRewriteSetByUser,
                           false,
                           "learned-rewrite",
                           "false",
                           cores,
                           "learned rewrites",
                           reason)
      || refuseOrSwitchOff(opts.write_arith().pbRewrites,
                           opts.arith.pbRewritesSetByUser,
                           false,
                           "pb-rewrites",
                           "false",
                           cores,
                           "pseudoboolean rewrites",
                           reason)
      || refuseOrSwitchOff(opts.write_quantifiers().globalNegate,
                           opts.quantifiers.globalNegateSetByUser,
                           false,
                           "global-negate",
                           "false",
                           cores,
                           "global-negate",
                           reason)
      || refuseOrSwitchOff(opts.write_smt().unconstrainedSimp,
                           opts.smt.unconstrainedSimpSetByUser,
                           false,
                           "unconstrained-simp",
                           "false",
                           cores,
                           "unconstrained simplification",
                           reason))
  {
    return true;
  }
  if (opts.smt.iteSimp)
  {
    reason << "ITE simp";
    return true;
  }
  return false;
}

bool SetDefaults::incompatibleWithModels(const Options& opts,
                                         std::ostream& reason) const
{
  if (opts.smt.unconstrainedSimpSetByUser && opts.smt.unconstrainedSimp)
  {
    reason << "unconstrained-simp";
    return true;
  }
  if (opts.smt.sortInference)
  {
    reason << "sort-inference";
    return true;
  }
  if (opts.prop.minisatSimplification == MinisatSimpMode::All)
  {
    reason << "minisat-simplification";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global-negate";
    return true;
  }
  if (opts.arrays.arraysWeakEquiv)
  {
    reason << "arrays-weak-equiv";
    return true;
  }
  return false;
}

bool SetDefaults::incompatibleWithSygus(const Options& opts,
                                        std::ostream& reason) const
{
  if (usesInputConversion(opts, reason))
  {
    return true;
  }
  if (opts.smt.deepRestart != DeepRestartMode::None)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global negate";
    return true;
  }
  return false;
}

bool SetDefaults::usesInputConversion(const Options& opts,
                                      std::ostream& reason) const
{
  if (opts.smt.solveBvAsInt != SolveBVAsIntMode::Off)
  {
    reason << "solveBVAsInt";
    return true;
  }
  if (opts.smt.solveIntAsBv != 0)
  {
    reason << "solveIntAsBV";
    return true;
  }
  if (opts.smt.solveRealAsInt)
  {
    reason << "solveRealAsInt";
    return true;
  }
  return false;
}

bool SetDefaults::safeUnsatCores(const Options& opts) const
{
  return opts.smt.unsatCoresMode == UnsatCoresMode::Assumptions;
}

void SetDefaults::disableChecking(Options& opts)
{
  opts.write_smt().checkUnsatCores = false;
  opts.write_smt().produceProofs = false;
  opts.write_smt().checkProofs = false;
  opts.write_smt().debugCheckModels = false;
  opts.write_smt().checkModels = false;
  opts.write_proof().checkProofSteps = false;
  opts.write_proof().proofLog = false;
}

}  // namespace tovra::internal::smt
