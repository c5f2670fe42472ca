// Set and relation terms over integers for the tests of the sets term
// layer.
#ifndef TOVRA__TEST__UNIT__THEORY__SETS__SETS_TEST_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__SETS__SETS_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "theory/theory_rewriter.h"
#include "util/rational.h"

namespace tovra::internal::test {

class SetsTestFixture : public ::testing::Test
{
 protected:
  void expect(const theory::RewriteResponse& r,
              theory::RewriteStatus s,
              const Node& n)
  {
    EXPECT_EQ(r.d_status, s);
    EXPECT_EQ(r.d_node, n);
  }
  Node integer(int64_t i) { return d_nm.mkConstInt(Rational(i)); }
  Node var(const std::string& name, const TypeNode& t)
  {
    return d_nm.mkVar(name, t);
  }
  TypeNode setOf(const TypeNode& t)
  {
    return d_nm.mkTypeNode(kind::SET_TYPE, t);
  }
  TypeNode relOf(const std::vector<TypeNode>& cols)
  {
    return setOf(d_nm.mkTupleType(cols));
  }
  Node empty(const TypeNode& setType) { return d_nm.mkConst(EmptySet(setType)); }
  Node single(const Node& e) { return d_nm.mkNode(kind::SET_SINGLETON, e); }
  Node mk(Kind k, const Node& a) { return d_nm.mkNode(k, a); }
  Node mk(Kind k, const Node& a, const Node& b) { return d_nm.mkNode(k, a, b); }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  /** The complaint of the type rule of n (checked), or "" when typed. */
  std::string complaint(const Node& n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    return t.isNull() ? ss.str() : "";
  }
  /** The complaint of the rule of n without checking, or "" when typed. */
  std::string uncheckedComplaint(const Node& n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, false, &ss);
    return t.isNull() ? ss.str() : "";
  }
  /** The message of the exception that checking n throws, or "". */
  std::string thrown(const Node& n)
  {
    try
    {
      NodeManager::getType(n, true, nullptr);
    }
    catch (const TypeCheckingExceptionPrivate& e)
    {
      return e.getMessage();
    }
    return "";
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_real = d_nm.realType();
  TypeNode d_string = d_nm.stringType();
  TypeNode d_setInt = setOf(d_int);
  TypeNode d_setString = setOf(d_string);
  TypeNode d_absSet = d_nm.mkAbstractType(kind::SET_TYPE);
  TypeNode d_abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
};

}  // namespace tovra::internal::test

#endif
