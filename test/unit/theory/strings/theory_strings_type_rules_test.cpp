#include <gtest/gtest.h>

#include <string>

#include "expr/type_checking_exception.h"
#include "strings_test_fixture.h"
#include "theory/strings/rewrites.h"
#include "util/cardinality.h"

namespace tovra::internal::test {
namespace {

using theory::strings::Rewrite;

class StringsTypeRulesTest : public StringsTermsTest
{
 protected:
  /** The complaint of checking the type of n, or "" when it is typed. */
  std::string complaint(const Node& n)
  {
    try
    {
      n.getType(true);
    }
    catch (const TypeCheckingExceptionPrivate& e)
    {
      return e.getMessage();
    }
    return "";
  }
  TypeNode unchecked(const Node& n) { return NodeManager::getType(n); }
};

TEST_F(StringsTypeRulesTest, StringLikeOperators)
{
  EXPECT_EQ(len(d_x).getType(true), d_int);
  EXPECT_EQ(complaint(len(d_i)),
            "expecting a string-like term in argument of str.len");
  EXPECT_EQ(unchecked(len(d_i)), d_int);
  EXPECT_EQ(cat({d_s, d_s}).getType(true), d_seqInt);
  EXPECT_EQ(complaint(cat({word("a"), d_s})),
            "expecting comparable terms in concat");
  EXPECT_TRUE(unchecked(cat({word("a"), d_s})).isNull());
  EXPECT_EQ(complaint(cat({d_x, d_i})), "expecting string-like terms in concat");
  EXPECT_EQ(complaint(mk(kind::STRING_SUBSTR, d_x, d_i, d_y)),
            "expecting an integer length term in substr");
  EXPECT_EQ(complaint(mk(kind::STRING_SUBSTR, d_x, d_y, d_i)),
            "expecting an integer start term in substr");
  EXPECT_EQ(complaint(mk(kind::STRING_SUBSTR, d_i, d_i, d_i)),
            "expecting a string-like term in substr");
  EXPECT_EQ(complaint(mk(kind::STRING_UPDATE, d_x, d_i, d_s)),
            "expecting compatible string-like terms");
  EXPECT_TRUE(unchecked(mk(kind::STRING_UPDATE, d_x, d_i, d_s)).isNull());
  EXPECT_EQ(complaint(mk(kind::STRING_UPDATE, d_x, d_x, d_y)),
            "expecting an integer start term in update");
  EXPECT_EQ(complaint(mk(kind::STRING_UPDATE, d_i, d_i, d_i)),
            "expecting string-like terms in update");
  EXPECT_EQ(complaint(mk(kind::STRING_CHARAT, d_x, d_x)),
            "expecting an integer start term in str.at");
  EXPECT_EQ(complaint(mk(kind::STRING_CHARAT, d_i, d_i)),
            "expecting a string-like term in str.at");
  EXPECT_EQ(complaint(mk(kind::STRING_INDEXOF, d_x, d_s, d_i)),
            "expecting a term in second argument of indexof that is the "
            "same type as the first argument");
  EXPECT_EQ(complaint(mk(kind::STRING_INDEXOF, d_x, d_y, d_y)),
            "expecting an integer term in third argument of indexof");
  EXPECT_EQ(complaint(mk(kind::STRING_INDEXOF, d_i, d_y, d_i)),
            "expecting a string-like term in indexof");
  EXPECT_EQ(complaint(mk(kind::STRING_REPLACE, d_x, d_i, d_y)),
            "expecting a string-like term in replace");
  EXPECT_EQ(complaint(mk(kind::STRING_REPLACE_ALL, d_x, d_s, d_y)),
            "expecting comparable string-like terms");
  EXPECT_EQ(complaint(mk(kind::STRING_CONTAINS, d_i, d_x)),
            "expecting a string-like term in relation");
  EXPECT_EQ(complaint(mk(kind::STRING_CONTAINS, d_x, d_s)),
            "expecting two terms of comparable string-like type in relation");
  EXPECT_EQ(complaint(mk(kind::STRING_PREFIX, d_x, d_i)),
            "expecting a string-like term in argument of str.prefixof");
  EXPECT_EQ(complaint(mk(kind::STRING_SUFFIX, d_x, d_s)),
            "expecting string terms of the same type in str.suffixof");
  // An ill-typed argument of a prefix reports its own complaint.
  EXPECT_EQ(complaint(mk(kind::STRING_PREFIX, d_x, len(d_i))),
            "expecting a string-like term in argument of str.len");
  EXPECT_EQ(complaint(mk(kind::STRING_REV, d_i)),
            "expecting a string term in argument of str.rev");
  EXPECT_EQ(mk(kind::STRING_REV, d_s).getType(true), d_seqInt);
}

TEST_F(StringsTypeRulesTest, SequencesAndAbstractArguments)
{
  EXPECT_EQ(seq({1}).getType(true), d_seqInt);
  EXPECT_EQ(mk(kind::SEQ_UNIT, d_i).getType(true), d_seqInt);
  EXPECT_EQ(mk(kind::SEQ_NTH, d_s, d_i).getType(true), d_int);
  EXPECT_EQ(complaint(mk(kind::SEQ_NTH, word("a"), d_i)),
            "expecting a string-like term in nth");
  std::stringstream err;
  EXPECT_TRUE(NodeManager::getType(mk(kind::SEQ_NTH, word("a"), d_i), false,
                                   &err)
                  .isNull());
  EXPECT_EQ(err.str(), "expecting a sequence term in nth");
  Node abstractSeq =
      d_nm.mkVar("as", d_nm.mkAbstractType(kind::SEQUENCE_TYPE));
  EXPECT_EQ(mk(kind::SEQ_NTH, abstractSeq, d_i).getType(true),
            d_nm.mkAbstractType(kind::ABSTRACT_TYPE));
  Node abstractAny = d_nm.mkVar("aa", d_nm.mkAbstractType(kind::ABSTRACT_TYPE));
  EXPECT_EQ(mk(kind::STRING_SUBSTR, d_x, d_i, abstractAny).getType(true),
            d_str);
  EXPECT_EQ(mk(kind::SEQ_EMPTY_OF_TYPE, d_x).getType(true),
            d_nm.mkAbstractType(kind::SEQUENCE_TYPE));
  // Sequence type properties.
  TypeNode seqBool = d_nm.mkSequenceType(d_nm.booleanType());
  EXPECT_EQ(seqBool.getCardinality().compare(Cardinality::INTEGERS),
            Cardinality::EQUAL);
  EXPECT_EQ(NodeManager::mkGroundTerm(seqBool),
            d_nm.mkConst(Sequence(d_nm.booleanType(), {})));
}

TEST_F(StringsTypeRulesTest, RegularExpressions)
{
  EXPECT_EQ(complaint(mk(kind::REGEXP_RANGE, d_s, word("a"))),
            "expecting a string term in regexp range");
  EXPECT_EQ(range("a", "b").getType(true), d_re);
  EXPECT_EQ(complaint(mk(kind::STRING_TO_REGEXP, d_s)),
            "expecting string term in string to regexp");
  EXPECT_TRUE(re("ab").isConst());
  EXPECT_FALSE(mk(kind::STRING_TO_REGEXP, d_x).isConst());
}

TEST_F(StringsTypeRulesTest, RewriteNames)
{
  EXPECT_STREQ(toString(Rewrite::NONE), "NONE");
  EXPECT_STREQ(toString(static_cast<Rewrite>(201)), "SEQ_NTH_EVAL_SYM");
  EXPECT_STREQ(toString(static_cast<Rewrite>(202)), "?");
  EXPECT_STREQ(toString(static_cast<Rewrite>(203)), "?Unhandled");
  EXPECT_STREQ(toString(static_cast<Rewrite>(100000)), "?Unhandled");
  std::stringstream ss;
  ss << static_cast<Rewrite>(178);
  EXPECT_EQ(ss.str(), "RE_IN_EVAL");
}

}  // namespace
}  // namespace tovra::internal::test
