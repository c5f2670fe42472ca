// The proofs of datatypes inferences, built on request and checked step by
// step by the real rule checkers, and the checker of the split rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "datatypes_fixture.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "smt/env.h"
#include "theory/booleans/proof_checker.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/proof_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/infer_proof_cons.h"
#include "theory/datatypes/inference.h"
#include "theory/datatypes/proof_checker.h"
#include "theory/rewriter.h"
#include "theory/uf/uf_proof_rule_checker.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using theory::InferenceId;
using theory::datatypes::DatatypesInference;
using theory::datatypes::DatatypesProofRuleChecker;
using theory::datatypes::InferProofCons;

class DatatypesProofsTest : public DatatypesFixture
{
 protected:
  DatatypesProofsTest()
      : d_stats(false, false, false),
        d_checker(d_stats, options::ProofCheckMode::Eager, 0, nullptr),
        d_rewriter(&d_nm),
        d_pnm(&d_nm, options::ProofCheckMode::Eager, &d_rewriter, &d_checker),
        d_env(&d_nm, nullptr),
        d_dtRewriter(&d_nm, nullptr, d_opts),
        d_boolRewriter(&d_nm),
        d_builtinRewriter(&d_nm),
        d_builtin(&d_nm, &d_rewriter, d_env),
        d_boolChecker(&d_nm),
        d_ufChecker(&d_nm),
        d_dt(&d_nm),
        d_ipc(d_env, nullptr)
  {
    d_env.setProofNodeManager(&d_pnm);
    for (theory::Rewriter* rr : {&d_rewriter, d_env.getRewriter()})
    {
      rr->registerTheoryRewriter(theory::THEORY_DATATYPES, &d_dtRewriter);
      rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_boolRewriter);
      rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtinRewriter);
    }
    d_builtin.registerTo(&d_checker);
    d_boolChecker.registerTo(&d_checker);
    d_ufChecker.registerTo(&d_checker);
    d_dt.registerTo(&d_checker);
  }

  /** Notifies the inference and returns the proof of fact. */
  std::shared_ptr<ProofNode> prove(Node conc,
                                   Node exp,
                                   InferenceId id,
                                   Node fact = Node::null())
  {
    d_ipc.notifyFact(
        std::make_shared<DatatypesInference>(nullptr, conc, exp, id));
    return d_ipc.getProofFor(fact.isNull() ? conc : fact);
  }
  /** The rules of the proof, in pre-order. */
  static std::vector<ProofRule> rules(const std::shared_ptr<ProofNode>& pn)
  {
    std::vector<ProofRule> out;
    std::vector<ProofNode*> stack{pn.get()};
    while (!stack.empty())
    {
      ProofNode* p = stack.back();
      stack.pop_back();
      out.push_back(p->getRule());
      for (auto it = p->getChildren().rbegin(); it != p->getChildren().rend();
           ++it)
      {
        stack.push_back(it->get());
      }
    }
    return out;
  }
  /** The assumptions the proof rests on. */
  static std::set<Node> assumptions(const std::shared_ptr<ProofNode>& pn)
  {
    std::set<Node> out;
    std::vector<ProofNode*> stack{pn.get()};
    while (!stack.empty())
    {
      ProofNode* p = stack.back();
      stack.pop_back();
      if (p->getRule() == ProofRule::ASSUME)
      {
        out.insert(p->getResult());
      }
      for (const auto& c : p->getChildren())
      {
        stack.push_back(c.get());
      }
    }
    return out;
  }
  static bool contains(const std::vector<ProofRule>& rs, ProofRule r)
  {
    return std::find(rs.begin(), rs.end(), r) != rs.end();
  }
  Node cons(const Node& h, const Node& t) { return app(d_list, 1, {h, t}); }

  StatisticsRegistry d_stats;
  ProofChecker d_checker;
  theory::Rewriter d_rewriter;
  ProofNodeManager d_pnm;
  Options d_opts;
  Env d_env;
  theory::datatypes::DatatypesRewriter d_dtRewriter;
  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter;
  theory::builtin::BuiltinProofRuleChecker d_builtin;
  theory::booleans::BoolProofRuleChecker d_boolChecker;
  theory::uf::UfProofRuleChecker d_ufChecker;
  DatatypesProofRuleChecker d_dt;
  InferProofCons d_ipc;
};

TEST_F(DatatypesProofsTest, SplitRuleChecker)
{
  Node e = d_nm.mkVar("e", d_enum);
  EXPECT_EQ(d_dt.check(ProofRule::DT_SPLIT, {}, {e}),
            d_nm.mkNode(kind::OR,
                        {tester(d_enum, 0, e), tester(d_enum, 1, e),
                         tester(d_enum, 2, e)}));
  // Premises are ignored; one constructor gives the tester alone.
  TypeNode pair = d_nm.mkTupleType({d_bool, d_bool});
  Node p = d_nm.mkVar("p", pair);
  EXPECT_EQ(d_dt.check(ProofRule::DT_SPLIT, {d_true}, {p}), tester(pair, 0, p));
  EXPECT_TRUE(d_dt.check(ProofRule::DT_SPLIT, {}, {d_a}).isNull());
  EXPECT_TRUE(d_dt.check(ProofRule::DT_SPLIT, {}, std::vector<Node>{}).isNull());
  EXPECT_TRUE(d_dt.check(ProofRule::CONTRA, {}, {e}).isNull());
}

TEST_F(DatatypesProofsTest, InferencesWithoutConstructionAreTrusted)
{
  Node conc = d_x.eqNode(d_y);
  Node e1 = d_x.eqNode(cons(d_a, d_x));
  Node e2 = d_y.eqNode(cons(d_a, d_y));
  std::shared_ptr<ProofNode> pf =
      prove(conc, d_nm.mkNode(kind::AND, e1, e2), InferenceId::DATATYPES_BISIMILAR);
  EXPECT_EQ(pf->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getResult(), conc);
  EXPECT_EQ(assumptions(pf), (std::set<Node>{e1, e2}));
  // Notified under the mirror: the symmetric form is answered too.
  EXPECT_EQ(d_ipc.getProofFor(d_y.eqNode(d_x))->getResult(), d_y.eqNode(d_x));
}

TEST_F(DatatypesProofsTest, Unification)
{
  Node c = d_nm.mkVar("c", d_u);
  Node exp = cons(d_a, d_x).eqNode(cons(c, d_y));
  // The second arguments, asked in swapped order.
  std::shared_ptr<ProofNode> pf =
      prove(d_y.eqNode(d_x), exp, InferenceId::DATATYPES_UNIF);
  EXPECT_EQ(pf->getResult(), d_y.eqNode(d_x));
  std::vector<ProofRule> rs = rules(pf);
  EXPECT_TRUE(contains(rs, ProofRule::AND_ELIM));
  EXPECT_FALSE(contains(rs, ProofRule::TRUST));
  EXPECT_EQ(assumptions(pf), std::set<Node>{exp});
}

TEST_F(DatatypesProofsTest, InstantiationAndSplit)
{
  Node isCons = tester(d_list, 1, d_x);
  Node conc = d_x.eqNode(cons(sel(d_list, 1, 0, d_x), sel(d_list, 1, 1, d_x)));
  std::shared_ptr<ProofNode> pf = prove(conc, isCons, InferenceId::DATATYPES_INST);
  EXPECT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
  EXPECT_TRUE(contains(rules(pf), ProofRule::THEORY_REWRITE));
  EXPECT_EQ(assumptions(pf), std::set<Node>{isCons});
  Node split = d_nm.mkNode(kind::OR, tester(d_list, 0, d_y), tester(d_list, 1, d_y));
  pf = prove(split, Node::null(), InferenceId::DATATYPES_SPLIT);
  EXPECT_EQ(pf->getRule(), ProofRule::DT_SPLIT);
  EXPECT_TRUE(assumptions(pf).empty());
}

TEST_F(DatatypesProofsTest, CycleAndTesterMerge)
{
  Node e = d_x.eqNode(cons(d_a, d_x));
  std::shared_ptr<ProofNode> pf = prove(d_false, e, InferenceId::DATATYPES_CYCLE);
  EXPECT_EQ(pf->getResult(), d_false);
  EXPECT_FALSE(contains(rules(pf), ProofRule::TRUST));
  EXPECT_FALSE(contains(rules(pf), ProofRule::SUBS));
  EXPECT_EQ(assumptions(pf), std::set<Node>{e});
  // Two constructors asserted on one term.
  InferProofCons ipc(d_env, nullptr);
  Node isNil = tester(d_list, 0, d_y);
  Node isCons = tester(d_list, 1, d_y);
  ipc.notifyFact(std::make_shared<DatatypesInference>(
      nullptr, d_false, d_nm.mkNode(kind::AND, isNil, isCons),
      InferenceId::DATATYPES_TESTER_MERGE_CONFLICT));
  pf = ipc.getProofFor(d_false);
  EXPECT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
  EXPECT_FALSE(contains(rules(pf), ProofRule::TRUST));
  EXPECT_EQ(assumptions(pf), (std::set<Node>{isNil, isCons}));
}

}  // namespace
}  // namespace tovra::internal::test
