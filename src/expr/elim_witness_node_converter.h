// Replaces every witness term by a skolem and collects, per skolem, the
// axiom that states what it satisfies. A witness annotated with a proof
// specification becomes the skolem its rule defines; any other
// (witness x. P(x)) becomes the skolem of x in (forall x. (not P(x))),
// with the axiom (not (forall x. (not P(x)))).
#ifndef TOVRA__EXPR__ELIM_WITNESS_NODE_CONVERTER_H
#define TOVRA__EXPR__ELIM_WITNESS_NODE_CONVERTER_H

#include <vector>

#include "expr/node.h"
#include "expr/node_converter.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class ElimWitnessNodeConverter : protected EnvObj, public NodeConverter
{
 public:
  explicit ElimWitnessNodeConverter(Env& env);
  ~ElimWitnessNodeConverter() override {}

  /** A witness term becomes its skolem; its axiom is collected once. */
  Node postConvert(Node n) override;
  /** The axioms collected so far, in the order the witnesses were met. */
  const std::vector<Node>& getAxioms() const { return d_collectedAxioms; }
  /**
   * The form under which the skolem of the formula q built for a witness
   * is identified; q itself here.
   */
  virtual Node getNormalFormFor(const Node& q);

 private:
  std::vector<Node> d_collectedAxioms;
};

}  // namespace tovra::internal

#endif
