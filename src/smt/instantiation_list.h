// The printable records of the instantiations and skolemisations of
// quantified formulas.
#ifndef TOVRA__SMT__INSTANTIATION_LIST_H
#define TOVRA__SMT__INSTANTIATION_LIST_H

#include <iosfwd>
#include <vector>

#include "expr/node.h"
#include "theory/inference_id_enum.h"

namespace tovra::internal {

/** One instantiation: the terms substituted for the bound variables. */
struct InstantiationVec
{
  /** id UNKNOWN: the producing inference was not recorded. */
  InstantiationVec(const std::vector<Node>& terms,
                   theory::InferenceId id = theory::InferenceId::UNKNOWN,
                   Node sourceArg = Node::null());

  std::vector<Node> d_terms;
  theory::InferenceId d_inferenceId;
  /** A further term the producing inference attached; may be null. */
  Node d_sourceArg;
};

/** The instantiations of one quantified formula (or of its name). */
struct InstantiationList
{
  void initialize(Node q);

  Node d_quantifiedFormula;
  std::vector<InstantiationVec> d_instantiations;
};

/** The skolems that replaced the bound variables of a quantified formula. */
struct SkolemList
{
  SkolemList(Node q, const std::vector<Node>& skolems);

  Node d_quantifiedFormula;
  std::vector<Node> d_skolems;
};

std::ostream& operator<<(std::ostream& out, const InstantiationList& ilist);
std::ostream& operator<<(std::ostream& out, const SkolemList& skl);

}  // namespace tovra::internal

#endif
