// An environment for QF_UF with the engines of an SMT solver and a pass
// context over them, for tests of the pipeline, the passes and the
// preprocessor.
#ifndef TOVRA__TEST__UNIT__PREPROCESSING__PREPROCESSING_FIXTURE_H
#define TOVRA__TEST__UNIT__PREPROCESSING__PREPROCESSING_FIXTURE_H

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../smt/stream_capture.h"
#include "../smt/uf_symbols_fixture.h"
#include "context/context.h"
#include "options/options.h"
#include "options/options_public.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "preprocessing/preprocessing_pass_registry.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine_statistics.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/logic_info.h"

namespace tovra::internal::test {

class PreprocessingFixture : public UfSymbolsFixture
{
 protected:
  /**
   * The environment as a solver engine has it after its initialisation,
   * with the options set as by the user, and the engines.
   */
  void prepare(const std::vector<Setting>& settings = {},
               const std::string& logic = "QF_UF")
  {
    Options opts;
    for (const auto& [key, value] : settings)
    {
      options::set(opts, key, value);
    }
    d_env = std::make_unique<Env>(&d_nm, &opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    d_env->getLogicInfo().lock();
    smt::SetDefaults sd(*d_env, false);
    sd.setDefaults(d_env->getLogicInfo(), d_env->getOptions());
    d_env->finishInit(nullptr);
    d_env->getUserContext()->push();
    d_env->getContext()->push();
    d_stats = std::make_unique<smt::SolverEngineStatistics>(
        d_env->getStatisticsRegistry(), "test::");
    d_smt = std::make_unique<smt::SmtSolver>(*d_env, *d_stats);
    d_smt->finishInit();
    d_cp = std::make_unique<theory::booleans::CircuitPropagator>(*d_env);
    d_passContext = std::make_unique<preprocessing::PreprocessingPassContext>(
        *d_env, d_smt->getTheoryEngine(), d_smt->getPropEngine(), d_cp.get());
  }

  std::unique_ptr<preprocessing::PreprocessingPass> makePass(
      const std::string& name)
  {
    return std::unique_ptr<preprocessing::PreprocessingPass>(
        preprocessing::PreprocessingPassRegistry::getInstance().createPass(
            d_passContext.get(), name));
  }

  /** A pipeline holding the formulas as input. */
  std::unique_ptr<preprocessing::AssertionPipeline> makePipeline(
      const std::vector<Node>& formulas)
  {
    auto ap = std::make_unique<preprocessing::AssertionPipeline>(*d_env);
    for (const Node& n : formulas)
    {
      ap->push_back(n, true);
    }
    return ap;
  }

  Node mkAnd(std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(kind::AND, children);
  }
  Node mkOr(std::initializer_list<TNode> children)
  {
    return d_nm.mkNode(kind::OR, children);
  }
  Node mkIte(const Node& c, const Node& t, const Node& e)
  {
    return d_nm.mkNode(kind::ITE, {c, t, e});
  }

  std::unique_ptr<Env> d_env;
  std::unique_ptr<smt::SolverEngineStatistics> d_stats;
  std::unique_ptr<smt::SmtSolver> d_smt;
  std::unique_ptr<theory::booleans::CircuitPropagator> d_cp;
  std::unique_ptr<preprocessing::PreprocessingPassContext> d_passContext;
};

}  // namespace tovra::internal::test

#endif
