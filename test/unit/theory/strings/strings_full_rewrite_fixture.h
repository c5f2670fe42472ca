// An environment whose rewriter uses the strings rewriter as the strings
// theory builds it, with the arithmetic, Boolean, builtin and UF rewriters
// for the terms around strings.
#ifndef TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_FULL_REWRITE_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_FULL_REWRITE_FIXTURE_H

#include "smt/env.h"
#include "strings_test_fixture.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/strings_rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::test {

class StringsFullRewriteTest : public StringsTermsTest
{
 protected:
  StringsFullRewriteTest()
      : d_env(&d_nm, nullptr),
        d_opElim(d_env),
        d_arith(&d_nm, d_opElim, true),
        d_bool(&d_nm),
        d_builtin(&d_nm),
        d_uf(&d_nm),
        d_ae(&d_nm, nullptr, false),
        d_se(d_env.getRewriter(), d_ae),
        d_rw(&d_nm, d_ae, d_se, nullptr, 196608)
  {
    d_env.getLogicInfo() = LogicInfo("ALL");
    theory::Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(theory::THEORY_ARITH, &d_arith);
    rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(theory::THEORY_UF, &d_uf);
    rr->registerTheoryRewriter(theory::THEORY_STRINGS, &d_rw);
  }

  Node rewrite(const Node& n) { return d_env.getRewriter()->rewrite(n); }

  Env d_env;
  theory::arith::OperatorElim d_opElim;
  theory::arith::ArithRewriter d_arith;
  theory::booleans::TheoryBoolRewriter d_bool;
  theory::builtin::TheoryBuiltinRewriter d_builtin;
  theory::uf::TheoryUfRewriter d_uf;
  theory::strings::ArithEntail d_ae;
  theory::strings::StringsEntail d_se;
  theory::strings::StringsRewriter d_rw;
};

}  // namespace tovra::internal::test

#endif
