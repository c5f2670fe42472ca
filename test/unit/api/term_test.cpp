// Terms: the null term, children as the API presents them, operators,
// symbols, substitution, the Boolean connectives, printing and iteration.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <unordered_set>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class TermTest : public ApiTest
{
 protected:
  TermTest()
      : d_bool(d_tm.getBooleanSort()),
        d_x(d_tm.mkConst(d_bool, "x")),
        d_y(d_tm.mkConst(d_bool, "y")),
        d_f(d_tm.mkConst(d_tm.mkFunctionSort({d_bool, d_bool}, d_bool), "f"))
  {
  }

  Sort d_bool;
  Term d_x;
  Term d_y;
  Term d_f;
};

TEST_F(TermTest, NullTerm)
{
  Term null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.toString(), "null");
  EXPECT_TRUE(null.begin() == null.end());
  EXPECT_EQ(null, Term());
  expectErrors({
      {"getKind", [&] { null.getKind(); },
       nullObject("Kind tovra::Term::getKind() const")},
      {"getSort", [&] { null.getSort(); },
       nullObject("Sort tovra::Term::getSort() const")},
      {"getId", [&] { null.getId(); },
       nullObject("uint64_t tovra::Term::getId() const")},
      {"getNumChildren", [&] { null.getNumChildren(); },
       nullObject("size_t tovra::Term::getNumChildren() const")},
      {"operator[]", [&] { null[0]; },
       nullObject("Term tovra::Term::operator[](size_t) const")},
      {"hasOp", [&] { null.hasOp(); },
       nullObject("bool tovra::Term::hasOp() const")},
      {"getOp", [&] { null.getOp(); },
       nullObject("Op tovra::Term::getOp() const")},
      {"hasSymbol", [&] { null.hasSymbol(); },
       nullObject("bool tovra::Term::hasSymbol() const")},
      {"getSymbol", [&] { null.getSymbol(); },
       nullObject("std::string tovra::Term::getSymbol() const")},
      {"notTerm", [&] { null.notTerm(); },
       nullObject("Term tovra::Term::notTerm() const")},
      {"andTerm", [&] { null.andTerm(d_x); },
       nullObject("Term tovra::Term::andTerm(const Term &) const")},
      {"iteTerm", [&] { null.iteTerm(d_x, d_y); },
       nullObject("Term tovra::Term::iteTerm(const Term &, const Term &) "
                  "const")},
      {"substitute", [&] { null.substitute(d_x, d_y); },
       nullObject("Term tovra::Term::substitute(const Term &, const Term &) "
                  "const")},
      {"substitute vectors",
       [&] {
         null.substitute(std::vector<Term>{d_x}, std::vector<Term>{d_y});
       },
       nullObject("Term tovra::Term::substitute(const std::vector<Term> &, "
                  "const std::vector<Term> &) const")},
  });
}

TEST_F(TermTest, ApplicationChildren)
{
  Term app = d_tm.mkTerm(Kind::APPLY_UF, {d_f, d_x, d_y});
  EXPECT_EQ(app.getKind(), Kind::APPLY_UF);
  ASSERT_EQ(app.getNumChildren(), 3u);
  EXPECT_EQ(app[0], d_f);
  EXPECT_EQ(app[1], d_x);
  EXPECT_EQ(app[2], d_y);
  std::vector<Term> children(app.begin(), app.end());
  EXPECT_EQ(children, (std::vector<Term>{d_f, d_x, d_y}));
  EXPECT_TRUE(app.hasOp());
  Op op = app.getOp();
  EXPECT_EQ(op.getKind(), Kind::APPLY_UF);
  EXPECT_FALSE(op.isIndexed());
  expectThrow<TOVRAApiException>([&] { app[3]; }, "index out of bound");
  EXPECT_EQ(d_x.getNumChildren(), 0u);
  EXPECT_FALSE(d_x.hasOp());
  expectThrow<TOVRAApiException>(
      [&] { d_x.getOp(); }, "expected Term to have an Op when calling getOp()");
  Term conj = d_tm.mkTerm(Kind::AND, {d_x, d_y});
  EXPECT_EQ(conj.getOp(), d_tm.mkOp(Kind::AND));
}

TEST_F(TermTest, Iterators)
{
  Term conj = d_tm.mkTerm(Kind::AND, {d_x, d_y});
  Term::const_iterator it = conj.begin();
  Term::const_iterator copy = it++;
  EXPECT_EQ(*copy, d_x);
  EXPECT_EQ(*it, d_y);
  EXPECT_TRUE(++it == conj.end());
  EXPECT_FALSE(Term::const_iterator() == Term::const_iterator());
  EXPECT_TRUE(Term::const_iterator() != Term::const_iterator());
}

TEST_F(TermTest, Symbols)
{
  EXPECT_TRUE(d_x.hasSymbol());
  EXPECT_EQ(d_x.getSymbol(), "x");
  Term conj = d_tm.mkTerm(Kind::AND, {d_x, d_y});
  EXPECT_FALSE(conj.hasSymbol());
  expectThrow<TOVRAApiException>(
      [&] { conj.getSymbol(); },
      "invalid call to 'std::string tovra::Term::getSymbol() const', "
      "expected the term to have a symbol.");
}

TEST_F(TermTest, Connectives)
{
  EXPECT_EQ(d_x.notTerm().toString(), "(not x)");
  EXPECT_EQ(d_x.andTerm(d_y), d_tm.mkTerm(Kind::AND, {d_x, d_y}));
  EXPECT_EQ(d_x.orTerm(d_y).toString(), "(or x y)");
  EXPECT_EQ(d_x.xorTerm(d_y).toString(), "(xor x y)");
  EXPECT_EQ(d_x.eqTerm(d_y).toString(), "(= x y)");
  EXPECT_EQ(d_x.impTerm(d_y).toString(), "(=> x y)");
  EXPECT_EQ(d_x.iteTerm(d_x, d_y).toString(), "(ite x x y)");
  TermManager other;
  Term foreign = other.mkTrue();
  expectErrors({
      {"null argument", [&] { d_x.andTerm(Term()); },
       "invalid null argument for 't'"},
      {"foreign argument", [&] { d_x.andTerm(foreign); },
       "Given term is not associated with the term manager this object is "
       "associated with"},
      {"null then", [&] { d_x.iteTerm(Term(), d_y); },
       "invalid null argument for 'then_t'"},
      {"null else", [&] { d_x.iteTerm(d_y, Term()); },
       "invalid null argument for 'else_t'"},
      {"not of a function", [&] { d_f.notTerm(); },
       "expecting a Boolean subexpression"},
  });
}

TEST_F(TermTest, Substitute)
{
  Term conj = d_tm.mkTerm(Kind::AND, {d_x, d_y});
  EXPECT_EQ(conj.substitute(d_x, d_y), d_tm.mkTerm(Kind::AND, {d_y, d_y}));
  // Simultaneous: the two constants are exchanged.
  EXPECT_EQ(conj.substitute({d_x, d_y}, {d_y, d_x}),
            d_tm.mkTerm(Kind::AND, {d_y, d_x}));
  EXPECT_EQ(conj.substitute(std::vector<Term>{}, std::vector<Term>{}), conj);
  Term u = d_tm.mkConst(d_tm.mkUninterpretedSort("U"), "u");
  TermManager other;
  Term foreign = other.mkTrue();
  expectErrors({
      {"sizes", [&] { conj.substitute({d_x}, {d_y, d_x}); },
       "expected vectors of the same arity in substitute"},
      {"null replacement at index 1",
       [&] { conj.substitute({d_x, d_y}, {d_y, Term()}); },
       "invalid null term in 'replacements' at index 1"},
      {"foreign term",
       [&] {
         conj.substitute(std::vector<Term>{foreign}, std::vector<Term>{d_x});
       },
       "invalid term in 'terms' at index 0, expected a term associated with "
       "the term manager this object is associated with"},
      {"sorts at index 0",
       [&] { conj.substitute(std::vector<Term>{d_x}, std::vector<Term>{u}); },
       "expecting terms of the same sort at index 0"},
      {"sorts", [&] { conj.substitute(d_x, u); },
       "expected terms of the same sort in substitute"},
      {"null term", [&] { conj.substitute(Term(), d_x); },
       "invalid null argument for 'term'"},
      {"foreign replacement", [&] { conj.substitute(d_x, foreign); },
       "Given term is not associated with the term manager this object is "
       "associated with"},
  });
}

TEST_F(TermTest, IdentityAndPrinting)
{
  Term conj = d_tm.mkTerm(Kind::AND, {d_x, d_y});
  EXPECT_EQ(conj, d_tm.mkTerm(Kind::AND, {d_x, d_y}));
  EXPECT_NE(conj.getId(), d_x.getId());
  EXPECT_TRUE(d_x < d_y);
  EXPECT_TRUE(d_y > d_x);
  EXPECT_TRUE(Term() < d_x);
  EXPECT_EQ(conj.getSort(), d_bool);
  std::stringstream ss;
  ss << std::vector<Term>{d_x, d_y} << std::vector<Term>{}
     << std::set<Term>{d_y, d_x};
  EXPECT_EQ(ss.str(), "[x, y][][x, y]");
  std::stringstream us;
  us << std::unordered_set<Term>{d_x};
  EXPECT_EQ(us.str(), "[x]");
  Term copy = d_x;
  copy = d_y;
  EXPECT_EQ(copy, d_y);
}

TEST_F(TermTest, IndexedOperatorTerm)
{
  Term bv;
  TOVRA_ASSIGN_OR_SKIP(
      bv,
      d_tm.mkTerm(d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {3, 0}),
                  {d_tm.mkConst(d_tm.mkBitVectorSort(8), "v")}));
  EXPECT_EQ(bv.getNumChildren(), 1u);
  EXPECT_EQ(bv.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_TRUE(bv.getOp().isIndexed());
  EXPECT_EQ(bv.getOp(), d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {3, 0}));
}

TEST_F(TermTest, SequenceKinds)
{
  Term seq = d_tm.mkConst(d_tm.mkSequenceSort(d_bool), "s");
  Term str = d_tm.mkConst(d_tm.getStringSort(), "t");
  Term seqLen;
  TOVRA_ASSIGN_OR_SKIP(seqLen, d_tm.mkTerm(Kind::SEQ_LENGTH, {seq}));
  EXPECT_EQ(seqLen.getKind(), Kind::SEQ_LENGTH);
  EXPECT_EQ(d_tm.mkTerm(Kind::STRING_LENGTH, {str}).getKind(),
            Kind::STRING_LENGTH);
  EXPECT_EQ(d_tm.mkTerm(Kind::SEQ_CONCAT, {seq, seq}).getKind(),
            Kind::SEQ_CONCAT);
  EXPECT_EQ(d_tm.mkTerm(Kind::STRING_CONCAT, {str, str}).getKind(),
            Kind::STRING_CONCAT);
}

}  // namespace
}  // namespace tovra::test
