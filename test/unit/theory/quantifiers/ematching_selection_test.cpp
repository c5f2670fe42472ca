// Trigger term tests, pattern term selection, instance filtering,
// arithmetic inversion and the choice of trigger terms.
#include <algorithm>
#include <map>
#include <vector>

#include "options/options.h"
#include "smt/env.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/ematching/pattern_term_selector.h"
#include "theory/quantifiers/ematching/trigger_database.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/quantifiers_registry.h"

namespace tovra::internal::test {
namespace {

using theory::quantifiers::QuantifiersRegistry;
using theory::quantifiers::inst::PatternTermSelector;
using theory::quantifiers::inst::TriggerDatabase;
using theory::quantifiers::inst::TriggerTermInfo;
using Mode = options::TriggerSelMode;

class EmatchingSelectionTest : public QuantTermsTest
{
 protected:
  EmatchingSelectionTest()
      : d_env(&d_nm, &d_opts),
        d_qreg(d_env),
        d_g(d_nm.mkVar("g", d_nm.mkFunctionType(d_u, d_u))),
        d_h(d_nm.mkVar("h", d_nm.mkFunctionType({d_u, d_u}, d_u))),
        d_P(d_nm.mkVar("P", d_nm.mkFunctionType(d_u, d_bool))),
        d_fi(d_nm.mkVar("fi", d_nm.mkFunctionType(d_int, d_int))),
        d_xi(NodeManager::mkBoundVar("xi", d_int))
  {
  }

  /** A formula over the variables, registered; its instantiation constants. */
  Node quant(const std::vector<Node>& vars, Node body, std::vector<Node>& ics)
  {
    Node q = mk(kind::FORALL, bvl(vars), body);
    d_qreg.registerQuantifier(q);
    for (size_t i = 0; i < vars.size(); i++)
    {
      ics.push_back(d_qreg.getInstantiationConstant(q, i));
    }
    return q;
  }
  Node app2(TNode f, TNode a, TNode b)
  {
    return d_nm.mkNode(kind::APPLY_UF, {f, a, b});
  }
  std::vector<Node> select(Node q, Mode m, bool filter = false)
  {
    PatternTermSelector pts(q, m, {}, filter, false, false);
    std::vector<Node> pats;
    std::map<Node, TriggerTermInfo> tinfo;
    pts.collect(d_qreg.getInstConstantBody(q), pats, tinfo);
    return pats;
  }

  Options d_opts;
  Env d_env;
  QuantifiersRegistry d_qreg;
  Node d_g;
  Node d_h;
  Node d_P;
  Node d_fi;
  Node d_xi;
};

TEST_F(EmatchingSelectionTest, WeightsAndKinds)
{
  std::vector<Node> ics;
  Node q = quant({d_xi}, mk(kind::GEQ, d_xi, mkInt(5)), ics);
  Node x = ics[0];
  Node five = mkInt(5);
  EXPECT_EQ(TriggerTermInfo::getTriggerWeight(app(d_fi, x)), 0);
  EXPECT_EQ(TriggerTermInfo::getTriggerWeight(mk(kind::GEQ, x, five)), 1);
  EXPECT_EQ(TriggerTermInfo::getTriggerWeight(mk(kind::ADD, x, mkInt(1))), 2);
  EXPECT_EQ(TriggerTermInfo::getTriggerWeight(mk(kind::NOT, mk(kind::GEQ, app(d_fi, x), five))), 2);
  EXPECT_FALSE(TriggerTermInfo::isAtomicTriggerKind(kind::INST_CONSTANT));
  EXPECT_FALSE(TriggerTermInfo::isAtomicTriggerKind(kind::EQUAL));
  EXPECT_TRUE(TriggerTermInfo::isAtomicTriggerKind(kind::SELECT));
  // the variable may stand on either side; the other must be ground
  EXPECT_TRUE(TriggerTermInfo::isUsableRelationTrigger(mk(kind::EQUAL, five, x)));
  EXPECT_FALSE(TriggerTermInfo::isUsableRelationTrigger(mk(kind::EQUAL, app(d_fi, x), five)));
  bool hasPol = true;
  bool pol = true;
  Node lit;
  Node geq = mk(kind::GEQ, x, five);
  EXPECT_TRUE(TriggerTermInfo::isUsableRelationTrigger(mk(kind::NOT, geq), hasPol, pol, lit));
  EXPECT_EQ(lit, geq);
  EXPECT_FALSE(pol);
  EXPECT_FALSE(hasPol);
  Node eq3 = mk(kind::EQUAL, x, mkInt(3));
  EXPECT_TRUE(TriggerTermInfo::isUsableRelationTrigger(
      mk(kind::EQUAL, eq3, d_nm.mkConst(false)), hasPol, pol, lit));
  EXPECT_EQ(lit, eq3);
  EXPECT_TRUE(hasPol);
  EXPECT_FALSE(pol);
  (void)q;
}

TEST_F(EmatchingSelectionTest, SimpleTriggers)
{
  std::vector<Node> ics;
  Node q = quant({d_x, d_y}, app(d_P, app2(d_h, d_x, d_y)), ics);
  Node x = ics[0];
  Node y = ics[1];
  EXPECT_TRUE(TriggerTermInfo::isSimpleTrigger(app2(d_h, x, d_a)));
  EXPECT_FALSE(TriggerTermInfo::isSimpleTrigger(app2(d_h, x, app(d_g, y))));
  EXPECT_TRUE(TriggerTermInfo::isSimpleTrigger(mk(kind::EQUAL, app(d_g, x), d_a)));
  EXPECT_FALSE(TriggerTermInfo::isSimpleTrigger(mk(kind::EQUAL, app(d_g, x), app(d_g, y))));
  EXPECT_TRUE(TriggerTermInfo::isSimpleTrigger(mk(kind::NOT, app(d_P, x))));
  (void)q;
}

TEST_F(EmatchingSelectionTest, InitKeepsTheFirstPolarity)
{
  std::vector<Node> ics;
  Node q = quant({d_x}, app(d_P, d_x), ics);
  Node px = app(d_P, ics[0]);
  TriggerTermInfo ti;
  ti.init(q, px, -1, d_a);
  ti.init(q, px, 1, d_b);
  EXPECT_EQ(ti.d_requiredPolarity, -1);
  EXPECT_EQ(ti.d_requiredEqTerm, d_a);
  EXPECT_EQ(ti.d_instConstants, std::vector<Node>{ics[0]});
  EXPECT_EQ(ti.d_weight, 0);
}

TEST_F(EmatchingSelectionTest, SelectionModesOnNestedTerms)
{
  // (P (f (g x))): min keeps (g x), max the whole atom, all every term
  std::vector<Node> ics;
  Node q = quant({d_x}, app(d_P, app(d_f, app(d_g, d_x))), ics);
  Node gx = app(d_g, ics[0]);
  Node fgx = app(d_f, gx);
  Node pfgx = app(d_P, fgx);
  EXPECT_EQ(select(q, Mode::Min), std::vector<Node>{gx});
  EXPECT_EQ(select(q, Mode::Max), std::vector<Node>{pfgx});
  std::vector<Node> all = select(q, Mode::All);
  EXPECT_EQ(all.size(), 3u);
  for (const Node& t : {gx, fgx, pfgx})
  {
    EXPECT_NE(std::find(all.begin(), all.end(), t), all.end());
  }
}

TEST_F(EmatchingSelectionTest, MinKeepsTermsBindingDifferentVariables)
{
  std::vector<Node> ics;
  Node q = quant({d_x, d_y}, app2(d_h, d_x, app(d_g, d_y)).eqNode(d_a), ics);
  std::vector<Node> pats = select(q, Mode::Min);
  EXPECT_EQ(pats.size(), 2u);
}

TEST_F(EmatchingSelectionTest, UsableTriggers)
{
  std::vector<Node> ics;
  Node q = quant({d_x}, app(d_P, d_x), ics);
  Node x = ics[0];
  PatternTermSelector pts(q, Mode::Min, {}, false, false, false);
  Node px = app(d_P, x);
  Node tt = d_nm.mkConst(true);
  EXPECT_EQ(pts.getIsUsableTrigger(px, q), px);
  EXPECT_EQ(pts.getIsUsableTrigger(mk(kind::NOT, px), q),
            mk(kind::NOT, px.eqNode(tt)));
  Node fx = app(d_f, x);
  EXPECT_EQ(pts.getIsUsableTrigger(d_a.eqNode(fx), q), fx.eqNode(d_a));
  EXPECT_TRUE(pts.getIsUsableTrigger(fx.eqNode(app(d_g, x)), q).isNull());
  EXPECT_TRUE(pts.getIsUsableTrigger(fx.eqNode(x), q).isNull());
}

TEST_F(EmatchingSelectionTest, InstanceFilter)
{
  std::vector<Node> ics;
  Node q = quant({d_x, d_y}, app2(d_h, d_x, d_y).eqNode(d_a), ics);
  Node x = ics[0];
  Node y = ics[1];
  PatternTermSelector pts(q, Mode::All, {}, true, false, false);
  std::vector<Node> l{app(d_f, x), app(d_f, app(d_g, x))};
  pts.filterInstances(l);
  EXPECT_EQ(l, std::vector<Node>{app(d_f, app(d_g, x))});
  // x does not occur in the second: both stay
  std::vector<Node> l2{app2(d_h, x, y), app2(d_h, app(d_g, y), y)};
  pts.filterInstances(l2);
  EXPECT_EQ(l2.size(), 2u);
  // x is used unchanged in the second position
  std::vector<Node> l3{app2(d_h, x, x), app2(d_h, app(d_g, x), x)};
  pts.filterInstances(l3);
  EXPECT_EQ(l3.size(), 2u);
  EXPECT_EQ(pts.isInstanceOf(app(d_f, x), app(d_g, x), {x}, {x}), 0);
}

TEST_F(EmatchingSelectionTest, Inversion)
{
  std::vector<Node> ics;
  Node q = quant({d_xi}, app(d_fi, d_xi).eqNode(mkInt(0)), ics);
  Node x = ics[0];
  Node n = mk(kind::ADD, mk(kind::MULT, mkInt(2), x), mkInt(3));
  EXPECT_EQ(PatternTermSelector::getInversionVariable(n), x);
  Node t = d_nm.mkVar("t", d_int);
  EXPECT_EQ(PatternTermSelector::getInversion(n, t),
            mk(kind::INTS_DIVISION_TOTAL, mk(kind::SUB, t, mkInt(3)), mkInt(2)));
  EXPECT_EQ(PatternTermSelector::getInversion(mk(kind::MULT, mkInt(-1), x), t),
            mk(kind::NEG, t));
  Node c = d_nm.mkVar("c", d_int);
  EXPECT_TRUE(PatternTermSelector::getInversionVariable(mk(kind::MULT, c, x)).isNull());
  EXPECT_TRUE(PatternTermSelector::getInversionVariable(
                  mk(kind::ADD, app(d_fi, x), mkInt(1)))
                  .isNull());
  (void)q;
}

TEST_F(EmatchingSelectionTest, TriggerTermsCoverTheVariables)
{
  std::vector<Node> ics;
  Node q = quant({d_x, d_y}, app2(d_h, d_x, d_y).eqNode(d_a), ics);
  Node x = ics[0];
  Node y = ics[1];
  Node fx = app(d_f, x);
  Node hxy = app2(d_h, x, y);
  Node gy = app(d_g, y);
  std::vector<Node> chosen;
  EXPECT_TRUE(TriggerDatabase::mkTriggerTerms(q, {fx, hxy, gy}, 2, chosen));
  EXPECT_EQ(chosen, std::vector<Node>{hxy});
  chosen.clear();
  EXPECT_TRUE(TriggerDatabase::mkTriggerTerms(q, {fx, gy, hxy}, 2, chosen));
  EXPECT_EQ(chosen, (std::vector<Node>{fx, gy}));
  chosen.clear();
  EXPECT_FALSE(TriggerDatabase::mkTriggerTerms(q, {fx}, 2, chosen));
  chosen.clear();
  EXPECT_FALSE(TriggerDatabase::mkTriggerTerms(q, {}, 1, chosen));
}

}  // namespace
}  // namespace tovra::internal::test
