#include "theory/evaluator.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "rewriter_test_rewriters.h"
#include "theory/eval_result.h"
#include "theory/rewriter.h"
#include "util/exception.h"

namespace tovra::internal::test {
namespace {

using theory::EvalResult;
using theory::Evaluator;

class EvaluatorTest : public ::testing::Test
{
 protected:
  EvaluatorTest()
      : d_rewriter(&d_nm),
        d_builtin(&d_nm),
        d_bool(&d_nm),
        d_uf(&d_nm),
        d_plain(nullptr, 196608),
        d_withRewriter(&d_rewriter, 196608)
  {
    d_rewriter.registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
    d_rewriter.registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    d_rewriter.registerTheoryRewriter(theory::THEORY_UF, &d_uf);
    // (and false t) is false.
    d_bool.d_postRule = [this](TNode n) {
      bool hasFalse = n.getKind() == kind::AND
                      && std::find(n.begin(), n.end(), d_false) != n.end();
      return theory::RewriteResponse(theory::RewriteStatus::DONE,
                                     hasFalse ? d_false : Node(n));
    };
  }

  NodeManager d_nm;
  theory::Rewriter d_rewriter;
  ScriptedRewriter d_builtin;
  ScriptedRewriter d_bool;
  ScriptedRewriter d_uf;
  Evaluator d_plain;
  Evaluator d_withRewriter;
  TypeNode d_boolType = d_nm.booleanType();
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  Node d_a = d_nm.mkVar("a", d_boolType);
  Node d_b = d_nm.mkVar("b", d_boolType);
  Node d_c = d_nm.mkVar("c", d_boolType);
};

TEST_F(EvaluatorTest, BooleanConnectives)
{
  std::vector<Node> args{d_a, d_b};
  std::vector<Node> vals{d_true, d_false};
  struct Case
  {
    Node term;
    bool value;
  };
  std::vector<Case> cases{
      {d_a.notNode(), false},
      {d_a.andNode(d_b), false},
      {d_a.orNode(d_b), true},
      {d_b.impNode(d_a), true},
      {d_a.impNode(d_b), false},
      {d_nm.mkNode(kind::XOR, d_a, d_a), false},
      {d_a.iteNode(d_b, d_a), false},
      {d_a.eqNode(d_b.notNode()), true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_plain.eval(c.term, args, vals), d_nm.mkConst(c.value))
        << c.term;
    EXPECT_EQ(d_withRewriter.eval(c.term, args, vals), d_nm.mkConst(c.value));
  }
  // The first position of a variable counts.
  EXPECT_EQ(d_plain.eval(d_a, {d_a, d_a}, {d_false, d_true}), d_false);
}

TEST_F(EvaluatorTest, TermsWithoutValue)
{
  // A free variable, and an ITE whose untaken branch has no value.
  Node ite = d_a.iteNode(d_b, d_c);
  EXPECT_TRUE(d_plain.eval(d_c, {d_a}, {d_true}).isNull());
  EXPECT_EQ(d_withRewriter.eval(d_c, {d_a}, {d_true}), d_c);
  EXPECT_TRUE(d_plain.eval(ite, {d_a, d_b}, {d_true, d_false}).isNull());
  EXPECT_EQ(d_withRewriter.eval(ite, {d_a, d_b}, {d_true, d_false}),
            d_true.iteNode(d_false, d_c));
  // With a rewriter, a rebuilt term that rewrites to a constant has it as
  // its value.
  Node conj = d_b.andNode(d_c);
  EXPECT_TRUE(d_plain.eval(conj, {d_b}, {d_false}).isNull());
  EXPECT_EQ(d_withRewriter.eval(conj.notNode(), {d_b}, {d_false}), d_true);
}

TEST_F(EvaluatorTest, PresetTerms)
{
  Node conj = d_b.andNode(d_c);
  std::unordered_map<Node, Node> preset{{conj, d_a.notNode()}};
  EXPECT_EQ(d_plain.eval(conj.orNode(d_false), {d_a}, {d_false}, preset),
            d_true);
}

TEST_F(EvaluatorTest, UninterpretedValuesAndConstants)
{
  TypeNode u = d_nm.mkSort("U");
  Node u0 = d_nm.mkConst(UninterpretedSortValue(u, Integer(0)));
  Node u1 = d_nm.mkConst(UninterpretedSortValue(u, Integer(1)));
  Node x = d_nm.mkVar("x", u);
  EXPECT_EQ(d_plain.eval(x.eqNode(u1), {x}, {u0}), d_false);
  EXPECT_EQ(d_plain.eval(x.eqNode(u1), {x}, {u1}), d_true);
  Node i = d_nm.mkVar("i", d_nm.integerType());
  Node three = d_nm.mkConstInt(Rational(3));
  EXPECT_EQ(d_plain.eval(i.eqNode(three), {i}, {three}), d_true);
}

TEST_F(EvaluatorTest, UnbuiltOperatorsAreRefusedWithoutARewriter)
{
  Node i = d_nm.mkVar("i", d_nm.integerType());
  Node sum = d_nm.mkNode(kind::ADD, i, d_nm.mkConstInt(Rational(1)));
  try
  {
    d_plain.eval(sum, {i}, {d_nm.mkConstInt(Rational(5))});
    FAIL() << "an arithmetic sum was evaluated";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(), "evaluation of ADD terms is not yet supported");
  }
}

TEST_F(EvaluatorTest, DeepTerms)
{
  Node n = d_a;
  for (int i = 0; i < 1000000; ++i)
  {
    n = n.notNode();
  }
  EXPECT_EQ(d_plain.eval(n, {d_a}, {d_true}), d_true);
}

TEST_F(EvaluatorTest, EvalResultValues)
{
  TypeNode intType = d_nm.integerType();
  TypeNode realType = d_nm.realType();
  EXPECT_TRUE(EvalResult().toNode(intType).isNull());
  EvalResult three(Rational(3));
  EXPECT_EQ(three.toNode(intType), d_nm.mkConstInt(Rational(3)));
  EXPECT_EQ(three.toNode(realType).getKind(), kind::CONST_RATIONAL);
  EvalResult& alias = three;
  three = alias;
  EXPECT_EQ(three.getTag(), EvalResult::EVAL_RATIONAL);
  EXPECT_EQ(three.d_rat, Rational(3));
  three = EvalResult(String("ab"));
  EXPECT_EQ(three.getTag(), EvalResult::EVAL_STRING);
  EXPECT_EQ(three.d_str, String("ab"));
  TypeNode u = d_nm.mkSort("U");
  EvalResult uv(UninterpretedSortValue(u, Integer(2)));
  EvalResult copy(uv);
  EXPECT_EQ(copy.d_uc, uv.d_uc);
  EXPECT_EQ(EvalResult(BitVector(4, 5u)).toNode(d_nm.mkBitVectorType(4)),
            d_nm.mkConst(BitVector(4, 5u)));
}

}  // namespace
}  // namespace tovra::internal::test
