// Finds the subterms of a term that cannot leave the solver as they are:
// values without a closed syntactic form (uninterpreted sort values, real
// algebraic numbers, codatatype bound variables, witness terms, and
// constant arrays unless the experimental array features are on), also
// inside the payloads of constant arrays, function array constants and
// constant sequences. Each is replaced by its purification skolem.
#ifndef TOVRA__EXPR__NON_CLOSED_NODE_CONVERTER_H
#define TOVRA__EXPR__NON_CLOSED_NODE_CONVERTER_H

#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_converter.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class NonClosedNodeConverter : protected EnvObj, public NodeConverter
{
 public:
  explicit NonClosedNodeConverter(Env& env);
  ~NonClosedNodeConverter() override;

  Node postConvert(Node n) override;
  /** The skolems that replaced non-closed subterms, in order. */
  const std::vector<Node>& getSkolems() const { return d_introducedSkolems; }

  /** Adds the kinds whose terms are never closed to ncks. */
  static void getNonClosedKinds(const Env& env, std::unordered_set<Kind>& ncks);
  /** Whether n is closed: converting it changes nothing. */
  static bool isClosed(Env& env, const Node& n);

 private:
  /** Replaces n by its purification skolem and records the skolem. */
  Node purify(const Node& n);

  std::unordered_set<Kind> d_nonClosedKindSet;
  std::vector<Node> d_introducedSkolems;
};

}  // namespace tovra::internal

#endif
