#include "proof/method_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_rule_checker.h"
#include "util/rational.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, MethodId id)
{
  return out << toString(id);
}

Node mkMethodId(NodeManager* nm, MethodId id)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(id)));
}

bool getMethodId(TNode n, MethodId& id)
{
  uint32_t v;
  if (!ProofRuleChecker::getUInt32(n, v))
  {
    return false;
  }
  id = static_cast<MethodId>(v);
  return true;
}

bool getMethodIds(const std::vector<Node>& args,
                  MethodId& ids,
                  MethodId& ida,
                  MethodId& idr,
                  size_t index)
{
  ids = MethodId::SB_DEFAULT;
  ida = MethodId::SBA_SEQUENTIAL;
  idr = MethodId::RW_REWRITE;
  MethodId* targets[3] = {&ids, &ida, &idr};
  for (size_t i = 0; i < 3; ++i)
  {
    size_t pos = index + i;
    if (pos >= args.size())
    {
      return true;
    }
    if (!getMethodId(args[pos], *targets[i]))
    {
      return false;
    }
  }
  return true;
}

void addMethodIds(NodeManager* nm,
                  std::vector<Node>& args,
                  MethodId ids,
                  MethodId ida,
                  MethodId idr)
{
  bool rewriteDefault = idr == MethodId::RW_REWRITE;
  if (ids == MethodId::SB_DEFAULT && ida == MethodId::SBA_SEQUENTIAL
      && rewriteDefault)
  {
    return;
  }
  args.push_back(mkMethodId(nm, ids));
  if (ida == MethodId::SBA_SEQUENTIAL && rewriteDefault)
  {
    return;
  }
  args.push_back(mkMethodId(nm, ida));
  if (!rewriteDefault)
  {
    args.push_back(mkMethodId(nm, idr));
  }
}

}  // namespace tovra::internal
