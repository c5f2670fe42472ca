#include "theory/inference_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "util/rational.h"

namespace tovra::internal::theory {

std::ostream& operator<<(std::ostream& out, InferenceId i)
{
  return out << toString(i);
}

Node mkInferenceIdNode(NodeManager* nm, InferenceId i)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(i)));
}

bool getInferenceId(TNode n, InferenceId& i)
{
  if (n.getKind() != kind::CONST_INTEGER && n.getKind() != kind::CONST_RATIONAL)
  {
    return false;
  }
  const Rational& r = n.getConst<Rational>();
  if (r.sgn() < 0 || !r.isIntegral() || !r.getNumerator().fitsUnsignedInt())
  {
    return false;
  }
  i = static_cast<InferenceId>(r.getNumerator().toUnsignedInt());
  return true;
}

}  // namespace tovra::internal::theory
