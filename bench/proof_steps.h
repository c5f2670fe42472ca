// The size of a proof for the benchmarks of proofs: its distinct steps.
#ifndef TOVRA__BENCH__PROOF_STEPS_H
#define TOVRA__BENCH__PROOF_STEPS_H

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "proof/proof_node.h"

namespace tovra::internal {

/** The distinct proof nodes below root, root included; iterative. */
inline size_t countSteps(const ProofNode* root)
{
  std::unordered_set<const ProofNode*> seen{root};
  std::vector<const ProofNode*> todo{root};
  while (!todo.empty())
  {
    const ProofNode* cur = todo.back();
    todo.pop_back();
    for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
    {
      if (seen.insert(c.get()).second)
      {
        todo.push_back(c.get());
      }
    }
  }
  return seen.size();
}

}  // namespace tovra::internal

#endif
