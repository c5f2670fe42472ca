#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../small_stack.h"
#include "expr/ascription_type.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "printer/smt2/smt2_printer.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

using printer::smt2::Smt2Printer;
namespace io = options::ioutils;

class Smt2PrinterTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_intToInt = d_nm.mkFunctionType(d_int, d_int);
  TypeNode d_intToBool = d_nm.mkFunctionType(d_int, d_bool);
  Node d_a = d_nm.mkVar("a", d_bool);
  Node d_b = d_nm.mkVar("b", d_bool);
  Node d_c = d_nm.mkVar("c", d_bool);
  Node d_x = d_nm.mkVar("x", d_int);
  Node d_y = d_nm.mkVar("y", d_int);
  Node d_f = d_nm.mkVar("f", d_intToInt);
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_p = d_nm.mkVar("p", d_intToBool);
  Node d_q = d_nm.mkVar("q", d_intToBool);

  Node app(const Node& f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }
  Node bvl(const std::vector<Node>& vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  /** n printed on a stream that the setter prepares. */
  std::string print(const Node& n,
                    const std::function<void(std::ostream&)>& set = nullptr)
  {
    std::stringstream ss;
    if (set)
    {
      set(ss);
    }
    ss << n;
    return ss.str();
  }
};

TEST(Smt2KindNamesTest, KindStrings)
{
  const std::vector<std::pair<Kind, std::string>> cases = {
      {kind::ADD, "+"},
      {kind::SUB, "-"},
      {kind::NEG, "-"},
      {kind::MULT, "*"},
      {kind::NONLINEAR_MULT, "*"},
      {kind::EQUAL, "="},
      {kind::IMPLIES, "=>"},
      {kind::FUNCTION_TYPE, "->"},
      {kind::HO_APPLY, "@"},
      {kind::BITVECTOR_SIZE, "@bvsize"},
      {kind::FLOATINGPOINT_COMPONENT_NAN, "@fp.NAN"},
      {kind::FLOATINGPOINT_TO_FP_FROM_UBV, "to_fp_unsigned"},
      {kind::FLOATINGPOINT_TO_FP_FROM_REAL, "to_fp"},
      {kind::SEP_STAR, "sep"},
      {kind::RELATION_AGGREGATE, "rel.aggr"},
      {kind::STRING_CONCAT, "str.++"},
      {kind::SEQ_EMPTY_OF_TYPE, "@seq.empty_of_type"},
      {kind::PI, "real.pi"},
      {kind::APPLY_UF, "APPLY_UF"},
      {kind::SKOLEM, "SKOLEM"},
      {kind::NULL_KIND, "NULL"},
      {kind::UNDEFINED_KIND, "UNDEFINED_KIND"},
      {static_cast<Kind>(400), "?"},
  };
  for (const auto& [k, name] : cases)
  {
    EXPECT_EQ(Smt2Printer::smtKindString(k), name) << kind::toString(k);
  }
  std::stringstream ss;
  ss << kind::IMPLIES << " " << kind::BITVECTOR_ULTBV;
  EXPECT_EQ(ss.str(), "=> bvultbv");
}

TEST_F(Smt2PrinterTest, SequenceNamesOfSharedOperators)
{
  Node s = d_nm.mkVar("s", d_nm.mkSequenceType(d_int));
  Node t = d_nm.mkVar("t", d_nm.stringType());
  const std::vector<std::pair<Kind, std::string>> shared = {
      {kind::STRING_CONCAT, "seq.++"},
      {kind::STRING_LENGTH, "seq.len"},
      {kind::STRING_SUBSTR, "seq.extract"},
      {kind::STRING_UPDATE, "seq.update"},
      {kind::STRING_CHARAT, "seq.at"},
      {kind::STRING_CONTAINS, "seq.contains"},
      {kind::STRING_INDEXOF, "seq.indexof"},
      {kind::STRING_REPLACE, "seq.replace"},
      {kind::STRING_REPLACE_ALL, "seq.replace_all"},
      {kind::STRING_PREFIX, "seq.prefixof"},
      {kind::STRING_SUFFIX, "seq.suffixof"},
      {kind::STRING_REV, "seq.rev"},
  };
  for (const auto& [k, name] : shared)
  {
    EXPECT_EQ(Smt2Printer::smtKindStringOf(d_nm.mkNode(k, {s})), name);
    EXPECT_EQ(Smt2Printer::smtKindStringOf(d_nm.mkNode(k, {t})),
              Smt2Printer::smtKindString(k));
  }
  EXPECT_EQ(Smt2Printer::smtKindStringOf(d_nm.mkNode(kind::SEQ_NTH, {t})),
            "seq.nth");
  EXPECT_EQ(Smt2Printer::smtKindStringOf(d_nm.mkNode(kind::STRING_LT, {s, s})),
            "str.<");
  // With no children the string name stands.
  EXPECT_EQ(Smt2Printer::smtKindStringOf(
                d_nm.mkNode(kind::STRING_LENGTH, std::vector<Node>{})),
            "str.len");
  EXPECT_EQ(print(d_nm.mkNode(kind::STRING_LENGTH, {s})), "(seq.len s)");
  EXPECT_EQ(print(d_nm.mkNode(kind::STRING_LENGTH, {t})), "(str.len t)");
  EXPECT_EQ(print(d_nm.mkNode(kind::STRING_CONCAT, {s, s})), "(seq.++ s s)");
}

TEST_F(Smt2PrinterTest, Applications)
{
  Node one = d_nm.mkConstInt(Rational(1));
  Node extract = d_nm.mkConst(BitVectorExtract(7, 0));
  Node bv = d_nm.mkVar("v", d_nm.mkBitVectorType(8));
  const std::vector<std::pair<Node, std::string>> cases = {
      {d_nm.mkNode(kind::AND, {d_a, d_b, d_c}), "(and a b c)"},
      {d_nm.mkNode(kind::ITE, d_a, d_nm.mkConst(true), d_nm.mkNode(kind::NOT, d_a)),
       "(ite a true (not a))"},
      {app(d_g, {d_x, d_y}), "(g x y)"},
      {d_nm.mkNode(kind::ADD, d_x, one), "(+ x 1)"},
      {d_nm.mkNode(kind::DISTINCT, {d_x, d_y, one}), "(distinct x y 1)"},
      {d_nm.mkNode(extract, {bv}), "((_ extract 7 0) v)"},
      {d_nm.mkNode(kind::BITVECTOR_BIT, {d_nm.mkConst(BitVectorBit(3)), bv}),
       "((_ @bit 3) v)"},
      {d_nm.mkNode(kind::BITVECTOR_ADD, bv, bv), "(bvadd v v)"},
      {d_nm.mkNode(kind::HO_APPLY, d_f, d_x), "(@ f x)"},
      {d_nm.mkNode(kind::SEXPR, d_x, d_y), "(x y)"},
      {d_nm.mkNode(kind::SEXPR, std::vector<Node>{}), "()"},
      {d_nm.mkNullaryOperator(d_nm.realType(), kind::PI), "real.pi"},
      {d_nm.mkNode(kind::REGEXP_NONE, std::vector<Node>{}), "re.none"},
      {d_nm.mkNullaryOperator(d_int, kind::SEP_NIL), "(as sep.nil Int)"},
      {d_nm.mkNullaryOperator(d_nm.mkTypeNode(kind::SET_TYPE, d_int),
                              kind::SET_UNIVERSE),
       "(as set.universe (Set Int))"},
      {d_nm.mkNode(kind::APPLY_TYPE_ASCRIPTION,
                   {d_nm.mkConst(AscriptionType(d_int)), d_x}),
       "(as x Int)"},
      {d_nm.mkNode(kind::INST_PATTERN, {app(d_f, {d_x}), d_y}), "((f x) y)"},
      {Node::null(), "null"},
  };
  for (const auto& [n, text] : cases)
  {
    EXPECT_EQ(print(n), text);
  }
}

TEST_F(Smt2PrinterTest, TheoryOperators)
{
  Node bv = d_nm.mkVar("v", d_nm.mkBitVectorType(4));
  Node fp = d_nm.mkVar("fp", d_nm.mkFloatingPointType(5, 11));
  Node rm = d_nm.mkVar("rm", d_nm.roundingModeType());
  Node arr = d_nm.mkVar("arr", NodeManager::mkArrayType(d_int, d_int));
  Node set = d_nm.mkVar("s", d_nm.mkTypeNode(kind::SET_TYPE, d_int));
  Node bag = d_nm.mkVar("bg", d_nm.mkBagType(d_int));
  Node str = d_nm.mkVar("t", d_nm.stringType());
  Node re = d_nm.mkVar("r", d_nm.regExpType());
  Node ff = d_nm.mkVar("e", d_nm.mkFiniteFieldType(Integer(7)));
  const std::vector<std::tuple<Kind, std::vector<Node>, std::string>> cases = {
      {kind::NEG, {d_x}, "(- x)"},
      {kind::SUB, {d_x, d_y}, "(- x y)"},
      {kind::MULT, {d_x, d_y}, "(* x y)"},
      {kind::DIVISION, {d_x, d_y}, "(/ x y)"},
      {kind::INTS_DIVISION, {d_x, d_y}, "(div x y)"},
      {kind::INTS_MODULUS, {d_x, d_y}, "(mod x y)"},
      {kind::ABS, {d_x}, "(abs x)"},
      {kind::LEQ, {d_x, d_y}, "(<= x y)"},
      {kind::TO_REAL, {d_x}, "(to_real x)"},
      {kind::POW2, {d_x}, "(int.pow2 x)"},
      {kind::EXPONENTIAL, {d_x}, "(exp x)"},
      {kind::BITVECTOR_NOT, {bv}, "(bvnot v)"},
      {kind::BITVECTOR_CONCAT, {bv, bv}, "(concat v v)"},
      {kind::BITVECTOR_ULT, {bv, bv}, "(bvult v v)"},
      {kind::BITVECTOR_UBV_TO_INT, {bv}, "(ubv_to_int v)"},
      {kind::FLOATINGPOINT_ADD, {rm, fp, fp}, "(fp.add rm fp fp)"},
      {kind::FLOATINGPOINT_IS_NAN, {fp}, "(fp.isNaN fp)"},
      {kind::FLOATINGPOINT_RTI, {rm, fp}, "(fp.roundToIntegral rm fp)"},
      {kind::SELECT, {arr, d_x}, "(select arr x)"},
      {kind::STORE, {arr, d_x, d_y}, "(store arr x y)"},
      {kind::SET_MEMBER, {d_x, set}, "(set.member x s)"},
      {kind::SET_CARD, {set}, "(set.card s)"},
      {kind::RELATION_TRANSPOSE, {set}, "(rel.transpose s)"},
      {kind::BAG_COUNT, {d_x, bag}, "(bag.count x bg)"},
      {kind::BAG_MAKE, {d_x, d_y}, "(bag x y)"},
      {kind::STRING_IN_REGEXP, {str, re}, "(str.in_re t r)"},
      {kind::STRING_TO_REGEXP, {str}, "(str.to_re t)"},
      {kind::REGEXP_STAR, {re}, "(re.* r)"},
      {kind::REGEXP_RANGE, {str, str}, "(re.range t t)"},
      {kind::STRING_ITOS, {d_x}, "(str.from_int x)"},
      {kind::STRING_SUBSTR, {str, d_x, d_y}, "(str.substr t x y)"},
      {kind::SEP_PTO, {d_x, d_y}, "(pto x y)"},
      {kind::SEP_STAR, {d_a, d_b}, "(sep a b)"},
      {kind::FINITE_FIELD_ADD, {ff, ff}, "(ff.add e e)"},
  };
  for (const auto& [k, args, text] : cases)
  {
    EXPECT_EQ(print(d_nm.mkNode(k, args)), text);
  }
  EXPECT_EQ(print(d_nm.mkNullaryOperator(d_bool, kind::SEP_EMP)), "sep.emp");
}

TEST_F(Smt2PrinterTest, Sorts)
{
  TypeNode list = d_nm.mkSortConstructor("List", 1);
  TypeNode sel = d_nm.mkSelectorType(d_nm.mkSort("D"), d_int);
  const std::vector<std::pair<TypeNode, std::string>> cases = {
      {d_bool, "Bool"},
      {d_nm.realType(), "Real"},
      {d_int, "Int"},
      {d_nm.roundingModeType(), "RoundingMode"},
      {d_nm.stringType(), "String"},
      {d_nm.regExpType(), "RegLan"},
      {d_intToBool, "(-> Int Bool)"},
      {NodeManager::mkArrayType(d_int, d_nm.realType()), "(Array Int Real)"},
      {d_nm.mkSequenceType(d_int), "(Seq Int)"},
      {d_nm.mkBagType(d_int), "(Bag Int)"},
      {d_nm.mkSort(list, {d_int}), "(List Int)"},
      {d_nm.mkSort("a sort"), "|a sort|"},
      {d_nm.mkBitVectorType(8), "(_ BitVec 8)"},
      {d_nm.mkFloatingPointType(8, 24), "(_ FloatingPoint 8 24)"},
      {d_nm.mkFiniteFieldType(Integer(5)), "(_ FiniteField 5)"},
      {d_nm.mkAbstractType(kind::ABSTRACT_TYPE), "?"},
      {d_nm.mkAbstractType(kind::ARRAY_TYPE), "(Array ? ?)"},
      {d_nm.mkAbstractType(kind::BITVECTOR_TYPE), "?BITVECTOR_TYPE"},
      {sel, "(SELECTOR_TYPE D Int)"},
  };
  for (const auto& [tn, text] : cases)
  {
    std::stringstream ss;
    ss << tn;
    EXPECT_EQ(ss.str(), text);
  }
}

TEST_F(Smt2PrinterTest, Variables)
{
  Node unnamed = NodeManager::mkVar(d_int);
  Node bound = NodeManager::mkBoundVar(d_int);
  EXPECT_EQ(print(unnamed), "var_" + std::to_string(unnamed.getId()));
  EXPECT_EQ(print(bound), "BOUND_VARIABLE_" + std::to_string(bound.getId()));
  EXPECT_EQ(print(d_nm.mkVar("a b", d_int)), "|a b|");
  EXPECT_EQ(print(d_nm.mkVar("1x", d_int)), "|1x|");
  EXPECT_EQ(print(NodeManager::mkRawSymbol("a b", d_int)), "a b");
  Node dummy = NodeManager::mkDummySkolem("d", d_int, SkolemFlags::NAME_AS_GIVEN);
  EXPECT_EQ(print(dummy), "d");
}

TEST_F(Smt2PrinterTest, Skolems)
{
  SkolemManager* sm = d_nm.getSkolemManager();
  Node fx = app(d_f, {d_x});
  Node k = sm->mkPurifySkolem(fx);
  auto defs = [](std::ostream& o) { io::applyPrintSkolemDefinitions(o, true); };
  EXPECT_EQ(print(k), k.getName());
  EXPECT_EQ(print(k, defs), "(@purify (f x))");
  // A skolem without index terms is the bare name of its identifier.
  Node empty = sm->mkSkolemFunctionTyped(SkolemId::BV_EMPTY,
                                         d_nm.mkBitVectorType(0),
                                         Node::null());
  EXPECT_EQ(print(empty, defs), "@bv_empty");
  // Index terms of an applied skolem function come before its arguments.
  Node dz = sm->mkSkolemFunctionTyped(
      SkolemId::DIV_BY_ZERO, d_intToInt, std::vector<Node>{d_x, d_y});
  Node applied = app(dz, {d_nm.mkConstInt(Rational(1))});
  EXPECT_EQ(print(applied, defs), "(@div_by_zero x y 1)");
  EXPECT_EQ(print(applied), "(" + dz.getName() + " 1)");
  // Internal skolems keep their names; abstract values are ascribed.
  Node internal = sm->mkInternalSkolemFunction(
      InternalSkolemId::SYGUS_ANY_CONSTANT, d_int, {});
  EXPECT_EQ(print(internal, defs), internal.getName());
  Node abstract =
      sm->mkInternalSkolemFunction(InternalSkolemId::ABSTRACT_VALUE, d_int, {});
  EXPECT_EQ(print(abstract), "(as " + abstract.getName() + " Int)");
}

TEST_F(Smt2PrinterTest, LetBindings)
{
  Node fx = app(d_f, {d_x});
  Node n = d_nm.mkNode(kind::AND, app(d_p, {fx}), app(d_q, {fx}));
  EXPECT_EQ(print(n),
            "(let ((_let_1 (f x))) (and (p _let_1) (q _let_1)))");
  EXPECT_EQ(print(n, [](std::ostream& o) { io::applyDagThresh(o, 2); }),
            "(and (p (f x)) (q (f x)))");
  EXPECT_EQ(print(n, [](std::ostream& o) { io::applyDagThresh(o, 0); }),
            "(and (p (f x)) (q (f x)))");
  // A binding's definition only refers to earlier bindings.
  Node gfx = app(d_g, {fx, fx});
  Node m = d_nm.mkNode(kind::EQUAL, gfx, gfx);
  EXPECT_EQ(print(m),
            "(let ((_let_1 (f x))) (let ((_let_2 (g _let_1 _let_1))) "
            "(= _let_2 _let_2)))");
  // Sorts are never let-bound.
  std::stringstream ss;
  ss << d_nm.mkFunctionType({d_intToInt, d_intToInt}, d_intToBool);
  EXPECT_EQ(ss.str(), "(-> (-> Int Int) (-> Int Int) Int Bool)");
}

TEST_F(Smt2PrinterTest, Binders)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node w = NodeManager::mkBoundVar("w", d_nm.realType());
  Node fv = app(d_f, {v});
  Node pv = app(d_p, {v});
  EXPECT_EQ(print(d_nm.mkNode(kind::FORALL, bvl({v, w}), pv)),
            "(forall ((v Int) (w Real)) (p v))");
  EXPECT_EQ(print(d_nm.mkNode(kind::LAMBDA, bvl({v}), v)),
            "(lambda ((v Int)) v)");
  EXPECT_EQ(print(d_nm.mkNode(kind::WITNESS, bvl({v}), pv)),
            "(witness ((v Int)) (p v))");

  // A shared subterm of a body is bound inside it, after the variables.
  Node body = d_nm.mkNode(kind::AND, app(d_p, {fv}), app(d_q, {fv}));
  Node q = d_nm.mkNode(kind::EXISTS, bvl({v}), body);
  EXPECT_EQ(print(q),
            "(exists ((v Int)) (let ((_let_1 (f v))) "
            "(and (p _let_1) (q _let_1))))");
  // A term once inside and once outside a binder is not bound.
  Node fx = app(d_f, {d_x});
  Node inside = d_nm.mkNode(kind::FORALL, bvl({v}), app(d_p, {fx}));
  EXPECT_EQ(print(d_nm.mkNode(kind::AND, inside, app(d_q, {fx}))),
            "(and (forall ((v Int)) (p (f x))) (q (f x)))");
  // Without bindings at the top the body still gets its own.
  std::stringstream ss;
  Smt2Printer printer;
  printer.toStream(ss, q, -1, 0);
  EXPECT_EQ(ss.str(),
            "(exists ((v Int)) (let ((_let_1 (f v))) "
            "(and (p _let_1) (q _let_1))))");
}

TEST_F(Smt2PrinterTest, BinderAnnotations)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node fv = app(d_f, {v});
  Node pv = app(d_p, {v});
  auto quant = [&](const std::vector<Node>& attrs) {
    return d_nm.mkNode(kind::FORALL,
                       {bvl({v}), pv, d_nm.mkNode(kind::INST_PATTERN_LIST, attrs)});
  };
  Node pattern = d_nm.mkNode(kind::INST_PATTERN, {fv});
  EXPECT_EQ(print(quant({pattern})),
            "(forall ((v Int)) (! (p v) :pattern ((f v))))");
  EXPECT_EQ(print(quant({d_nm.mkNode(kind::INST_PATTERN, {fv, pv}),
                         d_nm.mkNode(kind::INST_NO_PATTERN, {fv})})),
            "(forall ((v Int)) (! (p v) :pattern ((f v) (p v)) "
            ":no-pattern (f v)))");
  Node pool = d_nm.mkVar("P", d_nm.mkTypeNode(kind::SET_TYPE, d_int));
  EXPECT_EQ(print(quant({d_nm.mkNode(kind::INST_POOL, {pool}),
                         d_nm.mkNode(kind::INST_ADD_TO_POOL, {fv, pool}),
                         d_nm.mkNode(kind::SKOLEM_ADD_TO_POOL, {v, pool})})),
            "(forall ((v Int)) (! (p v) :pool (P) :inst-add-to-pool ((f v) P) "
            ":skolem-add-to-pool (v P)))");
  Node qid = d_nm.mkConst(String("qid"));
  EXPECT_EQ(print(quant({d_nm.mkNode(kind::INST_ATTRIBUTE, {qid, d_x})})),
            "(forall ((v Int)) (! (p v) :qid x))");
  // An attribute that is not named by a string writes nothing.
  EXPECT_EQ(print(quant({d_nm.mkNode(kind::INST_ATTRIBUTE, {d_x})})),
            "(forall ((v Int)) (p v))");
  // Annotation terms get let bindings of their own.
  Node shared = d_nm.mkNode(kind::INST_PATTERN, {app(d_g, {fv, fv})});
  EXPECT_EQ(print(quant({shared})),
            "(forall ((v Int)) (! (p v) :pattern ((let ((_let_1 (f v))) "
            "(g _let_1 _let_1)))))");
}

TEST_F(Smt2PrinterTest, NodeDepth)
{
  auto depth = [](int64_t d) {
    return [d](std::ostream& o) { io::applyNodeDepth(o, d); };
  };
  Node n = d_nm.mkNode(kind::AND, d_nm.mkNode(kind::OR, d_a, d_b), d_c);
  EXPECT_EQ(print(n, depth(1)), "(and (or (...)) c)");
  EXPECT_EQ(print(n, depth(2)), "(and (or a b) c)");
  EXPECT_EQ(print(n, depth(0)), "(and (...))");
  EXPECT_EQ(print(app(d_g, {d_x, d_y}), depth(0)), "((...) (...))");
  EXPECT_EQ(print(d_nm.mkNode(kind::NOT, app(d_p, {d_x})), depth(1)),
            "(not ((...) (...)))");
}

TEST_F(Smt2PrinterTest, HigherOrder)
{
  Node a = d_nm.mkNode(kind::HO_APPLY, d_g, d_x);
  Node ab = d_nm.mkNode(kind::HO_APPLY, a, d_y);
  EXPECT_EQ(print(ab), "(@ (@ g x) y)");
  EXPECT_EQ(print(ab,
                  [](std::ostream& o) { io::applyFlattenHOChains(o, true); }),
            "(g x y)");
  // An application of a lambda is written as its curried form.
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node lambda = d_nm.mkNode(kind::LAMBDA, bvl({v}), v);
  Node one = d_nm.mkConstInt(Rational(1));
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_UF, lambda, one)),
            "(@ (lambda ((v Int)) v) 1)");
}

TEST_F(Smt2PrinterTest, DeepTerm)
{
  const size_t depth = 1000000;
  Node n = d_a;
  for (size_t i = 0; i < depth; ++i)
  {
    n = d_nm.mkNode(kind::NOT, n);
  }
  std::string text = print(n);
  ASSERT_EQ(text.size(), depth * 6 + 1);
  EXPECT_EQ(text.substr(0, 10), "(not (not ");
  EXPECT_EQ(text.substr(depth * 5 - 5, 12), "(not a))))))");
  // Sharing at the bottom of the deep term is let-bound.
  Node fx = app(d_f, {d_x});
  Node m = d_nm.mkNode(kind::EQUAL, fx, fx);
  for (size_t i = 0; i < depth; ++i)
  {
    m = d_nm.mkNode(kind::NOT, m);
  }
  text = print(m);
  EXPECT_EQ(text.substr(0, 30), "(let ((_let_1 (f x))) (not (no");
}

TEST_F(Smt2PrinterTest, DeeplyNestedBinders)
{
  // Level i: (forall or exists ((v_i Int)) (and (= (f v_i) (f v_i)) ...)),
  // its shared subterm let-bound inside its own body; innermost a lambda.
  const size_t depth = 100000;
  std::vector<Node> vars;
  for (size_t i = 0; i <= depth; ++i)
  {
    vars.push_back(NodeManager::mkBoundVar("v" + std::to_string(i), d_int));
  }
  Node n = d_nm.mkNode(
      kind::EQUAL,
      d_nm.mkNode(kind::LAMBDA, bvl({vars[depth]}), vars[depth]),
      d_f);
  for (size_t i = depth; i-- > 0;)
  {
    Node fv = app(d_f, {vars[i]});
    n = d_nm.mkNode(i % 2 == 0 ? kind::FORALL : kind::EXISTS,
                    bvl({vars[i]}),
                    d_nm.mkNode(kind::AND, fv.eqNode(fv), n));
  }
  std::string expected;
  for (size_t i = 0; i < depth; ++i)
  {
    std::string v = "v" + std::to_string(i);
    expected += std::string(i % 2 == 0 ? "(forall" : "(exists") + " ((" + v
                + " Int)) (let ((_let_1 (f " + v
                + "))) (and (= _let_1 _let_1) ";
  }
  std::string v = "v" + std::to_string(depth);
  expected += "(= (lambda ((" + v + " Int)) " + v + ") f)"
              + std::string(depth * 3, ')');
  std::string text;
  test::runOnSmallStack([&]() { text = print(n); });
  // Compared as a whole: a mismatch would print megabytes.
  size_t first = std::mismatch(
                     text.begin(), text.end(), expected.begin(), expected.end())
                     .first
                 - text.begin();
  EXPECT_TRUE(text == expected) << "differs from character " << first;
}

class Smt2DatatypeTest : public Smt2PrinterTest
{
 protected:
  /** (List (cons (head Int) (tail List)) (nil)) */
  TypeNode mkList()
  {
    DType list("list");
    auto cons = std::make_shared<DTypeConstructor>("cons");
    cons->addArg("head", d_int);
    cons->addArgSelf("tail");
    list.addConstructor(cons);
    list.addConstructor(std::make_shared<DTypeConstructor>("nil"));
    return d_nm.mkDatatypeType(list);
  }
};

TEST_F(Smt2DatatypeTest, Sorts)
{
  std::stringstream ss;
  ss << mkList() << " " << d_nm.mkTupleType({d_int, d_bool}) << " "
     << d_nm.mkTupleType({}) << " " << d_nm.mkNullableType(d_int);
  EXPECT_EQ(ss.str(), "list (Tuple Int Bool) UnitTuple (Nullable Int)");
}

TEST_F(Smt2DatatypeTest, Operators)
{
  TypeNode listType = mkList();
  const DType& dt = listType.getDType();
  Node l = d_nm.mkVar("l", listType);
  Node one = d_nm.mkConstInt(Rational(1));
  const DTypeConstructor& cons = dt[0];
  Node nil = d_nm.mkNode(kind::APPLY_CONSTRUCTOR, {dt[1].getConstructor()});
  Node consl = d_nm.mkNode(kind::APPLY_CONSTRUCTOR, {cons.getConstructor(), one, nil});
  EXPECT_EQ(print(consl), "(cons 1 nil)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_SELECTOR, {cons.getSelector(0), l})),
            "(head l)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_TESTER, {cons.getTester(), l})),
            "((_ is cons) l)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_UPDATER,
                              {cons[0].getUpdater(), l, one})),
            "((_ update head) l 1)");

  // (match l (((cons h t) h) (nil 0)))
  Node h = NodeManager::mkBoundVar("h", d_int);
  Node t = NodeManager::mkBoundVar("t", listType);
  Node pattern = d_nm.mkNode(kind::APPLY_CONSTRUCTOR, {cons.getConstructor(), h, t});
  Node bindCase = d_nm.mkNode(kind::MATCH_BIND_CASE, bvl({h, t}), pattern, h);
  Node nilCase = d_nm.mkNode(kind::MATCH_CASE, nil, d_nm.mkConstInt(Rational(0)));
  EXPECT_EQ(print(d_nm.mkNode(kind::MATCH, {l, bindCase, nilCase})),
            "(match l (((cons h t) h) (nil 0)))");
}

TEST_F(Smt2DatatypeTest, TuplesAndNullables)
{
  TypeNode pair = d_nm.mkTupleType({d_int, d_bool});
  const DType& pdt = pair.getDType();
  Node one = d_nm.mkConstInt(Rational(1));
  Node tup = d_nm.mkNode(kind::APPLY_CONSTRUCTOR,
                         {pdt[0].getConstructor(), one, d_a});
  EXPECT_EQ(print(tup), "(tuple 1 a)");
  Node t = d_nm.mkVar("t", pair);
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_SELECTOR, {pdt[0].getSelector(1), t})),
            "((_ tuple.select 1) t)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_UPDATER,
                              {pdt[0][0].getUpdater(), t, one})),
            "((_ tuple.update 0) t 1)");
  TypeNode unit = d_nm.mkTupleType({});
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_CONSTRUCTOR,
                              {unit.getDType()[0].getConstructor()})),
            "tuple.unit");

  TypeNode nullable = d_nm.mkNullableType(d_int);
  const DType& ndt = nullable.getDType();
  Node n = d_nm.mkVar("n", nullable);
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_CONSTRUCTOR, {ndt[0].getConstructor()})),
            "(as nullable.null (Nullable Int))");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_CONSTRUCTOR,
                              {ndt[1].getConstructor(), one})),
            "(nullable.some 1)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_SELECTOR, {ndt[1].getSelector(0), n})),
            "(nullable.val n)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_TESTER, {ndt[0].getTester(), n})),
            "(nullable.is_null n)");
  EXPECT_EQ(print(d_nm.mkNode(kind::APPLY_TESTER, {ndt[1].getTester(), n})),
            "(nullable.is_some n)");
}

}  // namespace
}  // namespace tovra::internal
