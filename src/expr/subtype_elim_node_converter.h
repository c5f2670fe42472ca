// Makes the integer-to-real subtyping of arithmetic explicit: an integer
// argument of an operator that works over the reals becomes a real term.
#ifndef TOVRA__EXPR__SUBTYPE_ELIM_NODE_CONVERTER_H
#define TOVRA__EXPR__SUBTYPE_ELIM_NODE_CONVERTER_H

#include "expr/node.h"
#include "expr/node_converter.h"
#include "expr/type_node.h"

namespace tovra::internal {

class SubtypeElimNodeConverter : public NodeConverter
{
 public:
  explicit SubtypeElimNodeConverter(NodeManager* nm);

  /** Whether tn is the real type; the integer type does not count. */
  static bool isRealTypeStrict(TypeNode tn);
  /**
   * Integer constants in real positions become real constants, other
   * integer terms there get TO_REAL; a skolem whose index term changes is
   * replaced by the skolem of the converted index.
   */
  Node postConvert(Node n) override;
};

}  // namespace tovra::internal

#endif
