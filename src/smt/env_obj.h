// The base of every engine component: it holds the environment it was made
// in and reaches the environment's parts through short names.
#ifndef TOVRA__SMT__ENV_OBJ_H
#define TOVRA__SMT__ENV_OBJ_H

#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "options/output_tag.h"

namespace tovra::context {
class Context;
}

namespace tovra::internal {

class Env;
class LogicInfo;
class NodeManager;
class Options;
class ResourceManager;
class StatisticsRegistry;

class EnvObj
{
 protected:
  explicit EnvObj(Env& env) : d_env(env) {}
  virtual ~EnvObj() {}

  NodeManager* nodeManager() const;

  /** The environment's rewriter's rewrite of node. */
  Node rewrite(TNode node) const;
  /** The environment's rewriter's extended equality rewrite of node. */
  Node rewriteEqualityExt(TNode node) const;
  /** The environment's rewriter's extended rewrite of node. */
  Node extendedRewrite(TNode node, bool aggr) const;
  /** The value of n with vals[i] for args[i] (Env::evaluate). */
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

  const Options& options() const;
  /** The SAT context. */
  context::Context* context() const;
  context::Context* userContext() const;
  const LogicInfo& logicInfo() const;
  ResourceManager* resourceManager() const;
  StatisticsRegistry& statisticsRegistry() const;

  bool isOutputOn(options::OutputTag tag) const;
  /** The regular output stream when the tag is on, else a null stream. */
  std::ostream& output(options::OutputTag tag) const;
  bool isVerboseOn(int64_t level) const;
  /** The diagnostic stream at that verbosity, else a null stream. */
  std::ostream& verbose(int64_t level) const;
  /** The diagnostic stream unless warnings are muted. */
  std::ostream& warning() const;

  /** Never rebound once made. */
  Env& d_env;
};

}  // namespace tovra::internal

#endif
