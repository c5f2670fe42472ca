// Terms over an uninterpreted sort for the tests of the UF theory, and a
// rewriter whose UF theory uses the UF rewriter while every other theory
// keeps its terms.
#ifndef TOVRA__TEST__UNIT__THEORY__UF_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__UF_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "rewriter_test_rewriters.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/exception.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::test {

class UfTermsTest : public ::testing::Test
{
 protected:
  UfTermsTest() : d_rewriter(&d_nm), d_ufRewriter(&d_nm)
  {
    for (theory::TheoryId tid = theory::THEORY_BUILTIN;
         tid < theory::THEORY_SAT_SOLVER;
         ++tid)
    {
      if (tid == theory::THEORY_UF)
      {
        d_rewriter.registerTheoryRewriter(tid, &d_ufRewriter);
        continue;
      }
      d_others.push_back(std::make_unique<ScriptedRewriter>(&d_nm));
      d_rewriter.registerTheoryRewriter(tid, d_others.back().get());
    }
  }

  Node var(const std::string& name, const TypeNode& tn)
  {
    return d_nm.mkVar(name, tn);
  }
  Node bvar(const std::string& name, const TypeNode& tn)
  {
    return NodeManager::mkBoundVar(name, tn);
  }
  Node value(TypeNode tn, int32_t i)
  {
    return d_nm.mkConst(UninterpretedSortValue(tn, Integer(i)));
  }
  Node integer(int32_t i) { return d_nm.mkConstInt(Rational(i)); }
  Node apply(const Node& f, const std::vector<Node>& args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm.mkNode(kind::APPLY_UF, children);
  }
  Node ho(const Node& f, const Node& a)
  {
    return NodeManager::mkNode(kind::HO_APPLY, f, a);
  }
  Node lambda(const std::vector<Node>& vars, const Node& body)
  {
    return NodeManager::mkNode(
        kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, vars), body);
  }
  Node neq(const Node& a, const Node& b) { return a.eqNode(b).notNode(); }

  NodeManager d_nm;
  theory::Rewriter d_rewriter;
  theory::uf::TheoryUfRewriter d_ufRewriter;
  std::vector<std::unique_ptr<ScriptedRewriter>> d_others;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_u = d_nm.mkSort("U");
  TypeNode d_uu = d_nm.mkFunctionType(d_u, d_u);
  TypeNode d_uuu = d_nm.mkFunctionType({d_u, d_u}, d_u);
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_a = var("a", d_u);
  Node d_b = var("b", d_u);
  Node d_c = var("c", d_u);
  Node d_d = var("d", d_u);
  Node d_e = var("e", d_u);
  Node d_f = var("f", d_uu);
  Node d_g = var("g", d_uuu);
  Node d_h = var("h", d_uu);
  Node d_x = bvar("x", d_u);
  Node d_y = bvar("y", d_u);
};

}  // namespace tovra::internal::test

#endif
