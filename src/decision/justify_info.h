// One record of the justification stack: a formula, the value that would
// help its parent, and the next child to visit; all on the SAT context.
#ifndef TOVRA__DECISION__JUSTIFY_INFO_H
#define TOVRA__DECISION__JUSTIFY_INFO_H

#include <cstddef>
#include <utility>

#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "prop/sat_solver_types.h"

namespace tovra::internal::decision {

/** A formula with its desired value. */
using JustifyNode = std::pair<TNode, prop::SatValue>;

class JustifyInfo
{
 public:
  explicit JustifyInfo(context::Context* c);
  JustifyInfo(const JustifyInfo&) = delete;
  JustifyInfo& operator=(const JustifyInfo&) = delete;

  void set(TNode n, prop::SatValue desiredVal);
  JustifyNode getNode() const;
  /** The child index, then advances it. */
  size_t getNextChildIndex();
  void revertChildIndex();

 private:
  context::CDO<TNode> d_node;
  context::CDO<prop::SatValue> d_desiredVal;
  context::CDO<size_t> d_childIndex;
};

}  // namespace tovra::internal::decision

#endif
