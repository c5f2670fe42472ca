// The shared operations of the quantifiers rewriter: used variables,
// building formulas back, standardness and literals.
#include <sstream>

#include "expr/quantifiers_attributes.h"
#include "quant_rewriter_fixture.h"

namespace tovra::internal::test {

using theory::quantifiers::QAttributes;
using theory::quantifiers::QuantifiersRewriter;
using theory::quantifiers::RewriteStep;

class QuantRewriterFrameTest : public QuantRewriterTest
{
};

TEST_F(QuantRewriterFrameTest, StepNames)
{
  std::vector<std::string> names{"COMPUTE_ELIM_SHADOW",
                                 "COMPUTE_ELIM_SYMBOLS",
                                 "COMPUTE_MINISCOPING",
                                 "COMPUTE_AGGRESSIVE_MINISCOPING",
                                 "COMPUTE_PROCESS_TERMS",
                                 "COMPUTE_PRENEX",
                                 "COMPUTE_VAR_ELIMINATION",
                                 "COMPUTE_DT_VAR_EXPAND",
                                 "COMPUTE_COND_SPLIT",
                                 "COMPUTE_EXT_REWRITE",
                                 "UnknownRewriteStep"};
  for (uint32_t i = 0; i < names.size(); ++i)
  {
    std::stringstream ss;
    ss << static_cast<RewriteStep>(i);
    EXPECT_EQ(ss.str(), names[i]);
  }
}

TEST_F(QuantRewriterFrameTest, UsedVariables)
{
  Node p = pred("P");
  Node px = app(p, {d_x});
  std::vector<Node> used;
  QuantifiersRewriter::computeArgVec({d_x, d_x}, used, px);
  EXPECT_EQ(used, std::vector<Node>({d_x}));
  used.clear();
  QuantifiersRewriter::computeArgVec2({d_x, d_x}, used, px, Node());
  EXPECT_EQ(used, std::vector<Node>({d_x, d_x}));
  // Order follows the list, not the term.
  used.clear();
  Node q2 = pred("Q", 2);
  QuantifiersRewriter::computeArgVec({d_x, d_y}, used, app(q2, {d_y, d_x}));
  EXPECT_EQ(used, std::vector<Node>({d_x, d_y}));

  // A variable used only in a pattern counts next to a used variable.
  Node f = fun("f", {d_u}, d_u);
  Node ipl = patterns({app(f, {d_y})});
  used.clear();
  QuantifiersRewriter::computeArgVec2({d_x, d_y}, used, px, ipl);
  EXPECT_EQ(used, std::vector<Node>({d_x, d_y}));
  used.clear();
  QuantifiersRewriter::computeArgVec2({d_x, d_y}, used, d_c, ipl);
  EXPECT_TRUE(used.empty());
  // ... and always when the patterns add to a pool.
  Node pool = d_nm.mkVar("pool", d_nm.mkCompositeType(kind::SET_TYPE, {d_u}));
  Node addPool = d_nm.mkNode(
      kind::INST_PATTERN_LIST,
      d_nm.mkNode(kind::INST_ADD_TO_POOL, app(f, {d_y}), pool));
  used.clear();
  QuantifiersRewriter::computeArgVec2({d_x, d_y}, used, d_c, addPool);
  EXPECT_EQ(used, std::vector<Node>({d_y}));
}

TEST_F(QuantRewriterFrameTest, BuildingFormulas)
{
  Node px = app(pred("P"), {d_x});
  Node ipl = patterns({px});
  Node q = forall({d_x}, px, ipl);
  QAttributes qa = attrs(q);
  EXPECT_EQ(d_qr.mkForAll({}, px, qa), px);
  EXPECT_EQ(d_qr.mkForAll({d_x}, px, qa), q);

  std::vector<Node> iplc;
  EXPECT_EQ(d_qr.mkForall({}, px, iplc, true), px);
  EXPECT_TRUE(iplc.empty());
  Node marked = d_qr.mkForall({d_x}, px, iplc, true);
  ASSERT_EQ(iplc.size(), 1u);
  ASSERT_EQ(marked.getNumChildren(), 3u);
  EXPECT_EQ(marked[2][0], iplc[0]);
  EXPECT_EQ(iplc[0].getKind(), kind::INST_ATTRIBUTE);
  Node id = iplc[0][0];
  EXPECT_EQ(id.getAttribute(theory::QuantIdNumAttribute()), 0u);
  EXPECT_FALSE(attrs(marked).d_qid_num.isNull());
  // Two markings are two markers.
  EXPECT_NE(d_qr.mkForall({d_x}, px, true), marked);
  EXPECT_EQ(d_qr.mkForall({d_x}, px), forall({d_x}, px));
}

TEST_F(QuantRewriterFrameTest, Standardness)
{
  Node px = app(pred("P"), {d_x});
  Node withPattern = forall({d_x}, px, patterns({px}));
  Options& opts = d_env.getOptions();
  EXPECT_TRUE(QuantifiersRewriter::isStandard(withPattern, opts));
  qopts().userPat = options::UserPatMode::Strict;
  EXPECT_FALSE(QuantifiersRewriter::isStandard(withPattern, opts));
  EXPECT_TRUE(QuantifiersRewriter::isStandard(forall({d_x}, px), opts));
  Node pool = d_nm.mkVar("pool", d_nm.mkCompositeType(kind::SET_TYPE, {d_u}));
  Node withPool = forall(
      {d_x},
      px,
      d_nm.mkNode(kind::INST_PATTERN_LIST,
                  d_nm.mkNode(kind::INST_POOL, pool)));
  qopts().userPat = options::UserPatMode::Trust;
  EXPECT_FALSE(QuantifiersRewriter::isStandard(withPool, opts));

  qopts().miniscopeQuant = options::MiniscopeQuantMode::Fv;
  EXPECT_FALSE(QuantifiersRewriter::doMiniscopeConj(opts));
  EXPECT_TRUE(QuantifiersRewriter::doMiniscopeFv(opts));
  qopts().miniscopeQuant = options::MiniscopeQuantMode::Agg;
  EXPECT_TRUE(QuantifiersRewriter::doMiniscopeConj(opts));
  EXPECT_TRUE(QuantifiersRewriter::doMiniscopeFv(opts));
}

TEST_F(QuantRewriterFrameTest, Literals)
{
  Node p = d_nm.mkVar("p", d_bool_t);
  Node xi = d_nm.mkVar("xi", d_int);
  Node yi = d_nm.mkVar("yi", d_int);
  EXPECT_FALSE(QuantifiersRewriter::isLiteral(mkNot(mkNot(p))));
  EXPECT_FALSE(QuantifiersRewriter::isLiteral(eq(p, d_c)));
  EXPECT_TRUE(QuantifiersRewriter::isLiteral(eq(xi, yi)));
  EXPECT_TRUE(QuantifiersRewriter::isLiteral(mkNot(eq(xi, yi))));
  EXPECT_FALSE(QuantifiersRewriter::isLiteral(mkOr({p, d_c})));
  EXPECT_TRUE(QuantifiersRewriter::isLiteral(p));
}

}  // namespace tovra::internal::test
