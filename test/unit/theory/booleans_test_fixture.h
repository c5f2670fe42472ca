// An environment whose rewriter knows the builtin and Boolean rewriters,
// with a few Boolean and integer variables, for the tests of the Boolean
// and builtin theories.
#ifndef TOVRA__TEST__UNIT__THEORY__BOOLEANS_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__BOOLEANS_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "proof/proof_rule_checker.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/rewriter.h"
#include "util/rational.h"

namespace tovra::internal::test {

/** SYMM over equalities, as the equality rules check it. */
class SymmTestChecker : public ProofRuleChecker
{
 public:
  using ProofRuleChecker::ProofRuleChecker;
  void registerTo(ProofChecker* pc) override
  {
    pc->registerChecker(ProofRule::SYMM, this);
  }

 protected:
  Node checkInternal(ProofRule,
                     const std::vector<Node>& children,
                     const std::vector<Node>&) override
  {
    const Node& eq = children[0];
    return eq.getKind() == kind::EQUAL ? eq[1].eqNode(eq[0]) : Node::null();
  }
};

class BooleansTest : public ::testing::Test
{
 protected:
  BooleansTest()
      : d_env(&d_nm, nullptr), d_boolRewriter(&d_nm), d_builtinRewriter(&d_nm)
  {
    // The theory engine registers these when it adds the two theories.
    d_env.getRewriter()->registerTheoryRewriter(theory::THEORY_BUILTIN,
                                                &d_builtinRewriter);
    d_env.getRewriter()->registerTheoryRewriter(theory::THEORY_BOOL,
                                                &d_boolRewriter);
  }

  Node mkInt(int64_t i) { return d_nm.mkConstInt(Rational(i)); }

  NodeManager d_nm;
  Env d_env;
  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
  Node d_x = d_nm.mkVar("x", d_bool);
  Node d_y = d_nm.mkVar("y", d_bool);
  Node d_t = d_nm.mkVar("t", d_int);
};

}  // namespace tovra::internal::test

#endif
