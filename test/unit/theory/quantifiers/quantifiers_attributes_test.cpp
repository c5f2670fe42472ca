#include <gtest/gtest.h>

#include <sstream>

#include "context/context.h"
#include "expr/quantifiers_attributes.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "util/exception.h"
#include "util/output.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::QAttributes;
using theory::quantifiers::QuantAttributes;

class QuantAttributesTest : public QuantTermsTest
{
 protected:
  QuantAttributesTest() : d_qa(&d_userContext) {}

  /** forall x. x = a, annotated by anns. */
  Node annotated(const std::vector<Node>& anns)
  {
    return mk(kind::FORALL,
              {bvl({d_x}),
               mk(kind::EQUAL, d_x, d_a),
               d_nm.mkNode(kind::INST_PATTERN_LIST, anns)});
  }
  Node attr(const std::vector<Node>& children)
  {
    return d_nm.mkNode(kind::INST_ATTRIBUTE, children);
  }
  QAttributes read(Node q)
  {
    QAttributes qa;
    QuantAttributes::computeQuantAttributes(q, qa);
    return qa;
  }
  /** The recursive definition forall x. body with head f(x) marked. */
  Node funDef(Node fn, Node var, Node body, Node& head)
  {
    head = app(fn, var);
    d_nm.setAttribute(head, theory::FunDefAttribute(), true);
    return mk(kind::FORALL,
              {bvl({var}),
               body,
               mk(kind::INST_PATTERN_LIST, attr({head}))});
  }

  context::Context d_userContext;
  QuantAttributes d_qa;
};

TEST_F(QuantAttributesTest, Keywords)
{
  Node s = d_nm.mkVar("q1", d_bool);
  Node named = annotated({attr({keyword("qid"), s})});
  d_qa.computeAttributes(named);
  Node name = d_qa.getQuantName(named);
  ASSERT_FALSE(name.isNull());
  EXPECT_EQ(name.getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(d_qa.quantToString(named), "q1");
  Node plain = mk(kind::FORALL, bvl({d_x}), mk(kind::EQUAL, d_x, d_a));
  std::stringstream ss;
  ss << plain;
  EXPECT_EQ(d_qa.quantToString(plain), ss.str());

  std::stringstream warnings;
  WarningChannel.setStream(warnings);
  QAttributes missing = read(annotated({attr({keyword("qid")})}));
  WarningChannel.setStream(std::cerr);
  EXPECT_EQ(warnings.str(), "Missing name for qid attribute");
  EXPECT_TRUE(missing.d_name.isNull());

  Node leveled = annotated({attr({keyword("quant-inst-max-level"), mkInt(3)})});
  d_qa.computeAttributes(leveled);
  EXPECT_EQ(d_qa.getQuantInstLevel(leveled), 3);
  EXPECT_EQ(d_qa.getQuantInstLevel(named), -1);
  EXPECT_EQ(d_qa.getQuantIdNum(named), -1);

  QAttributes partial = read(annotated({attr({keyword("quant-elim-partial")})}));
  EXPECT_TRUE(partial.d_quantElim);
  EXPECT_TRUE(partial.d_quantElimPartial);
  EXPECT_TRUE(partial.d_preserveStructure);
  EXPECT_FALSE(partial.isStandard());
  QAttributes elim = read(annotated({attr({keyword("quant-elim")})}));
  EXPECT_TRUE(elim.d_quantElim);
  EXPECT_FALSE(elim.d_quantElimPartial);

  EXPECT_TRUE(read(annotated({attr({keyword("foo"), d_a})})).isStandard());
  Node patterned = annotated({mk(kind::INST_PATTERN, app(d_f, d_x))});
  EXPECT_TRUE(read(patterned).isStandard());
  EXPECT_TRUE(QuantAttributes::hasPattern(patterned));
  EXPECT_FALSE(QuantAttributes::hasPattern(plain));
  Node pool = d_nm.mkVar("s", d_nm.mkTypeNode(kind::SET_TYPE, d_u));
  EXPECT_FALSE(read(annotated({mk(kind::INST_POOL, pool)})).isStandard());
  EXPECT_FALSE(
      read(annotated({QuantAttributes::mkAttrPreserveStructure(&d_nm)}))
          .isStandard());
  QAttributes qe =
      read(annotated({QuantAttributes::mkAttrQuantifierElimination(&d_nm)}));
  EXPECT_TRUE(qe.d_quantElim);
}

TEST_F(QuantAttributesTest, NamedQuantReadsBack)
{
  Node q = theory::quantifiers::mkNamedQuant(
      kind::FORALL, bvl({d_x}), mk(kind::EQUAL, d_x, d_a), "myq");
  d_qa.computeAttributes(q);
  EXPECT_EQ(d_qa.quantToString(q), "myq");
}

TEST_F(QuantAttributesTest, FunctionDefinitions)
{
  Node i = NodeManager::mkBoundVar("i", d_int);
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType(d_int, d_int));
  Node head;
  Node body = mk(kind::ADD, i, mkInt(1));
  Node def = funDef(g, i, mk(kind::EQUAL, app(g, i), body), head);
  EXPECT_EQ(QuantAttributes::getFunDefHead(def), head);
  EXPECT_EQ(QuantAttributes::getFunDefBody(def), body);
  Node swapped = funDef(g, i, mk(kind::EQUAL, body, app(g, i)), head);
  EXPECT_EQ(QuantAttributes::getFunDefBody(swapped), body);
  // g(i) + 1 = i * 2 gives g(i) as the other side solved for it.
  Node t = mk(kind::MULT, mkInt(2), i);
  Node solved =
      funDef(g, i, mk(kind::EQUAL, mk(kind::ADD, app(g, i), mkInt(1)), t), head);
  Node sbody = QuantAttributes::getFunDefBody(solved);
  ASSERT_FALSE(sbody.isNull());
  EXPECT_NE(sbody, t);
  Node p = d_nm.mkVar("P", d_nm.mkPredicateType({d_u}));
  Node pdef = funDef(p, d_x, mk(kind::NOT, app(p, d_x)), head);
  EXPECT_EQ(QuantAttributes::getFunDefBody(pdef), d_nm.mkConst(false));
  EXPECT_TRUE(QuantAttributes::getFunDefHead(
                  mk(kind::EXISTS, {def[0], def[1], def[2]}))
                  .isNull());
  EXPECT_TRUE(
      QuantAttributes::getFunDefHead(mk(kind::FORALL, def[0], def[1])).isNull());

  d_qa.computeAttributes(def);
  EXPECT_TRUE(d_qa.isFunDef(def));
  // A second definition of g while the first is in force is refused, and
  // accepted again once the first is popped.
  EXPECT_THROW(d_qa.computeAttributes(swapped), RecoverableModalException);
  d_userContext.push();
  QuantAttributes fresh(&d_userContext);
  fresh.computeAttributes(def);
  d_userContext.pop();
  fresh.computeAttributes(swapped);
  EXPECT_TRUE(fresh.isFunDef(swapped));
}

TEST_F(QuantAttributesTest, KeywordFunDefIsNoDefinition)
{
  Node q = annotated({attr({keyword("fun-def")})});
  d_qa.computeAttributes(q);
  EXPECT_FALSE(d_qa.isFunDef(q));
  EXPECT_TRUE(QuantAttributes::getFunDefHead(q).isNull());
}

TEST_F(QuantAttributesTest, InstantiationLevels)
{
  Node g = d_nm.mkVar("g", d_nm.mkFunctionType({d_u, d_u}, d_u));
  Node gb = app(d_f, d_b);
  Node t = d_nm.mkNode(kind::APPLY_UF, {g, d_a, gb});
  uint64_t level = 99;
  EXPECT_FALSE(QuantAttributes::getInstantiationLevel(t, level));
  EXPECT_EQ(level, 99u);
  QuantAttributes::setInstantiationLevelAttr(gb, 2);
  QuantAttributes::setInstantiationLevelAttr(t, 5);
  ASSERT_TRUE(QuantAttributes::getInstantiationLevel(t, level));
  EXPECT_EQ(level, 5u);
  ASSERT_TRUE(QuantAttributes::getInstantiationLevel(d_a, level));
  EXPECT_EQ(level, 5u);
  ASSERT_TRUE(QuantAttributes::getInstantiationLevel(gb, level));
  EXPECT_EQ(level, 2u);
  ASSERT_TRUE(QuantAttributes::getInstantiationLevel(d_b, level));
  EXPECT_EQ(level, 2u);
}

}  // namespace
}  // namespace tovra::internal::test
