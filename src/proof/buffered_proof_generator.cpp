#include "proof/buffered_proof_generator.h"

#include "proof/proof.h"
#include "proof/proof_node.h"
#include "proof/proof_step_buffer.h"

namespace tovra::internal {

BufferedProofGenerator::BufferedProofGenerator(Env& env,
                                               context::Context* c,
                                               bool mkUniqueAssume,
                                               bool autoSymm)
    : EnvObj(env),
      d_facts(c),
      d_mkUniqueAssume(mkUniqueAssume),
      d_autoSymm(autoSymm),
      d_assumptionsToPfNodes(c)
{
}

bool BufferedProofGenerator::addStep(Node fact,
                                     ProofStep ps,
                                     CDPOverwrite opolicy)
{
  if (opolicy != CDPOverwrite::ALWAYS)
  {
    if (d_facts.find(fact) != d_facts.end())
    {
      return false;
    }
    Node symFact = CDProof::getSymmFact(fact);
    if (!symFact.isNull() && d_facts.find(symFact) != d_facts.end())
    {
      return false;
    }
  }
  d_facts.insert(fact, std::make_shared<ProofStep>(ps));
  return true;
}

std::shared_ptr<ProofNode> BufferedProofGenerator::getProofFor(Node fact)
{
  Node key = fact;
  NodeProofStepMap::const_iterator it = d_facts.find(fact);
  if (it == d_facts.end() && d_autoSymm)
  {
    key = CDProof::getSymmFact(fact);
    if (!key.isNull())
    {
      it = d_facts.find(key);
    }
  }
  if (it == d_facts.end())
  {
    return nullptr;
  }
  const ProofStep& ps = *(*it).second;
  CDProof cdp(d_env, nullptr, "CDProof", d_autoSymm);
  if (d_mkUniqueAssume)
  {
    for (const Node& premise : ps.d_children)
    {
      NodeProofNodeMap::const_iterator ita =
          d_assumptionsToPfNodes.find(premise);
      if (ita != d_assumptionsToPfNodes.end())
      {
        cdp.addProof((*ita).second, CDPOverwrite::ASSUME_ONLY, false);
      }
      else
      {
        d_assumptionsToPfNodes.insert(premise, cdp.getProofFor(premise));
      }
    }
  }
  cdp.addStep(key, ps, d_mkUniqueAssume, CDPOverwrite::ASSUME_ONLY);
  return cdp.getProofFor(fact);
}

bool BufferedProofGenerator::hasProofFor(Node fact)
{
  if (d_facts.find(fact) != d_facts.end())
  {
    return true;
  }
  if (!d_autoSymm)
  {
    return false;
  }
  Node symFact = CDProof::getSymmFact(fact);
  return !symFact.isNull() && d_facts.find(symFact) != d_facts.end();
}

const ProofStep* BufferedProofGenerator::getStep(Node fact) const
{
  NodeProofStepMap::const_iterator it = d_facts.find(fact);
  return it == d_facts.end() ? nullptr : (*it).second.get();
}

std::string BufferedProofGenerator::identify() const
{
  return "BufferedProofGenerator";
}

}  // namespace tovra::internal
