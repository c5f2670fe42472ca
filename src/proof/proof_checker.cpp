#include "proof/proof_checker.h"

#include <ostream>
#include <sstream>

#include "proof/proof_rule_checker.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

ProofCheckerStatistics::ProofCheckerStatistics(StatisticsRegistry& sr)
    : d_ruleChecks(sr.registerStat<HistogramStat<ProofRule>>(
        "ProofCheckerStatistics::ruleChecks", true)),
      d_totalRuleChecks(
          sr.registerInt("ProofCheckerStatistics::totalRuleChecks", true))
{}

ProofChecker::ProofChecker(StatisticsRegistry& sr,
                           options::ProofCheckMode pcMode,
                           uint32_t pedanticLevel,
                           rewriter::RewriteDb* rdb)
    : d_stats(sr),
      d_checkMode(pcMode),
      d_pedanticLevel(pedanticLevel),
      d_rewriteDb(rdb)
{}

void ProofChecker::reset()
{
  d_checkers.clear();
  d_pedanticLevels.clear();
}

Node ProofChecker::check(ProofNode* pn, Node expected)
{
  return check(pn->getRule(), pn->getChildren(), pn->getArguments(), expected);
}

Node ProofChecker::check(
    ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args,
    Node expected)
{
  // Assumptions are justified by the caller, not by a rule.
  if (id == ProofRule::ASSUME)
  {
    return expected;
  }
  d_stats.d_ruleChecks << id;
  ++d_stats.d_totalRuleChecks;
  std::vector<Node> cchildren;
  for (const std::shared_ptr<ProofNode>& pc : children)
  {
    Node cres = pc == nullptr ? Node::null() : pc->getResult();
    if (cres.isNull())
    {
      Unreachable()
          << "ProofChecker::check: child proof was invalid (null conclusion)"
          << std::endl;
    }
    cchildren.push_back(cres);
  }
  Node res = checkInternal(id, cchildren, args, expected, nullptr, true);
  if (res.isNull())
  {
    // Check again only to explain the failure.
    std::stringstream out;
    checkInternal(id, cchildren, args, expected, &out, true);
    Unreachable() << "ProofChecker::check: failed, " << out.str() << std::endl;
  }
  return res;
}

Node ProofChecker::checkDebug(ProofRule id,
                              const std::vector<Node>& cchildren,
                              const std::vector<Node>& args,
                              Node expected,
                              const char* traceTag)
{
  return checkInternal(id, cchildren, args, expected, nullptr, false);
}

Node ProofChecker::checkInternal(ProofRule id,
                                 const std::vector<Node>& cchildren,
                                 const std::vector<Node>& args,
                                 Node expected,
                                 std::ostream* out,
                                 bool useTrustedChecker)
{
  auto it = d_checkers.find(id);
  if (it == d_checkers.end())
  {
    if (out != nullptr)
    {
      (*out) << "no checker for rule " << id << std::endl;
    }
    return Node::null();
  }
  if (it->second == nullptr)
  {
    if (useTrustedChecker)
    {
      if (out != nullptr)
      {
        (*out) << "ProofChecker::check: trusting ProofRule " << id << std::endl;
      }
      return expected;
    }
    if (out != nullptr)
    {
      (*out) << "trusted checker for rule " << id << std::endl;
    }
    return Node::null();
  }
  if (d_checkMode == options::ProofCheckMode::None && !expected.isNull())
  {
    return expected;
  }
  Node res = it->second->check(id, cchildren, args);
  if (!expected.isNull() && res != expected)
  {
    if (out != nullptr)
    {
      (*out) << "result does not match expected value." << std::endl
             << "    ProofRule: " << id << std::endl;
      for (const Node& c : cchildren)
      {
        (*out) << "     child: " << c << std::endl;
      }
      for (const Node& a : args)
      {
        (*out) << "       arg: " << a << std::endl;
      }
      (*out) << "    result: " << res << std::endl
             << "  expected: " << expected << std::endl;
    }
    return Node::null();
  }
  if (d_checkMode == options::ProofCheckMode::Eager
      && isPedanticFailure(id, out))
  {
    if (out != nullptr)
    {
      (*out) << std::endl;
    }
    return Node::null();
  }
  return res;
}

void ProofChecker::registerChecker(ProofRule id, ProofRuleChecker* psc)
{
  d_checkers.emplace(id, psc);
}

void ProofChecker::registerTrustedChecker(ProofRule id,
                                          ProofRuleChecker* psc,
                                          uint32_t plevel)
{
  AlwaysAssert(plevel <= 10)
      << "ProofChecker::registerTrustedChecker: pedantic level must be 0-10, "
         "got "
      << plevel << " for " << id;
  registerChecker(id, psc);
  d_pedanticLevels[id] = plevel;
}

ProofRuleChecker* ProofChecker::getCheckerFor(ProofRule id)
{
  auto it = d_checkers.find(id);
  return it == d_checkers.end() ? nullptr : it->second;
}

uint32_t ProofChecker::getPedanticLevel(ProofRule id)
{
  auto it = d_pedanticLevels.find(id);
  return it == d_pedanticLevels.end() ? 0 : it->second;
}

bool ProofChecker::isPedanticFailure(ProofRule id, std::ostream* out) const
{
  if (d_pedanticLevel == 0)
  {
    return false;
  }
  auto it = d_pedanticLevels.find(id);
  if (it == d_pedanticLevels.end() || it->second > d_pedanticLevel)
  {
    return false;
  }
  if (out != nullptr)
  {
    (*out) << "pedantic level for " << id << " not met (rule level is "
           << it->second << " which is at or below the pedantic level "
           << d_pedanticLevel << ")"
           << ", use -t proof-pedantic for details";
  }
  return true;
}

}  // namespace tovra::internal
