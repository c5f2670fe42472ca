// A node manager, a proof checker with a small rule checker, and a proof
// node manager, for the tests of the proof area.
#ifndef TOVRA__TEST__UNIT__PROOF__PROOF_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__PROOF__PROOF_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_rule_checker.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {

/**
 * Checks a few rules by their usual meaning: REFL, SYMM, TRANS, SCOPE,
 * AND_INTRO, EQ_RESOLVE and TRUST, and SPLIT when a test registers it for
 * that rule; MACRO_SR_PRED_INTRO proves its
 * argument, THEORY_REWRITE and TRUST_THEORY_REWRITE the equality among
 * their arguments, MACRO_SR_EQ_INTRO proves its term equal to the term
 * with the premises' equalities substituted once, MACRO_SR_PRED_TRANSFORM
 * accepts only a target equal to its premise up to symmetry, and CONTRA
 * is refused whatever its premises.
 */
class TestRuleChecker : public ProofRuleChecker
{
 public:
  using ProofRuleChecker::ProofRuleChecker;

  void registerTo(ProofChecker* pc) override
  {
    for (ProofRule r : {ProofRule::REFL,
                        ProofRule::SYMM,
                        ProofRule::TRANS,
                        ProofRule::SCOPE,
                        ProofRule::AND_INTRO,
                        ProofRule::TRUST,
                        ProofRule::MACRO_SR_PRED_INTRO,
                        ProofRule::EQ_RESOLVE,
                        ProofRule::THEORY_REWRITE,
                        ProofRule::TRUST_THEORY_REWRITE,
                        ProofRule::MACRO_SR_EQ_INTRO,
                        ProofRule::MACRO_SR_PRED_TRANSFORM,
                        ProofRule::CONTRA})
    {
      pc->registerChecker(r, this);
    }
  }

 protected:
  Node checkInternal(ProofRule id,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args) override
  {
    switch (id)
    {
      case ProofRule::REFL: return args[0].eqNode(args[0]);
      case ProofRule::SYMM:
      {
        bool pol = children[0].getKind() != kind::NOT;
        Node eq = pol ? children[0] : children[0][0];
        if (eq.getKind() != kind::EQUAL)
        {
          return Node::null();
        }
        Node flipped = eq[1].eqNode(eq[0]);
        return pol ? flipped : flipped.notNode();
      }
      case ProofRule::TRANS:
      {
        if (children.empty())
        {
          return Node::null();
        }
        Node first = children[0][0];
        Node last = children[0][1];
        for (size_t i = 1; i < children.size(); ++i)
        {
          if (children[i][0] != last)
          {
            return Node::null();
          }
          last = children[i][1];
        }
        return first.eqNode(last);
      }
      case ProofRule::SCOPE:
      {
        Node conc = children[0];
        if (args.empty())
        {
          return conc;
        }
        Node a = args.size() == 1 ? args[0] : nodeManager()->mkAnd(args);
        if (conc.getKind() == kind::CONST_BOOLEAN && !conc.getConst<bool>())
        {
          return a.notNode();
        }
        return a.impNode(conc);
      }
      case ProofRule::AND_INTRO: return nodeManager()->mkAnd(children);
      case ProofRule::TRUST: return args[1];
      case ProofRule::MACRO_SR_PRED_INTRO: return args[0];
      case ProofRule::EQ_RESOLVE:
        return children[1].getKind() == kind::EQUAL
                       && children[1][0] == children[0]
                   ? children[1][1]
                   : Node::null();
      case ProofRule::SPLIT: return args[0].orNode(args[0].notNode());
      case ProofRule::THEORY_REWRITE: return args[1];
      case ProofRule::TRUST_THEORY_REWRITE: return args[0];
      case ProofRule::MACRO_SR_EQ_INTRO:
      {
        std::vector<Node> from;
        std::vector<Node> to;
        for (const Node& c : children)
        {
          std::vector<Node> eqs = c.getKind() == kind::AND
                                      ? std::vector<Node>(c.begin(), c.end())
                                      : std::vector<Node>{c};
          for (const Node& eq : eqs)
          {
            from.push_back(eq[0]);
            to.push_back(eq[1]);
          }
        }
        return args[0].eqNode(args[0].substitute(
            from.begin(), from.end(), to.begin(), to.end()));
      }
      case ProofRule::MACRO_SR_PRED_TRANSFORM:
      {
        Node src = children[0];
        Node tgt = args[0];
        bool same = src == tgt
                    || (src.getKind() == kind::EQUAL
                        && tgt.getKind() == kind::EQUAL && src[0] == tgt[1]
                        && src[1] == tgt[0]);
        return same ? tgt : Node::null();
      }
      default: return Node::null();
    }
  }
};

class ProofTest : public ::testing::Test
{
 protected:
  ProofTest()
      : d_stats(false, false, false),
        d_checker(d_stats, options::ProofCheckMode::Eager, 0, nullptr),
        d_rc(&d_nm),
        d_rewriter(&d_nm)
  {
    d_rc.registerTo(&d_checker);
    useMode(options::ProofCheckMode::Eager);
  }

  /** Makes d_pnm with the mode, which the checker takes too. */
  void useMode(options::ProofCheckMode mode)
  {
    d_checker.setProofCheckMode(mode);
    d_pnm = std::make_unique<ProofNodeManager>(
        &d_nm, mode, &d_rewriter, &d_checker);
  }

  std::shared_ptr<ProofNode> assume(const Node& f)
  {
    return d_pnm->mkAssume(f);
  }

  NodeManager d_nm;
  StatisticsRegistry d_stats;
  ProofChecker d_checker;
  TestRuleChecker d_rc;
  theory::Rewriter d_rewriter;
  std::unique_ptr<ProofNodeManager> d_pnm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_u = d_nm.mkSort("U");
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
  Node d_x = d_nm.mkVar("x", d_u);
  Node d_y = d_nm.mkVar("y", d_u);
  Node d_z = d_nm.mkVar("z", d_u);
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
};

/** ProofTest with an environment whose proofs go through d_pnm. */
class ProofEnvTest : public ProofTest
{
 protected:
  ProofEnvTest() : d_env(&d_nm, nullptr)
  {
    d_env.setProofNodeManager(d_pnm.get());
  }

  /** Makes d_pnm with the mode; the environment uses the new one. */
  void useMode(options::ProofCheckMode mode)
  {
    ProofTest::useMode(mode);
    d_env.setProofNodeManager(d_pnm.get());
  }

  Env d_env;
};

}  // namespace tovra::internal::test

#endif
