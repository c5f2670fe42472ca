#include "proof/proof_step_buffer.h"

#include <ostream>

#include "proof/proof.h"
#include "proof/proof_checker.h"

namespace tovra::internal {

ProofStep::ProofStep() : d_rule(ProofRule::UNKNOWN) {}

ProofStep::ProofStep(ProofRule r,
                     const std::vector<Node>& children,
                     const std::vector<Node>& args)
    : d_rule(r), d_children(children), d_args(args)
{
}

std::ostream& operator<<(std::ostream& out, ProofStep step)
{
  out << "(step " << step.d_rule;
  for (const Node& c : step.d_children)
  {
    out << " " << c;
  }
  if (!step.d_args.empty())
  {
    out << " :args";
    for (const Node& a : step.d_args)
    {
      out << " " << a;
    }
  }
  return out << ")";
}

ProofStepBuffer::ProofStepBuffer(ProofChecker* pc,
                                 bool ensureUnique,
                                 bool autoSym)
    : d_autoSym(autoSym), d_checker(pc), d_ensureUnique(ensureUnique)
{
}

Node ProofStepBuffer::tryStep(ProofRule id,
                              const std::vector<Node>& children,
                              const std::vector<Node>& args,
                              Node expected)
{
  bool added;
  return tryStep(added, id, children, args, expected);
}

Node ProofStepBuffer::tryStep(bool& added,
                              ProofRule id,
                              const std::vector<Node>& children,
                              const std::vector<Node>& args,
                              Node expected)
{
  added = false;
  if (d_checker == nullptr)
  {
    return Node::null();
  }
  Node res =
      d_checker->checkDebug(id, children, args, expected, "pf-step-buffer");
  if (!res.isNull())
  {
    // A refused duplicate still proves res: an earlier step does.
    added = addStep(id, children, args, res);
  }
  return res;
}

bool ProofStepBuffer::addStep(ProofRule id,
                              const std::vector<Node>& children,
                              const std::vector<Node>& args,
                              Node expected)
{
  if (d_ensureUnique)
  {
    if (!d_allSteps.insert(expected).second)
    {
      return false;
    }
    if (d_autoSym)
    {
      Node sexpected = CDProof::getSymmFact(expected);
      if (!sexpected.isNull())
      {
        d_allSteps.insert(sexpected);
      }
    }
  }
  d_steps.emplace_back(expected, ProofStep(id, children, args));
  return true;
}

bool ProofStepBuffer::addTrustedStep(TrustId id,
                                     const std::vector<Node>& children,
                                     const std::vector<Node>& args,
                                     Node expected)
{
  std::vector<Node> sargs{mkTrustId(expected.getNodeManager(), id), expected};
  sargs.insert(sargs.end(), args.begin(), args.end());
  return addStep(ProofRule::TRUST, children, sargs, expected);
}

void ProofStepBuffer::addSteps(ProofStepBuffer& psb)
{
  for (const std::pair<Node, ProofStep>& step : psb.getSteps())
  {
    addStep(step.second.d_rule,
            step.second.d_children,
            step.second.d_args,
            step.first);
  }
}

void ProofStepBuffer::popStep()
{
  if (d_steps.empty())
  {
    return;
  }
  if (d_ensureUnique)
  {
    d_allSteps.erase(d_steps.back().first);
  }
  d_steps.pop_back();
}

void ProofStepBuffer::clear()
{
  d_steps.clear();
  d_allSteps.clear();
}

}  // namespace tovra::internal
