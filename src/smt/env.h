// The environment of one solver engine: everything its components share
// (node manager, options, contexts, rewriter, evaluators, logic,
// statistics, resources, proofs, top-level substitutions, plug-ins) and the
// questions that depend on the options.
#ifndef TOVRA__SMT__ENV_H
#define TOVRA__SMT__ENV_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdhashset.h"
#include "context/context.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "options/output_tag.h"
#include "proof/method_id_enum.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"
#include "util/cardinality_class.h"

namespace tovra::internal {

class NodeManager;
class Plugin;
class ProofLogger;
class ProofNodeManager;
class ResourceManager;
class StatisticsRegistry;

namespace smt {
class PfManager;
}

namespace theory {
class Evaluator;
class Rewriter;
class TrustSubstitutionMap;
namespace quantifiers {
class OracleChecker;
}
}  // namespace theory

class Env
{
 public:
  /**
   * Works on its own copy of opts (default options when null). Throws the
   * OptionException of the resource manager for a bad resource weight.
   */
  Env(NodeManager* nm, const Options* opts);
  ~Env();
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  /**
   * Called once by the solver engine after the option defaults are
   * resolved; pfm is null when proofs are off.
   */
  void finishInit(smt::PfManager* pfm);
  /** Destroys the rewriter and the resource manager, which are null after. */
  void shutdown();

  NodeManager* getNodeManager() const { return d_nm; }
  /** The SAT context. */
  context::Context* getContext() { return &d_context; }
  context::Context* getUserContext() { return &d_userContext; }
  /** Null when proofs are off. */
  smt::PfManager* getProofManager() { return d_proofManager; }
  /** Null when proofs are off. */
  ProofNodeManager* getProofNodeManager() { return d_proofNodeManager; }
  /**
   * Proofs through pnm (not owned) without a proof manager: for the tests
   * of proof-producing components. Call before finishInit.
   */
  void setProofNodeManager(ProofNodeManager* pnm) { d_proofNodeManager = pnm; }
  /** The proof manager's logger; null without one. */
  ProofLogger* getProofLogger();
  bool isProofProducing() const;
  /** Proofs cover the SAT solver: proofs are on beyond "pp-only". */
  bool isSatProofProducing() const;
  /** Proofs cover the theories: a "full-proof" mode. */
  bool isTheoryProofProducing() const;

  /** Null after shutdown. */
  theory::Rewriter* getRewriter() { return d_rewriter.get(); }
  /** The evaluator that rewrites when useRewriter, else the other one. */
  theory::Evaluator* getEvaluator(bool useRewriter);
  /** Exists from finishInit on. */
  theory::TrustSubstitutionMap& getTopLevelSubstitutions();
  const LogicInfo& getLogicInfo() const { return d_logic; }
  /** The logic may be changed until the solver engine locks it. */
  LogicInfo& getLogicInfo() { return d_logic; }
  StatisticsRegistry& getStatisticsRegistry() { return *d_statisticsRegistry; }
  const Options& getOptions() const { return d_options; }
  /** The environment's own record; the solver engine sets options here. */
  Options& getOptions() { return d_options; }
  /** Null after shutdown. */
  ResourceManager* getResourceManager() const
  {
    return d_resourceManager.get();
  }
  /** Null unless the option oracles was on at finishInit. */
  theory::quantifiers::OracleChecker* getOracleChecker() const
  {
    return d_ocm.get();
  }

  /** Whether the option output has switched the tag on. */
  bool isOutputOn(options::OutputTag tag) const;
  /** As above for a tag name; throws OptionException for an unknown one. */
  bool isOutputOn(const std::string& tag) const;
  /** The regular output stream when the tag is on, else a null stream. */
  std::ostream& output(options::OutputTag tag) const;
  std::ostream& output(const std::string& tag) const;
  /** False in a muzzled build; else whether verbosity reaches level. */
  bool isVerboseOn(int64_t level) const;
  /** The diagnostic stream when isVerboseOn(level), else a null stream. */
  std::ostream& verbose(int64_t level) const;
  /** The diagnostic stream unless the build is muzzled or verbosity < 0. */
  std::ostream& warning() const;

  /** The value of n with vals[i] for args[i]. */
  Node evaluate(TNode n,
                const std::vector<Node>& args,
                const std::vector<Node>& vals,
                bool useRewriter) const;
  /** As above, with the caller's cache of visited terms. */
  Node evaluate(TNode n,
                const std::vector<Node>& args,
                const std::vector<Node>& vals,
                const std::unordered_map<Node, Node>& visited,
                bool useRewriter) const;
  /**
   * n rewritten by the rewriting method idr (RW_REWRITE to RW_IDENTITY);
   * any other method is a fatal error.
   */
  Node rewriteViaMethod(TNode n, MethodId idr);

  /** Finiteness of the type's cardinality class under finite-model-find. */
  bool isFiniteType(TypeNode tn) const;
  bool isFiniteCardinalityClass(CardinalityClass cc) const;
  /** Whether terms of the type are values (regular expressions by option). */
  bool isFirstClassType(TypeNode tn) const;

  /** The owner of uninterpreted sorts (THEORY_UF unless changed). */
  theory::TheoryId getUninterpretedSortOwner() const
  {
    return d_uninterpretedSortOwner;
  }
  void setUninterpretedSortOwner(theory::TheoryId theory)
  {
    d_uninterpretedSortOwner = theory;
  }
  /** The theory that owns the type; builtin types go to the sort owner. */
  theory::TheoryId theoryOf(TypeNode typeNode) const;
  /** The theory that owns the term under the option theoryof-mode. */
  theory::TheoryId theoryOf(TNode node) const;

  /** k stands for a Boolean term; undone when the user context pops. */
  void registerBooleanTermSkolem(const Node& k);
  bool isBooleanTermSkolem(const Node& k) const;

  /** Replaces the heap types; the solver engine checks before calling. */
  void declareSepHeap(TypeNode locT, TypeNode dataT);
  bool hasSepHeap() const { return !d_sepLocType.isNull(); }
  TypeNode getSepLocType() const { return d_sepLocType; }
  TypeNode getSepDataType() const { return d_sepDataType; }

  /** Shared, so a plug-in lives as long as any engine that calls it. */
  void addPlugin(std::shared_ptr<Plugin> p) { d_plugins.push_back(p); }
  const std::vector<std::shared_ptr<Plugin>>& getPlugins() const
  {
    return d_plugins;
  }
  /** What of n may be handed to plug-ins; the null node when nothing. */
  Node getSharableFormula(const Node& n) const;

 private:
  NodeManager* d_nm;
  context::Context d_context;
  context::Context d_userContext;
  smt::PfManager* d_proofManager;
  ProofNodeManager* d_proofNodeManager;
  std::unique_ptr<theory::Rewriter> d_rewriter;
  std::unique_ptr<theory::Evaluator> d_evalRew;
  std::unique_ptr<theory::Evaluator> d_eval;
  std::unique_ptr<theory::TrustSubstitutionMap> d_topLevelSubs;
  LogicInfo d_logic;
  std::unique_ptr<StatisticsRegistry> d_statisticsRegistry;
  Options d_options;
  /** Refers to the registry and the options, so it goes before them. */
  std::unique_ptr<ResourceManager> d_resourceManager;
  theory::TheoryId d_uninterpretedSortOwner;
  TypeNode d_sepLocType;
  TypeNode d_sepDataType;
  std::vector<std::shared_ptr<Plugin>> d_plugins;
  std::unique_ptr<theory::quantifiers::OracleChecker> d_ocm;
  context::CDHashSet<Node> d_boolTermSkolems;
};

}  // namespace tovra::internal

#endif
