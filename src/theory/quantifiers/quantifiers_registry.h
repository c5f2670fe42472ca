// The directory of the quantified formulas that quantifier reasoning has
// seen: instantiation constants, bodies over them, owners and attributes.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REGISTRY_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REGISTRY_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/node.h"
#include "theory/quantifiers/quant_bound_inference.h"
#include "theory/quantifiers/quant_util.h"
#include "theory/quantifiers/quantifiers_preprocess.h"
#include "theory/quantifiers/quantifiers_attributes.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersModule;

/** Registrations are permanent: nothing here follows push and pop. */
class QuantifiersRegistry : public QuantifiersUtil
{
 public:
  explicit QuantifiersRegistry(Env& env);

  bool reset(Theory::Effort e) override { return true; }
  /** Makes q's instantiation constants and reads its attributes. */
  void registerQuantifier(Node q) override;
  std::string identify() const override { return "QuantifiersRegistry"; }

  QuantifiersModule* getOwner(Node q) const;
  /** m owns q unless an owner with priority at least p does. */
  void setOwner(Node q, QuantifiersModule* m, int32_t priority = 0);
  /** True when q has no owner or m owns it. */
  bool hasOwnership(Node q, QuantifiersModule* m) const;

  /** The i-th instantiation constant of q, or null. */
  Node getInstantiationConstant(Node q, size_t i) const;
  size_t getNumInstantiationConstants(Node q) const;
  /** q's body over its instantiation constants; cached. */
  Node getInstConstantBody(Node q);
  Node substituteBoundVariablesToInstConstants(Node n, Node q);
  Node substituteInstConstantsToBoundVariables(Node n, Node q);
  Node substituteBoundVariables(Node n, Node q, const std::vector<Node>& terms);
  Node substituteInstConstants(Node n, Node q, const std::vector<Node>& terms);

  QuantAttributes& getQuantAttributes() { return d_quantAttr; }
  QuantifiersBoundInference& getQuantifiersBoundInference() { return d_quantBoundInf; }
  /** The preprocessor of instance bodies. */
  const QuantifiersPreprocess& getPreprocess() const { return d_qpreprocess; }
  /** q's name when it has one, else q. */
  Node getNameForQuant(Node q) const;
  /** Sets name as above; true when q has a name or none is required. */
  bool getNameForQuant(Node q, Node& name, bool req = true) const;

 private:
  std::map<Node, QuantifiersModule*> d_owner;
  std::map<Node, int32_t> d_owner_priority;
  std::map<Node, std::vector<Node>> d_vars;
  std::map<Node, Node> d_inst_const_body;
  std::map<Node, Node> d_inst_constants_map;
  std::map<Node, std::vector<Node>> d_inst_constants;
  QuantAttributes d_quantAttr;
  QuantifiersBoundInference d_quantBoundInf;
  QuantifiersPreprocess d_qpreprocess;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
