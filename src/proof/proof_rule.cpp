#include "proof/proof_rule.h"

#include <ostream>

namespace tovra {

std::ostream& operator<<(std::ostream& out, ProofRule rule)
{
  return out << toString(rule);
}

}  // namespace tovra
