#include <gtest/gtest.h>

#include "expr/quantifiers_attributes.h"
#include "quant_test_fixture.h"
#include "theory/quantifiers/quant_phase_req.h"

namespace tovra::internal::test {
namespace {

using theory::QuantPhaseReq;

class QuantPhaseReqTest : public QuantTermsTest
{
};

struct Pol
{
  bool hasPol;
  bool pol;
};

TEST_F(QuantPhaseReqTest, PolarityOfEveryKind)
{
  Node ite = d_nm.mkNode(kind::ITE, {d_p, d_q, d_r});
  Node body = mk(kind::OR, d_p, d_q);
  Node fa = mk(kind::FORALL, bvl({d_x}), body);
  Node ex = mk(kind::EXISTS, bvl({d_x}), body);
  struct Case
  {
    Node n;
    uint64_t child;
    Pol in;
    Pol out;
  };
  // Only connectives pass a polarity on: EQUAL, XOR, an ITE condition and
  // EXISTS pass none, so nothing is moved out of them as if it had one.
  for (const Case& c : {
           Case{mk(kind::NOT, d_p), 0, {true, true}, {true, false}},
           Case{mk(kind::NOT, d_p), 0, {false, true}, {false, false}},
           Case{mk(kind::AND, d_p, d_q), 1, {true, false}, {true, false}},
           Case{mk(kind::OR, d_p, d_q), 0, {true, true}, {true, true}},
           Case{mk(kind::SEP_STAR, d_p, d_q), 0, {true, true}, {true, true}},
           Case{mk(kind::IMPLIES, d_p, d_q), 0, {true, true}, {true, false}},
           Case{mk(kind::IMPLIES, d_p, d_q), 1, {true, true}, {true, true}},
           Case{ite, 0, {true, true}, {false, true}},
           Case{ite, 1, {true, true}, {true, true}},
           Case{ite, 2, {true, false}, {true, false}},
           Case{fa, 0, {true, true}, {false, true}},
           Case{fa, 1, {true, false}, {true, false}},
           Case{ex, 1, {true, true}, {false, false}},
           Case{mk(kind::EQUAL, d_p, d_q), 0, {true, true}, {false, false}},
           Case{mk(kind::XOR, d_p, d_q), 1, {true, true}, {false, false}},
       })
  {
    bool hasPol = !c.out.hasPol;
    bool pol = !c.out.pol;
    QuantPhaseReq::getPolarity(
        c.n, c.child, c.in.hasPol, c.in.pol, hasPol, pol);
    EXPECT_EQ(hasPol, c.out.hasPol) << c.n << " child " << c.child;
    EXPECT_EQ(pol, c.out.pol) << c.n << " child " << c.child;
  }
}

TEST_F(QuantPhaseReqTest, EntailPolarityOfEveryKind)
{
  Node ite = d_nm.mkNode(kind::ITE, {d_p, d_q, d_r});
  Node fa = mk(kind::FORALL, bvl({d_x}), d_p);
  struct Case
  {
    Node n;
    uint64_t child;
    Pol in;
    Pol out;
  };
  for (const Case& c : {
           Case{mk(kind::NOT, d_p), 0, {true, false}, {true, true}},
           Case{mk(kind::AND, d_p, d_q), 0, {true, true}, {true, true}},
           Case{mk(kind::AND, d_p, d_q), 0, {true, false}, {false, false}},
           Case{mk(kind::SEP_STAR, d_p, d_q), 1, {true, true}, {true, true}},
           Case{mk(kind::SEP_STAR, d_p, d_q), 1, {true, false}, {false, false}},
           Case{mk(kind::OR, d_p, d_q), 0, {true, false}, {true, false}},
           Case{mk(kind::OR, d_p, d_q), 0, {true, true}, {false, true}},
           Case{mk(kind::IMPLIES, d_p, d_q), 0, {true, false}, {true, true}},
           Case{mk(kind::IMPLIES, d_p, d_q), 1, {true, false}, {true, false}},
           Case{mk(kind::IMPLIES, d_p, d_q), 1, {true, true}, {false, true}},
           Case{ite, 1, {true, true}, {false, false}},
           Case{fa, 1, {true, true}, {false, false}},
           Case{mk(kind::EQUAL, d_p, d_q), 0, {true, true}, {false, false}},
           Case{mk(kind::XOR, d_p, d_q), 0, {true, true}, {false, false}},
       })
  {
    bool hasPol = !c.out.hasPol;
    bool pol = !c.out.pol;
    QuantPhaseReq::getEntailPolarity(
        c.n, c.child, c.in.hasPol, c.in.pol, hasPol, pol);
    EXPECT_EQ(hasPol, c.out.hasPol) << c.n << " child " << c.child;
    EXPECT_EQ(pol, c.out.pol) << c.n << " child " << c.child;
  }
}

TEST_F(QuantPhaseReqTest, Requirements)
{
  Node px = d_nm.mkVar("P", d_bool);
  Node qx = d_nm.mkVar("Q", d_bool);
  QuantPhaseReq orReq(mk(kind::OR, px, mk(kind::NOT, qx)));
  EXPECT_EQ(orReq.d_phase_reqs, (std::map<Node, bool>{{px, false}, {qx, true}}));
  EXPECT_TRUE(QuantPhaseReq(mk(kind::AND, px, qx)).d_phase_reqs.empty());
  EXPECT_TRUE(
      QuantPhaseReq(mk(kind::OR, px, mk(kind::NOT, px))).d_phase_reqs.empty());
  QuantPhaseReq impReq(mk(kind::IMPLIES, px, qx));
  EXPECT_EQ(impReq.d_phase_reqs, (std::map<Node, bool>{{px, true}, {qx, false}}));
  // EQUAL, XOR and ITE are atoms.
  Node eq = mk(kind::EQUAL, px, qx);
  EXPECT_EQ(QuantPhaseReq(mk(kind::OR, eq, d_r)).d_phase_reqs,
            (std::map<Node, bool>{{eq, false}, {d_r, false}}));
}

TEST_F(QuantPhaseReqTest, EqualityRequirements)
{
  Node q = mk(kind::FORALL, bvl({d_x}), mk(kind::EQUAL, app(d_f, d_x), d_a));
  Node c = NodeManager::mkInstConstant(d_u);
  d_nm.setAttribute(c, theory::InstConstantAttribute(), q);
  Node fc = app(d_f, c);
  Node pc = d_nm.mkVar("P", d_nm.mkFunctionType(d_u, d_bool));
  Node body = mk(kind::OR,
                 mk(kind::NOT, mk(kind::EQUAL, fc, d_a)),
                 d_nm.mkNode(kind::APPLY_UF, pc, c));
  QuantPhaseReq req(body, true);
  EXPECT_EQ(req.d_phase_reqs_equality_term, (std::map<Node, Node>{{fc, d_a}}));
  EXPECT_EQ(req.d_phase_reqs_equality, (std::map<Node, bool>{{fc, true}}));
  // Ground on both sides: no entry; the other side first: swapped.
  QuantPhaseReq ground(mk(kind::NOT, mk(kind::EQUAL, d_a, d_b)), true);
  EXPECT_TRUE(ground.d_phase_reqs_equality_term.empty());
  QuantPhaseReq swapped(mk(kind::EQUAL, d_b, fc), true);
  EXPECT_EQ(swapped.d_phase_reqs_equality_term,
            (std::map<Node, Node>{{fc, d_b}}));
  EXPECT_EQ(swapped.d_phase_reqs_equality, (std::map<Node, bool>{{fc, false}}));
}

TEST_F(QuantPhaseReqTest, DeepFormulaNeedsNoRecursion)
{
  Node n = d_p;
  for (int i = 0; i < 200000; ++i)
  {
    n = mk(kind::NOT, n);
  }
  QuantPhaseReq req(n);
  EXPECT_EQ(req.d_phase_reqs, (std::map<Node, bool>{{d_p, false}}));
}

}  // namespace
}  // namespace tovra::internal::test
