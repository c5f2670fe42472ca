#include "proof/proof_rewrite_rule.h"

#include <ostream>

namespace tovra {

std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule)
{
  return out << toString(rule);
}

}  // namespace tovra
