// What the tests of proofs read off a proof: its printed form and its free
// assumptions.
#ifndef TOVRA__TEST__UNIT__PROOF__PROOF_PRINT_H
#define TOVRA__TEST__UNIT__PROOF__PROOF_PRINT_H

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "options/io_utils.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"

namespace tovra::internal::test {

/** The proof printed without let-bindings. */
inline std::string print(const std::shared_ptr<ProofNode>& pn)
{
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 0);
  ss << *pn;
  return ss.str();
}

inline std::set<Node> freeAssumptionSet(const std::shared_ptr<ProofNode>& pn)
{
  std::vector<Node> fa;
  expr::getFreeAssumptions(pn.get(), fa);
  return std::set<Node>(fa.begin(), fa.end());
}

}  // namespace tovra::internal::test

#endif
