#include "smt/process_assertions.h"

#include <ostream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/preprocessing_pass_registry.h"
#include "printer/printer.h"
#include "smt/env.h"
#include "smt/print_benchmark.h"
#include "smt/solver_engine_statistics.h"
#include "theory/interrupted.h"
#include "theory/logic_info.h"
#include "theory/substitutions.h"
#include "theory/trust_substitutions.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::smt {

using namespace options;
using preprocessing::AssertionPipeline;
using preprocessing::PreprocessingPassRegistry;

namespace {

/** Whether a formula has a quantifier: the quantifier passes need one. */
bool hasQuantifier(const preprocessing::AssertionPipeline& ap)
{
  // One visited set across formulas keeps the walk linear in the DAG.
  expr::TNodeSet visited;
  for (size_t i = 0, n = ap.size(); i < n; ++i)
  {
    if (expr::hasSubtermKinds({kind::FORALL, kind::EXISTS}, ap[i], visited)
        != kind::UNDEFINED_KIND)
    {
      return true;
    }
  }
  return false;
}

/** Counts one active simplification step for as long as it lives. */
class DepthGuard
{
 public:
  explicit DepthGuard(uint32_t& depth) : d_depth(depth) { ++d_depth; }
  ~DepthGuard() { --d_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  uint32_t& d_depth;
};

}  // namespace

ProcessAssertions::ProcessAssertions(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_slvStats(stats),
      d_passContext(nullptr),
      d_true(nodeManager()->mkConst(true)),
      d_simplifyAssertionsDepth(0)
{
}

ProcessAssertions::~ProcessAssertions() {}

void ProcessAssertions::finishInit(preprocessing::PreprocessingPassContext* pc)
{
  d_passContext = pc;
  PreprocessingPassRegistry& ppReg = PreprocessingPassRegistry::getInstance();
  for (const std::string& name : ppReg.getAvailablePasses())
  {
    d_passes[name].reset(ppReg.createPass(pc, name));
  }
}

void ProcessAssertions::cleanup() { d_passes.clear(); }

void ProcessAssertions::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

bool ProcessAssertions::apply(AssertionPipeline& ap)
{
  if (isOutputOn(OutputTag::PreAsserts))
  {
    std::ostream& out = output(OutputTag::PreAsserts);
    out << ";; pre-asserts start" << std::endl;
    dumpAssertionsToStream(out, ap, options().smt.outputPrintDefs);
    out << ";; pre-asserts end" << std::endl;
  }
  if (ap.size() == 0)
  {
    return true;
  }
  bool noConflict = applyPasses(ap);
  if (isOutputOn(OutputTag::PostAsserts))
  {
    std::ostream& out = output(OutputTag::PostAsserts);
    out << ";; post-asserts start" << std::endl;
    dumpAssertionsToStream(out, ap, options().smt.outputPrintDefs);
    out << ";; post-asserts end" << std::endl;
  }
  return noConflict;
}

bool ProcessAssertions::applyPasses(AssertionPipeline& ap)
{
  const Options& opts = options();
  const LogicInfo& logic = logicInfo();
  if (opts.bv.bvGaussElim)
  {
    applyPass("bv-gauss", ap);
  }
  // A placeholder after the formulas of this run.
  ap.push_back(
      d_true, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
  if (isOutputOn(OutputTag::Normalize))
  {
    throwNotYetSupported("normalizing the assertions (output tag normalize)");
  }
  applyPass("apply-substs", ap);
  if (opts.quantifiers.globalNegate)
  {
    applyPass("global-negate", ap);
  }
  if (opts.arith.nlExtPurify)
  {
    applyPass("nl-ext-purify", ap);
  }
  if (opts.smt.solveRealAsInt)
  {
    applyPass("real-to-int", ap);
  }
  if (opts.smt.solveIntAsBv != 0)
  {
    applyPass("int-to-bv", ap);
  }
  if (opts.smt.ackermann)
  {
    applyPass("ackermann", ap);
  }
  if (opts.smt.extRewPrep != ExtRewPrepMode::Off)
  {
    applyPass("ext-rew-pre", ap);
  }
  if (opts.smt.unconstrainedSimp)
  {
    applyPass("rewrite", ap);
    applyPass("unconstrained-simplifier", ap);
  }
  if (opts.bv.bvIntroPow2)
  {
    applyPass("bv-intro-pow2", ap);
  }
  if (opts.bv.bvToBool)
  {
    applyPass("bv-to-bool", ap);
  }
  if (opts.smt.solveBvAsInt != SolveBVAsIntMode::Off)
  {
    applyPass("bv-to-int", ap);
  }
  if (opts.smt.foreignTheoryRewrite)
  {
    applyPass("foreign-theory-rewrite", ap);
  }
  applyPass("rewrite", ap);
  if (opts.bv.boolToBv != BoolToBVMode::Off)
  {
    applyPass("bool-to-bv", ap);
  }
  if (opts.sep.sepPreSkolemEmp)
  {
    applyPass("sep-skolem-emp", ap);
  }
  if (logic.isQuantified() && hasQuantifier(ap))
  {
    applyPass("quantifiers-preprocess", ap);
    if (opts.quantifiers.fmfFun)
    {
      applyPass("fun-def-fmf", ap);
    }
    if (opts.quantifiers.preSkolemQuant != PreSkolemQuantMode::Off)
    {
      applyPass("apply-substs", ap);
    }
  }
  if (!opts.strings.stringsLazyPp)
  {
    applyPass("strings-eager-pp", ap);
    applyPass("apply-substs", ap);
  }
  if (opts.smt.sortInference || opts.uf.ufSsFairMonotone)
  {
    applyPass("sort-inference", ap);
  }
  if (opts.arith.pbRewrites)
  {
    applyPass("pseudo-boolean-processor", ap);
  }
  if (opts.quantifiers.sygusInference != SygusInferenceMode::Off)
  {
    applyPass("sygus-infer", ap);
  }

  verbose(2) << "simplifying assertions..." << std::endl;
  bool noConflict = simplifyAssertions(ap);
  if (!noConflict)
  {
    ++d_slvStats.d_simplifiedToFalse;
  }
  if (opts.smt.staticLearning)
  {
    applyPass("static-learning", ap);
  }
  if (opts.smt.learnedRewrite)
  {
    applyPass("learned-rewrite", ap);
  }
  if (opts.smt.earlyIteRemoval)
  {
    d_slvStats.d_numAssertionsPre += ap.size();
    applyPass("ite-removal", ap);
    applyPass("apply-substs", ap);
    d_slvStats.d_numAssertionsPost += ap.size();
  }
  if (opts.smt.repeatSimp)
  {
    verbose(2) << "re-simplifying assertions..." << std::endl;
    DepthGuard depth(d_simplifyAssertionsDepth);
    noConflict = simplifyAssertions(ap) && noConflict;
  }
  if (logic.isHigherOrder())
  {
    applyPass("ho-elim", ap);
  }
  if (opts.ff.ffElimDisjunctiveBit)
  {
    applyPass("ff-disjunctive-bit", ap);
  }
  if (opts.ff.ffBitsum || opts.ff.ffSolver == FfSolver::Split)
  {
    applyPass("ff-bitsum", ap);
  }
  applyPass("rewrite", ap);
  applyPass("static-rewrite", ap);
  applyPass("theory-preprocess", ap);
  if (opts.bv.bitblast == BitblastMode::Eager)
  {
    applyPass("bv-eager-atoms", ap);
  }
  return noConflict;
}

bool ProcessAssertions::applyPass(const std::string& pass,
                                  AssertionPipeline& ap)
{
  if (ap.isInConflict())
  {
    return false;
  }
  // A check whose budget is spent stops between passes.
  if (resourceManager()->isCallOutOfBudget())
  {
    throw theory::Interrupted();
  }
  return d_passes.at(pass)->apply(&ap)
         == preprocessing::PreprocessingPassResult::NO_CONFLICT;
}

bool ProcessAssertions::simplifyAssertions(AssertionPipeline& ap)
{
  spendResource(Resource::PreprocessStep);
  DepthGuard depth(d_simplifyAssertionsDepth);
  const Options& opts = options();
  try
  {
    if (opts.smt.simplification != SimplificationMode::None)
    {
      if (!applyPass("non-clausal-simp", ap))
      {
        return false;
      }
      if (opts.arith.miplibTrick
          && logicInfo().isTheoryEnabled(theory::THEORY_ARITH)
          && d_simplifyAssertionsDepth < 2)
      {
        applyPass("miplib-trick", ap);
      }
    }
    if (opts.smt.iteSimp
        && (d_simplifyAssertionsDepth < 2 || opts.smt.onRepeatIteSimp))
    {
      if (!applyPass("ite-simp", ap))
      {
        verbose(2) << "...ITE simplification found unsat..." << std::endl;
        return false;
      }
    }
    if (opts.smt.unconstrainedSimp)
    {
      applyPass("unconstrained-simplifier", ap);
    }
    if (opts.smt.repeatSimp
        && opts.smt.simplification != SimplificationMode::None)
    {
      if (!applyPass("non-clausal-simp", ap))
      {
        return false;
      }
    }
  }
  catch (const TypeCheckingExceptionPrivate& tcep)
  {
    InternalError() << "A bad expression was produced.  Original exception "
                       "follows:\n"
                    << tcep;
  }
  return true;
}

void ProcessAssertions::dumpAssertions(const std::string&, AssertionPipeline&)
{
}

void ProcessAssertions::dumpAssertionsToStream(std::ostream& out,
                                               AssertionPipeline& ap,
                                               bool printDefinitions)
{
  PrintBenchmark pb(nodeManager(), Printer::getPrinter(out));
  std::vector<Node> defs;
  if (printDefinitions)
  {
    for (const auto& [x, t] :
         d_env.getTopLevelSubstitutions().get().getSubstitutions())
    {
      defs.push_back(x.eqNode(t));
    }
  }
  pb.printBenchmark(out, logicInfo().getLogicString(), defs, ap.ref());
}

}  // namespace tovra::internal::smt
