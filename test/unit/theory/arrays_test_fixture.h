// Terms of the theory of arrays for its tests, over an uninterpreted index
// and element sort U (infinite for the normal form of constant arrays) and
// over Booleans (finite), with a rewriter whose arrays, Boolean and UF
// theories use their own rewriters.
#ifndef TOVRA__TEST__UNIT__THEORY__ARRAYS_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__ARRAYS_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "expr/array_store_all.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "uf_test_fixture.h"

namespace tovra::internal::test {

class ArraysTermsTest : public UfTermsTest
{
 protected:
  ArraysTermsTest()
      : d_arraysRewriter(&d_nm, &d_rewriter), d_boolRewriter(&d_nm)
  {
    d_rewriter.registerTheoryRewriter(theory::THEORY_ARRAYS,
                                      &d_arraysRewriter);
    d_rewriter.registerTheoryRewriter(theory::THEORY_BOOL, &d_boolRewriter);
    // Values made in order of their number, so that their ids increase.
    for (int32_t k = 0; k < 10; ++k)
    {
      d_v.push_back(value(d_u, k));
    }
  }

  Node store(const Node& a, const Node& i, const Node& v)
  {
    return NodeManager::mkNode(kind::STORE, a, i, v);
  }
  Node select(const Node& a, const Node& i)
  {
    return NodeManager::mkNode(kind::SELECT, a, i);
  }
  Node storeAll(const TypeNode& t, const Node& v)
  {
    return d_nm.mkConst(ArrayStoreAll(t, v));
  }
  Node rewrite(const Node& n) { return d_rewriter.rewrite(n); }

  theory::arrays::TheoryArraysRewriter d_arraysRewriter;
  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  /** U values 0 to 9. */
  std::vector<Node> d_v;
  TypeNode d_au = NodeManager::mkArrayType(d_u, d_u);
  TypeNode d_ab = NodeManager::mkArrayType(d_bool, d_bool);
  TypeNode d_abu = NodeManager::mkArrayType(d_bool, d_u);
  /** Arrays over U, and indices made in the order i, j, k. */
  Node d_arr = var("arr", d_au);
  Node d_brr = var("brr", d_au);
  Node d_i = var("i", d_u);
  Node d_j = var("j", d_u);
  Node d_k = var("k", d_u);
};

}  // namespace tovra::internal::test

#endif
