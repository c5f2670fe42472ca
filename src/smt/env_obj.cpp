#include "smt/env_obj.h"

#include "smt/env.h"
#include "theory/rewriter.h"

namespace tovra::internal {

NodeManager* EnvObj::nodeManager() const { return d_env.getNodeManager(); }

Node EnvObj::rewrite(TNode node) const
{
  return d_env.getRewriter()->rewrite(node);
}

Node EnvObj::rewriteEqualityExt(TNode node) const
{
  return d_env.getRewriter()->rewriteEqualityExt(node);
}

Node EnvObj::extendedRewrite(TNode node, bool aggr) const
{
  return d_env.getRewriter()->extendedRewrite(node, aggr);
}

Node EnvObj::evaluate(TNode n,
                      const std::vector<Node>& args,
                      const std::vector<Node>& vals,
                      bool useRewriter) const
{
  return d_env.evaluate(n, args, vals, useRewriter);
}

Node EnvObj::evaluate(TNode n,
                      const std::vector<Node>& args,
                      const std::vector<Node>& vals,
                      const std::unordered_map<Node, Node>& visited,
                      bool useRewriter) const
{
  return d_env.evaluate(n, args, vals, visited, useRewriter);
}

const Options& EnvObj::options() const { return d_env.getOptions(); }

context::Context* EnvObj::context() const { return d_env.getContext(); }

context::Context* EnvObj::userContext() const
{
  return d_env.getUserContext();
}

const LogicInfo& EnvObj::logicInfo() const { return d_env.getLogicInfo(); }

ResourceManager* EnvObj::resourceManager() const
{
  return d_env.getResourceManager();
}

StatisticsRegistry& EnvObj::statisticsRegistry() const
{
  return d_env.getStatisticsRegistry();
}

bool EnvObj::isOutputOn(options::OutputTag tag) const
{
  return d_env.isOutputOn(tag);
}

std::ostream& EnvObj::output(options::OutputTag tag) const
{
  return d_env.output(tag);
}

bool EnvObj::isVerboseOn(int64_t level) const
{
  return d_env.isVerboseOn(level);
}

std::ostream& EnvObj::verbose(int64_t level) const
{
  return d_env.verbose(level);
}

std::ostream& EnvObj::warning() const { return d_env.verbose(0); }

}  // namespace tovra::internal
