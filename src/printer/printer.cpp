#include "printer/printer.h"

#include <array>
#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/ast/ast_printer.h"
#include "printer/let_binding.h"
#include "printer/smt2/smt2_printer.h"
#include "smt/instantiation_list.h"
#include "smt/model.h"
#include "smt/unsat_core.h"
#include "theory/inference_id.h"
#include "theory/uf/function_const.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {
/**
 * One printer per language and thread, made on first request and released
 * when the thread ends (the last slot first).
 */
thread_local std::array<std::unique_ptr<Printer>, 3> s_printers;
}  // namespace

Printer::~Printer() {}

std::unique_ptr<Printer> Printer::makePrinter(Language lang)
{
  switch (lang)
  {
    case Language::LANG_SMTLIB_V2_6:
    case Language::LANG_SYGUS_V2:
      return std::make_unique<printer::smt2::Smt2Printer>(
          printer::smt2::Variant::NO_VARIANT);
    case Language::LANG_AST: return std::make_unique<printer::ast::AstPrinter>();
    default: Unhandled() << lang;
  }
}

Printer* Printer::getPrinter(Language lang)
{
  if (lang == Language::LANG_AUTO)
  {
    lang = Language::LANG_SMTLIB_V2_6;
  }
  int32_t i = static_cast<int32_t>(lang);
  if (i < 0 || i >= static_cast<int32_t>(s_printers.size()))
  {
    Unhandled() << lang;
  }
  if (!s_printers[i])
  {
    s_printers[i] = makePrinter(lang);
  }
  return s_printers[i].get();
}

Printer* Printer::getPrinter(std::ostream& out)
{
  return getPrinter(options::ioutils::getOutputLanguage(out));
}

void Printer::toStream(std::ostream& out,
                       TNode n,
                       const LetBinding* lbind,
                       bool letTop) const
{
  if (lbind == nullptr)
  {
    toStream(out, n);
    return;
  }
  toStream(out, lbind->convert(n, letTop));
}

void Printer::toStream(std::ostream& out, const smt::Model& m) const
{
  for (const TypeNode& tn : m.getDeclaredSorts())
  {
    toStreamModelSort(out, tn, m.getDomainElements(tn));
  }
  for (const Node& n : m.getDeclaredTerms())
  {
    toStreamModelTerm(out, n, m.getValue(n));
  }
}

void Printer::toStream(std::ostream& out, const UnsatCore& core) const
{
  for (const Node& formula : core)
  {
    toStreamCmdAssert(out, formula);
    out << std::endl;
  }
}

void Printer::toStream(std::ostream& out, const InstantiationList& is) const
{
  out << "(instantiations " << is.d_quantifiedFormula << std::endl;
  for (const InstantiationVec& inst : is.d_instantiations)
  {
    // The catch-all identifier means the producer was not recorded.
    bool hasSource = inst.d_inferenceId != theory::InferenceId::UNKNOWN;
    out << "  ";
    if (hasSource)
    {
      out << "(! ";
    }
    out << "( ";
    for (const Node& t : inst.d_terms)
    {
      out << t << " ";
    }
    out << ")";
    if (hasSource)
    {
      out << " :source " << inst.d_inferenceId;
      if (!inst.d_sourceArg.isNull())
      {
        out << " " << inst.d_sourceArg;
      }
      out << ")";
    }
    out << std::endl;
  }
  out << ")" << std::endl;
}

void Printer::toStream(std::ostream& out, const SkolemList& sks) const
{
  out << "(skolem " << sks.d_quantifiedFormula << std::endl;
  out << "  ( ";
  for (const Node& k : sks.d_skolems)
  {
    out << k << " ";
  }
  out << ")" << std::endl;
  out << ")" << std::endl;
}

void Printer::toStreamCmdSuccess(std::ostream& out) const
{
  printUnknownCommandStatus(out, "success");
}

void Printer::toStreamCmdInterrupted(std::ostream& out) const
{
  printUnknownCommandStatus(out, "interrupted");
}

void Printer::toStreamCmdUnsupported(std::ostream& out) const
{
  printUnknownCommandStatus(out, "unsupported");
}

void Printer::toStreamCmdFailure(std::ostream& out, const std::string&) const
{
  printUnknownCommandStatus(out, "failure");
}

void Printer::toStreamCmdRecoverableFailure(std::ostream& out,
                                            const std::string&) const
{
  printUnknownCommandStatus(out, "recoverable-failure");
}

void Printer::toStreamCmdEmpty(std::ostream& out, const std::string&) const
{
  printUnknownCommand(out, "empty");
}

void Printer::toStreamCmdEcho(std::ostream& out, const std::string&) const
{
  printUnknownCommand(out, "echo");
}

void Printer::toStreamCmdAssert(std::ostream& out, Node) const
{
  printUnknownCommand(out, "assert");
}

void Printer::toStreamCmdPush(std::ostream& out, uint32_t) const
{
  printUnknownCommand(out, "push");
}

void Printer::toStreamCmdPop(std::ostream& out, uint32_t) const
{
  printUnknownCommand(out, "pop");
}

void Printer::toStreamCmdDeclareFunction(std::ostream& out,
                                         const std::string&,
                                         const std::vector<TypeNode>&,
                                         TypeNode) const
{
  printUnknownCommand(out, "declare-fun");
}

void Printer::toStreamCmdDeclarePool(std::ostream& out,
                                     const std::string&,
                                     TypeNode,
                                     const std::vector<Node>&) const
{
  printUnknownCommand(out, "declare-pool");
}

void Printer::toStreamCmdDeclareOracleFun(std::ostream& out,
                                          const std::string&,
                                          const std::vector<TypeNode>&,
                                          TypeNode,
                                          const std::string&) const
{
  printUnknownCommand(out, "declare-oracle-fun");
}

void Printer::toStreamCmdDeclareType(std::ostream& out,
                                     const std::string&,
                                     size_t) const
{
  printUnknownCommand(out, "declare-sort");
}

void Printer::toStreamCmdDefineType(std::ostream& out,
                                    const std::string&,
                                    const std::vector<TypeNode>&,
                                    TypeNode) const
{
  printUnknownCommand(out, "define-sort");
}

void Printer::toStreamCmdDefineFunction(std::ostream& out,
                                        const std::string&,
                                        const std::vector<Node>&,
                                        TypeNode,
                                        Node) const
{
  printUnknownCommand(out, "define-fun");
}

void Printer::toStreamCmdDefineFunctionRec(
    std::ostream& out,
    const std::vector<Node>&,
    const std::vector<std::vector<Node>>&,
    const std::vector<Node>&) const
{
  printUnknownCommand(out, "define-fun-rec");
}

void Printer::toStreamCmdCheckSat(std::ostream& out) const
{
  printUnknownCommand(out, "check-sat");
}

void Printer::toStreamCmdCheckSatAssuming(std::ostream& out,
                                          const std::vector<Node>&) const
{
  printUnknownCommand(out, "check-sat-assuming");
}

void Printer::toStreamCmdQuery(std::ostream& out, Node) const
{
  printUnknownCommand(out, "query");
}

void Printer::toStreamCmdDeclareVar(std::ostream& out,
                                    const std::string&,
                                    TypeNode) const
{
  printUnknownCommand(out, "declare-var");
}

void Printer::toStreamCmdSynthFun(std::ostream& out,
                                  const std::string&,
                                  const std::vector<Node>&,
                                  TypeNode,
                                  TypeNode) const
{
  printUnknownCommand(out, "synth-fun");
}

void Printer::toStreamCmdConstraint(std::ostream& out, Node) const
{
  printUnknownCommand(out, "constraint");
}

void Printer::toStreamCmdAssume(std::ostream& out, Node) const
{
  printUnknownCommand(out, "assume");
}

void Printer::toStreamCmdInvConstraint(
    std::ostream& out, Node, Node, Node, Node) const
{
  printUnknownCommand(out, "inv-constraint");
}

void Printer::toStreamCmdCheckSynth(std::ostream& out) const
{
  printUnknownCommand(out, "check-synth");
}

void Printer::toStreamCmdCheckSynthNext(std::ostream& out) const
{
  printUnknownCommand(out, "check-synth-next");
}

void Printer::toStreamCmdFindSynth(std::ostream& out,
                                   modes::FindSynthTarget,
                                   TypeNode) const
{
  printUnknownCommand(out, "find-synth");
}

void Printer::toStreamCmdFindSynthNext(std::ostream& out) const
{
  printUnknownCommand(out, "find-synth-next");
}

void Printer::toStreamCmdSimplify(std::ostream& out, Node) const
{
  printUnknownCommand(out, "simplify");
}

void Printer::toStreamCmdGetValue(std::ostream& out,
                                  const std::vector<Node>&) const
{
  printUnknownCommand(out, "get-value");
}

void Printer::toStreamCmdGetModelDomainElements(std::ostream& out,
                                                TypeNode) const
{
  printUnknownCommand(out, "get-model-domain-elements");
}

void Printer::toStreamCmdGetAssignment(std::ostream& out) const
{
  printUnknownCommand(out, "get-assignment");
}

void Printer::toStreamCmdGetModel(std::ostream& out) const
{
  printUnknownCommand(out, "get-model");
}

void Printer::toStreamCmdBlockModel(std::ostream& out,
                                    modes::BlockModelsMode) const
{
  printUnknownCommand(out, "block-model");
}

void Printer::toStreamCmdBlockModelValues(std::ostream& out,
                                          const std::vector<Node>&) const
{
  printUnknownCommand(out, "block-model-values");
}

void Printer::toStreamCmdGetProof(std::ostream& out,
                                  modes::ProofComponent) const
{
  printUnknownCommand(out, "get-proof");
}

void Printer::toStreamCmdGetInterpol(std::ostream& out,
                                     const std::string&,
                                     Node,
                                     TypeNode) const
{
  printUnknownCommand(out, "get-interpolant");
}

void Printer::toStreamCmdGetInterpolNext(std::ostream& out) const
{
  printUnknownCommand(out, "get-interpolant-next");
}

void Printer::toStreamCmdGetAbduct(std::ostream& out,
                                   const std::string&,
                                   Node,
                                   TypeNode) const
{
  printUnknownCommand(out, "get-abduct");
}

void Printer::toStreamCmdGetAbductNext(std::ostream& out) const
{
  printUnknownCommand(out, "get-abduct-next");
}

void Printer::toStreamCmdGetQuantifierElimination(std::ostream& out,
                                                  Node,
                                                  bool) const
{
  printUnknownCommand(out, "get-quantifier-elimination");
}

void Printer::toStreamCmdGetUnsatAssumptions(std::ostream& out) const
{
  printUnknownCommand(out, "get-unsat-assumptions");
}

void Printer::toStreamCmdGetUnsatCore(std::ostream& out) const
{
  printUnknownCommand(out, "get-unsat-core");
}

void Printer::toStreamCmdGetDifficulty(std::ostream& out) const
{
  printUnknownCommand(out, "get-difficulty");
}

void Printer::toStreamCmdGetTimeoutCore(std::ostream& out) const
{
  printUnknownCommand(out, "get-timeout-core");
}

void Printer::toStreamCmdGetTimeoutCoreAssuming(
    std::ostream& out, const std::vector<Node>&) const
{
  printUnknownCommand(out, "get-timeout-core-assuming");
}

void Printer::toStreamCmdGetLearnedLiterals(std::ostream& out,
                                            modes::LearnedLitType) const
{
  printUnknownCommand(out, "get-learned-literals");
}

void Printer::toStreamCmdGetAssertions(std::ostream& out) const
{
  printUnknownCommand(out, "get-assertions");
}

void Printer::toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                           const std::string&) const
{
  printUnknownCommand(out, "set-logic");
}

void Printer::toStreamCmdSetInfo(std::ostream& out,
                                 const std::string&,
                                 const std::string&) const
{
  printUnknownCommand(out, "set-info");
}

void Printer::toStreamCmdGetInfo(std::ostream& out, const std::string&) const
{
  printUnknownCommand(out, "get-info");
}

void Printer::toStreamCmdSetOption(std::ostream& out,
                                   const std::string&,
                                   const std::string&) const
{
  printUnknownCommand(out, "set-option");
}

void Printer::toStreamCmdGetOption(std::ostream& out,
                                   const std::string&) const
{
  printUnknownCommand(out, "get-option");
}

void Printer::toStreamCmdDatatypeDeclaration(
    std::ostream& out, const std::vector<TypeNode>& datatypes) const
{
  printUnknownCommand(
      out, datatypes.size() == 1 ? "declare-datatype" : "declare-datatypes");
}

void Printer::toStreamCmdReset(std::ostream& out) const
{
  printUnknownCommand(out, "reset");
}

void Printer::toStreamCmdResetAssertions(std::ostream& out) const
{
  printUnknownCommand(out, "reset-assertions");
}

void Printer::toStreamCmdQuit(std::ostream& out) const
{
  printUnknownCommand(out, "quit");
}

void Printer::toStreamCmdDeclareHeap(std::ostream& out,
                                     TypeNode,
                                     TypeNode) const
{
  printUnknownCommand(out, "declare-heap");
}

void Printer::toStreamCmdSetUserAttribute(std::ostream& out,
                                          const std::string&,
                                          Node) const
{
  printUnknownCommand(out, "set-user-attribute");
}

void Printer::toStreamCmdGetInstantiations(std::ostream& out) const
{
  printUnknownCommand(out, "get-instantiations");
}

void Printer::toStreamCmdSetExpressionName(std::ostream& out,
                                           Node,
                                           const std::string&) const
{
  printUnknownCommand(out, "set-expression-name");
}

void Printer::toStreamCmdDeclareFunction(std::ostream& out,
                                         const Node& v) const
{
  std::stringstream name;
  toStream(name, v);
  TypeNode type = v.getType();
  std::vector<TypeNode> argTypes;
  if (type.isFunction())
  {
    argTypes = type.getArgTypes();
    type = type.getRangeType();
  }
  toStreamCmdDeclareFunction(out, name.str(), argTypes, type);
}

void Printer::toStreamCmdDeclareType(std::ostream& out, TypeNode type) const
{
  size_t arity = type.isUninterpretedSortConstructor()
                     ? type.getUninterpretedSortConstructorArity()
                     : 0;
  toStreamCmdDeclareType(out, type.getName(), arity);
}

void Printer::toStreamCmdDefineFunction(std::ostream& out,
                                        Node v,
                                        Node lambda) const
{
  std::stringstream name;
  toStream(name, v);
  TypeNode range = v.getType();
  std::vector<Node> formals;
  Node body = lambda;
  Node lam = theory::uf::FunctionConst::toLambda(lambda);
  if (!lam.isNull())
  {
    formals.insert(formals.end(), lam[0].begin(), lam[0].end());
    body = lam[1];
    range = range.getRangeType();
  }
  toStreamCmdDefineFunction(out, name.str(), formals, range, body);
}

void Printer::toStreamCmdDefineFunctionRec(
    std::ostream& out,
    const std::vector<Node>& funcs,
    const std::vector<Node>& lambdas) const
{
  std::vector<std::vector<Node>> formals;
  std::vector<Node> bodies;
  for (const Node& lambda : lambdas)
  {
    formals.emplace_back();
    if (lambda.getKind() == kind::LAMBDA)
    {
      formals.back().insert(
          formals.back().end(), lambda[0].begin(), lambda[0].end());
      bodies.push_back(lambda[1]);
    }
    else
    {
      bodies.push_back(lambda);
    }
  }
  toStreamCmdDefineFunctionRec(out, funcs, formals, bodies);
}

void Printer::printUnknownCommand(std::ostream& out,
                                  const std::string& name) const
{
  out << "ERROR: don't know how to print " << name << " command";
}

void Printer::printUnknownCommandStatus(std::ostream& out,
                                        const std::string& name) const
{
  out << "ERROR: don't know how to print " << name << " command status"
      << std::endl;
}

}  // namespace tovra::internal
