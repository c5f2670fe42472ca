#include "theory/datatypes/proof_checker.h"

#include "proof/proof_checker.h"
#include "theory/datatypes/theory_datatypes_utils.h"

namespace tovra::internal::theory::datatypes {

void DatatypesProofRuleChecker::registerTo(ProofChecker* pc)
{
  pc->registerChecker(ProofRule::DT_SPLIT, this);
}

Node DatatypesProofRuleChecker::checkInternal(ProofRule id,
                                              const std::vector<Node>&,
                                              const std::vector<Node>& args)
{
  if (id != ProofRule::DT_SPLIT || args.empty())
  {
    return Node::null();
  }
  TypeNode tn = args[0].getType();
  if (!tn.isDatatype())
  {
    return Node::null();
  }
  return utils::mkSplit(args[0], tn.getDType());
}

}  // namespace tovra::internal::theory::datatypes
