#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "command_fixture.h"

namespace tovra::parser::test {

using CommandPrintingTest = CommandFixture;

TEST_F(CommandPrintingTest, EveryCommandPrintsItsNameAndText)
{
  Term x = d_tm.mkConst(d_bool, "x");
  Term y = d_tm.mkConst(d_bool, "y");
  Term i = d_tm.mkConst(d_int, "i");
  Term v = d_tm.mkVar(d_int, "v");
  Term f = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f");
  Term g = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_bool), "g");
  Sort u = d_tm.mkUninterpretedSort("U");
  Sort p = d_tm.mkParamSort("T");
  Term inv = d_tm.mkConst(d_bool, "inv");
  Term pre = d_tm.mkConst(d_bool, "pre");
  Term trans = d_tm.mkConst(d_bool, "trans");
  Term post = d_tm.mkConst(d_bool, "post");

  // Each command with its name and its text.
  using Expected = std::pair<std::string, std::string>;
  std::vector<std::pair<std::shared_ptr<Cmd>, Expected>> cases = {
      // Control commands.
      {std::make_shared<EmptyCommand>("x"), {"empty", ""}},
      {std::make_shared<EchoCommand>("say \"hi\""),
       {"echo", "(echo \"say \"\"hi\"\"\")"}},
      {std::make_shared<AssertCommand>(x), {"assert", "(assert x)"}},
      {std::make_shared<PushCommand>(2), {"push", "(push 2)"}},
      {std::make_shared<PopCommand>(1), {"pop", "(pop 1)"}},
      {std::make_shared<CheckSatCommand>(), {"check-sat", "(check-sat)"}},
      {std::make_shared<CheckSatAssumingCommand>(std::vector<Term>{x, y}),
       {"check-sat-assuming", "(check-sat-assuming ( x y ))"}},
      {std::make_shared<CheckSatAssumingCommand>(std::vector<Term>{}),
       {"check-sat-assuming", "(check-sat-assuming ( ))"}},
      {std::make_shared<ResetCommand>(), {"reset", "(reset)"}},
      {std::make_shared<ResetAssertionsCommand>(),
       {"reset-assertions", "(reset-assertions)"}},
      {std::make_shared<QuitCommand>(), {"exit", "(exit)"}},
      // Synthesis commands.
      {std::make_shared<DeclareSygusVarCommand>("s", d_int),
       {"declare-var", "(declare-var s Int)"}},
      {std::make_shared<SynthFunCommand>(
           "h", std::vector<Term>{v}, d_int, nullptr),
       {"synth-fun", "(synth-fun h ((v Int)) Int)"}},
      {std::make_shared<SygusConstraintCommand>(x, false),
       {"constraint", "(constraint x)"}},
      {std::make_shared<SygusConstraintCommand>(x, true),
       {"assume", "(assume x)"}},
      {std::make_shared<SygusInvConstraintCommand>(inv, pre, trans, post),
       {"inv-constraint", "(inv-constraint inv pre trans post)"}},
      {std::make_shared<CheckSynthCommand>(false),
       {"check-synth", "(check-synth)"}},
      {std::make_shared<CheckSynthCommand>(true),
       {"check-synth-next", "(check-synth-next)"}},
      {std::make_shared<FindSynthCommand>(modes::FindSynthTarget::REWRITE,
                                          nullptr),
       {"find-synth", "(find-synth :rewrite)"}},
      {std::make_shared<FindSynthNextCommand>(),
       {"find-synth-next", "(find-synth-next)"}},
      // Declarations and definitions.
      {std::make_shared<DeclareFunctionCommand>(
           "f", std::vector<Sort>{d_int, d_bool}, d_int),
       {"declare-fun", "(declare-fun f (Int Bool) Int)"}},
      {std::make_shared<DeclareFunctionCommand>(
           "a b", std::vector<Sort>{}, d_int),
       {"declare-fun", "(declare-fun |a b| () Int)"}},
      {std::make_shared<DeclarePoolCommand>(
           "pl", d_int, std::vector<Term>{i, i}),
       {"declare-pool", "(declare-pool pl Int (i i))"}},
      {std::make_shared<DeclareOracleFunCommand>(
           "o", std::vector<Sort>{d_int}, d_bool, "./oracle"),
       {"declare-oracle-fun",
        "(declare-oracle-fun o (Int) Bool ./oracle)"}},
      {std::make_shared<DeclareSortCommand>("S", 0),
       {"declare-sort", "(declare-sort S 0)"}},
      {std::make_shared<DefineSortCommand>(
           "P", std::vector<Sort>{p}, d_tm.mkArraySort(p, p)),
       {"define-sort", "(define-sort P (T) (Array T T))"}},
      {std::make_shared<DefineFunctionCommand>(
           "inc", std::vector<Term>{v}, d_int, v),
       {"define-fun", "(define-fun inc ((v Int)) Int v)"}},
      {std::make_shared<DefineFunctionCommand>("c", d_bool, x),
       {"define-fun", "(define-fun c () Bool x)"}},
      {std::make_shared<DefineFunctionRecCommand>(
           f, std::vector<Term>{v}, v),
       {"define-fun-rec", "(define-fun-rec f ((v Int)) Int v)"}},
      {std::make_shared<DefineFunctionRecCommand>(
           std::vector<Term>{f, g},
           std::vector<std::vector<Term>>{{v}, {v}},
           std::vector<Term>{v, x}),
       {"define-fun-rec",
        "(define-funs-rec ((f ((v Int)) Int) (g ((v Int)) Bool)) (v x))"}},
      {std::make_shared<DeclareHeapCommand>(d_int, d_bool),
       {"declare-heap", "(declare-heap (Int Bool))"}},
      // Model and value queries.
      {std::make_shared<SimplifyCommand>(x), {"simplify", "(simplify x)"}},
      {std::make_shared<GetValueCommand>(std::vector<Term>{x, i}),
       {"get-value", "(get-value ( x i ))"}},
      {std::make_shared<GetModelDomainElementsCommand>(u),
       {"get-model-domain-elements", "(get-model-domain-elements U)"}},
      {std::make_shared<GetAssignmentCommand>(),
       {"get-assignment", "(get-assignment)"}},
      {std::make_shared<GetModelCommand>(), {"get-model", "(get-model)"}},
      {std::make_shared<BlockModelCommand>(modes::BlockModelsMode::VALUES),
       {"block-model", "(block-model :values)"}},
      {std::make_shared<BlockModelValuesCommand>(std::vector<Term>{x, y}),
       {"block-model-values", "(block-model-values (x y))"}},
      {std::make_shared<GetAssertionsCommand>(),
       {"get-assertions", "(get-assertions)"}},
      // Proof, core and answer queries.
      {std::make_shared<GetProofCommand>(modes::ProofComponent::FULL),
       {"get-proof", "(get-proof)"}},
      {std::make_shared<GetProofCommand>(modes::ProofComponent::SAT),
       {"get-proof", "(get-proof :sat)"}},
      {std::make_shared<GetInstantiationsCommand>(),
       {"get-instantiations", "(get-instantiations)"}},
      {std::make_shared<GetInterpolantCommand>("A", x),
       {"get-interpolant", "(get-interpolant A x)"}},
      {std::make_shared<GetInterpolantNextCommand>(),
       {"get-interpolant-next", "(get-interpolant-next)"}},
      {std::make_shared<GetAbductCommand>("A", x),
       {"get-abduct", "(get-abduct A x )"}},
      {std::make_shared<GetAbductNextCommand>(),
       {"get-abduct-next", "(get-abduct-next)"}},
      {std::make_shared<GetQuantifierEliminationCommand>(x, true),
       {"get-qe", "(get-qe x)"}},
      {std::make_shared<GetQuantifierEliminationCommand>(x, false),
       {"get-qe-disjunct", "(get-qe-disjunct x)"}},
      {std::make_shared<GetUnsatAssumptionsCommand>(),
       {"get-unsat-assumptions", "(get-unsat-assumptions)"}},
      {std::make_shared<GetUnsatCoreCommand>(),
       {"get-unsat-core", "(get-unsat-core)"}},
      {std::make_shared<GetUnsatCoreLemmasCommand>(),
       {"get-unsat-core-lemmas", "(get-unsat-core-lemmas)"}},
      {std::make_shared<GetDifficultyCommand>(),
       {"get-difficulty", "(get-difficulty)"}},
      {std::make_shared<GetTimeoutCoreCommand>(),
       {"get-timeout-core", "(get-timeout-core)"}},
      {std::make_shared<GetTimeoutCoreCommand>(std::vector<Term>{x, y}),
       {"get-timeout-core-assuming", "(get-timeout-core-assuming (x y))"}},
      {std::make_shared<GetLearnedLiteralsCommand>(
           modes::LearnedLitType::INPUT),
       {"get-learned-literals", "(get-learned-literals)"}},
      {std::make_shared<GetLearnedLiteralsCommand>(
           modes::LearnedLitType::CONSTANT_PROP),
       {"get-learned-literals", "(get-learned-literals :constant_prop)"}},
      // Info and option commands.
      {std::make_shared<SetBenchmarkLogicCommand>("QF_UF"),
       {"set-logic", "(set-logic QF_UF)"}},
      {std::make_shared<SetInfoCommand>("status", "sat"),
       {"set-info", "(set-info :status sat)"}},
      {std::make_shared<GetInfoCommand>("name"),
       {"get-info", "(get-info :name)"}},
      {std::make_shared<SetOptionCommand>("produce-models", "true"),
       {"set-option", "(set-option :produce-models true)"}},
      {std::make_shared<SetOptionCommand>("regular-output-channel",
                                          "o.txt"),
       {"set-option", "(set-option :regular-output-channel \"o.txt\")"}},
      {std::make_shared<GetOptionCommand>("produce-models"),
       {"get-option", "(get-option :produce-models)"}},
  };
  for (const auto& [cmd, expected] : cases)
  {
    EXPECT_EQ(cmd->getCommandName(), expected.first);
    EXPECT_EQ(cmd->toString(), expected.second) << expected.first;
    std::stringstream ss;
    ss << *cmd;
    EXPECT_EQ(ss.str(), expected.second);
  }
}

TEST_F(CommandPrintingTest, DatatypeDeclaration)
{
  DatatypeDecl list = d_tm.mkDatatypeDecl("List");
  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("nil");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("head", d_int);
  cons.addSelectorSelf("tail");
  list.addConstructor(nil);
  list.addConstructor(cons);
  Sort listSort = d_tm.mkDatatypeSorts({list})[0];
  DatatypeDeclarationCommand cmd(listSort);
  EXPECT_EQ(cmd.getCommandName(), "declare-datatypes");
  EXPECT_EQ(cmd.toString(),
            "(declare-datatypes ((List 0)) (((nil) (cons (head Int) "
            "(tail List)))))");
}

}  // namespace tovra::parser::test
