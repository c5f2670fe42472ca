#include "theory/arith/proof_checker.h"

#include "proof/proof_checker.h"
#include "theory/arith/operator_elim.h"

namespace tovra::internal::theory::arith {

void ArithProofRuleChecker::registerTo(ProofChecker* pc)
{
  pc->registerChecker(ProofRule::ARITH_REDUCTION, this);
  for (uint32_t r = static_cast<uint32_t>(ProofRule::MACRO_ARITH_SCALE_SUM_UB);
       r <= static_cast<uint32_t>(ProofRule::ARITH_TRANS_SINE_APPROX_BELOW_POS);
       ++r)
  {
    if (static_cast<ProofRule>(r) != ProofRule::ARITH_REDUCTION)
    {
      pc->registerTrustedChecker(static_cast<ProofRule>(r), nullptr, 2);
    }
  }
}

Node ArithProofRuleChecker::checkInternal(ProofRule id,
                                          const std::vector<Node>& children,
                                          const std::vector<Node>& args)
{
  if (id != ProofRule::ARITH_REDUCTION || !children.empty() || args.size() != 1)
  {
    return Node::null();
  }
  return OperatorElim::getAxiomFor(nodeManager(), args[0]);
}

}  // namespace tovra::internal::theory::arith
