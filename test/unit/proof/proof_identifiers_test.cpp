#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "proof/method_id.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/proof_rule.h"
#include "proof/proof_rule_checker.h"
#include "proof/trust_id.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

template <class T>
std::string printed(T v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

TEST(ProofIdentifiersTest, NamesAndNumbersOfTheEnumerations)
{
  struct Case
  {
    uint32_t value;
    std::string rule;
  };
  for (const Case& c :
       std::vector<Case>{{0, "ASSUME"},
                         {1, "SCOPE"},
                         {16, "TRUST"},
                         {18, "SAT_REFUTATION"},
                         {71, "REFL"},
                         {82, "HO_CONG"},
                         {122, "MACRO_STRING_INFERENCE"},
                         {152, "ARITH_TRANS_SINE_APPROX_BELOW_POS"},
                         {155, "UNKNOWN"},
                         {156, "?"}})
  {
    EXPECT_EQ(printed(static_cast<ProofRule>(c.value)), c.rule);
  }
  for (const Case& c : std::vector<Case>{{0, "NONE"},
                                         {1, "distinct-elim"},
                                         {93, "sets-insert-elim"},
                                         {94, "arith-div-total-zero-real"},
                                         {525, "arith-secent-elim"},
                                         {532, "sets-card-emp"},
                                         {533, "?"}})
  {
    EXPECT_EQ(printed(static_cast<ProofRewriteRule>(c.value)), c.rule);
  }
  EXPECT_EQ(static_cast<uint32_t>(ProofRewriteRule::ARITH_DIV_TOTAL_ZERO_REAL),
            94u);
  for (const Case& c :
       std::vector<Case>{{0, "NONE"},
                         {2, "THEORY_LEMMA"},
                         {61, "ARITH_PRED_CAST_TYPE"},
                         {69, "SUBTYPE_ELIMINATION"},
                         {71, "MACRO_THEORY_REWRITE_RCONS_SIMPLE"},
                         {74, "UNKNOWN_PREPROCESS_LEMMA"},
                         {75, "TrustId::Unknown"}})
  {
    EXPECT_EQ(printed(static_cast<TrustId>(c.value)), c.rule);
  }
  for (const Case& c : std::vector<Case>{{0, "RW_REWRITE"},
                                         {7, "RW_REWRITE_THEORY_POST"},
                                         {8, "SB_DEFAULT"},
                                         {10, "SB_FORMULA"},
                                         {11, "SBA_SEQUENTIAL"},
                                         {13, "SBA_FIXPOINT"},
                                         {14, "MethodId::Unknown"}})
  {
    EXPECT_EQ(printed(static_cast<MethodId>(c.value)), c.rule);
    EXPECT_EQ(toString(static_cast<MethodId>(c.value)), c.rule);
  }
}

class ProofArgumentTest : public ::testing::Test
{
 protected:
  std::vector<uint32_t> numbers(const std::vector<Node>& args)
  {
    std::vector<uint32_t> res;
    for (const Node& a : args)
    {
      uint32_t v = 0;
      EXPECT_TRUE(ProofRuleChecker::getUInt32(a, v));
      res.push_back(v);
    }
    return res;
  }

  NodeManager d_nm;
};

TEST_F(ProofArgumentTest, ReadingUnsignedIdentifiers)
{
  struct Case
  {
    Node n;
    bool ok;
  };
  std::vector<Case> cases{
      {d_nm.mkConstInt(Rational(uint32_t(0))), true},
      {d_nm.mkConstInt(Rational(uint64_t(4294967295ULL))), true},
      {d_nm.mkConstInt(Rational(uint64_t(4294967296ULL))), false},
      {d_nm.mkConstInt(Rational(int32_t(-1))), false},
      {d_nm.mkConstReal(Rational(1, 2)), false},
      // An integral value of real sort is no identifier either.
      {d_nm.mkConstReal(Rational(uint32_t(3))), false},
      {d_nm.mkConst(true), false},
      {Node::null(), false},
  };
  for (const Case& c : cases)
  {
    uint32_t v = 77;
    EXPECT_EQ(ProofRuleChecker::getUInt32(c.n, v), c.ok);
    if (!c.ok)
    {
      EXPECT_EQ(v, 77u);
    }
  }
  uint32_t v = 0;
  ASSERT_TRUE(ProofRuleChecker::getUInt32(cases[1].n, v));
  EXPECT_EQ(v, 4294967295u);

  TrustId tid = TrustId::NONE;
  EXPECT_TRUE(
      getTrustId(mkTrustId(&d_nm, TrustId::UNKNOWN_PREPROCESS_LEMMA), tid));
  EXPECT_EQ(tid, TrustId::UNKNOWN_PREPROCESS_LEMMA);
  EXPECT_TRUE(getTrustId(d_nm.mkConstInt(Rational(uint32_t(75))), tid));
  EXPECT_EQ(printed(tid), "TrustId::Unknown");
  tid = TrustId::DIAMONDS;
  EXPECT_FALSE(getTrustId(d_nm.mkConstInt(Rational(int32_t(-3))), tid));
  EXPECT_FALSE(getTrustId(d_nm.mkConstReal(Rational(1, 2)), tid));
  EXPECT_FALSE(getTrustId(d_nm.mkVar("t", d_nm.integerType()), tid));
  EXPECT_EQ(tid, TrustId::DIAMONDS);
}

TEST_F(ProofArgumentTest, BooleansAndKinds)
{
  bool b = false;
  EXPECT_TRUE(ProofRuleChecker::getBool(d_nm.mkConst(true), b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(ProofRuleChecker::getBool(d_nm.mkConst(false), b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(
      ProofRuleChecker::getBool(d_nm.mkVar("p", d_nm.booleanType()), b));
  EXPECT_FALSE(ProofRuleChecker::getBool(d_nm.mkConstInt(Rational(1)), b));

  EXPECT_TRUE(
      ProofRuleChecker::mkKindNode(&d_nm, kind::UNDEFINED_KIND).isNull());
  Kind k = kind::OR;
  EXPECT_FALSE(ProofRuleChecker::getKind(Node::null(), k));
  EXPECT_EQ(k, kind::OR);
  Node kn = ProofRuleChecker::mkKindNode(&d_nm, kind::AND);
  EXPECT_EQ(kn, d_nm.mkConstInt(Rational(uint32_t(kind::AND))));
  EXPECT_TRUE(ProofRuleChecker::getKind(kn, k));
  EXPECT_EQ(k, kind::AND);
}

TEST_F(ProofArgumentTest, MethodIdsLeaveOutTrailingDefaults)
{
  struct Case
  {
    MethodId ids, ida, idr;
    std::vector<uint32_t> appended;
  };
  std::vector<Case> cases{
      {MethodId::SB_DEFAULT,
       MethodId::SBA_SEQUENTIAL,
       MethodId::RW_REWRITE,
       {}},
      {MethodId::SB_DEFAULT,
       MethodId::SBA_SEQUENTIAL,
       MethodId::RW_EVALUATE,
       {8, 11, 4}},
      {MethodId::SB_LITERAL,
       MethodId::SBA_SEQUENTIAL,
       MethodId::RW_REWRITE,
       {9}},
      {MethodId::SB_DEFAULT,
       MethodId::SBA_FIXPOINT,
       MethodId::RW_REWRITE,
       {8, 13}},
      {MethodId::SB_FORMULA,
       MethodId::SBA_SIMUL,
       MethodId::RW_IDENTITY,
       {10, 12, 5}},
  };
  Node t = d_nm.mkVar("t", d_nm.booleanType());
  for (const Case& c : cases)
  {
    std::vector<Node> args{t};
    addMethodIds(&d_nm, args, c.ids, c.ida, c.idr);
    std::vector<Node> added(args.begin() + 1, args.end());
    EXPECT_EQ(numbers(added), c.appended);
  }
}

TEST_F(ProofArgumentTest, MethodIdsRoundTrip)
{
  Node t = d_nm.mkVar("t", d_nm.booleanType());
  for (uint32_t s = 8; s <= 10; ++s)
  {
    for (uint32_t a = 11; a <= 13; ++a)
    {
      for (uint32_t r = 0; r <= 7; ++r)
      {
        std::vector<Node> args{t};
        addMethodIds(&d_nm,
                     args,
                     static_cast<MethodId>(s),
                     static_cast<MethodId>(a),
                     static_cast<MethodId>(r));
        MethodId ids, ida, idr;
        ASSERT_TRUE(getMethodIds(args, ids, ida, idr, 1));
        EXPECT_EQ(static_cast<uint32_t>(ids), s);
        EXPECT_EQ(static_cast<uint32_t>(ida), a);
        EXPECT_EQ(static_cast<uint32_t>(idr), r);
      }
    }
  }
}

TEST_F(ProofArgumentTest, ReadingMethodIds)
{
  MethodId ids = MethodId::SB_FORMULA;
  MethodId ida = MethodId::SBA_FIXPOINT;
  MethodId idr = MethodId::RW_IDENTITY;
  Node t = d_nm.mkVar("t", d_nm.booleanType());
  // The list ends at the index: defaults.
  EXPECT_TRUE(getMethodIds({t}, ids, ida, idr, 1));
  EXPECT_EQ(ids, MethodId::SB_DEFAULT);
  EXPECT_EQ(ida, MethodId::SBA_SEQUENTIAL);
  EXPECT_EQ(idr, MethodId::RW_REWRITE);
  // A bad second identifier: the first is read, the others keep defaults.
  std::vector<Node> args{mkMethodId(&d_nm, MethodId::SB_LITERAL),
                         t,
                         mkMethodId(&d_nm, MethodId::RW_EVALUATE)};
  EXPECT_FALSE(getMethodIds(args, ids, ida, idr, 0));
  EXPECT_EQ(ids, MethodId::SB_LITERAL);
  EXPECT_EQ(ida, MethodId::SBA_SEQUENTIAL);
  EXPECT_EQ(idr, MethodId::RW_REWRITE);
  // Numbers past the last method are read without a range check.
  MethodId m = MethodId::RW_REWRITE;
  EXPECT_TRUE(getMethodId(d_nm.mkConstInt(Rational(uint32_t(20))), m));
  EXPECT_EQ(printed(m), "MethodId::Unknown");
  EXPECT_FALSE(getMethodId(t, m));
}

}  // namespace
}  // namespace tovra::internal
