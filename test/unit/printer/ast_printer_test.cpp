// The AST printer: prefix forms with internal kind names, let blocks, the
// depth limit, and the call-like command lines.
#include "printer/ast/ast_printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "options/language.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

namespace io = options::ioutils;

class AstPrinterTest : public ::testing::Test
{
 protected:
  /** n printed on an AST stream prepared by setup. */
  std::string print(const Node& n,
                    const std::function<void(std::ostream&)>& setup = {})
  {
    std::stringstream ss;
    io::applyOutputLanguage(ss, Language::LANG_AST);
    io::applyDagThresh(ss, 0);
    if (setup)
    {
      setup(ss);
    }
    ss << n;
    return ss.str();
  }
  std::string cmd(const std::function<void(std::ostream&)>& f)
  {
    std::stringstream ss;
    io::applyOutputLanguage(ss, Language::LANG_AST);
    f(ss);
    return ss.str();
  }
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  printer::ast::AstPrinter d_printer;
  TypeNode d_u = d_nm.mkSort("U");
  Node d_a = d_nm.mkVar("a", d_u);
  Node d_b = d_nm.mkVar("b", d_u);
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType({d_u, d_u}, d_u));
};

TEST_F(AstPrinterTest, TermsInPrefixForm)
{
  Node fab = app(d_f, {d_a, d_b});
  Node t = app(d_f, {fab, fab});
  EXPECT_EQ(print(t), "(APPLY_UF f (APPLY_UF f a b) (APPLY_UF f a b))");
  EXPECT_EQ(print(d_nm.mkConstInt(Rational(5))), "(CONST_INTEGER 5)");
  Node unnamed = NodeManager::mkBoundVar(d_u);
  EXPECT_EQ(print(unnamed), "var_" + std::to_string(unnamed.getId()));
  EXPECT_EQ(print(Node::null()), "null");
}

TEST_F(AstPrinterTest, SharedSubtermsInLetBlocks)
{
  Node fab = app(d_f, {d_a, d_b});
  Node t = app(d_f, {fab, fab});
  EXPECT_EQ(print(t, [](std::ostream& o) { io::applyDagThresh(o, 1); }),
            "(LET _let_1 := (APPLY_UF f a b) IN (APPLY_UF f _let_1 _let_1))");
  // A binder's body gets its own block.
  TypeNode i = d_nm.integerType();
  Node x = d_nm.mkBoundVar("x", i);
  Node sum = d_nm.mkNode(kind::ADD, {x, x});
  Node body = d_nm.mkNode(kind::MULT, {sum, sum});
  Node lam = d_nm.mkNode(kind::LAMBDA, {d_nm.mkNode(kind::BOUND_VAR_LIST, x), body});
  EXPECT_EQ(print(lam, [](std::ostream& o) { io::applyDagThresh(o, 1); }),
            "(LAMBDA (BOUND_VAR_LIST x) (LET _let_1 := (ADD x x) IN "
            "(MULT _let_1 _let_1)))");
}

TEST_F(AstPrinterTest, DepthLimit)
{
  Node fab = app(d_f, {d_a, d_b});
  Node t = app(d_f, {fab, d_a});
  EXPECT_EQ(print(t, [](std::ostream& o) { io::applyNodeDepth(o, 1); }),
            "(APPLY_UF f (APPLY_UF (...) (...) (...)) a)");
}

TEST_F(AstPrinterTest, Commands)
{
  using namespace std::placeholders;
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareFunction(o, "c", {}, d_u);
            }),
            "Declare(c,,U)\n");
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareFunction(o, "g", {d_u, d_u}, d_u);
            }),
            "Declare(g,U, U, ,U)\n");
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdCheckSatAssuming(o, {d_a, d_b});
            }),
            "CheckSatAssuming( << a, b, >> )\n");
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdDefineFunction(o, "h", {d_a}, d_u, d_b);
            }),
            "DefineFunction( \"h\", [a], << b >> )\n");
  EXPECT_EQ(cmd([&](std::ostream& o) { d_printer.toStreamCmdPush(o, 2); }),
            "Push(2)\n");
  EXPECT_EQ(cmd([&](std::ostream& o) { d_printer.toStreamCmdCheckSat(o); }),
            "CheckSat()\n");
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdSetInfo(o, "status", "sat");
            }),
            "SetInfo(status, sat)\n");
  EXPECT_EQ(cmd([&](std::ostream& o) { d_printer.toStreamCmdEcho(o, "hi"); }),
            "Echotovra::Command(hi)\n");
  EXPECT_EQ(cmd([&](std::ostream& o) { d_printer.toStreamCmdSuccess(o); }),
            "OK\n");
  EXPECT_EQ(cmd([&](std::ostream& o) {
              d_printer.toStreamCmdDefineType(o, "T", {d_u}, d_u);
            }),
            "DefineType(T,[U],U)\n");
}

}  // namespace
}  // namespace tovra::internal
