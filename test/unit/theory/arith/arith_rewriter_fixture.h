// An environment whose rewriter uses the arithmetic rewriter, with the
// Boolean, builtin and UF rewriters for the terms around arithmetic.
#ifndef TOVRA__TEST__UNIT__THEORY__ARITH__ARITH_REWRITER_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__ARITH__ARITH_REWRITER_FIXTURE_H

#include "arith_test_fixture.h"
#include "smt/env.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::test {

class ArithRewriterTest : public ArithTermsTest
{
 protected:
  ArithRewriterTest() : ArithRewriterTest(nullptr) {}
  /** With the given options for the environment, defaults when null. */
  explicit ArithRewriterTest(const Options* opts)
      : d_env(&d_nm, opts),
        d_opElim(d_env),
        d_arith(&d_nm, d_opElim, true),
        d_bool(&d_nm),
        d_builtin(&d_nm),
        d_uf(&d_nm)
  {
    d_env.getLogicInfo() = LogicInfo("ALL");
    theory::Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(theory::THEORY_ARITH, &d_arith);
    rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(theory::THEORY_UF, &d_uf);
  }

  Node rewrite(const Node& n) { return d_env.getRewriter()->rewrite(n); }
  void expectPre(const Node& n,
                 theory::RewriteStatus status,
                 const Node& expected)
  {
    theory::RewriteResponse r = d_arith.preRewrite(n);
    EXPECT_EQ(r.d_status, status) << n;
    EXPECT_EQ(r.d_node, expected) << n;
  }
  void expectPost(const Node& n,
                  theory::RewriteStatus status,
                  const Node& expected)
  {
    theory::RewriteResponse r = d_arith.postRewrite(n);
    EXPECT_EQ(r.d_status, status) << n;
    EXPECT_EQ(r.d_node, expected) << n;
  }

  Env d_env;
  theory::arith::OperatorElim d_opElim;
  theory::arith::ArithRewriter d_arith;
  theory::booleans::TheoryBoolRewriter d_bool;
  theory::builtin::TheoryBuiltinRewriter d_builtin;
  theory::uf::TheoryUfRewriter d_uf;
};

}  // namespace tovra::internal::test

#endif
