#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "smt/model.h"
#include "smt/unsat_core.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

namespace io = options::ioutils;
using options::ModelUninterpPrintMode;

class Smt2ModelTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_u = d_nm.mkSort("U");
  Node d_u0 = d_nm.mkConst(UninterpretedSortValue(d_u, Integer(0)));
  Node d_u1 = d_nm.mkConst(UninterpretedSortValue(d_u, Integer(1)));
  Node d_x = d_nm.mkVar("x", d_int);

  std::string print(const smt::Model& m,
                    ModelUninterpPrintMode mode = ModelUninterpPrintMode::None)
  {
    std::stringstream ss;
    io::applyModelUninterpPrint(ss, mode);
    ss << m;
    return ss.str();
  }
};

TEST_F(Smt2ModelTest, EmptyModel)
{
  smt::Model m(true, "");
  EXPECT_EQ(print(m), "(\n)\n");
}

TEST_F(Smt2ModelTest, SortEntries)
{
  smt::Model m(true, "");
  m.addDeclarationSort(d_u, {d_u0, d_u1});
  EXPECT_EQ(print(m),
            "(\n"
            "; cardinality of U is 2\n"
            "; rep: (as @U_0 U)\n"
            "; rep: (as @U_1 U)\n"
            ")\n");
  EXPECT_EQ(print(m, ModelUninterpPrintMode::DeclFun),
            "(\n"
            "; cardinality of U is 2\n"
            "(declare-fun @U_0 () U)\n"
            "(declare-fun @U_1 () U)\n"
            ")\n");
  EXPECT_EQ(print(m, ModelUninterpPrintMode::Dt),
            "(\n(declare-datatype U ((@U_0) (@U_1)))\n)\n");

  smt::Model empty(true, "");
  empty.addDeclarationSort(d_u, {});
  EXPECT_EQ(print(empty, ModelUninterpPrintMode::Dt),
            "(\n(declare-datatype U ())\n)\n");
  EXPECT_EQ(print(empty, ModelUninterpPrintMode::DeclFun),
            "(\n; cardinality of U is 0\n)\n");

  // Elements that are not values are written as terms.
  smt::Model terms(true, "");
  Node e = d_nm.mkVar("e", d_u);
  terms.addDeclarationSort(d_u, {e});
  EXPECT_EQ(print(terms, ModelUninterpPrintMode::Dt),
            "(\n(declare-datatype U ((e)))\n)\n");

  smt::Model notUninterpreted(true, "");
  notUninterpreted.addDeclarationSort(d_int, {d_x});
  notUninterpreted.addDeclarationTerm(d_x, d_nm.mkConstInt(Rational(1)));
  EXPECT_EQ(print(notUninterpreted),
            "(\n"
            "ERROR: don't know how to print non uninterpreted sort in model: "
            "Int\n"
            "(define-fun x () Int 1)\n"
            ")\n");
}

TEST_F(Smt2ModelTest, DeclareSortMode)
{
  smt::Model m(true, "");
  m.addDeclarationSort(d_u, {d_u0});
  EXPECT_EQ(print(m, ModelUninterpPrintMode::DeclSortAndFun),
            "(\n"
            "; cardinality of U is 1\n"
            "(declare-sort U 0)\n"
            "(declare-fun @U_0 () U)\n"
            ")\n");
}

TEST_F(Smt2ModelTest, TermEntries)
{
  TypeNode intToInt = d_nm.mkFunctionType(d_int, d_int);
  Node f = d_nm.mkVar("f", intToInt);
  Node g = d_nm.mkVar("g", intToInt);
  Node y = NodeManager::mkBoundVar("y", d_int);
  Node lambda = d_nm.mkNode(
      kind::LAMBDA, d_nm.mkNode(kind::BOUND_VAR_LIST, {y}), y);
  Node a = d_nm.mkVar("a b", d_int);
  smt::Model m(false, "input.smt2");
  m.addDeclarationTerm(f, lambda);
  m.addDeclarationTerm(g, f);
  m.addDeclarationTerm(a, d_nm.mkConstInt(Rational(-2)));
  EXPECT_EQ(print(m),
            "(\n"
            "(define-fun f ((y Int)) Int y)\n"
            "(define-fun g () (-> Int Int) f)\n"
            "(define-fun |a b| () Int (- 2))\n"
            ")\n");
}

TEST_F(Smt2ModelTest, ValuesAreNotLetBound)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node fx = d_nm.mkNode(kind::APPLY_UF, {f, d_x});
  Node value = d_nm.mkNode(kind::ADD, fx, fx);
  smt::Model m(true, "");
  m.addDeclarationTerm(d_x, value);
  std::stringstream ss;
  io::applyDagThresh(ss, 1);
  ss << m;
  EXPECT_EQ(ss.str(), "(\n(define-fun x () Int (+ (f x) (f x)))\n)\n");
  // The stream's settings survive the printing.
  EXPECT_EQ(io::getDagThresh(ss), 1);
}

TEST_F(Smt2ModelTest, HeapAfterTheModel)
{
  Node heap = d_nm.mkVar("h", d_int);
  Node nil = d_nm.mkVar("nil", d_int);
  smt::Model m(true, "");
  m.setHeapModel(heap, Node::null());
  EXPECT_EQ(print(m), "(\n)\n");
  m.setHeapModel(heap, nil);
  EXPECT_EQ(print(m), "(\n)\n(heap\nh\nnil\n)\n");
}

TEST_F(Smt2ModelTest, UnsatCores)
{
  auto print = [](const UnsatCore& core) {
    std::stringstream ss;
    ss << core;
    return ss.str();
  };
  EXPECT_EQ(print(UnsatCore(std::vector<Node>{})), "(\n)\n");
  EXPECT_EQ(print(UnsatCore(std::vector<std::string>{})), "(\n)\n");
  EXPECT_EQ(print(UnsatCore(std::vector<std::string>{"a1", "a 2", "3"})),
            "(\na1\n|a 2|\n|3|\n)\n");
  Node p = d_nm.mkVar("p", d_nm.booleanType());
  Node notP = d_nm.mkNode(kind::NOT, p);
  EXPECT_EQ(print(UnsatCore(std::vector<Node>{p, notP})),
            "(\np\n(not p)\n)\n");
}

}  // namespace
}  // namespace tovra::internal
