// The interface through which terms, sorts, kinds, models, cores and every
// command and command response are written in an output language. Callers
// ask for the printer of a stream's language and drop the pointer after the
// call; printers carry no state.
#ifndef TOVRA__PRINTER__PRINTER_H
#define TOVRA__PRINTER__PRINTER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/language.h"

namespace tovra::modes {
enum class BlockModelsMode;
enum class FindSynthTarget;
enum class LearnedLitType;
enum class ProofComponent;
}  // namespace tovra::modes

namespace tovra::internal {

namespace smt {
class Model;
}
struct InstantiationList;
class LetBinding;
struct SkolemList;
class UnsatCore;

class Printer
{
 public:
  virtual ~Printer();

  /** A new printer of the language; LANG_AUTO and others are fatal. */
  static std::unique_ptr<Printer> makePrinter(Language lang);
  /** The calling thread's printer of the language, made on first use. */
  static Printer* getPrinter(Language lang);
  /** The printer of the stream's output language. */
  static Printer* getPrinter(std::ostream& out);

  /** Writes a term. */
  virtual void toStream(std::ostream& out, TNode n) const = 0;
  /**
   * Writes a term whose let-bound subterms (and the term itself when
   * letTop is set) are written by their let names; the definitions of the
   * names are not written.
   */
  virtual void toStream(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        bool letTop) const;
  /** Writes a kind in this printer's naming of kinds. */
  virtual void toStream(std::ostream& out, Kind k) const = 0;
  /** Writes a model: each declared sort, then each declared term. */
  virtual void toStream(std::ostream& out, const smt::Model& m) const;
  /** Writes an unsat core: each formula as an assertion on its own line. */
  virtual void toStream(std::ostream& out, const UnsatCore& core) const;
  virtual void toStream(std::ostream& out, const InstantiationList& is) const;
  virtual void toStream(std::ostream& out, const SkolemList& sks) const;

  // Command responses.
  virtual void toStreamCmdSuccess(std::ostream& out) const;
  virtual void toStreamCmdInterrupted(std::ostream& out) const;
  virtual void toStreamCmdUnsupported(std::ostream& out) const;
  virtual void toStreamCmdFailure(std::ostream& out,
                                  const std::string& message) const;
  virtual void toStreamCmdRecoverableFailure(std::ostream& out,
                                             const std::string& message) const;

  // Commands; printed texts end without a newline.
  virtual void toStreamCmdEmpty(std::ostream& out,
                                const std::string& name) const;
  virtual void toStreamCmdEcho(std::ostream& out,
                               const std::string& output) const;
  virtual void toStreamCmdAssert(std::ostream& out, Node n) const;
  virtual void toStreamCmdPush(std::ostream& out, uint32_t nscopes) const;
  virtual void toStreamCmdPop(std::ostream& out, uint32_t nscopes) const;
  virtual void toStreamCmdDeclareFunction(
      std::ostream& out,
      const std::string& id,
      const std::vector<TypeNode>& argTypes,
      TypeNode type) const;
  virtual void toStreamCmdDeclarePool(
      std::ostream& out,
      const std::string& id,
      TypeNode type,
      const std::vector<Node>& initValue) const;
  virtual void toStreamCmdDeclareOracleFun(
      std::ostream& out,
      const std::string& id,
      const std::vector<TypeNode>& argTypes,
      TypeNode type,
      const std::string& binName) const;
  virtual void toStreamCmdDeclareType(std::ostream& out,
                                      const std::string& id,
                                      size_t arity) const;
  virtual void toStreamCmdDefineType(std::ostream& out,
                                     const std::string& id,
                                     const std::vector<TypeNode>& params,
                                     TypeNode t) const;
  virtual void toStreamCmdDefineFunction(std::ostream& out,
                                         const std::string& id,
                                         const std::vector<Node>& formals,
                                         TypeNode range,
                                         Node formula) const;
  virtual void toStreamCmdDefineFunctionRec(
      std::ostream& out,
      const std::vector<Node>& funcs,
      const std::vector<std::vector<Node>>& formals,
      const std::vector<Node>& formulas) const;
  virtual void toStreamCmdCheckSat(std::ostream& out) const;
  virtual void toStreamCmdCheckSatAssuming(
      std::ostream& out, const std::vector<Node>& nodes) const;
  virtual void toStreamCmdQuery(std::ostream& out, Node n) const;
  virtual void toStreamCmdDeclareVar(std::ostream& out,
                                     const std::string& id,
                                     TypeNode type) const;
  /** sygusType may be null. */
  virtual void toStreamCmdSynthFun(std::ostream& out,
                                   const std::string& id,
                                   const std::vector<Node>& vars,
                                   TypeNode rangeType,
                                   TypeNode sygusType) const;
  virtual void toStreamCmdConstraint(std::ostream& out, Node n) const;
  virtual void toStreamCmdAssume(std::ostream& out, Node n) const;
  virtual void toStreamCmdInvConstraint(
      std::ostream& out, Node inv, Node pre, Node trans, Node post) const;
  virtual void toStreamCmdCheckSynth(std::ostream& out) const;
  virtual void toStreamCmdCheckSynthNext(std::ostream& out) const;
  /** sygusType may be null. */
  virtual void toStreamCmdFindSynth(std::ostream& out,
                                    modes::FindSynthTarget fst,
                                    TypeNode sygusType) const;
  virtual void toStreamCmdFindSynthNext(std::ostream& out) const;
  virtual void toStreamCmdSimplify(std::ostream& out, Node n) const;
  virtual void toStreamCmdGetValue(std::ostream& out,
                                   const std::vector<Node>& nodes) const;
  virtual void toStreamCmdGetModelDomainElements(std::ostream& out,
                                                 TypeNode type) const;
  virtual void toStreamCmdGetAssignment(std::ostream& out) const;
  virtual void toStreamCmdGetModel(std::ostream& out) const;
  virtual void toStreamCmdBlockModel(std::ostream& out,
                                     modes::BlockModelsMode mode) const;
  virtual void toStreamCmdBlockModelValues(
      std::ostream& out, const std::vector<Node>& nodes) const;
  virtual void toStreamCmdGetProof(std::ostream& out,
                                   modes::ProofComponent c) const;
  /** sygusType may be null. */
  virtual void toStreamCmdGetInterpol(std::ostream& out,
                                      const std::string& name,
                                      Node conj,
                                      TypeNode sygusType) const;
  virtual void toStreamCmdGetInterpolNext(std::ostream& out) const;
  /** sygusType may be null. */
  virtual void toStreamCmdGetAbduct(std::ostream& out,
                                    const std::string& name,
                                    Node conj,
                                    TypeNode sygusType) const;
  virtual void toStreamCmdGetAbductNext(std::ostream& out) const;
  virtual void toStreamCmdGetQuantifierElimination(std::ostream& out,
                                                   Node n,
                                                   bool doFull) const;
  virtual void toStreamCmdGetUnsatAssumptions(std::ostream& out) const;
  virtual void toStreamCmdGetUnsatCore(std::ostream& out) const;
  virtual void toStreamCmdGetDifficulty(std::ostream& out) const;
  virtual void toStreamCmdGetTimeoutCore(std::ostream& out) const;
  virtual void toStreamCmdGetTimeoutCoreAssuming(
      std::ostream& out, const std::vector<Node>& assumptions) const;
  virtual void toStreamCmdGetLearnedLiterals(std::ostream& out,
                                             modes::LearnedLitType t) const;
  virtual void toStreamCmdGetAssertions(std::ostream& out) const;
  virtual void toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                            const std::string& logic) const;
  virtual void toStreamCmdSetInfo(std::ostream& out,
                                  const std::string& flag,
                                  const std::string& value) const;
  virtual void toStreamCmdGetInfo(std::ostream& out,
                                  const std::string& flag) const;
  virtual void toStreamCmdSetOption(std::ostream& out,
                                    const std::string& flag,
                                    const std::string& value) const;
  virtual void toStreamCmdGetOption(std::ostream& out,
                                    const std::string& flag) const;
  virtual void toStreamCmdDatatypeDeclaration(
      std::ostream& out, const std::vector<TypeNode>& datatypes) const;
  virtual void toStreamCmdReset(std::ostream& out) const;
  virtual void toStreamCmdResetAssertions(std::ostream& out) const;
  virtual void toStreamCmdQuit(std::ostream& out) const;
  virtual void toStreamCmdDeclareHeap(std::ostream& out,
                                      TypeNode locType,
                                      TypeNode dataType) const;

  /** Writes one uninterpreted sort of a model with its domain elements. */
  virtual void toStreamModelSort(std::ostream& out,
                                 TypeNode tn,
                                 const std::vector<Node>& elements) const = 0;
  /** Writes one declared term of a model with its value. */
  virtual void toStreamModelTerm(std::ostream& out,
                                 const Node& n,
                                 const Node& value) const = 0;

  // Commands that every output language prints by the fallback text.
  void toStreamCmdSetUserAttribute(std::ostream& out,
                                   const std::string& attr,
                                   Node n) const;
  void toStreamCmdGetInstantiations(std::ostream& out) const;
  void toStreamCmdSetExpressionName(std::ostream& out,
                                    Node n,
                                    const std::string& name) const;

  // Convenience forms: they derive the arguments from terms and sorts and call
  // the virtual operation of the same name.
  void toStreamCmdDeclareFunction(std::ostream& out, const Node& v) const;
  void toStreamCmdDeclareType(std::ostream& out, TypeNode type) const;
  void toStreamCmdDefineFunction(std::ostream& out,
                                 Node v,
                                 Node lambda) const;
  void toStreamCmdDefineFunctionRec(std::ostream& out,
                                    const std::vector<Node>& funcs,
                                    const std::vector<Node>& lambdas) const;

 protected:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  /** Writes the fallback text of a command this printer cannot print. */
  void printUnknownCommand(std::ostream& out, const std::string& name) const;
  /** Writes the fallback line of a response this printer cannot print. */
  void printUnknownCommandStatus(std::ostream& out,
                                 const std::string& name) const;
};

}  // namespace tovra::internal

#endif
