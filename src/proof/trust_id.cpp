#include "proof/trust_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_rule_checker.h"
#include "util/rational.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, TrustId id)
{
  return out << toString(id);
}

Node mkTrustId(NodeManager* nm, TrustId id)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(id)));
}

bool getTrustId(TNode n, TrustId& id)
{
  uint32_t v;
  if (!ProofRuleChecker::getUInt32(n, v))
  {
    return false;
  }
  id = static_cast<TrustId>(v);
  return true;
}

}  // namespace tovra::internal
