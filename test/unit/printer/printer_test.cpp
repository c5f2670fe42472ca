#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "printer/printer.h"
#include "printer/smt2/smt2_printer.h"
#include "smt/instantiation_list.h"
#include "smt/model.h"
#include "smt/unsat_core.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

/**
 * A printer that keeps every fallback of the base class and records what
 * the convenience forms and the model layout hand to its slots.
 */
class FallbackPrinter : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override
  {
    Printer::getPrinter(Language::LANG_SMTLIB_V2_6)->toStream(out, n);
  }
  void toStream(std::ostream& out, Kind k) const override { out << "KIND"; }
  using Printer::toStream;
  using Printer::toStreamCmdDeclareFunction;
  using Printer::toStreamCmdDeclareType;
  using Printer::toStreamCmdDefineFunction;
  using Printer::toStreamCmdDefineFunctionRec;

  void toStreamModelSort(std::ostream& out,
                         TypeNode tn,
                         const std::vector<Node>& elements) const override
  {
    out << "[sort " << tn << " " << elements.size() << "]";
  }
  void toStreamModelTerm(std::ostream& out,
                         const Node& n,
                         const Node& value) const override
  {
    out << "[term " << n << " " << value << "]";
  }
  void toStreamCmdDeclareFunction(std::ostream& out,
                                  const std::string& id,
                                  const std::vector<TypeNode>& argTypes,
                                  TypeNode type) const override
  {
    out << "declare " << id << " " << argTypes.size() << " " << type;
  }
  void toStreamCmdDeclareType(std::ostream& out,
                              const std::string& id,
                              size_t arity) const override
  {
    out << "sort " << id << " " << arity;
  }
  void toStreamCmdDefineFunction(std::ostream& out,
                                 const std::string& id,
                                 const std::vector<Node>& formals,
                                 TypeNode range,
                                 Node formula) const override
  {
    out << "define " << id << " " << formals.size() << " " << range << " "
        << formula;
  }
  void toStreamCmdDefineFunctionRec(
      std::ostream& out,
      const std::vector<Node>& funcs,
      const std::vector<std::vector<Node>>& formals,
      const std::vector<Node>& formulas) const override
  {
    for (size_t i = 0; i < funcs.size(); ++i)
    {
      out << "[" << funcs[i] << " " << formals[i].size() << " " << formulas[i]
          << "]";
    }
  }
};

class PrinterTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_b = d_nm.mkVar("b", d_int);
  Node d_p = d_nm.mkVar("p", d_bool);
  FallbackPrinter d_printer;

  std::string print(const std::function<void(std::ostream&)>& f)
  {
    std::stringstream ss;
    f(ss);
    return ss.str();
  }
};

TEST_F(PrinterTest, OnePrinterPerLanguageAndThread)
{
  Printer* p = Printer::getPrinter(Language::LANG_AUTO);
  EXPECT_EQ(p, Printer::getPrinter(Language::LANG_SMTLIB_V2_6));
  EXPECT_EQ(p, Printer::getPrinter(Language::LANG_SMTLIB_V2_6));
  Printer* sygus = Printer::getPrinter(Language::LANG_SYGUS_V2);
  EXPECT_NE(p, sygus);
  EXPECT_NE(dynamic_cast<printer::smt2::Smt2Printer*>(sygus), nullptr);
  Printer* other = nullptr;
  std::thread t(
      [&other] { other = Printer::getPrinter(Language::LANG_SMTLIB_V2_6); });
  t.join();
  EXPECT_NE(other, p);
  // A stream without a language uses the thread's default.
  std::stringstream ss;
  EXPECT_EQ(Printer::getPrinter(ss), p);
  options::ioutils::applyOutputLanguage(ss, Language::LANG_SYGUS_V2);
  EXPECT_EQ(Printer::getPrinter(ss), sygus);
}

TEST_F(PrinterTest, LanguageOutsideTheCacheIsFatal)
{
  EXPECT_DEATH(Printer::getPrinter(static_cast<Language>(3)),
               "Unhandled case encountered undefined_language");
  EXPECT_DEATH(Printer::makePrinter(Language::LANG_AUTO),
               "Unhandled case encountered LANG_AUTO");
}

TEST_F(PrinterTest, ResponseFallbacks)
{
  const std::vector<std::pair<std::function<void(std::ostream&)>,
                              std::string>>
      cases = {
          {[&](std::ostream& o) { d_printer.toStreamCmdSuccess(o); },
           "success"},
          {[&](std::ostream& o) { d_printer.toStreamCmdInterrupted(o); },
           "interrupted"},
          {[&](std::ostream& o) { d_printer.toStreamCmdUnsupported(o); },
           "unsupported"},
          {[&](std::ostream& o) { d_printer.toStreamCmdFailure(o, "msg"); },
           "failure"},
          {[&](std::ostream& o) {
             d_printer.toStreamCmdRecoverableFailure(o, "msg");
           },
           "recoverable-failure"},
      };
  for (const auto& [f, name] : cases)
  {
    EXPECT_EQ(print(f),
              "ERROR: don't know how to print " + name + " command status\n");
  }
}

TEST_F(PrinterTest, CommandFallbacks)
{
  const FallbackPrinter& p = d_printer;
  std::vector<Node> nodes{d_a};
  std::vector<TypeNode> sorts{d_int};
  const std::vector<std::pair<std::function<void(std::ostream&)>,
                              std::string>>
      cases = {
          {[&](std::ostream& o) { p.toStreamCmdEmpty(o, "x"); }, "empty"},
          {[&](std::ostream& o) { p.toStreamCmdEcho(o, "x"); }, "echo"},
          {[&](std::ostream& o) { p.toStreamCmdAssert(o, d_p); }, "assert"},
          {[&](std::ostream& o) { p.toStreamCmdPush(o, 1); }, "push"},
          {[&](std::ostream& o) { p.toStreamCmdPop(o, 1); }, "pop"},
          {[&](std::ostream& o) {
             p.Printer::toStreamCmdDeclareFunction(o, "f", sorts, d_int);
           },
           "declare-fun"},
          {[&](std::ostream& o) { p.toStreamCmdDeclarePool(o, "p", d_int, nodes); },
           "declare-pool"},
          {[&](std::ostream& o) {
             p.toStreamCmdDeclareOracleFun(o, "f", sorts, d_int, "bin");
           },
           "declare-oracle-fun"},
          {[&](std::ostream& o) { p.Printer::toStreamCmdDeclareType(o, "U", 0); },
           "declare-sort"},
          {[&](std::ostream& o) { p.toStreamCmdDefineType(o, "S", sorts, d_int); },
           "define-sort"},
          {[&](std::ostream& o) {
             p.Printer::toStreamCmdDefineFunction(o, "f", nodes, d_int, d_a);
           },
           "define-fun"},
          {[&](std::ostream& o) {
             p.Printer::toStreamCmdDefineFunctionRec(o, nodes, {nodes}, nodes);
           },
           "define-fun-rec"},
          {[&](std::ostream& o) { p.toStreamCmdCheckSat(o); }, "check-sat"},
          {[&](std::ostream& o) { p.toStreamCmdCheckSatAssuming(o, nodes); },
           "check-sat-assuming"},
          {[&](std::ostream& o) { p.toStreamCmdQuery(o, d_p); }, "query"},
          {[&](std::ostream& o) { p.toStreamCmdDeclareVar(o, "v", d_int); },
           "declare-var"},
          {[&](std::ostream& o) {
             p.toStreamCmdSynthFun(o, "f", nodes, d_int, TypeNode::null());
           },
           "synth-fun"},
          {[&](std::ostream& o) { p.toStreamCmdConstraint(o, d_p); },
           "constraint"},
          {[&](std::ostream& o) { p.toStreamCmdAssume(o, d_p); }, "assume"},
          {[&](std::ostream& o) {
             p.toStreamCmdInvConstraint(o, d_p, d_p, d_p, d_p);
           },
           "inv-constraint"},
          {[&](std::ostream& o) { p.toStreamCmdCheckSynth(o); }, "check-synth"},
          {[&](std::ostream& o) { p.toStreamCmdCheckSynthNext(o); },
           "check-synth-next"},
          {[&](std::ostream& o) {
             p.toStreamCmdFindSynth(
                 o, static_cast<modes::FindSynthTarget>(0), TypeNode::null());
           },
           "find-synth"},
          {[&](std::ostream& o) { p.toStreamCmdFindSynthNext(o); },
           "find-synth-next"},
          {[&](std::ostream& o) { p.toStreamCmdSimplify(o, d_a); }, "simplify"},
          {[&](std::ostream& o) { p.toStreamCmdGetValue(o, nodes); },
           "get-value"},
          {[&](std::ostream& o) { p.toStreamCmdGetModelDomainElements(o, d_int); },
           "get-model-domain-elements"},
          {[&](std::ostream& o) { p.toStreamCmdGetAssignment(o); },
           "get-assignment"},
          {[&](std::ostream& o) { p.toStreamCmdGetModel(o); }, "get-model"},
          {[&](std::ostream& o) {
             p.toStreamCmdBlockModel(o, static_cast<modes::BlockModelsMode>(0));
           },
           "block-model"},
          {[&](std::ostream& o) { p.toStreamCmdBlockModelValues(o, nodes); },
           "block-model-values"},
          {[&](std::ostream& o) {
             p.toStreamCmdGetProof(o, static_cast<modes::ProofComponent>(4));
           },
           "get-proof"},
          {[&](std::ostream& o) {
             p.toStreamCmdGetInterpol(o, "i", d_p, TypeNode::null());
           },
           "get-interpolant"},
          {[&](std::ostream& o) { p.toStreamCmdGetInterpolNext(o); },
           "get-interpolant-next"},
          {[&](std::ostream& o) {
             p.toStreamCmdGetAbduct(o, "a", d_p, TypeNode::null());
           },
           "get-abduct"},
          {[&](std::ostream& o) { p.toStreamCmdGetAbductNext(o); },
           "get-abduct-next"},
          {[&](std::ostream& o) {
             p.toStreamCmdGetQuantifierElimination(o, d_p, true);
           },
           "get-quantifier-elimination"},
          {[&](std::ostream& o) { p.toStreamCmdGetUnsatAssumptions(o); },
           "get-unsat-assumptions"},
          {[&](std::ostream& o) { p.toStreamCmdGetUnsatCore(o); },
           "get-unsat-core"},
          {[&](std::ostream& o) { p.toStreamCmdGetDifficulty(o); },
           "get-difficulty"},
          {[&](std::ostream& o) { p.toStreamCmdGetTimeoutCore(o); },
           "get-timeout-core"},
          {[&](std::ostream& o) { p.toStreamCmdGetTimeoutCoreAssuming(o, nodes); },
           "get-timeout-core-assuming"},
          {[&](std::ostream& o) {
             p.toStreamCmdGetLearnedLiterals(
                 o, static_cast<modes::LearnedLitType>(0));
           },
           "get-learned-literals"},
          {[&](std::ostream& o) { p.toStreamCmdGetAssertions(o); },
           "get-assertions"},
          {[&](std::ostream& o) { p.toStreamCmdSetBenchmarkLogic(o, "ALL"); },
           "set-logic"},
          {[&](std::ostream& o) { p.toStreamCmdSetInfo(o, "status", "sat"); },
           "set-info"},
          {[&](std::ostream& o) { p.toStreamCmdGetInfo(o, "name"); }, "get-info"},
          {[&](std::ostream& o) { p.toStreamCmdSetOption(o, "o", "v"); },
           "set-option"},
          {[&](std::ostream& o) { p.toStreamCmdGetOption(o, "o"); },
           "get-option"},
          {[&](std::ostream& o) { p.toStreamCmdDatatypeDeclaration(o, sorts); },
           "declare-datatype"},
          {[&](std::ostream& o) { p.toStreamCmdDatatypeDeclaration(o, {}); },
           "declare-datatypes"},
          {[&](std::ostream& o) {
             p.toStreamCmdDatatypeDeclaration(o, {d_int, d_bool});
           },
           "declare-datatypes"},
          {[&](std::ostream& o) { p.toStreamCmdReset(o); }, "reset"},
          {[&](std::ostream& o) { p.toStreamCmdResetAssertions(o); },
           "reset-assertions"},
          {[&](std::ostream& o) { p.toStreamCmdQuit(o); }, "quit"},
          {[&](std::ostream& o) { p.toStreamCmdDeclareHeap(o, d_int, d_int); },
           "declare-heap"},
          {[&](std::ostream& o) { p.toStreamCmdSetUserAttribute(o, "a", d_p); },
           "set-user-attribute"},
          {[&](std::ostream& o) { p.toStreamCmdGetInstantiations(o); },
           "get-instantiations"},
          {[&](std::ostream& o) { p.toStreamCmdSetExpressionName(o, d_p, "n"); },
           "set-expression-name"},
      };
  for (const auto& [f, name] : cases)
  {
    // No line break: the caller ends the line.
    EXPECT_EQ(print(f), "ERROR: don't know how to print " + name + " command");
  }
  // The three plain members print the fallback in every language.
  EXPECT_EQ(print([](std::ostream& o) {
              Printer::getPrinter(Language::LANG_SMTLIB_V2_6)
                  ->toStreamCmdGetInstantiations(o);
            }),
            "ERROR: don't know how to print get-instantiations command");
}

TEST_F(PrinterTest, ConvenienceForms)
{
  TypeNode fType = d_nm.mkFunctionType({d_int, d_int}, d_bool);
  Node f = d_nm.mkVar("f", fType);
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareFunction(o, f);
            }),
            "declare f 2 Bool");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareFunction(o, d_a);
            }),
            "declare a 0 Int");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareType(o, d_nm.mkSort("U"));
            }),
            "sort U 0");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDeclareType(o,
                                               d_nm.mkSortConstructor("L", 2));
            }),
            "sort L 2");

  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = NodeManager::mkBoundVar("y", d_int);
  Node bvl = d_nm.mkNode(kind::BOUND_VAR_LIST, x, y);
  Node lambda = d_nm.mkNode(kind::LAMBDA, bvl, d_nm.mkNode(kind::EQUAL, x, y));
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDefineFunction(o, f, lambda);
            }),
            "define f 2 Bool (= x y)");
  // A definition that is not a function keeps the symbol's whole sort.
  Node g = d_nm.mkVar("g", fType);
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDefineFunction(o, f, g);
            }),
            "define f 0 (-> Int Int Bool) g");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStreamCmdDefineFunctionRec(o, {f, d_a}, {lambda, d_b});
            }),
            "[f 2 (= x y)][a 0 b]");
}

TEST_F(PrinterTest, ModelAndCoreLayouts)
{
  TypeNode u = d_nm.mkSort("U");
  smt::Model m(true, "input.smt2");
  m.addDeclarationSort(u, {d_a, d_b});
  m.addDeclarationTerm(d_a, d_nm.mkConstInt(Rational(1)));
  m.addDeclarationTerm(d_b, d_nm.mkConstInt(Rational(2)));
  // The base model has no enclosing text of its own.
  EXPECT_EQ(print([&](std::ostream& o) { d_printer.toStream(o, m); }),
            "[sort U 2][term a 1][term b 2]");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, UnsatCore(std::vector<Node>{}));
            }),
            "");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, UnsatCore(std::vector<Node>{d_p, d_p}));
            }),
            "ERROR: don't know how to print assert command\n"
            "ERROR: don't know how to print assert command\n");
}

TEST_F(PrinterTest, InstantiationAndSkolemLists)
{
  InstantiationList ilist;
  ilist.initialize(d_p);
  ilist.d_instantiations.emplace_back(std::vector<Node>{d_a, d_b});
  ilist.d_instantiations.emplace_back(std::vector<Node>{d_a},
                                      theory::InferenceId::NONE);
  ilist.d_instantiations.emplace_back(
      std::vector<Node>{}, theory::InferenceId::NONE, d_b);
  ilist.d_instantiations.emplace_back(std::vector<Node>{});
  std::stringstream ss;
  ss << ilist;
  EXPECT_EQ(ss.str(),
            "(instantiations p\n"
            "  ( a b )\n"
            "  (! ( a ) :source NONE)\n"
            "  (! ( ) :source NONE b)\n"
            "  ( )\n"
            ")\n");
  std::stringstream sk;
  sk << SkolemList(d_p, {d_a, d_b});
  EXPECT_EQ(sk.str(), "(skolem p\n  ( a b )\n)\n");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, SkolemList(d_p, {}));
            }),
            "(skolem p\n  ( )\n)\n");
}

TEST_F(PrinterTest, TermWithLetBinding)
{
  Node f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node fa = d_nm.mkNode(kind::APPLY_UF, {f, d_a});
  Node n = d_nm.mkNode(kind::ADD, fa, fa);
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, n, nullptr, true);
            }),
            "(let ((_let_1 (f a))) (+ _let_1 _let_1))");
  LetBinding lbind("_let_", 2);
  std::vector<Node> letList;
  lbind.letify(n, letList);
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, n, &lbind, true);
            }),
            "(+ _let_1 _let_1)");
  EXPECT_EQ(print([&](std::ostream& o) {
              d_printer.toStream(o, fa, &lbind, false);
            }),
            "(f a)");
  lbind.popScope();
}

}  // namespace
}  // namespace tovra::internal
