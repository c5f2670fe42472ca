#include "proof/proof_rewrite_rule.h"

#include <cstdint>
#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_rule_checker.h"
#include "util/rational.h"

namespace tovra {

std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule)
{
  return out << toString(rule);
}

namespace internal::rewriter {

Node mkRewriteRuleNode(NodeManager* nm, ProofRewriteRule rule)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(rule)));
}

bool getRewriteRule(TNode n, ProofRewriteRule& rule)
{
  uint32_t v;
  if (!ProofRuleChecker::getUInt32(n, v))
  {
    return false;
  }
  rule = static_cast<ProofRewriteRule>(v);
  return true;
}

}  // namespace internal::rewriter
}  // namespace tovra
