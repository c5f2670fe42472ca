#include "proof/proof_node_converter.h"

#include <unordered_map>

#include "proof/proof.h"
#include "proof/proof_node.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

bool ProofNodeConverterCallback::shouldConvert(std::shared_ptr<ProofNode>)
{
  return false;
}

ProofNodeConverter::ProofNodeConverter(Env& env,
                                       ProofNodeConverterCallback& cb,
                                       bool)
    : EnvObj(env), d_callback(cb)
{
}

std::shared_ptr<ProofNode> ProofNodeConverter::process(
    std::shared_ptr<ProofNode> pf)
{
  // A null result marks a node begun and not finished: such nodes form the
  // path from the root, on which a premise means a cycle.
  std::unordered_map<std::shared_ptr<ProofNode>, std::shared_ptr<ProofNode>>
      results;
  std::vector<std::shared_ptr<ProofNode>> visit{pf};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    auto it = results.find(cur);
    if (it == results.end())
    {
      results[cur] = nullptr;
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        auto itc = results.find(c);
        if (itc != results.end() && itc->second == nullptr)
        {
          Unhandled() << "ProofNodeConverter::processInternal: cyclic proof! "
                         "(use --proof-check=eager)"
                      << std::endl;
        }
        visit.push_back(c);
      }
      continue;
    }
    visit.pop_back();
    if (it->second != nullptr)
    {
      continue;
    }
    std::vector<std::shared_ptr<ProofNode>> pchildren;
    bool childChanged = false;
    for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
    {
      std::shared_ptr<ProofNode> pc = results[c];
      childChanged = childChanged || pc != c;
      pchildren.push_back(pc);
    }
    std::shared_ptr<ProofNode> ret = cur;
    if (childChanged || d_callback.shouldConvert(cur))
    {
      ret = processInternal(cur, pchildren);
      if (ret == nullptr)
      {
        return nullptr;
      }
    }
    results[cur] = ret;
  }
  return results[pf];
}

std::shared_ptr<ProofNode> ProofNodeConverter::processInternal(
    std::shared_ptr<ProofNode> pf,
    const std::vector<std::shared_ptr<ProofNode>>& pchildren)
{
  CDProof cpf(d_env, nullptr, "ProofNodeConverter::CDProof", false);
  std::vector<Node> ccn;
  for (const std::shared_ptr<ProofNode>& pc : pchildren)
  {
    ccn.push_back(pc->getResult());
    cpf.addProof(pc, CDPOverwrite::ASSUME_ONLY, false);
  }
  Node res = d_callback.convert(
      pf->getResult(), pf->getRule(), ccn, pf->getArguments(), &cpf);
  if (res.isNull())
  {
    return nullptr;
  }
  return cpf.getProofFor(res);
}

}  // namespace tovra::internal
