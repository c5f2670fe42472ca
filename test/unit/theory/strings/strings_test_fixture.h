// String, sequence and integer variables, and the makers of words and
// terms the strings tests build their cases from.
#ifndef TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__STRINGS__STRINGS_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/regexp_loop.h"
#include "expr/sequence.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::test {

class StringsTermsTest : public ::testing::Test
{
 protected:
  StringsTermsTest()
      : d_str(d_nm.stringType()),
        d_int(d_nm.integerType()),
        d_re(d_nm.regExpType()),
        d_seqInt(d_nm.mkSequenceType(d_int)),
        d_x(d_nm.mkVar("x", d_str)),
        d_y(d_nm.mkVar("y", d_str)),
        d_z(d_nm.mkVar("z", d_str)),
        d_w(d_nm.mkVar("w", d_str)),
        d_i(d_nm.mkVar("i", d_int)),
        d_j(d_nm.mkVar("j", d_int)),
        d_k(d_nm.mkVar("k", d_int)),
        d_s(d_nm.mkVar("s", d_seqInt)),
        d_empty(word("")),
        d_true(d_nm.mkConst(true)),
        d_false(d_nm.mkConst(false)),
        d_allChar(nullary(kind::REGEXP_ALLCHAR)),
        d_sigmaStar(mk(kind::REGEXP_STAR, d_allChar)),
        d_none(nullary(kind::REGEXP_NONE))
  {
  }

  Node nullary(Kind k) { return NodeBuilder(&d_nm, k).constructNode(); }
  Node word(const std::string& s) { return d_nm.mkConst(String(s)); }
  /** The sequence of the integers vs. */
  Node seq(const std::vector<int64_t>& vs)
  {
    std::vector<Node> es;
    for (int64_t v : vs)
    {
      es.push_back(mkInt(v));
    }
    return d_nm.mkConst(Sequence(d_int, es));
  }
  Node mkInt(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
  Node mkInt(const std::string& v) { return d_nm.mkConstInt(Rational(v)); }
  Node mk(Kind k, TNode a) { return d_nm.mkNode(k, a); }
  Node mk(Kind k, TNode a, TNode b) { return d_nm.mkNode(k, a, b); }
  Node mk(Kind k, TNode a, TNode b, TNode c)
  {
    return d_nm.mkNode(k, a, b, c);
  }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  Node len(TNode a) { return mk(kind::STRING_LENGTH, a); }
  Node cat(const std::vector<Node>& cs) { return mk(kind::STRING_CONCAT, cs); }
  Node re(const std::string& s) { return mk(kind::STRING_TO_REGEXP, word(s)); }
  Node star(TNode r) { return mk(kind::REGEXP_STAR, r); }
  Node range(const std::string& lo, const std::string& hi)
  {
    return mk(kind::REGEXP_RANGE, word(lo), word(hi));
  }
  Node loop(TNode r, uint32_t lo, uint32_t hi)
  {
    return d_nm.mkNode(d_nm.mkConst(RegExpLoop(lo, hi)), {r});
  }

  NodeManager d_nm;
  TypeNode d_str;
  TypeNode d_int;
  TypeNode d_re;
  TypeNode d_seqInt;
  Node d_x;
  Node d_y;
  Node d_z;
  Node d_w;
  Node d_i;
  Node d_j;
  Node d_k;
  Node d_s;
  Node d_empty;
  Node d_true;
  Node d_false;
  Node d_allChar;
  Node d_sigmaStar;
  Node d_none;
};

}  // namespace tovra::internal::test

#endif
