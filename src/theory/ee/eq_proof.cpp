#include "theory/ee/eq_proof.h"

#include <utility>

namespace tovra::internal::theory::eq {

EqProof::~EqProof()
{
  std::vector<std::shared_ptr<EqProof>> pending = std::move(d_children);
  while (!pending.empty())
  {
    std::shared_ptr<EqProof> step = std::move(pending.back());
    pending.pop_back();
    // Only a last owner takes the children over; the step then dies empty.
    if (step.use_count() == 1)
    {
      for (std::shared_ptr<EqProof>& child : step->d_children)
      {
        pending.push_back(std::move(child));
      }
      step->d_children.clear();
    }
  }
}

}  // namespace tovra::internal::theory::eq
