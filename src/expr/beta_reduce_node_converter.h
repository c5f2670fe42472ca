// Replaces every application of a lambda to as many arguments as it has
// variables by the lambda's body with the arguments in place of the
// variables. Binders of the body that would capture a variable free in an
// argument are renamed first.
#ifndef TOVRA__EXPR__BETA_REDUCE_NODE_CONVERTER_H
#define TOVRA__EXPR__BETA_REDUCE_NODE_CONVERTER_H

#include "expr/node_converter.h"

namespace tovra::internal {

class BetaReduceNodeConverter : public NodeConverter
{
 public:
  using NodeConverter::NodeConverter;

  /**
   * Reduces an APPLY_UF whose operator is a LAMBDA; redexes the
   * substitution creates are not reduced again.
   */
  Node postConvert(Node n) override;
};

}  // namespace tovra::internal

#endif
