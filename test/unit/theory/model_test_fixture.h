// A fixture for the tests of models: an environment whose rewriter knows
// the Boolean, builtin and UF theories (and leaves bound variable lists
// alone), terms over an uninterpreted sort,
// and a theory model over an equality engine of its own.
#ifndef TOVRA__TEST__UNIT__THEORY__MODEL_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__MODEL_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/theory_model.h"
#include "theory/ee/equality_engine.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/integer.h"
#include "rewriter_test_rewriters.h"

namespace tovra::internal::theory {

class ModelTest : public ::testing::Test
{
 protected:
  ModelTest()
      : d_env(std::make_unique<Env>(&d_nm, nullptr)),
        d_boolRewriter(&d_nm),
        d_builtinRewriter(&d_nm),
        d_ufRewriter(&d_nm),
        d_boundVarListRewriter(&d_nm),
        d_u(d_nm.mkSort("U")),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_p(d_nm.mkVar("p", d_nm.booleanType())),
        d_q(d_nm.mkVar("q", d_nm.booleanType())),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u)))
  {
    Rewriter* rw = d_env->getRewriter();
    rw->registerTheoryRewriter(THEORY_BOOL, &d_boolRewriter);
    rw->registerTheoryRewriter(THEORY_BUILTIN, &d_builtinRewriter);
    rw->registerTheoryRewriter(THEORY_UF, &d_ufRewriter);
    // Lambdas hold bound variable lists, which no rewriter changes.
    rw->registerTheoryRewriter(THEORY_QUANTIFIERS, &d_boundVarListRewriter);
  }

  Options& options() { return d_env->getOptions(); }

  /** Locks the logic; higher-order when ho is set. */
  void lockLogic(bool ho = false)
  {
    LogicInfo& logic = d_env->getLogicInfo();
    if (ho)
    {
      logic.enableHigherOrder();
    }
    logic.lock();
  }

  /**
   * A fresh model "DefaultModel" over a fresh engine; the first one locks
   * the logic and finishes the environment.
   */
  TheoryModel& makeModel(bool funcValues = true, bool ho = false)
  {
    if (!d_locked)
    {
      lockLogic(ho);
      d_env->finishInit(nullptr);
      d_locked = true;
    }
    d_model.reset();
    d_modelEe.reset();
    d_modelContext = std::make_unique<context::Context>();
    d_modelContext->push();
    d_modelEe = std::make_unique<eq::EqualityEngine>(
        *d_env, d_modelContext.get(), "DefaultModel::ee", false);
    d_model = std::make_unique<TheoryModel>(*d_env, "DefaultModel", funcValues);
    d_model->finishInit(d_modelEe.get());
    return *d_model;
  }

  Node value(const TypeNode& t, int i)
  {
    return d_nm.mkConst(UninterpretedSortValue(t, Integer(i)));
  }
  Node value(int i) { return value(d_u, i); }
  Node f(TNode x) { return d_nm.mkNode(kind::APPLY_UF, {d_f, x}); }

  NodeManager d_nm;
  std::unique_ptr<Env> d_env;
  booleans::TheoryBoolRewriter d_boolRewriter;
  builtin::TheoryBuiltinRewriter d_builtinRewriter;
  uf::TheoryUfRewriter d_ufRewriter;
  test::ScriptedRewriter d_boundVarListRewriter;
  std::unique_ptr<context::Context> d_modelContext;
  std::unique_ptr<eq::EqualityEngine> d_modelEe;
  std::unique_ptr<TheoryModel> d_model;
  bool d_locked = false;
  TypeNode d_u;
  Node d_true;
  Node d_false;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_p;
  Node d_q;
  Node d_f;
};

}  // namespace tovra::internal::theory

#endif
