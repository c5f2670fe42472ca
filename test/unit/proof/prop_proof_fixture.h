// A solver's engines with proofs on, as the SMT solver builds them: the
// environment is given a proof node manager directly, every theory's rule
// checker is registered, and every step is checked eagerly.
#ifndef TOVRA__TEST__UNIT__PROOF__PROP_PROOF_FIXTURE_H
#define TOVRA__TEST__UNIT__PROOF__PROP_PROOF_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/engine/theory_engine.h"
#include "theory/logic_info.h"
#include "theory/theory_constructor.h"
#include "util/result.h"

namespace tovra::internal::test {

class PropProofTest : public ::testing::Test
{
 protected:
  PropProofTest()
      : d_u(d_nm.mkSort("U")),
        d_bool(d_nm.booleanType()),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_d(d_nm.mkVar("d", d_u)),
        d_f(d_nm.mkVar("f", d_nm.mkFunctionType({d_u}, d_u))),
        d_p(d_nm.mkVar("p", d_nm.mkFunctionType({d_u}, d_bool)))
  {
    for (int i = 0; i < 8; ++i)
    {
      d_vars.push_back(d_nm.mkVar("x" + std::to_string(i), d_bool));
    }
  }
  ~PropProofTest() override { reset(); }

  void reset()
  {
    if (d_env != nullptr)
    {
      d_env->getContext()->popto(0);
      d_env->getUserContext()->popto(0);
    }
    d_engine.reset();
    d_propEngine.reset();
    d_env.reset();
    d_pnm.reset();
    d_checker.reset();
  }

  Options& opts() { return d_opts; }

  /**
   * The engines for logic with proofs of mode, built in the SMT solver's
   * order; without proofs when withProofs is false.
   */
  prop::PropEngine& makeEngines(
      options::ProofMode mode = options::ProofMode::FullProof,
      bool withProofs = true,
      const std::string& logic = "QF_UF")
  {
    d_opts.write_uf().symmetryBreaker = false;
    d_opts.write_smt().produceProofs = withProofs;
    d_opts.write_smt().proofMode =
        withProofs ? mode : options::ProofMode::Off;
    d_opts.write_proof().proofCheck = options::ProofCheckMode::Eager;
    d_env = std::make_unique<Env>(&d_nm, &d_opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    if (withProofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(),
          options::ProofCheckMode::Eager,
          0,
          nullptr);
      d_pnm = std::make_unique<ProofNodeManager>(&d_nm,
                                                 options::ProofCheckMode::Eager,
                                                 d_env->getRewriter(),
                                                 d_checker.get());
      d_env->setProofNodeManager(d_pnm.get());
    }
    d_env->finishInit(nullptr);
    d_env->getUserContext()->push();
    d_env->getContext()->push();
    d_engine = std::make_unique<TheoryEngine>(*d_env);
    for (theory::TheoryId id = theory::THEORY_BUILTIN;
         id < theory::THEORY_SAT_SOLVER;
         ++id)
    {
      theory::TheoryConstructor::addTheory(d_engine.get(), id);
    }
    if (withProofs)
    {
      d_engine->initializeProofChecker(d_checker.get());
    }
    d_propEngine = std::make_unique<prop::PropEngine>(*d_env, d_engine.get());
    d_engine->setPropEngine(d_propEngine.get());
    d_engine->finishInit();
    d_propEngine->finishInit();
    return *d_propEngine;
  }

  /** Asserts the formulas as the input of the next check, and checks. */
  Result check(const std::vector<Node>& formulas)
  {
    std::unordered_map<size_t, Node> skolemMap;
    d_propEngine->assertInputFormulas(formulas, skolemMap);
    d_inputs.insert(d_inputs.end(), formulas.begin(), formulas.end());
    return d_propEngine->checkSat();
  }

  /** The user levels of the solver: both engines and the user context. */
  void push()
  {
    d_propEngine->resetTrail();
    d_env->getUserContext()->push();
    d_propEngine->push();
    d_inputLevels.push_back(d_inputs.size());
  }
  void pop()
  {
    d_propEngine->resetTrail();
    d_propEngine->pop();
    d_env->getUserContext()->pop();
    d_inputs.resize(d_inputLevels.back());
    d_inputLevels.pop_back();
  }

  /**
   * The refutation connected to the clause conversion, whose free
   * assumptions must be input formulas (or the two start-up facts); they
   * are answered.
   */
  std::vector<Node> checkRefutation()
  {
    std::shared_ptr<ProofNode> pf = d_propEngine->getProof(true);
    EXPECT_NE(pf, nullptr);
    if (pf == nullptr)
    {
      return {};
    }
    EXPECT_EQ(pf->getResult(), d_nm.mkConst(false));
    std::vector<Node> fa;
    expr::getFreeAssumptions(pf.get(), fa);
    std::vector<Node> core;
    Node t = d_nm.mkConst(true);
    Node nf = d_nm.mkConst(false).notNode();
    for (const Node& a : fa)
    {
      if (a == t || a == nf)
      {
        continue;
      }
      EXPECT_NE(std::find(d_inputs.begin(), d_inputs.end(), a),
                d_inputs.end())
          << "free assumption " << a << " is no input";
      core.push_back(a);
    }
    return core;
  }

  /** Whether the formulas are unsatisfiable, by engines without proofs. */
  bool isUnsat(const std::vector<Node>& formulas)
  {
    struct Oracle : PropProofTest
    {
      void TestBody() override {}
    } other;
    other.makeEngines(options::ProofMode::Off, false);
    return other.check(formulas).getStatus() == Result::UNSAT;
  }

  Node mkNot(Node n) { return n.notNode(); }
  Node mkAnd(Node a, Node b) { return d_nm.mkNode(Kind::AND, a, b); }
  Node mkOr(Node a, Node b) { return d_nm.mkNode(Kind::OR, a, b); }
  Node mkEq(Node a, Node b) { return d_nm.mkNode(Kind::EQUAL, a, b); }
  Node mkApp(Node f, Node a) { return d_nm.mkNode(Kind::APPLY_UF, f, a); }

  NodeManager d_nm;
  Options d_opts;
  TypeNode d_u;
  TypeNode d_bool;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_d;
  Node d_f;
  Node d_p;
  std::vector<Node> d_vars;
  std::vector<Node> d_inputs;
  std::vector<size_t> d_inputLevels;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  std::unique_ptr<TheoryEngine> d_engine;
  std::unique_ptr<prop::PropEngine> d_propEngine;
};

}  // namespace tovra::internal::test

#endif
