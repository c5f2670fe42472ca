// The last step of option defaulting: options whose feature is not built
// yet (a preprocessing pass, a translation of the input or a solver
// component). An optimisation the user did not ask for is switched off; any
// other option that is on is refused. Nothing soundness depends on is
// switched off.
#include "options/options.h"
#include "smt/set_defaults.h"
#include "util/exception.h"

namespace tovra::internal::smt {

using namespace options;

template <typename T>
void SetDefaults::disableUnbuiltFeature(T& field,
                                        bool setByUser,
                                        const T& off,
                                        const std::string& option,
                                        const std::string& offText,
                                        const std::string& feature,
                                        bool isOptimisation) const
{
  if (field == off)
  {
    return;
  }
  if (setByUser || !isOptimisation)
  {
    throwNotYetSupported(feature + " (option " + option + ")");
  }
  notifyModifyOption(option, offText, feature + " is not yet supported");
  field = off;
}

void SetDefaults::disableUnbuiltFeatures(Options& opts) const
{
  // Translations of the input: they change what is solved, so they are
  // refused rather than dropped. Listed first, since some of them turn on
  // the options further down.
  disableUnbuiltFeature(opts.write_smt().solveIntAsBv,
                        opts.smt.solveIntAsBvSetByUser,
                        uint64_t{0},
                        "solve-int-as-bv",
                        "0",
                        "translation of integers to bit-vectors",
                        false);
  disableUnbuiltFeature(opts.write_smt().solveBvAsInt,
                        opts.smt.solveBvAsIntSetByUser,
                        SolveBVAsIntMode::Off,
                        "solve-bv-as-int",
                        printed(SolveBVAsIntMode::Off),
                        "translation of bit-vectors to integers",
                        false);
  disableUnbuiltFeature(opts.write_smt().solveRealAsInt,
                        opts.smt.solveRealAsIntSetByUser,
                        false,
                        "solve-real-as-int",
                        "false",
                        "translation of reals to integers",
                        false);
  disableUnbuiltFeature(opts.write_bv().boolToBv,
                        opts.bv.boolToBvSetByUser,
                        BoolToBVMode::Off,
                        "bool-to-bv",
                        printed(BoolToBVMode::Off),
                        "translation of Booleans to bit-vectors",
                        false);
  // Eager bit-blasting turns on Ackermannization, which it needs.
  disableUnbuiltFeature(opts.write_bv().bitblast,
                        opts.bv.bitblastSetByUser,
                        BitblastMode::Lazy,
                        "bitblast",
                        printed(BitblastMode::Lazy),
                        "eager bit-blasting",
                        false);
  disableUnbuiltFeature(opts.write_smt().ackermann,
                        opts.smt.ackermannSetByUser,
                        false,
                        "ackermann",
                        "false",
                        "Ackermannization",
                        false);
  // Runs the finite-field bit-sum pass for every input.
  disableUnbuiltFeature(opts.write_ff().ffSolver,
                        opts.ff.ffSolverSetByUser,
                        FfSolver::Gb,
                        "ff-solver",
                        printed(FfSolver::Gb),
                        "the split finite-field solver",
                        false);

  // Optimisations.
  // The symmetry breaker of uninterpreted sorts.
  disableUnbuiltFeature(opts.write_uf().symmetryBreaker,
                        opts.uf.symmetryBreakerSetByUser,
                        false,
                        "symmetry-breaker",
                        "false",
                        "symmetry breaking of uninterpreted sorts",
                        true);
  // The preprocessing passes that these options switch on.
  disableUnbuiltFeature(opts.write_smt().unconstrainedSimp,
                        opts.smt.unconstrainedSimpSetByUser,
                        false,
                        "unconstrained-simp",
                        "false",
                        "unconstrained simplification",
                        true);
  disableUnbuiltFeature(opts.write_bv().bvToBool,
                        opts.bv.bvToBoolSetByUser,
                        false,
                        "bv-to-bool",
                        "false",
                        "lowering of bit-vectors to Booleans",
                        true);
  disableUnbuiltFeature(opts.write_bv().bvGaussElim,
                        opts.bv.bvGaussElimSetByUser,
                        false,
                        "bv-gauss-elim",
                        "false",
                        "Gaussian elimination of bit-vector equations",
                        true);
  disableUnbuiltFeature(opts.write_bv().bvIntroPow2,
                        opts.bv.bvIntroPow2SetByUser,
                        false,
                        "bv-intro-pow2",
                        "false",
                        "introduction of powers of two in bit-vector terms",
                        true);
  disableUnbuiltFeature(opts.write_arith().nlExtPurify,
                        opts.arith.nlExtPurifySetByUser,
                        false,
                        "nl-ext-purify",
                        "false",
                        "purification of nonlinear terms",
                        true);
  disableUnbuiltFeature(opts.write_smt().extRewPrep,
                        opts.smt.extRewPrepSetByUser,
                        ExtRewPrepMode::Off,
                        "ext-rew-prep",
                        printed(ExtRewPrepMode::Off),
                        "extended rewriting of the input",
                        true);
  disableUnbuiltFeature(opts.write_smt().foreignTheoryRewrite,
                        opts.smt.foreignTheoryRewriteSetByUser,
                        false,
                        "foreign-theory-rewrite",
                        "false",
                        "foreign theory rewriting",
                        true);
  disableUnbuiltFeature(opts.write_sep().sepPreSkolemEmp,
                        opts.sep.sepPreSkolemEmpSetByUser,
                        false,
                        "sep-pre-skolem-emp",
                        "false",
                        "skolemisation of the empty separation heap",
                        true);
  disableUnbuiltFeature(opts.write_arith().pbRewrites,
                        opts.arith.pbRewritesSetByUser,
                        false,
                        "pb-rewrites",
                        "false",
                        "pseudo-Boolean rewriting",
                        true);
  disableUnbuiltFeature(opts.write_smt().learnedRewrite,
                        opts.smt.learnedRewriteSetByUser,
                        false,
                        "learned-rewrite",
                        "false",
                        "rewriting with learned literals",
                        true);
  // On by default, and its pass runs for every input.
  disableUnbuiltFeature(opts.write_ff().ffElimDisjunctiveBit,
                        opts.ff.ffElimDisjunctiveBitSetByUser,
                        false,
                        "ff-elim-disjunctive-bit",
                        "false",
                        "elimination of disjunctive bit constraints",
                        true);
  disableUnbuiltFeature(opts.write_ff().ffBitsum,
                        opts.ff.ffBitsumSetByUser,
                        false,
                        "ff-bitsum",
                        "false",
                        "bit-sum detection over finite fields",
                        true);
  // Conflicts are minimised without the extended rewriter ("min"), but
  // "min-ext" needs it.
  if (opts.theory.conflictProcess == ConflictProcessMode::MinExt)
  {
    throwNotYetSupported(
        "conflict processing with extended rewriting (option "
        "conflict-process)");
  }
}

void SetDefaults::disableUnbuiltQuantifierModules(Options& opts) const
{
  // The instantiation strategies: without them a quantified formula that
  // nothing handles makes the answer unknown, which is sound.
  options::HolderQUANTIFIERS& q = opts.write_quantifiers();
  struct Module
  {
    bool& field;
    bool setByUser;
    const char* option;
    const char* feature;
  };
  for (const Module& m : {
           Module{q.subCbqi,
                  q.subCbqiSetByUser,
                  "sub-cbqi",
                  "conflicting instances by subsolver"},
           Module{q.conjectureGen,
                  q.conjectureGenSetByUser,
                  "conjecture-gen",
                  "conjecture generation"},
           Module{q.cegqi,
                  q.cegqiSetByUser,
                  "cegqi",
                  "counterexample-guided instantiation"},
           Module{q.cegqiBv,
                  q.cegqiBvSetByUser,
                  "cegqi-bv",
                  "counterexample-guided instantiation of bit-vectors"},
           Module{q.fmfBound, q.fmfBoundSetByUser, "fmf-bound", "bounded integers"},
           Module{q.enumInst,
                  q.enumInstSetByUser,
                  "enum-inst",
                  "enumerative instantiation"},
           Module{q.enumInstInterleave,
                  q.enumInstInterleaveSetByUser,
                  "enum-inst-interleave",
                  "enumerative instantiation"},
           Module{q.poolInst, q.poolInstSetByUser, "pool-inst", "pool-based instantiation"},
           Module{q.mbqi,
                  q.mbqiSetByUser,
                  "mbqi",
                  "model-based instantiation by subsolver"},
           Module{q.mbqiEnum,
                  q.mbqiEnumSetByUser,
                  "mbqi-enum",
                  "model-based instantiation by subsolver"},
           // The extended rewriter it would call is not built.
           Module{q.extRewriteQuant,
                  q.extRewriteQuantSetByUser,
                  "ext-rewrite-quant",
                  "extended rewriting of quantified formulas"},
       })
  {
    disableUnbuiltFeature(
        m.field, m.setByUser, false, m.option, "false", m.feature, true);
  }
  disableUnbuiltFeature(q.quantDsplit,
                        q.quantDsplitSetByUser,
                        QuantDSplitMode::None,
                        "quant-dsplit",
                        printed(QuantDSplitMode::None),
                        "splitting of quantified formulas on datatypes",
                        true);
}

}  // namespace tovra::internal::smt
