// The solver: asserts formulas over the terms of one term manager, checks
// their satisfiability and answers queries about the last check. A solver
// owns its engine and the options it was made with; its term manager must
// outlive it and every term it returns.
#ifndef TOVRA__TOVRA_SOLVER_H
#define TOVRA__TOVRA_SOLVER_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tovra/tovra_datatype.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_driver_options.h"
#include "tovra/tovra_fwd.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_plugin.h"
#include "tovra/tovra_proof.h"
#include "tovra/tovra_result.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_statistics.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"
#include "tovra/tovra_types.h"

namespace tovra {

namespace internal {
class Options;
class Random;
class SolverEngine;
}  // namespace internal

namespace parser {
class Cmd;
}  // namespace parser

/** The description of one option of a solver. */
struct OptionInfo
{
  /** An option without a value, such as an action. */
  struct VoidInfo
  {};
  /** A Boolean or string option. */
  template <typename T>
  struct ValueInfo
  {
    T defaultValue;
    T currentValue;
  };
  /** A number option with its optional bounds. */
  template <typename T>
  struct NumberInfo
  {
    T defaultValue;
    T currentValue;
    std::optional<T> minimum;
    std::optional<T> maximum;
  };
  /** An option whose value is one of several named modes. */
  struct ModeInfo
  {
    std::string defaultValue;
    std::string currentValue;
    std::vector<std::string> modes;
  };

  std::string name;
  std::vector<std::string> aliases;
  /** The features with which safe mode refuses the option. */
  std::vector<std::string> unsupportedFeatures;
  bool setByUser = false;
  bool isExpert = false;
  bool isRegular = false;
  modes::OptionCategory category = modes::OptionCategory::REGULAR;
  std::variant<VoidInfo,
               ValueInfo<bool>,
               ValueInfo<std::string>,
               NumberInfo<int64_t>,
               NumberInfo<uint64_t>,
               NumberInfo<double>,
               ModeInfo>
      valueInfo;

  OptionInfo() = default;
  OptionInfo(const OptionInfo&) = default;
  OptionInfo(OptionInfo&&) = default;
  OptionInfo& operator=(const OptionInfo&) = default;
  OptionInfo& operator=(OptionInfo&& info);
  ~OptionInfo() = default;

  /** The current value of a Boolean option. */
  bool boolValue() const;
  /** The current value of a string option. */
  std::string stringValue() const;
  /** The current value of a signed integer option. */
  int64_t intValue() const;
  /** The current value of an unsigned integer option. */
  uint64_t uintValue() const;
  /** The current value of a floating-point option. */
  double doubleValue() const;
  /** "OptionInfo{ <name> ... }". */
  std::string toString() const;
};

std::ostream& operator<<(std::ostream& os, const OptionInfo& oi);

class Solver
{
  friend class DriverOptions;
  /** The reset command rebuilds the solver through resetSolver. */
  friend class parser::Cmd;

 public:
  /** A solver over tm that takes the options record over. */
  Solver(TermManager& tm, std::unique_ptr<internal::Options>&& opts);
  explicit Solver(TermManager& tm);
  /**
   * A solver over the calling thread's default term manager; it must not be
   * used after the thread has ended.
   */
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Forwarders to the term manager: sorts.

  Sort getBooleanSort() const;
  Sort getIntegerSort() const;
  Sort getRealSort() const;
  Sort getRegExpSort() const;
  Sort getStringSort() const;
  Sort getRoundingModeSort() const;
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort) const;
  Sort mkBitVectorSort(uint32_t size) const;
  Sort mkFiniteFieldSort(const std::string& size, uint32_t base = 10) const;
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig) const;
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl) const;
  std::vector<Sort> mkDatatypeSorts(
      const std::vector<DatatypeDecl>& dtypedecls) const;
  Sort mkFunctionSort(const std::vector<Sort>& sorts,
                      const Sort& codomain) const;
  Sort mkParamSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  Sort mkPredicateSort(const std::vector<Sort>& sorts) const;
  Sort mkRecordSort(
      const std::vector<std::pair<std::string, Sort>>& fields) const;
  Sort mkSetSort(const Sort& elemSort) const;
  Sort mkBagSort(const Sort& elemSort) const;
  Sort mkSequenceSort(const Sort& elemSort) const;
  Sort mkAbstractSort(SortKind k) const;
  Sort mkUninterpretedSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  Sort mkUnresolvedDatatypeSort(const std::string& symbol,
                                size_t arity = 0) const;
  Sort mkUninterpretedSortConstructorSort(
      size_t arity,
      const std::optional<std::string>& symbol = std::nullopt) const;
  Sort mkTupleSort(const std::vector<Sort>& sorts) const;
  Sort mkNullableSort(const Sort& sort) const;

  // Forwarders to the term manager: terms, operators and values.

  Term mkTerm(Kind kind, const std::vector<Term>& children = {}) const;
  Term mkTerm(const Op& op, const std::vector<Term>& children = {}) const;
  Term mkTuple(const std::vector<Term>& terms) const;
  Term mkNullableSome(const Term& term) const;
  Term mkNullableVal(const Term& term) const;
  Term mkNullableIsNull(const Term& term) const;
  Term mkNullableIsSome(const Term& term) const;
  Term mkNullableNull(const Sort& sort) const;
  Term mkNullableLift(Kind kind, const std::vector<Term>& args) const;
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {}) const;
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args) const;
  Op mkOp(Kind kind, const std::string& arg) const;
  Term mkTrue() const;
  Term mkFalse() const;
  Term mkBoolean(bool val) const;
  Term mkPi() const;
  Term mkInteger(const std::string& s) const;
  Term mkInteger(int64_t val) const;
  Term mkReal(const std::string& s) const;
  Term mkReal(int64_t val) const;
  Term mkReal(int64_t num, int64_t den) const;
  Term mkRegexpAll() const;
  Term mkRegexpAllchar() const;
  Term mkRegexpNone() const;
  Term mkEmptySet(const Sort& sort) const;
  Term mkEmptyBag(const Sort& sort) const;
  Term mkSepEmp() const;
  Term mkSepNil(const Sort& sort) const;
  Term mkString(const std::string& s, bool useEscSequences = false) const;
  Term mkString(const std::wstring& s) const;
  Term mkEmptySequence(const Sort& sort) const;
  Term mkUniverseSet(const Sort& sort) const;
  Term mkBitVector(uint32_t size, uint64_t val = 0) const;
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base) const;
  Term mkFiniteFieldElem(const std::string& value,
                         const Sort& sort,
                         uint32_t base = 10) const;
  Term mkConstArray(const Sort& sort, const Term& val) const;
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const;
  Term mkRoundingMode(RoundingMode rm) const;
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val) const;
  Term mkFloatingPoint(const Term& sign,
                       const Term& exp,
                       const Term& sig) const;
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound) const;
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt) const;
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt) const;
  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false);

  // Simplification, assertions and checks.

  /** The rewritten term; with applySubs, after the top-level substitutions. */
  Term simplify(const Term& t, bool applySubs = false);
  void assertFormula(const Term& term) const;
  Result checkSat() const;
  Result checkSatAssuming(const Term& assumption) const;
  Result checkSatAssuming(const std::vector<Term>& assumptions) const;
  std::vector<Term> getAssertions() const;
  void push(uint32_t nscopes = 1) const;
  void pop(uint32_t nscopes = 1) const;
  void resetAssertions() const;
  void setLogic(const std::string& logic) const;
  bool isLogicSet() const;
  std::string getLogic() const;

  // Declarations and definitions.

  Term declareFun(const std::string& symbol,
                  const std::vector<Sort>& sorts,
                  const Sort& sort,
                  bool fresh = true) const;
  /** With arity above 0, a sort constructor. */
  Sort declareSort(const std::string& symbol,
                   uint32_t arity,
                   bool fresh = true) const;
  Sort declareDatatype(const std::string& symbol,
                       const std::vector<DatatypeConstructorDecl>& ctors) const;
  Term defineFun(const std::string& symbol,
                 const std::vector<Term>& bound_vars,
                 const Sort& sort,
                 const Term& term,
                 bool global = false) const;
  Term defineFunRec(const std::string& symbol,
                    const std::vector<Term>& bound_vars,
                    const Sort& sort,
                    const Term& term,
                    bool global = false) const;
  Term defineFunRec(const Term& fun,
                    const std::vector<Term>& bound_vars,
                    const Term& term,
                    bool global = false) const;
  void defineFunsRec(const std::vector<Term>& funs,
                     const std::vector<std::vector<Term>>& bound_vars,
                     const std::vector<Term>& terms,
                     bool global = false) const;

  // Options, information and output.

  void setOption(const std::string& option, const std::string& value) const;
  std::string getOption(const std::string& option) const;
  /** Every option name, in alphabetical order. */
  std::vector<std::string> getOptionNames() const;
  OptionInfo getOptionInfo(const std::string& option) const;
  DriverOptions getDriverOptions() const;
  void setInfo(const std::string& keyword, const std::string& value) const;
  std::string getInfo(const std::string& flag) const;
  Statistics getStatistics() const;
  bool isOutputOn(const std::string& tag) const;
  /** The regular output when the tag is on, else a stream that drops all. */
  std::ostream& getOutput(const std::string& tag) const;
  std::string getVersion() const;
  TermManager* getTermManager() const;
  /** Prints the statistics with async-signal-safe writes only. */
  void printStatisticsSafe(int fd) const;

  // Models, values, cores and proofs.

  std::vector<Term> getUnsatAssumptions() const;
  std::vector<Term> getUnsatCore() const;
  std::vector<Term> getUnsatCoreLemmas() const;
  std::map<Term, Term> getDifficulty() const;
  std::pair<Result, std::vector<Term>> getTimeoutCore() const;
  std::pair<Result, std::vector<Term>> getTimeoutCoreAssuming(
      const std::vector<Term>& assumptions) const;
  std::vector<Proof> getProof(
      modes::ProofComponent c = modes::ProofComponent::FULL) const;
  std::string proofToString(
      Proof proof,
      modes::ProofFormat format = modes::ProofFormat::DEFAULT,
      const std::map<Term, std::string>& assertionNames = {}) const;
  std::vector<Term> getLearnedLiterals(
      modes::LearnedLitType t = modes::LearnedLitType::INPUT) const;
  Term getValue(const Term& term) const;
  std::vector<Term> getValue(const std::vector<Term>& terms) const;
  std::vector<Term> getModelDomainElements(const Sort& s) const;
  bool isModelCoreSymbol(const Term& v) const;
  std::string getModel(const std::vector<Sort>& sorts,
                       const std::vector<Term>& vars) const;
  Term getValueSepHeap() const;
  Term getValueSepNil() const;

  // Derived queries.

  Term getQuantifierElimination(const Term& q) const;
  Term getQuantifierEliminationDisjunct(const Term& q) const;
  Term getInterpolant(const Term& conj) const;
  Term getInterpolant(const Term& conj, Grammar& grammar) const;
  Term getInterpolantNext() const;
  Term getAbduct(const Term& conj) const;
  Term getAbduct(const Term& conj, Grammar& grammar) const;
  Term getAbductNext() const;
  void blockModel(modes::BlockModelsMode mode) const;
  void blockModelValues(const std::vector<Term>& terms) const;
  std::string getInstantiations() const;

  // Synthesis.

  Term declareSygusVar(const std::string& symbol, const Sort& sort) const;
  Grammar mkGrammar(const std::vector<Term>& boundVars,
                    const std::vector<Term>& ntSymbols) const;
  Term synthFun(const std::string& symbol,
                const std::vector<Term>& boundVars,
                const Sort& sort) const;
  Term synthFun(const std::string& symbol,
                const std::vector<Term>& boundVars,
                Sort sort,
                Grammar& grammar) const;
  void addSygusConstraint(const Term& term) const;
  std::vector<Term> getSygusConstraints() const;
  void addSygusAssume(const Term& term) const;
  std::vector<Term> getSygusAssumptions() const;
  void addSygusInvConstraint(const Term& inv,
                             const Term& pre,
                             const Term& trans,
                             const Term& post) const;
  SynthResult checkSynth() const;
  SynthResult checkSynthNext() const;
  Term getSynthSolution(const Term& term) const;
  std::vector<Term> getSynthSolutions(const std::vector<Term>& terms) const;
  Term findSynth(modes::FindSynthTarget fst) const;
  Term findSynth(modes::FindSynthTarget fst, Grammar& grammar) const;
  Term findSynthNext() const;

  // Heap, pools, oracles and plug-ins.

  void declareSepHeap(const Sort& locSort, const Sort& dataSort) const;
  Term declarePool(const std::string& symbol,
                   const Sort& sort,
                   const std::vector<Term>& initValue) const;
  /**
   * An oracle function whose values fn computes during solving; fn must
   * return a term of the codomain sort made by this solver's term manager.
   */
  Term declareOracleFun(const std::string& symbol,
                        const std::vector<Sort>& sorts,
                        const Sort& sort,
                        std::function<Term(const std::vector<Term>&)> fn) const;
  /** The solver shares the plug-in's adapter; p must outlive its calls. */
  void addPlugin(Plugin& p);

 private:
  /**
   * Rebuilds the options record, the engine and the random generator as a
   * new solver over the same term manager would have them, with a copy of
   * the option values this solver was made with. The object itself stays.
   */
  void resetSolver();
  /**
   * Takes opts over and builds an engine and a generator from it; on failure
   * the solver keeps what it had.
   */
  void initEngine(std::unique_ptr<internal::Options>&& opts);

  /** With wf-checking on, refuses a term with free variables. */
  void ensureWellFormedTerm(const Term& t) const;
  void ensureWellFormedTerms(const std::vector<Term>& ts) const;
  /** The translation of the term's value, without the checks. */
  Term getValueHelper(const Term& term) const;
  std::pair<Result, std::vector<Term>> getTimeoutCoreHelper(
      const std::vector<Term>& assumptions) const;
  Term synthFunHelper(const std::string& symbol,
                      const std::vector<Term>& boundVars,
                      const Sort& sort,
                      bool isInv = false,
                      Grammar* grammar = nullptr) const;
  /**
   * The checked parameters and the new symbol of a definition: a constant
   * of sort without parameters, else a function into sort.
   */
  Term mkDefinedSymbol(const std::string& symbol,
                       const std::vector<Term>& bound_vars,
                       const Sort& sort) const;
  /** The checks of an interpolant request; grammar may be null. */
  Term getInterpolantHelper(const Term& conj, Grammar* grammar) const;
  /** The checks of an abduct request; grammar may be null. */
  Term getAbductHelper(const Term& conj, Grammar* grammar) const;

  /**
   * The engine, with the user levels pushed since its last use opened in
   * it. A push is only counted: the levels nothing is added to are never
   * opened, so that pushing 2^32 - 1 levels costs nothing.
   */
  internal::SolverEngine* slv() const;
  /** The user levels: those open in the engine and those not yet opened. */
  uint64_t getNumUserLevels() const;

  /** The options record this solver was made with. */
  std::unique_ptr<internal::Options> d_options;
  std::unique_ptr<internal::SolverEngine> d_slv;
  /** The user levels pushed above those open in the engine. */
  mutable uint64_t d_unopenedLevels = 0;
  /**
   * Per user level open in the engine, the number of user levels it stands
   * for: the levels nothing was added to, below the one it opened.
   */
  mutable std::vector<uint64_t> d_levelBlocks;
  std::unique_ptr<internal::Random> d_rng;
  /** Not owned; outlives the solver. */
  TermManager& d_tm;
};

}  // namespace tovra

#endif
