// The printer of the SMT-LIB 2.6 and SyGuS 2.1 output languages: terms and
// sorts in prefix form with let bindings of shared subterms, constants,
// kinds by their SMT-LIB names, models and unsat cores.
#ifndef TOVRA__PRINTER__SMT2__SMT2_PRINTER_H
#define TOVRA__PRINTER__SMT2__SMT2_PRINTER_H

#include <cstdint>
#include <string>

#include "expr/skolem_id.h"
#include "printer/printer.h"

namespace tovra::internal::printer::smt2 {

/** The dialect of SMT-LIB that the printer writes. */
enum class Variant : int32_t
{
  /** SMT-LIB 2.6 and SyGuS 2.1. */
  NO_VARIANT = 0,
  /** The dialect of the program's own proof format. */
  PROOF_FORMAT_VARIANT = 1,
};

class Smt2Printer : public Printer
{
 public:
  explicit Smt2Printer(Variant variant = Variant::NO_VARIANT);
  ~Smt2Printer() override;

  using Printer::toStream;
  using Printer::toStreamCmdDeclareFunction;
  using Printer::toStreamCmdDeclareType;
  using Printer::toStreamCmdDefineFunction;
  using Printer::toStreamCmdDefineFunctionRec;

  /** Writes n with the node depth and let threshold of the stream. */
  void toStream(std::ostream& out, TNode n) const override;
  /**
   * Writes n using the names already bound in lbind (n itself is written
   * by name only when letTop is set); makes no bindings of its own.
   */
  void toStream(std::ostream& out,
                TNode n,
                const LetBinding* lbind,
                bool letTop) const override;
  void toStream(std::ostream& out, Kind k) const override;
  void toStream(std::ostream& out, const smt::Model& m) const override;
  void toStream(std::ostream& out, const UnsatCore& core) const override;

  /**
   * Writes n to depth toDepth (negative: no limit), let-binding the
   * subterms that occur more than dag times (0: none).
   */
  void toStream(std::ostream& out, TNode n, int toDepth, size_t dag) const;
  /** Writes a sort; sorts never get let bindings. */
  void toStreamType(std::ostream& out, TypeNode tn) const;

  void toStreamModelSort(std::ostream& out,
                         TypeNode tn,
                         const std::vector<Node>& elements) const override;
  void toStreamModelTerm(std::ostream& out,
                         const Node& n,
                         const Node& value) const override;

  // Responses end with a newline; command texts do not.
  void toStreamCmdSuccess(std::ostream& out) const override;
  void toStreamCmdInterrupted(std::ostream& out) const override;
  void toStreamCmdUnsupported(std::ostream& out) const override;
  void toStreamCmdFailure(std::ostream& out,
                          const std::string& message) const override;
  void toStreamCmdRecoverableFailure(std::ostream& out,
                                     const std::string& message) const override;
  void toStreamCmdEmpty(std::ostream& out,
                        const std::string& name) const override;
  void toStreamCmdEcho(std::ostream& out,
                       const std::string& output) const override;
  void toStreamCmdAssert(std::ostream& out, Node n) const override;
  void toStreamCmdPush(std::ostream& out, uint32_t nscopes) const override;
  void toStreamCmdPop(std::ostream& out, uint32_t nscopes) const override;
  void toStreamCmdDeclareFunction(std::ostream& out,
                                  const std::string& id,
                                  const std::vector<TypeNode>& argTypes,
                                  TypeNode type) const override;
  void toStreamCmdDeclarePool(std::ostream& out,
                              const std::string& id,
                              TypeNode type,
                              const std::vector<Node>& initValue) const override;
  void toStreamCmdDeclareOracleFun(std::ostream& out,
                                   const std::string& id,
                                   const std::vector<TypeNode>& argTypes,
                                   TypeNode type,
                                   const std::string& binName) const override;
  void toStreamCmdDeclareType(std::ostream& out,
                              const std::string& id,
                              size_t arity) const override;
  void toStreamCmdDefineType(std::ostream& out,
                             const std::string& id,
                             const std::vector<TypeNode>& params,
                             TypeNode t) const override;
  void toStreamCmdDefineFunction(std::ostream& out,
                                 const std::string& id,
                                 const std::vector<Node>& formals,
                                 TypeNode range,
                                 Node formula) const override;
  void toStreamCmdDefineFunctionRec(
      std::ostream& out,
      const std::vector<Node>& funcs,
      const std::vector<std::vector<Node>>& formals,
      const std::vector<Node>& formulas) const override;
  void toStreamCmdCheckSat(std::ostream& out) const override;
  void toStreamCmdCheckSatAssuming(
      std::ostream& out, const std::vector<Node>& nodes) const override;
  void toStreamCmdQuery(std::ostream& out, Node n) const override;
  void toStreamCmdDeclareVar(std::ostream& out,
                             const std::string& id,
                             TypeNode type) const override;
  void toStreamCmdSynthFun(std::ostream& out,
                           const std::string& id,
                           const std::vector<Node>& vars,
                           TypeNode rangeType,
                           TypeNode sygusType) const override;
  void toStreamCmdConstraint(std::ostream& out, Node n) const override;
  void toStreamCmdAssume(std::ostream& out, Node n) const override;
  void toStreamCmdInvConstraint(
      std::ostream& out, Node inv, Node pre, Node trans, Node post)
      const override;
  void toStreamCmdCheckSynth(std::ostream& out) const override;
  void toStreamCmdCheckSynthNext(std::ostream& out) const override;
  void toStreamCmdFindSynth(std::ostream& out,
                            modes::FindSynthTarget fst,
                            TypeNode sygusType) const override;
  void toStreamCmdFindSynthNext(std::ostream& out) const override;
  void toStreamCmdSimplify(std::ostream& out, Node n) const override;
  void toStreamCmdGetValue(std::ostream& out,
                           const std::vector<Node>& nodes) const override;
  void toStreamCmdGetModelDomainElements(std::ostream& out,
                                         TypeNode type) const override;
  void toStreamCmdGetAssignment(std::ostream& out) const override;
  void toStreamCmdGetModel(std::ostream& out) const override;
  void toStreamCmdBlockModel(std::ostream& out,
                             modes::BlockModelsMode mode) const override;
  void toStreamCmdBlockModelValues(
      std::ostream& out, const std::vector<Node>& nodes) const override;
  void toStreamCmdGetProof(std::ostream& out,
                           modes::ProofComponent c) const override;
  void toStreamCmdGetInterpol(std::ostream& out,
                              const std::string& name,
                              Node conj,
                              TypeNode sygusType) const override;
  void toStreamCmdGetInterpolNext(std::ostream& out) const override;
  void toStreamCmdGetAbduct(std::ostream& out,
                            const std::string& name,
                            Node conj,
                            TypeNode sygusType) const override;
  void toStreamCmdGetAbductNext(std::ostream& out) const override;
  void toStreamCmdGetQuantifierElimination(std::ostream& out,
                                           Node n,
                                           bool doFull) const override;
  void toStreamCmdGetUnsatAssumptions(std::ostream& out) const override;
  void toStreamCmdGetUnsatCore(std::ostream& out) const override;
  void toStreamCmdGetDifficulty(std::ostream& out) const override;
  void toStreamCmdGetTimeoutCore(std::ostream& out) const override;
  void toStreamCmdGetTimeoutCoreAssuming(
      std::ostream& out, const std::vector<Node>& assumptions) const override;
  void toStreamCmdGetLearnedLiterals(std::ostream& out,
                                     modes::LearnedLitType t) const override;
  void toStreamCmdGetAssertions(std::ostream& out) const override;
  void toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                    const std::string& logic) const override;
  void toStreamCmdSetInfo(std::ostream& out,
                          const std::string& flag,
                          const std::string& value) const override;
  void toStreamCmdGetInfo(std::ostream& out,
                          const std::string& flag) const override;
  void toStreamCmdSetOption(std::ostream& out,
                            const std::string& flag,
                            const std::string& value) const override;
  void toStreamCmdGetOption(std::ostream& out,
                            const std::string& flag) const override;
  void toStreamCmdDatatypeDeclaration(
      std::ostream& out, const std::vector<TypeNode>& datatypes) const override;
  void toStreamCmdReset(std::ostream& out) const override;
  void toStreamCmdResetAssertions(std::ostream& out) const override;
  void toStreamCmdQuit(std::ostream& out) const override;
  void toStreamCmdDeclareHeap(std::ostream& out,
                              TypeNode locType,
                              TypeNode dataType) const override;

  /** "((x1 S1) (x2 S2) ...)"; "()" for no variables. */
  void toStreamSortedVarList(std::ostream& out,
                             const std::vector<Node>& vars) const;
  /**
   * "(A1 A2 ...) R": the sorts of a declared function, or the parameters
   * and the body of a sort definition.
   */
  void toStreamDeclareType(std::ostream& out,
                           const std::vector<TypeNode>& argTypes,
                           TypeNode type) const;

  /** The SMT-LIB name of a kind, or its enumerator name when it has none. */
  static std::string smtKindString(Kind k);
  /**
   * The name of the operator of n: the "seq." name of an operator that
   * strings and sequences share when n works on sequences, else the name
   * of its kind.
   */
  static std::string smtKindStringOf(const Node& n);

 private:
  /** The explicit stack of one printout, binder bodies included. */
  class Traversal;

  /** The traversal: an explicit stack instead of native recursion. */
  void toStream(std::ostream& out,
                TNode n,
                const LetBinding* lbind,
                int toDepth,
                bool lbindTop) const;
  /**
   * Writes what n itself contributes: true when n is complete, false when
   * its arguments and the closing parenthesis must follow. Binders are
   * written by the traversal (toStreamBinder).
   */
  bool toStreamBase(std::ostream& out,
                    TNode n,
                    const LetBinding* lbind,
                    int toDepth) const;
  /** Writes "(as symbol sort)". */
  void toStreamAs(std::ostream& out,
                  const std::string& symbol,
                  TypeNode tn) const;
  void toStreamConstant(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        int toDepth) const;
  void toStreamVariable(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        int toDepth) const;
  /** Writes the head of a binder and schedules its body in traversal. */
  void toStreamBinder(std::ostream& out,
                      TNode n,
                      int toDepth,
                      Traversal& traversal) const;
  /** Writes the operator of an application; false when it has none. */
  bool toStreamOperator(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        int toDepth) const;
  /** Writes a skolem by its identifier and index terms. */
  void toStreamSkolem(std::ostream& out,
                      Node cacheVal,
                      SkolemId id,
                      bool isApplied,
                      int toDepth,
                      const LetBinding* lbind) const;

  Variant d_variant;
};

/**
 * Writes "(error <message as a string literal>)", a newline, and flushes;
 * the message is put on one line.
 */
void errorToStream(std::ostream& out, const std::string& message);

}  // namespace tovra::internal::printer::smt2

#endif
