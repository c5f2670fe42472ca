// The SMT-LIB text of every command and command response.
#include <ostream>

#include "api/api_enum_names.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "printer/smt2/smt2_printer.h"
#include "printer/smt2/smt2_symbols.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal::printer::smt2 {

namespace {

/** Grammar sorts are printed once synthesis datatypes can be walked back. */
void toStreamGrammar(std::ostream& out, TypeNode sygusType)
{
  throwNotYetSupported("printing synthesis grammars in SMT-LIB");
}

/** Each node followed by one space. */
void toStreamEachSpaced(std::ostream& out,
                        const Smt2Printer& p,
                        const std::vector<Node>& nodes)
{
  for (const Node& n : nodes)
  {
    p.toStream(out, n);
    out << " ";
  }
}

/** The nodes separated by single spaces. */
void toStreamSeparated(std::ostream& out,
                       const Smt2Printer& p,
                       const std::vector<Node>& nodes)
{
  for (size_t i = 0, n = nodes.size(); i < n; ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    p.toStream(out, nodes[i]);
  }
}

/**
 * The message on one line: each line break and the blanks around it become
 * one blank, and trailing ones go.
 */
std::string oneLine(const std::string& message)
{
  std::string res;
  bool pendingBreak = false;
  for (char c : message)
  {
    if (c == '\n' || c == '\r')
    {
      pendingBreak = true;
      continue;
    }
    if (pendingBreak)
    {
      while (!res.empty() && res.back() == ' ')
      {
        res.pop_back();
      }
      if (c == ' ' || c == '\t')
      {
        continue;
      }
      if (!res.empty())
      {
        res += ' ';
      }
      pendingBreak = false;
    }
    res += c;
  }
  while (pendingBreak && !res.empty() && res.back() == ' ')
  {
    res.pop_back();
  }
  return res;
}

}  // namespace

/** An error response is one line, whatever the message holds. */
void errorToStream(std::ostream& out, const std::string& message)
{
  out << "(error " << quoteString(oneLine(message)) << ")" << std::endl;
}

void Smt2Printer::toStreamSortedVarList(std::ostream& out,
                                        const std::vector<Node>& vars) const
{
  out << "(";
  for (size_t i = 0, n = vars.size(); i < n; ++i)
  {
    out << (i == 0 ? "(" : " (");
    toStream(out, vars[i]);
    out << " ";
    toStreamType(out, vars[i].getType());
    out << ")";
  }
  out << ")";
}

void Smt2Printer::toStreamDeclareType(std::ostream& out,
                                      const std::vector<TypeNode>& argTypes,
                                      TypeNode type) const
{
  out << "(";
  for (size_t i = 0, n = argTypes.size(); i < n; ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    toStreamType(out, argTypes[i]);
  }
  out << ") ";
  toStreamType(out, type);
}

void Smt2Printer::toStreamCmdSuccess(std::ostream& out) const
{
  out << "success" << std::endl;
}

void Smt2Printer::toStreamCmdInterrupted(std::ostream& out) const
{
  out << "interrupted" << std::endl;
}

void Smt2Printer::toStreamCmdUnsupported(std::ostream& out) const
{
  out << "unsupported" << std::endl;
}

void Smt2Printer::toStreamCmdFailure(std::ostream& out,
                                     const std::string& message) const
{
  errorToStream(out, message);
}

void Smt2Printer::toStreamCmdRecoverableFailure(
    std::ostream& out, const std::string& message) const
{
  errorToStream(out, message);
}

void Smt2Printer::toStreamCmdEmpty(std::ostream&, const std::string&) const {}

void Smt2Printer::toStreamCmdEcho(std::ostream& out,
                                  const std::string& output) const
{
  out << "(echo " << quoteString(output) << ")";
}

void Smt2Printer::toStreamCmdAssert(std::ostream& out, Node n) const
{
  out << "(assert ";
  toStream(out, n);
  out << ")";
}

void Smt2Printer::toStreamCmdPush(std::ostream& out, uint32_t nscopes) const
{
  out << "(push " << nscopes << ")";
}

void Smt2Printer::toStreamCmdPop(std::ostream& out, uint32_t nscopes) const
{
  out << "(pop " << nscopes << ")";
}

void Smt2Printer::toStreamCmdDeclareFunction(
    std::ostream& out,
    const std::string& id,
    const std::vector<TypeNode>& argTypes,
    TypeNode type) const
{
  if (d_variant != Variant::PROOF_FORMAT_VARIANT)
  {
    out << "(declare-fun " << quoteSymbol(id) << " ";
    toStreamDeclareType(out, argTypes, type);
    out << ")";
    return;
  }
  out << "(declare-const " << quoteSymbol(id);
  if (!argTypes.empty())
  {
    out << " (->";
    for (const TypeNode& t : argTypes)
    {
      out << " ";
      toStreamType(out, t);
    }
  }
  out << " ";
  toStreamType(out, type);
  out << (argTypes.empty() ? ")" : "))");
}

void Smt2Printer::toStreamCmdDeclarePool(
    std::ostream& out,
    const std::string& id,
    TypeNode type,
    const std::vector<Node>& initValue) const
{
  out << "(declare-pool " << quoteSymbol(id) << " ";
  toStreamType(out, type);
  out << " (";
  toStreamSeparated(out, *this, initValue);
  out << "))";
}

void Smt2Printer::toStreamCmdDeclareOracleFun(
    std::ostream& out,
    const std::string& id,
    const std::vector<TypeNode>& argTypes,
    TypeNode type,
    const std::string& binName) const
{
  out << "(declare-oracle-fun " << quoteSymbol(id) << " ";
  toStreamDeclareType(out, argTypes, type);
  out << " " << binName << ")";
}

void Smt2Printer::toStreamCmdDeclareType(std::ostream& out,
                                         const std::string& id,
                                         size_t arity) const
{
  if (d_variant != Variant::PROOF_FORMAT_VARIANT)
  {
    out << "(declare-sort " << quoteSymbol(id) << " " << arity << ")";
    return;
  }
  out << "(declare-const " << quoteSymbol(id) << " ";
  if (arity == 0)
  {
    out << "Type)";
    return;
  }
  out << "(->";
  for (size_t i = 0; i < arity; ++i)
  {
    out << " Type";
  }
  out << " Type))";
}

void Smt2Printer::toStreamCmdDefineType(std::ostream& out,
                                        const std::string& id,
                                        const std::vector<TypeNode>& params,
                                        TypeNode t) const
{
  out << "(define-sort " << quoteSymbol(id) << " ";
  toStreamDeclareType(out, params, t);
  out << ")";
}

void Smt2Printer::toStreamCmdDefineFunction(std::ostream& out,
                                            const std::string& id,
                                            const std::vector<Node>& formals,
                                            TypeNode range,
                                            Node formula) const
{
  if (d_variant == Variant::PROOF_FORMAT_VARIANT)
  {
    out << "(define " << quoteSymbol(id) << " ";
    toStreamSortedVarList(out, formals);
  }
  else
  {
    out << "(define-fun " << quoteSymbol(id) << " ";
    toStreamSortedVarList(out, formals);
    out << " ";
    toStreamType(out, range);
  }
  out << " ";
  toStream(out, formula);
  out << ")";
}

void Smt2Printer::toStreamCmdDefineFunctionRec(
    std::ostream& out,
    const std::vector<Node>& funcs,
    const std::vector<std::vector<Node>>& formals,
    const std::vector<Node>& formulas) const
{
  bool several = funcs.size() > 1;
  out << "(define-fun" << (several ? "s" : "") << "-rec ";
  if (several)
  {
    out << "(";
  }
  for (size_t i = 0, n = funcs.size(); i < n; ++i)
  {
    if (several)
    {
      out << (i == 0 ? "(" : " (");
    }
    toStream(out, funcs[i]);
    out << " ";
    toStreamSortedVarList(out, formals[i]);
    out << " ";
    TypeNode type = funcs[i].getType();
    toStreamType(out, type.isFunction() ? type.getRangeType() : type);
    if (several)
    {
      out << ")";
    }
  }
  out << (several ? ") (" : " ");
  toStreamSeparated(out, *this, formulas);
  if (several)
  {
    out << ")";
  }
  out << ")";
}

void Smt2Printer::toStreamCmdCheckSat(std::ostream& out) const
{
  out << "(check-sat)";
}

void Smt2Printer::toStreamCmdCheckSatAssuming(
    std::ostream& out, const std::vector<Node>& nodes) const
{
  out << "(check-sat-assuming ( ";
  toStreamEachSpaced(out, *this, nodes);
  out << "))";
}

void Smt2Printer::toStreamCmdQuery(std::ostream& out, Node n) const
{
  if (n.isNull())
  {
    toStreamCmdCheckSat(out);
  }
  else
  {
    toStreamCmdCheckSatAssuming(out, {n});
  }
}

void Smt2Printer::toStreamCmdDeclareVar(std::ostream& out,
                                        const std::string& id,
                                        TypeNode type) const
{
  out << "(declare-var " << quoteSymbol(id) << " ";
  toStreamType(out, type);
  out << ")";
}

void Smt2Printer::toStreamCmdSynthFun(std::ostream& out,
                                      const std::string& id,
                                      const std::vector<Node>& vars,
                                      TypeNode rangeType,
                                      TypeNode sygusType) const
{
  out << "(synth-fun " << quoteSymbol(id) << " ";
  toStreamSortedVarList(out, vars);
  out << " ";
  toStreamType(out, rangeType);
  if (!sygusType.isNull())
  {
    toStreamGrammar(out, sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdConstraint(std::ostream& out, Node n) const
{
  out << "(constraint ";
  toStream(out, n);
  out << ")";
}

void Smt2Printer::toStreamCmdAssume(std::ostream& out, Node n) const
{
  out << "(assume ";
  toStream(out, n);
  out << ")";
}

void Smt2Printer::toStreamCmdInvConstraint(
    std::ostream& out, Node inv, Node pre, Node trans, Node post) const
{
  out << "(inv-constraint ";
  toStreamSeparated(out, *this, {inv, pre, trans, post});
  out << ")";
}

void Smt2Printer::toStreamCmdCheckSynth(std::ostream& out) const
{
  out << "(check-synth)";
}

void Smt2Printer::toStreamCmdCheckSynthNext(std::ostream& out) const
{
  out << "(check-synth-next)";
}

void Smt2Printer::toStreamCmdFindSynth(std::ostream& out,
                                       modes::FindSynthTarget fst,
                                       TypeNode sygusType) const
{
  out << "(find-synth :" << modes::toName(fst);
  if (!sygusType.isNull())
  {
    out << " ";
    toStreamGrammar(out, sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdFindSynthNext(std::ostream& out) const
{
  out << "(find-synth-next)";
}

void Smt2Printer::toStreamCmdSimplify(std::ostream& out, Node n) const
{
  out << "(simplify ";
  toStream(out, n);
  out << ")";
}

void Smt2Printer::toStreamCmdGetValue(std::ostream& out,
                                      const std::vector<Node>& nodes) const
{
  out << "(get-value ( ";
  toStreamEachSpaced(out, *this, nodes);
  out << "))";
}

void Smt2Printer::toStreamCmdGetModelDomainElements(std::ostream& out,
                                                    TypeNode type) const
{
  out << "(get-model-domain-elements ";
  toStreamType(out, type);
  out << ")";
}

void Smt2Printer::toStreamCmdGetAssignment(std::ostream& out) const
{
  out << "(get-assignment)";
}

void Smt2Printer::toStreamCmdGetModel(std::ostream& out) const
{
  out << "(get-model)";
}

void Smt2Printer::toStreamCmdBlockModel(std::ostream& out,
                                        modes::BlockModelsMode mode) const
{
  int32_t m = static_cast<int32_t>(mode);
  if (m != 0 && m != 1)
  {
    Unreachable() << "Invalid block models mode " << modes::toName(mode);
  }
  out << "(block-model :" << modes::toName(mode) << ")";
}

void Smt2Printer::toStreamCmdBlockModelValues(
    std::ostream& out, const std::vector<Node>& nodes) const
{
  out << "(block-model-values (";
  toStreamSeparated(out, *this, nodes);
  out << "))";
}

void Smt2Printer::toStreamCmdGetProof(std::ostream& out,
                                      modes::ProofComponent c) const
{
  out << "(get-proof";
  if (std::string(modes::toName(c)) != "full")
  {
    out << " :" << modes::toName(c);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetInterpol(std::ostream& out,
                                         const std::string& name,
                                         Node conj,
                                         TypeNode sygusType) const
{
  out << "(get-interpolant " << quoteSymbol(name) << " ";
  toStream(out, conj);
  if (!sygusType.isNull())
  {
    out << " ";
    toStreamGrammar(out, sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetInterpolNext(std::ostream& out) const
{
  out << "(get-interpolant-next)";
}

void Smt2Printer::toStreamCmdGetAbduct(std::ostream& out,
                                       const std::string& name,
                                       Node conj,
                                       TypeNode sygusType) const
{
  out << "(get-abduct " << name << " ";
  toStream(out, conj);
  out << " ";
  if (!sygusType.isNull())
  {
    toStreamGrammar(out, sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetAbductNext(std::ostream& out) const
{
  out << "(get-abduct-next)";
}

void Smt2Printer::toStreamCmdGetQuantifierElimination(std::ostream& out,
                                                      Node n,
                                                      bool doFull) const
{
  out << "(" << (doFull ? "get-qe" : "get-qe-disjunct") << " ";
  toStream(out, n);
  out << ")";
}

void Smt2Printer::toStreamCmdGetUnsatAssumptions(std::ostream& out) const
{
  out << "(get-unsat-assumptions)";
}

void Smt2Printer::toStreamCmdGetUnsatCore(std::ostream& out) const
{
  out << "(get-unsat-core)";
}

void Smt2Printer::toStreamCmdGetDifficulty(std::ostream& out) const
{
  out << "(get-difficulty)";
}

void Smt2Printer::toStreamCmdGetTimeoutCore(std::ostream& out) const
{
  out << "(get-timeout-core)";
}

void Smt2Printer::toStreamCmdGetTimeoutCoreAssuming(
    std::ostream& out, const std::vector<Node>& assumptions) const
{
  out << "(get-timeout-core-assuming (";
  toStreamSeparated(out, *this, assumptions);
  out << "))";
}

void Smt2Printer::toStreamCmdGetLearnedLiterals(std::ostream& out,
                                                modes::LearnedLitType t) const
{
  out << "(get-learned-literals";
  if (std::string(modes::toName(t)) != "input")
  {
    out << " :" << modes::toName(t);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetAssertions(std::ostream& out) const
{
  out << "(get-assertions)";
}

void Smt2Printer::toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                               const std::string& logic) const
{
  out << "(set-logic " << logic << ")";
}

void Smt2Printer::toStreamCmdSetInfo(std::ostream& out,
                                     const std::string& flag,
                                     const std::string& value) const
{
  out << "(set-info :" << flag << " " << value << ")";
}

void Smt2Printer::toStreamCmdGetInfo(std::ostream& out,
                                     const std::string& flag) const
{
  out << "(get-info :" << flag << ")";
}

void Smt2Printer::toStreamCmdSetOption(std::ostream& out,
                                       const std::string& flag,
                                       const std::string& value) const
{
  // The channel options name files, which the parser reads as strings.
  bool quoted = flag == "in" || flag == "regular-output-channel"
                || flag == "diagnostic-output-channel";
  out << "(set-option :" << flag << " ";
  if (quoted)
  {
    out << "\"" << value << "\"";
  }
  else
  {
    out << value;
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetOption(std::ostream& out,
                                       const std::string& flag) const
{
  out << "(get-option :" << flag << ")";
}

void Smt2Printer::toStreamCmdDatatypeDeclaration(
    std::ostream& out, const std::vector<TypeNode>& datatypes) const
{
  if (datatypes.empty() || datatypes[0].getDType().isTuple())
  {
    return;
  }
  bool co = datatypes[0].getDType().isCodatatype()
            && d_variant != Variant::PROOF_FORMAT_VARIANT;
  out << "(declare-" << (co ? "co" : "") << "datatypes (";
  for (const TypeNode& t : datatypes)
  {
    const DType& dt = t.getDType();
    out << "(" << quoteSymbol(dt.getName()) << " " << dt.getNumParameters()
        << ")";
  }
  out << ") (";
  for (const TypeNode& t : datatypes)
  {
    const DType& dt = t.getDType();
    if (dt.isParametric())
    {
      out << "(par (";
      for (size_t i = 0, n = dt.getNumParameters(); i < n; ++i)
      {
        if (i > 0)
        {
          out << " ";
        }
        toStreamType(out, dt.getParameter(i));
      }
      out << ")";
    }
    out << "(";
    for (size_t i = 0, n = dt.getNumConstructors(); i < n; ++i)
    {
      const DTypeConstructor& cons = dt[i];
      out << (i == 0 ? "(" : " (") << quoteSymbol(cons.getName());
      for (size_t j = 0, m = cons.getNumArgs(); j < m; ++j)
      {
        out << " (";
        toStream(out, cons[j].getSelector());
        out << " ";
        toStreamType(out, cons[j].getRangeType());
        out << ")";
      }
      out << ")";
    }
    out << ")";
    if (dt.isParametric())
    {
      out << ")";
    }
  }
  out << "))";
}

void Smt2Printer::toStreamCmdReset(std::ostream& out) const
{
  out << "(reset)";
}

void Smt2Printer::toStreamCmdResetAssertions(std::ostream& out) const
{
  out << "(reset-assertions)";
}

void Smt2Printer::toStreamCmdQuit(std::ostream& out) const
{
  out << "(exit)";
}

void Smt2Printer::toStreamCmdDeclareHeap(std::ostream& out,
                                         TypeNode locType,
                                         TypeNode dataType) const
{
  out << "(declare-heap (";
  toStreamType(out, locType);
  out << " ";
  toStreamType(out, dataType);
  out << "))";
}

}  // namespace tovra::internal::printer::smt2
