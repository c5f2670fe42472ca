#include "proof/proof_rule_checker.h"

#include "expr/node_manager.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal {

bool ProofRuleChecker::getUInt32(TNode n, uint32_t& v)
{
  if (n.getKind() != kind::CONST_INTEGER)
  {
    return false;
  }
  const Rational& r = n.getConst<Rational>();
  // An integer constant always has denominator 1.
  Integer num = r.getNumerator();
  if (num.sgn() < 0 || !num.fitsUnsignedInt())
  {
    return false;
  }
  v = num.toUnsignedInt();
  return true;
}

bool ProofRuleChecker::getBool(TNode n, bool& b)
{
  if (n.getKind() != kind::CONST_BOOLEAN)
  {
    return false;
  }
  b = n.getConst<bool>();
  return true;
}

bool ProofRuleChecker::getKind(TNode n, Kind& k)
{
  uint32_t v;
  if (!getUInt32(n, v))
  {
    return false;
  }
  k = static_cast<Kind>(v);
  return true;
}

Node ProofRuleChecker::mkKindNode(NodeManager* nm, Kind k)
{
  if (k == kind::UNDEFINED_KIND)
  {
    return Node::null();
  }
  return nm->mkConstInt(Rational(static_cast<uint32_t>(k)));
}

}  // namespace tovra::internal
