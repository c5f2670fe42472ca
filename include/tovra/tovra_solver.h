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
class LazyLevelStack;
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

  /** The option's name. */
  std::string name;
  /** Further names of the same option. */
  std::vector<std::string> aliases;
  /** The features with which safe mode refuses the option. */
  std::vector<std::string> unsupportedFeatures;
  /** Whether a user set the option. */
  bool setByUser = false;
  /** Whether the option is for experts. */
  bool isExpert = false;
  /** Whether the option is a regular one. */
  bool isRegular = false;
  /** Common, regular, expert or undocumented. */
  modes::OptionCategory category = modes::OptionCategory::REGULAR;
  /** The kind of value with its default, current value and bounds. */
  std::variant<VoidInfo,
               ValueInfo<bool>,
               ValueInfo<std::string>,
               NumberInfo<int64_t>,
               NumberInfo<uint64_t>,
               NumberInfo<double>,
               ModeInfo>
      valueInfo;

  /** An empty description. */
  OptionInfo() = default;
  /** A copy. */
  OptionInfo(const OptionInfo&) = default;
  /** Takes the other's contents. */
  OptionInfo(OptionInfo&&) = default;
  /** A copy. */
  OptionInfo& operator=(const OptionInfo&) = default;
  /** Takes info's contents. */
  OptionInfo& operator=(OptionInfo&& info);
  ~OptionInfo() = default;

  /** The current value of a Boolean option; throws for other options. */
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

/** Writes toString of the description. */
std::ostream& operator<<(std::ostream& os, const OptionInfo& oi);

class Solver
{
  friend class DriverOptions;
  /** The reset command rebuilds the solver through resetSolver. */
  friend class parser::Cmd;

 public:
  // Every method throws TOVRAApiException for a null handle or a handle of
  // another term manager among its arguments, and for arguments that break
  // the preconditions stated. A query that is not allowed in the solver's
  // current state (such as a model query after an unsat answer) throws
  // TOVRAApiRecoverableException; the solver stays usable. Features whose
  // engine is not built yet throw TOVRAApiException with "... is not yet
  // supported" after the checks of their arguments and state.

  /** A solver over tm that takes the options record over. */
  Solver(TermManager& tm, std::unique_ptr<internal::Options>&& opts);
  /** A solver over tm with the default options. */
  explicit Solver(TermManager& tm);
  /**
   * A solver over the calling thread's default term manager; it must not be
   * used after the thread has ended.
   */
  Solver();
  /** The term manager must still exist. */
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Forwarders to the term manager: sorts. Each is the TermManager method
  // of the same name, with its preconditions and exceptions.

  /** TermManager::getBooleanSort. */
  Sort getBooleanSort() const;
  /** TermManager::getIntegerSort. */
  Sort getIntegerSort() const;
  /** TermManager::getRealSort. */
  Sort getRealSort() const;
  /** TermManager::getRegExpSort. */
  Sort getRegExpSort() const;
  /** TermManager::getStringSort. */
  Sort getStringSort() const;
  /** TermManager::getRoundingModeSort. */
  Sort getRoundingModeSort() const;
  /** TermManager::mkArraySort. */
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort) const;
  /** TermManager::mkBitVectorSort. */
  Sort mkBitVectorSort(uint32_t size) const;
  /** TermManager::mkFiniteFieldSort. */
  Sort mkFiniteFieldSort(const std::string& size, uint32_t base = 10) const;
  /** TermManager::mkFloatingPointSort. */
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkDatatypeSort. */
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl) const;
  /** TermManager::mkDatatypeSorts. */
  std::vector<Sort> mkDatatypeSorts(
      const std::vector<DatatypeDecl>& dtypedecls) const;
  /** TermManager::mkFunctionSort. */
  Sort mkFunctionSort(const std::vector<Sort>& sorts,
                      const Sort& codomain) const;
  /** TermManager::mkParamSort. */
  Sort mkParamSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** TermManager::mkPredicateSort. */
  Sort mkPredicateSort(const std::vector<Sort>& sorts) const;
  /** TermManager::mkRecordSort. */
  Sort mkRecordSort(
      const std::vector<std::pair<std::string, Sort>>& fields) const;
  /** TermManager::mkSetSort. */
  Sort mkSetSort(const Sort& elemSort) const;
  /** TermManager::mkBagSort. */
  Sort mkBagSort(const Sort& elemSort) const;
  /** TermManager::mkSequenceSort. */
  Sort mkSequenceSort(const Sort& elemSort) const;
  /** TermManager::mkAbstractSort. */
  Sort mkAbstractSort(SortKind k) const;
  /** TermManager::mkUninterpretedSort. */
  Sort mkUninterpretedSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** TermManager::mkUnresolvedDatatypeSort. */
  Sort mkUnresolvedDatatypeSort(const std::string& symbol,
                                size_t arity = 0) const;
  /** TermManager::mkUninterpretedSortConstructorSort. */
  Sort mkUninterpretedSortConstructorSort(
      size_t arity,
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** TermManager::mkTupleSort. */
  Sort mkTupleSort(const std::vector<Sort>& sorts) const;
  /** TermManager::mkNullableSort. */
  Sort mkNullableSort(const Sort& sort) const;

  // Forwarders to the term manager: terms, operators and values. Each is
  // the TermManager method of the same name.

  /** TermManager::mkTerm. */
  Term mkTerm(Kind kind, const std::vector<Term>& children = {}) const;
  /** TermManager::mkTerm. */
  Term mkTerm(const Op& op, const std::vector<Term>& children = {}) const;
  /** TermManager::mkTuple. */
  Term mkTuple(const std::vector<Term>& terms) const;
  /** TermManager::mkNullableSome. */
  Term mkNullableSome(const Term& term) const;
  /** TermManager::mkNullableVal. */
  Term mkNullableVal(const Term& term) const;
  /** TermManager::mkNullableIsNull. */
  Term mkNullableIsNull(const Term& term) const;
  /** TermManager::mkNullableIsSome. */
  Term mkNullableIsSome(const Term& term) const;
  /** TermManager::mkNullableNull. */
  Term mkNullableNull(const Sort& sort) const;
  /** TermManager::mkNullableLift. */
  Term mkNullableLift(Kind kind, const std::vector<Term>& args) const;
  /** TermManager::mkOp. */
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {}) const;
  /** TermManager::mkOp. */
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args) const;
  /** TermManager::mkOp. */
  Op mkOp(Kind kind, const std::string& arg) const;
  /** TermManager::mkTrue. */
  Term mkTrue() const;
  /** TermManager::mkFalse. */
  Term mkFalse() const;
  /** TermManager::mkBoolean. */
  Term mkBoolean(bool val) const;
  /** TermManager::mkPi. */
  Term mkPi() const;
  /** TermManager::mkInteger. */
  Term mkInteger(const std::string& s) const;
  /** TermManager::mkInteger. */
  Term mkInteger(int64_t val) const;
  /** TermManager::mkReal. */
  Term mkReal(const std::string& s) const;
  /** TermManager::mkReal. */
  Term mkReal(int64_t val) const;
  /** TermManager::mkReal. */
  Term mkReal(int64_t num, int64_t den) const;
  /** TermManager::mkRegexpAll. */
  Term mkRegexpAll() const;
  /** TermManager::mkRegexpAllchar. */
  Term mkRegexpAllchar() const;
  /** TermManager::mkRegexpNone. */
  Term mkRegexpNone() const;
  /** TermManager::mkEmptySet. */
  Term mkEmptySet(const Sort& sort) const;
  /** TermManager::mkEmptyBag. */
  Term mkEmptyBag(const Sort& sort) const;
  /** TermManager::mkSepEmp. */
  Term mkSepEmp() const;
  /** TermManager::mkSepNil. */
  Term mkSepNil(const Sort& sort) const;
  /** TermManager::mkString. */
  Term mkString(const std::string& s, bool useEscSequences = false) const;
  /** TermManager::mkString. */
  Term mkString(const std::wstring& s) const;
  /** TermManager::mkEmptySequence. */
  Term mkEmptySequence(const Sort& sort) const;
  /** TermManager::mkUniverseSet. */
  Term mkUniverseSet(const Sort& sort) const;
  /** TermManager::mkBitVector. */
  Term mkBitVector(uint32_t size, uint64_t val = 0) const;
  /** TermManager::mkBitVector. */
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base) const;
  /** TermManager::mkFiniteFieldElem. */
  Term mkFiniteFieldElem(const std::string& value,
                         const Sort& sort,
                         uint32_t base = 10) const;
  /** TermManager::mkConstArray. */
  Term mkConstArray(const Sort& sort, const Term& val) const;
  /** TermManager::mkFloatingPointPosInf. */
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkFloatingPointNegInf. */
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkFloatingPointNaN. */
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkFloatingPointPosZero. */
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkFloatingPointNegZero. */
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const;
  /** TermManager::mkRoundingMode. */
  Term mkRoundingMode(RoundingMode rm) const;
  /** TermManager::mkFloatingPoint. */
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val) const;
  /** TermManager::mkFloatingPoint. */
  Term mkFloatingPoint(const Term& sign,
                       const Term& exp,
                       const Term& sig) const;
  /** TermManager::mkCardinalityConstraint. */
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound) const;
  /** TermManager::mkConst. */
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt) const;
  /** TermManager::mkVar. */
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt) const;
  /** TermManager::mkDatatypeConstructorDecl. */
  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name);
  /** TermManager::mkDatatypeDecl. */
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false);
  /** TermManager::mkDatatypeDecl. */
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false);

  // Simplification, assertions and checks.

  /** The rewritten term; with applySubs, after the top-level substitutions. */
  Term simplify(const Term& t, bool applySubs = false);
  /**
   * Asserts a Boolean term at the current level. With wf-checking on,
   * throws TOVRAApiException for a term with free variables.
   */
  void assertFormula(const Term& term) const;
  /**
   * Checks the assertions. A second check requires incremental solving
   * (on by default); throws TOVRAApiException otherwise.
   */
  Result checkSat() const;
  /** checkSat under one Boolean assumption. */
  Result checkSatAssuming(const Term& assumption) const;
  /** checkSat under Boolean assumptions, which hold for this check only. */
  Result checkSatAssuming(const std::vector<Term>& assumptions) const;
  /** The assertions of every level, in order. */
  std::vector<Term> getAssertions() const;
  /**
   * Opens nscopes levels of assertions and declarations. Requires
   * incremental solving; throws TOVRAApiException otherwise.
   */
  void push(uint32_t nscopes = 1) const;
  /**
   * Closes nscopes levels, undoing their assertions and declarations.
   * Requires incremental solving and at least nscopes open levels; throws
   * TOVRAApiException otherwise.
   */
  void pop(uint32_t nscopes = 1) const;
  /** Removes every assertion and closes every level. */
  void resetAssertions() const;
  /**
   * Sets the logic. Requires that no logic is set yet and that the solver
   * is not yet fully initialised (no assertion, check or declaration);
   * throws TOVRAApiException otherwise, and for an unknown logic.
   */
  void setLogic(const std::string& logic) const;
  /** Whether setLogic has been called. */
  bool isLogicSet() const;
  /** The logic; requires isLogicSet(), throws TOVRAApiException otherwise. */
  std::string getLogic() const;

  // Declarations and definitions.

  /**
   * A new function (a constant without sorts) of the first-class domain
   * sorts into sort, which is no function sort. Without fresh, a second
   * declaration with the same symbol and sort answers the first.
   */
  Term declareFun(const std::string& symbol,
                  const std::vector<Sort>& sorts,
                  const Sort& sort,
                  bool fresh = true) const;
  /** A new uninterpreted sort; with arity above 0, a sort constructor. */
  Sort declareSort(const std::string& symbol,
                   uint32_t arity,
                   bool fresh = true) const;
  /**
   * The datatype of the constructors, which must not be used by another
   * datatype; throws TOVRAApiException otherwise.
   */
  Sort declareDatatype(const std::string& symbol,
                       const std::vector<DatatypeConstructorDecl>& ctors) const;
  /**
   * Defines the function symbol(boundVars) = term, term of sort sort. The
   * boundVars are distinct bound variables of first-class sorts; throws
   * TOVRAApiException otherwise. With global, the definition survives pop.
   */
  Term defineFun(const std::string& symbol,
                 const std::vector<Term>& boundVars,
                 const Sort& sort,
                 const Term& term,
                 bool global = false) const;
  /**
   * defineFun of a recursive function, which may occur in term. Requires a
   * logic with quantifiers and uninterpreted functions (or none set).
   */
  Term defineFunRec(const std::string& symbol,
                    const std::vector<Term>& boundVars,
                    const Sort& sort,
                    const Term& term,
                    bool global = false) const;
  /**
   * Defines the declared function fun recursively: boundVars match its
   * domain sorts and term its codomain sort.
   */
  Term defineFunRec(const Term& fun,
                    const std::vector<Term>& boundVars,
                    const Term& term,
                    bool global = false) const;
  /**
   * Defines the declared functions funs mutually recursively; funs,
   * boundVars and terms have equal sizes, each entry as for defineFunRec.
   */
  void defineFunsRec(const std::vector<Term>& funs,
                     const std::vector<std::vector<Term>>& boundVars,
                     const std::vector<Term>& terms,
                     bool global = false) const;

  // Options, information and output.

  /**
   * Sets the option. Throws TOVRAApiOptionException for an unknown option
   * or a bad value, and TOVRAApiException for an option that can no
   * longer change once the solver is fully initialised.
   */
  void setOption(const std::string& option, const std::string& value) const;
  /** The option's value as text; throws for an unknown option. */
  std::string getOption(const std::string& option) const;
  /** Every option name, in alphabetical order. */
  std::vector<std::string> getOptionNames() const;
  /** The description of the option; throws for an unknown option. */
  OptionInfo getOptionInfo(const std::string& option) const;
  /** The options of the program around the solver (streams). */
  DriverOptions getDriverOptions() const;
  /**
   * Sets the information keyword (without its colon); throws
   * TOVRAApiException for an unknown keyword or a bad value.
   */
  void setInfo(const std::string& keyword, const std::string& value) const;
  /** The information of the flag; throws for an unknown flag. */
  std::string getInfo(const std::string& flag) const;
  /** A snapshot of the solver's statistics. */
  Statistics getStatistics() const;
  /** Whether the output tag is on; throws for an unknown tag. */
  bool isOutputOn(const std::string& tag) const;
  /** The regular output when the tag is on, else a stream that drops all. */
  std::ostream& getOutput(const std::string& tag) const;
  /** The name and version of the solver. */
  std::string getVersion() const;
  /** The term manager of the solver. */
  TermManager* getTermManager() const;
  /** Prints the statistics with async-signal-safe writes only. */
  void printStatisticsSafe(int fd) const;

  // Models, values, cores and proofs.

  /**
   * The assumptions of the last check that make it unsat. Requires the
   * option produce-unsat-assumptions and that the last check returned
   * unsat.
   */
  std::vector<Term> getUnsatAssumptions() const;
  /**
   * The assertions that make the last check unsat. Requires the option
   * produce-unsat-cores and that the last check returned unsat.
   */
  std::vector<Term> getUnsatCore() const;
  /**
   * The lemmas used by the unsat core. Requires the option
   * produce-unsat-cores with SAT proofs (unsat-cores-mode) and that the
   * last check returned unsat.
   */
  std::vector<Term> getUnsatCoreLemmas() const;
  /**
   * A difficulty per assertion. Requires that the last check returned
   * unsat, sat or unknown.
   */
  std::map<Term, Term> getDifficulty() const;
  /**
   * A subset of the assertions that times out, with its result. Requires
   * the option produce-unsat-cores.
   */
  std::pair<Result, std::vector<Term>> getTimeoutCore() const;
  /**
   * getTimeoutCore over non-empty assumptions instead of the assertions.
   */
  std::pair<Result, std::vector<Term>> getTimeoutCoreAssuming(
      const std::vector<Term>& assumptions) const;
  /**
   * The proof of the last check, or the part that c names. Requires the
   * option produce-proofs and that the last check returned unsat.
   */
  std::vector<Proof> getProof(
      modes::ProofComponent c = modes::ProofComponent::FULL) const;
  /** The proof printed in the format, naming assertions as given. */
  std::string proofToString(
      Proof proof,
      modes::ProofFormat format = modes::ProofFormat::DEFAULT,
      const std::map<Term, std::string>& assertionNames = {}) const;
  /**
   * The literals learned by the last check, of type t. Requires the option
   * produce-learned-literals.
   */
  std::vector<Term> getLearnedLiterals(
      modes::LearnedLitType t = modes::LearnedLitType::INPUT) const;
  /**
   * The value of the term in the model. Requires the option produce-models
   * and that the last check returned sat or unknown.
   */
  Term getValue(const Term& term) const;
  /** getValue of each term. */
  std::vector<Term> getValue(const std::vector<Term>& terms) const;
  /**
   * The elements of the uninterpreted sort s in the model; as getValue.
   */
  std::vector<Term> getModelDomainElements(const Sort& s) const;
  /**
   * Whether the free constant v is in the model core; as getValue.
   */
  bool isModelCoreSymbol(const Term& v) const;
  /**
   * The model over the uninterpreted sorts and free constants, printed;
   * as getValue.
   */
  std::string getModel(const std::vector<Sort>& sorts,
                       const std::vector<Term>& vars) const;
  /** The heap of separation logic in the model; as getValue. */
  Term getValueSepHeap() const;
  /** The nil location of separation logic in the model; as getValue. */
  Term getValueSepNil() const;

  // Derived queries.

  /** The quantifier-free equivalent of the quantified formula q. */
  Term getQuantifierElimination(const Term& q) const;
  /** A disjunct of the quantifier elimination of q. */
  Term getQuantifierEliminationDisjunct(const Term& q) const;
  /**
   * An interpolant of the assertions and conj; the null term when none is
   * found. Requires the option produce-interpolants.
   */
  Term getInterpolant(const Term& conj) const;
  /** getInterpolant built from the grammar. */
  Term getInterpolant(const Term& conj, Grammar& grammar) const;
  /**
   * Another interpolant of the last request. Requires incremental solving
   * and a previous getInterpolant.
   */
  Term getInterpolantNext() const;
  /**
   * An abduct of the assertions for conj; the null term when none is
   * found. Requires the option produce-abducts.
   */
  Term getAbduct(const Term& conj) const;
  /** getAbduct built from the grammar. */
  Term getAbduct(const Term& conj, Grammar& grammar) const;
  /**
   * Another abduct of the last request. Requires incremental solving and a
   * previous getAbduct.
   */
  Term getAbductNext() const;
  /**
   * Excludes the current model from later checks, as mode says. Requires
   * the option produce-models and that the last check returned sat or
   * unknown.
   */
  void blockModel(modes::BlockModelsMode mode) const;
  /** Excludes the current values of the terms; as blockModel. */
  void blockModelValues(const std::vector<Term>& terms) const;
  /** The instantiations of the quantified formulas used, printed. */
  std::string getInstantiations() const;

  // Synthesis. Each requires the option sygus; throws TOVRAApiException
  // otherwise.

  /** A new variable of the synthesis conjecture. */
  Term declareSygusVar(const std::string& symbol, const Sort& sort) const;
  /** A grammar over the bound variables with the non-terminal symbols. */
  Grammar mkGrammar(const std::vector<Term>& boundVars,
                    const std::vector<Term>& ntSymbols) const;
  /** A function to synthesise over boundVars into sort. */
  Term synthFun(const std::string& symbol,
                const std::vector<Term>& boundVars,
                const Sort& sort) const;
  /** synthFun whose solutions the grammar builds. */
  Term synthFun(const std::string& symbol,
                const std::vector<Term>& boundVars,
                Sort sort,
                Grammar& grammar) const;
  /** Adds a Boolean constraint of the conjecture. */
  void addSygusConstraint(const Term& term) const;
  /** The constraints added. */
  std::vector<Term> getSygusConstraints() const;
  /** Adds a Boolean assumption of the conjecture. */
  void addSygusAssume(const Term& term) const;
  /** The assumptions added. */
  std::vector<Term> getSygusAssumptions() const;
  /**
   * Adds the invariant constraint of inv with pre, trans and post, whose
   * sorts must match inv's; throws TOVRAApiException otherwise.
   */
  void addSygusInvConstraint(const Term& inv,
                             const Term& pre,
                             const Term& trans,
                             const Term& post) const;
  /** Searches solutions of the functions to synthesise. */
  SynthResult checkSynth() const;
  /**
   * Another solution. Requires incremental solving and a previous
   * checkSynth.
   */
  SynthResult checkSynthNext() const;
  /**
   * The solution of the function to synthesise term. Requires that the
   * last checkSynth found a solution.
   */
  Term getSynthSolution(const Term& term) const;
  /** getSynthSolution of each term. */
  std::vector<Term> getSynthSolutions(const std::vector<Term>& terms) const;
  /** A term of the kind fst names; the null term when none is found. */
  Term findSynth(modes::FindSynthTarget fst) const;
  /** findSynth built from the grammar. */
  Term findSynth(modes::FindSynthTarget fst, Grammar& grammar) const;
  /** Another term of the last findSynth. */
  Term findSynthNext() const;

  // Heap, pools, oracles and plug-ins.

  /**
   * Declares the heap of separation logic, once. Requires a set logic;
   * throws TOVRAApiException otherwise.
   */
  void declareSepHeap(const Sort& locSort, const Sort& dataSort) const;
  /** A pool of terms of sort, initially initValue, for instantiation. */
  Term declarePool(const std::string& symbol,
                   const Sort& sort,
                   const std::vector<Term>& initValue) const;
  /**
   * An oracle function whose values fn computes during solving; fn must
   * return a term of the codomain sort made by this solver's term manager.
   * Requires the option oracles.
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
                       const std::vector<Term>& boundVars,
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

  /** The options record this solver was made with. */
  std::unique_ptr<internal::Options> d_options;
  std::unique_ptr<internal::SolverEngine> d_slv;
  /** The user levels, counted until something is added in them. */
  std::unique_ptr<internal::LazyLevelStack> d_levels;
  std::unique_ptr<internal::Random> d_rng;
  /** Not owned; outlives the solver. */
  TermManager& d_tm;
};

}  // namespace tovra

#endif
