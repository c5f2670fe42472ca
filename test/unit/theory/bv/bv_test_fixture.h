// Terms over small bit-vectors for the tests of the bit-vector theory, and
// a reference evaluator of bit-vector and Boolean terms written directly
// from the SMT-LIB semantics over machine integers, independent of the
// rewriter and the bit-blaster it is used to check.
#ifndef TOVRA__TEST__UNIT__THEORY__BV__BV_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__BV__BV_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/bv/theory_bv_rewriter.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"

namespace tovra::internal::test {

/** A value of the reference evaluator: a Boolean or a bit-vector. */
struct RefValue
{
  bool d_isBool = false;
  bool d_bool = false;
  uint32_t d_width = 0;
  uint64_t d_bits = 0;

  static RefValue boolean(bool b) { return RefValue{true, b, 0, 0}; }
  static RefValue bv(uint32_t w, uint64_t v)
  {
    return RefValue{false, false, w, v & mask(w)};
  }
  static uint64_t mask(uint32_t w)
  {
    return w >= 64 ? ~uint64_t{0} : (uint64_t{1} << w) - 1;
  }
  /** The two's-complement reading. */
  int64_t toSigned() const
  {
    if (d_width < 64 && (d_bits >> (d_width - 1)) & 1)
    {
      return static_cast<int64_t>(d_bits) - (int64_t{1} << d_width);
    }
    return static_cast<int64_t>(d_bits);
  }
  bool operator==(const RefValue& o) const
  {
    return d_isBool == o.d_isBool
           && (d_isBool ? d_bool == o.d_bool
                        : d_width == o.d_width && d_bits == o.d_bits);
  }
};

inline std::ostream& operator<<(std::ostream& out, const RefValue& v)
{
  if (v.d_isBool)
  {
    return out << (v.d_bool ? "true" : "false");
  }
  return out << v.d_bits << "/" << v.d_width;
}

using Assignment = std::unordered_map<Node, RefValue>;

/**
 * The value of t under the assignment of its free variables (bit-vector
 * and Boolean); widths up to 32.
 */
RefValue refEvaluate(TNode t, const Assignment& env);

class BvTest : public ::testing::Test
{
 protected:
  Node var(const std::string& name, uint32_t w)
  {
    return d_nm.mkVar(name, d_nm.mkBitVectorType(w));
  }
  Node boolVar(const std::string& name)
  {
    return d_nm.mkVar(name, d_nm.booleanType());
  }
  Node c(uint32_t w, uint64_t v) { return d_nm.mkConst(BitVector(w, v)); }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  Node mk(Kind k, TNode a) { return NodeManager::mkNode(k, a); }
  Node mk(Kind k, TNode a, TNode b) { return NodeManager::mkNode(k, a, b); }
  Node mk(Kind k, TNode a, TNode b, TNode c3)
  {
    return NodeManager::mkNode(k, a, b, c3);
  }
  Node extract(TNode t, uint32_t h, uint32_t l)
  {
    return theory::bv::utils::mkExtract(t, h, l);
  }
  Node sext(TNode t, uint32_t k)
  {
    return theory::bv::utils::mkSignExtend(t, k);
  }
  Node zext(TNode t, uint32_t k)
  {
    return d_nm.mkNode(d_nm.mkConst(BitVectorZeroExtend(k)), {t});
  }
  template <class Payload>
  Node indexed(Payload p, TNode t)
  {
    return d_nm.mkNode(d_nm.mkConst(p), {t});
  }

  /** The free variables of the terms. */
  std::vector<Node> freeVars(const std::vector<Node>& terms);
  /** Calls f with every assignment of the variables. */
  void forAllAssignments(const std::vector<Node>& vars,
                         const std::function<void(const Assignment&)>& f);
  /**
   * Whether a and b have the same value under every assignment of their
   * variables; the first difference is reported.
   */
  ::testing::AssertionResult equivalent(TNode a, TNode b);

  NodeManager d_nm;
};

/**
 * An environment whose rewriter rewrites the builtin, Boolean, UF and
 * bit-vector terms.
 */
class BvEnvTest : public BvTest
{
 protected:
  BvEnvTest()
      : d_env(&d_nm, nullptr),
        d_boolRewriter(&d_nm),
        d_builtinRewriter(&d_nm),
        d_bvRewriter(&d_nm),
        d_ufRewriter(&d_nm)
  {
    theory::Rewriter* rw = d_env.getRewriter();
    rw->registerTheoryRewriter(theory::THEORY_BOOL, &d_boolRewriter);
    rw->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtinRewriter);
    rw->registerTheoryRewriter(theory::THEORY_BV, &d_bvRewriter);
    rw->registerTheoryRewriter(theory::THEORY_UF, &d_ufRewriter);
  }

  Node rewrite(TNode t) { return d_env.getRewriter()->rewrite(t); }

  Env d_env;
  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter;
  theory::bv::TheoryBVRewriter d_bvRewriter;
  theory::uf::TheoryUfRewriter d_ufRewriter;
};

}  // namespace tovra::internal::test

#endif
