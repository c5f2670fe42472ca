// The hashes of the public handles: by node for terms and sorts, by kind or
// node for operators, by internal object for views, grammars and proofs,
// and 0 for null objects.
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class HashTest : public ApiTest
{
};

TEST_F(HashTest, NullObjectsHashToZero)
{
  EXPECT_EQ(std::hash<Term>()(Term()), 0u);
  EXPECT_EQ(std::hash<Sort>()(Sort()), 0u);
  EXPECT_EQ(std::hash<Datatype>()(Datatype()), 0u);
  EXPECT_EQ(std::hash<DatatypeConstructor>()(DatatypeConstructor()), 0u);
  EXPECT_EQ(std::hash<DatatypeSelector>()(DatatypeSelector()), 0u);
  EXPECT_EQ(std::hash<Grammar>()(Grammar()), 0u);
  EXPECT_EQ(std::hash<Proof>()(Proof()), 0u);
  // The null operator hashes to the value of NULL_TERM.
  EXPECT_EQ(std::hash<Op>()(Op()), 0u);
}

TEST_F(HashTest, TermsAndSorts)
{
  Sort b = d_tm.getBooleanSort();
  Term x = d_tm.mkConst(b, "x");
  EXPECT_EQ(std::hash<Term>()(x), x.getId());
  EXPECT_EQ(std::hash<Term>()(x), std::hash<Term>()(Term(x)));
  EXPECT_EQ(std::hash<Sort>()(b), std::hash<Sort>()(d_tm.getBooleanSort()));
  std::unordered_set<Term> terms{x, d_tm.mkTrue(), x};
  EXPECT_EQ(terms.size(), 2u);
  std::unordered_map<Sort, int> sorts{{b, 1}, {d_tm.getIntegerSort(), 2}};
  EXPECT_EQ(sorts.at(d_tm.getBooleanSort()), 1);
}

TEST_F(HashTest, Operators)
{
  EXPECT_EQ(std::hash<Op>()(d_tm.mkOp(Kind::ADD)), 20u);
  Op ext = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3});
  EXPECT_EQ(std::hash<Op>()(ext),
            std::hash<Op>()(d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3})));
  std::unordered_set<Op> ops{ext, d_tm.mkOp(Kind::ADD), d_tm.mkOp(Kind::ADD)};
  EXPECT_EQ(ops.size(), 2u);
}

TEST_F(HashTest, ViewsGrammarsByIdentity)
{
  DatatypeDecl d = d_tm.mkDatatypeDecl("d");
  DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl("c");
  c.addSelector("s", d_tm.getBooleanSort());
  d.addConstructor(c);
  Sort s = d_tm.mkDatatypeSort(d);
  Datatype dt = s.getDatatype();
  Datatype copy = dt;
  EXPECT_EQ(std::hash<Datatype>()(dt), std::hash<Datatype>()(copy));
  DatatypeConstructor ctor = dt[0];
  EXPECT_NE(std::hash<DatatypeConstructor>()(ctor), 0u);
  EXPECT_EQ(std::hash<DatatypeConstructor>()(ctor),
            std::hash<DatatypeConstructor>()(DatatypeConstructor(ctor)));
  DatatypeSelector stor = ctor[0];
  EXPECT_NE(std::hash<DatatypeSelector>()(stor), 0u);
  std::unordered_set<Datatype> views{dt, copy, s.getDatatype()};
  // Views fetched separately are different objects.
  EXPECT_EQ(views.size(), 2u);
  Term v = d_tm.mkVar(d_tm.getBooleanSort(), "Start");
  Grammar g(&d_tm, {}, {v});
  Grammar gCopy = g;
  EXPECT_NE(std::hash<Grammar>()(g), 0u);
  EXPECT_EQ(std::hash<Grammar>()(g), std::hash<Grammar>()(gCopy));
}

}  // namespace
}  // namespace tovra::test
