// Recursive function definitions, and the evaluation of terms by
// unfolding them.
#ifndef TOVRA__THEORY__QUANTIFIERS__FUN_DEF_EVALUATOR_H
#define TOVRA__THEORY__QUANTIFIERS__FUN_DEF_EVALUATOR_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class FunDefEvaluator : protected EnvObj
{
 public:
  explicit FunDefEvaluator(Env& env);

  /** Records q when it is a definition; false otherwise. */
  bool assertDefinition(Node q);
  /** Whether q's body has the shape of a definition. */
  bool isDefinition(Node q) const;
  /** The side of q's body equality that holds the defined application. */
  bool getDefinitionIndex(Node q, uint64_t& index) const;
  /** Files q, which defines h by b; a later definition replaces it. */
  void addDefinition(Node h, Node b, Node q);
  bool hasDefinitions() const { return !d_funDefMap.empty(); }
  const std::vector<Node>& getDefinitions() const { return d_funDefs; }
  /** The formula that defines f, or null. */
  Node getDefinitionFor(Node f) const;
  /** The definition of f as a lambda, or null. */
  Node getLambdaFor(Node f) const;
  /**
   * The value of n (rewritten) under the definitions, or null when an
   * undefined function, a non-constant condition or the unfolding limit
   * is met.
   */
  Node evaluateDefinitions(Node n) const;

 private:
  struct FunDefInfo
  {
    Node d_quant;
    Node d_body;
    std::vector<Node> d_args;
  };
  std::map<Node, FunDefInfo> d_funDefMap;
  std::vector<Node> d_funDefs;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
