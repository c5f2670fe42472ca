// The benchmark printer: declarations before use, definitions in
// dependency order, assertions, and the preprocessing dumps built on it.
#include "smt/print_benchmark.h"

#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "options/language.h"
#include "printer/printer.h"
#include "solver_engine_fixture.h"
#include "util/output.h"

namespace tovra::internal::test {

class PrintBenchmarkTest : public SolverEngineFixture
{
 protected:
  std::string bench(const std::vector<Node>& defs,
                    const std::vector<Node>& asserts,
                    bool sorted = true)
  {
    std::stringstream ss;
    options::ioutils::applyOutputLanguage(ss, Language::LANG_SMTLIB_V2_6);
    smt::PrintBenchmark pb(&d_nm, Printer::getPrinter(ss), sorted);
    pb.printBenchmark(ss, "QF_UF", defs, asserts);
    return ss.str();
  }
};

TEST_F(PrintBenchmarkTest, DeclarationsComeBeforeTheirUse)
{
  Node g = d_nm.mkVar("g", d_u);
  Node fa = apply(d_f, d_a);
  // g is defined as (f a): f and a are declared before the definition, g is
  // not declared at all.
  std::string out = bench({g.eqNode(fa)}, {g.eqNode(d_b), d_a.eqNode(d_b)});
  EXPECT_EQ(out,
            "(set-logic QF_UF)\n"
            "(declare-sort U 0)\n"
            "(declare-fun a () U)\n"
            "(declare-fun f (U) U)\n"
            "(define-fun g () U (f a))\n"
            "(declare-fun b () U)\n"
            "(assert (= g b))\n"
            "(assert (= a b))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, DefinitionsFollowTheirDependencies)
{
  Node g = d_nm.mkVar("g", d_u);
  Node h = d_nm.mkVar("h", d_u);
  std::string out =
      bench({h.eqNode(apply(d_f, g)), g.eqNode(d_a)}, {h.eqNode(d_b)});
  size_t defG = out.find("(define-fun g ");
  size_t defH = out.find("(define-fun h ");
  ASSERT_NE(defG, std::string::npos);
  ASSERT_NE(defH, std::string::npos);
  EXPECT_LT(defG, defH);
}

TEST_F(PrintBenchmarkTest, UnhandledDefinitionsAreReportedAndDropped)
{
  std::stringstream warnings;
  std::ostream& old = WarningChannel.getStream();
  WarningChannel.setStream(warnings);
  Node def = apply(d_f, d_a).eqNode(d_b);
  std::string out = bench({def}, {d_a.eqNode(d_b)});
  WarningChannel.setStream(old);
  EXPECT_EQ(warnings.str(), "Unhandled definition: (= (f a) b)\n");
  EXPECT_EQ(out.find("define-fun"), std::string::npos);
}

TEST_F(PrintBenchmarkTest, NoPrintSymbolsAreNotDeclared)
{
  Node c = d_nm.mkVar("hidden", d_u);
  smt::PrintBenchmark::markNoPrint(c);
  std::string out = bench({}, {c.eqNode(d_a)});
  EXPECT_EQ(out.find("(declare-fun hidden"), std::string::npos);
  EXPECT_NE(out.find("(declare-fun a () U)"), std::string::npos);
}

TEST_F(PrintBenchmarkTest, PreprocessingDumps)
{
  auto slv = makeEngine("QF_UF",
                        {{"output", "pre-asserts"}, {"output", "post-asserts"}});
  EngineStreamCapture capture(std::cout);
  slv->declareConst(d_p);
  slv->assertFormula(mkOr(d_p, d_q));
  slv->checkSat();
  std::string text = capture.str();
  EXPECT_NE(text.find(";; pre-asserts start\n(set-logic QF_UF)\n"),
            std::string::npos);
  EXPECT_NE(text.find("(assert (or p q))\n(check-sat)\n;; pre-asserts end"),
            std::string::npos);
  EXPECT_NE(text.find(";; post-asserts end"), std::string::npos);
}

}  // namespace tovra::internal::test
