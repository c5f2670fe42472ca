// The engine behind one public solver and behind every sub-solver that a
// component creates for a private check: it owns the environment, keeps the
// user's assertions and definitions per push level, drives each check-sat
// and answers the requests that follow an answer.
//
// The members are split over these files: solver_engine.cpp (set-up,
// assertions, checks and their pre- and post-checks),
// solver_engine_definitions.cpp (declarations and definitions),
// solver_engine_cores.cpp (unsat and timeout cores, difficulty,
// learned literals),
// solver_engine_info.cpp (options and information) and
// solver_engine_model.cpp (models, values, separation logic, blocking).
#ifndef TOVRA__SMT__SOLVER_ENGINE_H
#define TOVRA__SMT__SOLVER_ENGINE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/smt_mode.h"
#include "theory/logic_info.h"
#include "util/result.h"

namespace tovra::modes {
enum class BlockModelsMode;
enum class LearnedLitType;
}  // namespace tovra::modes

namespace tovra::internal {

class Env;
class NodeManager;
class Options;
class ResourceManager;
class StatisticsRegistry;

namespace theory {
class TheoryModel;
namespace quantifiers {
class QuantifiersEngine;
}
}

namespace smt {
class CheckModels;
class ContextManager;
class PfManager;
class ResourceOutListener;
class SmtDriver;
class SmtSolver;
class SolverEngineState;
class SolverEngineStatistics;
}  // namespace smt

class SolverEngine
{
 public:
  /** Works on its own copy of optr (default options when null). */
  SolverEngine(NodeManager* nm, const Options* optr = nullptr);
  /** Never throws: internal exceptions of the clean-up are reported. */
  ~SolverEngine();
  SolverEngine(const SolverEngine&) = delete;
  SolverEngine& operator=(const SolverEngine&) = delete;

  // ---- lifecycle ----

  /**
   * Locks the logic, resolves the option defaults and builds the engines;
   * once. Every operation that asserts, checks, pushes, pops, declares,
   * defines or queries calls it first.
   */
  void finishInit();
  bool isFullyInited() const;
  /** Before initialisation only (ModalException after). */
  void setLogic(const LogicInfo& logic);
  /** Throws LogicException for a name that is not a logic. */
  void setLogic(const std::string& logic);
  void setLogic(const char* logic) { setLogic(std::string(logic)); }
  bool isLogicSet() const { return d_logicSet; }
  /** The logic as the user set it, locked. */
  LogicInfo getUserLogicInfo() const;
  /** The logic in force (after initialisation possibly widened). */
  const LogicInfo& getLogicInfo() const;
  /** Marks a sub-solver made by the system; before the logic is set. */
  void setIsInternalSubsolver() { d_internalSubsolver = true; }
  bool isInternalSubsolver() const { return d_internalSubsolver; }
  /** Pops every open level and shuts the environment down. */
  void shutdown();

  Env& getEnv() { return *d_env; }
  const Options& options() const;
  Options& getOptions();
  ResourceManager* getResourceManager() const;
  StatisticsRegistry& getStatisticsRegistry();
  bool isQueryMade() const;
  SmtMode getSmtMode() const;
  /** True exactly in the modes SAT and UNKNOWN. */
  bool isSmtModeSat() const;
  /** The answer of the last check-sat (the empty result before one). */
  Result getStatusOfLastCommand() const;
  /** The number of open user pushes. */
  uint32_t getNumUserLevels() const;

  // ---- assertions and check-sat ----

  void assertFormula(const Node& formula);
  /** assertFormula without initialisation and pending pops. */
  void assertFormulaInternal(const Node& formula);
  Result checkSat();
  /** The null node means no assumption. */
  Result checkSat(const Node& assumption);
  Result checkSat(const std::vector<Node>& assumptions);
  /** Checks the current model against the assertions. */
  void checkModel(bool hardFailure = true);
  /** Checks the proof of the last unsat answer; not supported yet. */
  void checkProof();
  /**
   * Checks the unsat core of the last answer with a sub-solver; an internal
   * error when it is satisfiable.
   */
  void checkUnsatCore();
  /**
   * After an unsat answer: the input assertions of a core, without the
   * definitions; minimal under the option minimal-unsat-cores.
   */
  std::vector<Node> getUnsatCore();
  /** After an unsat answer: the assumptions of the check in its core. */
  std::vector<Node> getUnsatAssumptions();
  /**
   * The answer and the core of a timeout-core search over the assertions,
   * or over the assumptions when there are any.
   */
  std::pair<Result, std::vector<Node>> getTimeoutCore(
      const std::vector<Node>& assumptions);
  /**
   * Each input assertion to its difficulty (an integer constant), summed
   * over the preprocessed formulas that came from it.
   */
  void getDifficultyMap(std::map<Node, Node>& dmap);
  /** The literals of type t the propositional engine learned at level 0. */
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType t);
  /** No free variable in n. */
  bool isWellFormedTerm(const Node& n) const;
  /** The current assertions, in order. */
  std::vector<Node> getAssertions();

  // ---- calls, push, pop and limits ----

  /** Initialises, performs pending pops and, if limited, begins a call. */
  void beginCall(bool needsRLlimit = false);
  void endCall();
  void push();
  void pop();
  /** Pops every level and starts afresh; nothing before initialisation. */
  void resetAssertions();
  /** Interrupts a running check; nothing before initialisation. */
  void interrupt();
  void setResourceLimit(uint64_t units, bool cumulative = false);
  void setTimeLimit(uint64_t millis);
  uint64_t getResourceUsage() const;
  uint64_t getTimeUsage() const;
  uint64_t getResourceRemaining() const;
  /** Async-signal-safe. */
  void printStatisticsSafe(int fd) const;
  /** The statistics changed since the last call. */
  void printStatisticsDiff() const;

  // ---- info and options ----

  /** A key without its leading colon. */
  void setInfo(const std::string& key, const std::string& value);
  bool isValidGetInfoFlag(const std::string& key) const;
  std::string getInfo(const std::string& key) const;
  /** isUser: the request comes from the user (safe mode restricts it). */
  void setOption(const std::string& key,
                 const std::string& value,
                 bool isUser = false);
  std::string getOption(const std::string& key) const;

  // ---- declarations and definitions ----

  void declareConst(const Node& c);
  void declareSort(const TypeNode& tn);
  /** global: the definition survives user pops. */
  void defineFunction(Node func,
                      const std::vector<Node>& formals,
                      Node formula,
                      bool global = false);
  /** func equals lambda; no checks (definitions passed to sub-solvers). */
  void defineFunction(Node func, Node lambda, bool global = false);
  void defineFunctionsRec(const std::vector<Node>& funcs,
                          const std::vector<std::vector<Node>>& formals,
                          const std::vector<Node>& formulas,
                          bool global = false);
  void defineFunctionRec(Node func,
                         const std::vector<Node>& formals,
                         Node formula,
                         bool global = false);

  // ---- values, models and model blocking ----

  /** The model after a sat or unknown answer; c names the request. */
  theory::TheoryModel* getAvailableModel(const char* c) const;
  /** fromUser: a sub-solver may be tried for unevaluable values. */
  Node getValue(const Node& t, bool fromUser = false);
  std::vector<Node> getValues(const std::vector<Node>& ts,
                              bool fromUser = false);
  std::vector<Node> getModelDomainElements(TypeNode tn) const;
  bool isModelCoreSymbol(Node v);
  /** The printed model of the given sorts and symbols. */
  std::string getModel(const std::vector<TypeNode>& declaredSorts,
                       const std::vector<Node>& declaredFuns);
  void blockModel(modes::BlockModelsMode mode);
  void blockModelValues(const std::vector<Node>& exprs);
  /** t rewritten, after the top-level substitutions when applySubs. */
  Node simplify(const Node& t, bool applySubs = true);
  std::vector<Node> getSubstitutedAssertions();
  std::vector<Node> getAssertionsInternal() const;

  // ---- quantifiers: instantiations, term pools, oracle functions ----

  /** The instantiations (and skolemisations) so far; "none" without any. */
  void printInstantiations(std::ostream& out);
  void getInstantiationTermVectors(
      std::map<Node, std::vector<std::vector<Node>>>& insts);
  void getInstantiationTermVectors(Node q,
                                   std::vector<std::vector<Node>>& tvecs);
  void getInstantiatedQuantifiedFormulas(std::vector<Node>& qs);
  void declarePool(const Node& p, const std::vector<Node>& initValue);
  /** Declares f an oracle function answered by fn and asserts its
   * interface. */
  void declareOracleFun(
      Node f, std::function<std::vector<Node>(const std::vector<Node>&)> fn);

  // ---- separation-logic heap ----

  void declareSepHeap(TypeNode locT, TypeNode dataT);
  /** False, leaving the arguments alone, when no heap is declared. */
  bool getSepHeapTypes(TypeNode& locT, TypeNode& dataT);
  std::pair<Node, Node> getSepHeapAndNilExpr();
  Node getSepHeapExpr();
  Node getSepNilExpr();

 private:
  /** The quantifiers engine; ModalException "Cannot <c> when quantifiers
   * are not present." without one. */
  theory::quantifiers::QuantifiersEngine* getAvailableQuantifiersEngine(
      const char* c) const;
  void setLogicInternal();
  /**
   * Asks a sub-solver for a value of the closed term result, which the
   * model cannot evaluate; result becomes its answer. Whether that is a
   * value.
   */
  bool getValueBySubsolver(theory::TheoryModel* m, Node& result);
  Result checkSatInternal(const std::vector<Node>& assumptions);
  /** The input formulas, definitions included, of the last refutation. */
  std::vector<Node> getUnsatCoreInternal();
  /** Checks the formulas, under the current definitions, in a sub-solver. */
  Result checkCoreBySubsolver(const std::vector<Node>& core);
  /** Drops each formula of core without which the rest is still unsat. */
  void minimizeUnsatCore(std::vector<Node>& core);
  /** Checks of definitions; TypeCheckingExceptionPrivate on failure. */
  void debugCheckFormals(const std::vector<Node>& formals, Node func);
  void debugCheckFunctionBody(Node formula,
                              const std::vector<Node>& formals,
                              Node func);

  std::unique_ptr<Env> d_env;
  std::unique_ptr<smt::SolverEngineState> d_engineState;
  std::unique_ptr<smt::ContextManager> d_contextManager;
  std::unique_ptr<smt::ResourceOutListener> d_resourceOutListener;
  std::unique_ptr<smt::SmtSolver> d_smtSolver;
  std::unique_ptr<smt::SmtDriver> d_driver;
  std::unique_ptr<smt::CheckModels> d_modelChecker;
  std::unique_ptr<smt::PfManager> d_proofManager;
  LogicInfo d_userLogic;
  bool d_logicSet;
  bool d_regularOptionSetInSafeMode;
  std::string d_regularOptionName;
  std::string d_regularOptionValue;
  bool d_regularOptionWasCurrent;
  bool d_internalSubsolver;
  std::unique_ptr<smt::SolverEngineStatistics> d_stats;
};

}  // namespace tovra::internal

#endif
