#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/ast/ast_printer.h"
#include "printer/printer.h"
#include "printer/smt2/smt2_printer.h"
#include "util/exception.h"

namespace tovra::internal {
namespace {

using printer::smt2::Smt2Printer;
namespace io = options::ioutils;

TEST(PrinterTest, OnePrinterPerLanguageAndThread)
{
  Printer* p = Printer::getPrinter(Language::LANG_AUTO);
  EXPECT_EQ(p, Printer::getPrinter(Language::LANG_SMTLIB_V2_6));
  EXPECT_NE(p, Printer::getPrinter(Language::LANG_SYGUS_V2));
  Printer* other = nullptr;
  std::thread t([&other] {
    other = Printer::getPrinter(Language::LANG_SMTLIB_V2_6);
  });
  t.join();
  EXPECT_NE(other, p);
  Printer* ast = Printer::getPrinter(Language::LANG_AST);
  EXPECT_NE(dynamic_cast<printer::ast::AstPrinter*>(ast), nullptr);
  std::stringstream ss;
  EXPECT_EQ(Printer::getPrinter(ss), p);
}

TEST(PrinterTest, KindNames)
{
  EXPECT_EQ(Smt2Printer::smtKindString(kind::ADD), "+");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::SUB), "-");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::NEG), "-");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::NONLINEAR_MULT), "*");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::HO_APPLY), "@");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::BITVECTOR_SIZE), "@bvsize");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::FLOATINGPOINT_COMPONENT_NAN),
            "@fp.NAN");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::APPLY_UF), "APPLY_UF");
  EXPECT_EQ(Smt2Printer::smtKindString(kind::NULL_KIND), "NULL");
  EXPECT_EQ(Smt2Printer::smtKindString(static_cast<Kind>(400)), "?");
  std::stringstream ss;
  ss << kind::IMPLIES;
  EXPECT_EQ(ss.str(), "=>");
}

TEST(PrinterTest, TermsAndVariables)
{
  NodeManager nm;
  TypeNode b = nm.booleanType();
  TypeNode i = nm.integerType();
  Node x = nm.mkVar("x", b);
  Node spaced = nm.mkVar("a b", b);
  Node unnamed = NodeManager::mkVar(i);
  Node bound = NodeManager::mkBoundVar(i);
  Node raw = NodeManager::mkRawSymbol("r s", i);
  EXPECT_EQ(spaced.toString(), "|a b|");
  EXPECT_EQ(unnamed.toString(), "var_" + std::to_string(unnamed.getId()));
  EXPECT_EQ(bound.toString(), "BOUND_VARIABLE_" + std::to_string(bound.getId()));
  EXPECT_EQ(raw.toString(), "r s");
  Node t = nm.mkNode(kind::ITE, x, nm.mkConst(true), nm.mkNode(kind::NOT, x));
  EXPECT_EQ(t.toString(), "(ite x true (not x))");
  Node y = NodeManager::mkBoundVar("y", i);
  Node lambda = nm.mkNode(kind::LAMBDA, nm.mkNode(kind::BOUND_VAR_LIST, y), y);
  EXPECT_EQ(lambda.toString(), "(lambda ((y Int)) y)");
  EXPECT_EQ(nm.mkNode(kind::SEXPR, x, x).toString(), "(x x)");
  EXPECT_EQ(nm.mkNullaryOperator(i, kind::SEP_NIL).toString(),
            "(as sep.nil Int)");
  EXPECT_EQ(Node::null().toString(), "null");
}

TEST(IoUtilsTest, StreamSettings)
{
  std::stringstream ss;
  EXPECT_EQ(io::getDagThresh(ss), 1);
  EXPECT_EQ(io::getNodeDepth(ss), -1);
  EXPECT_EQ(io::getOutputLanguage(ss), Language::LANG_AUTO);
  EXPECT_EQ(io::getModelUninterpPrint(ss), options::ModelUninterpPrintMode::None);
  EXPECT_FALSE(io::getBvPrintConstsAsIndexedSymbols(ss));
  EXPECT_FALSE(io::getFlattenHOChains(ss));
  EXPECT_FALSE(io::getPrintArithLitToken(ss));
  EXPECT_FALSE(io::getPrintSkolemDefinitions(ss));
  io::setDefaultDagThresh(5);
  io::applyDagThresh(ss, 0);
  EXPECT_EQ(io::getDagThresh(ss), 0);
  io::applyDagThresh(ss, -1024);
  EXPECT_EQ(io::getDagThresh(ss), 5);
  io::applyNodeDepth(ss, 7);
  io::applyFlattenHOChains(ss, 7);
  EXPECT_TRUE(io::getFlattenHOChains(ss));
  int64_t otherThread = 0;
  std::thread t([&otherThread] {
    std::stringstream s;
    otherThread = io::getDagThresh(s);
  });
  t.join();
  EXPECT_EQ(otherThread, 1);
  std::stringstream fresh;
  {
    io::Scope scope(fresh);
    io::applyDagThresh(fresh, 0);
    io::applyOutputLanguage(fresh, Language::LANG_SYGUS_V2);
  }
  EXPECT_EQ(io::getDagThresh(fresh), 5);
  EXPECT_EQ(io::getOutputLanguage(fresh), Language::LANG_AUTO);
  io::setDefaultDagThresh(1);
  // After a scope the stream holds explicit values.
  EXPECT_EQ(io::getDagThresh(fresh), 5);
  std::stringstream lang;
  lang << Language::LANG_AST << " " << Language::LANG_SYGUS_V2;
  EXPECT_EQ(lang.str(), "undefined_language LANG_SYGUS_V2");
}

}  // namespace
}  // namespace tovra::internal
