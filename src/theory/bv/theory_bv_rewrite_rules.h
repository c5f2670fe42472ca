// The framework of the bit-vector rewrite rules. A rule is a pair of an
// applies test and an apply step over one term, named by its RewriteRuleId.
// Rules are pure: they read no options, keep no state and build their
// results unrewritten, comparing terms by node identity. Rules are chained
// by linear strategies: each rule of the chain is tested on the result of
// the ones before it, once, in order.
#ifndef TOVRA__THEORY__BV__THEORY_BV_REWRITE_RULES_H
#define TOVRA__THEORY__BV__THEORY_BV_REWRITE_RULES_H

#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_builder.h"
#include "theory/bv/rewrite_rule_id.h"

namespace tovra::internal::theory::bv {

template <RewriteRuleId id>
class RewriteRule
{
 public:
  /** Whether the rule's pattern matches t. */
  static bool applies(TNode t);
  /**
   * The rewritten term, equal to t under every assignment. Only for a term
   * the rule applies to; it does not test again.
   */
  static Node apply(TNode t);

  /** With check, t itself when the rule does not apply. */
  template <bool check>
  static Node run(TNode t)
  {
    if (check && !applies(t))
    {
      return t;
    }
    return apply(t);
  }
};

/** The place holder that never applies. */
template <>
class RewriteRule<RewriteRuleId::NoRule>
{
 public:
  static bool applies(TNode) { return false; }
  static Node apply(TNode t) { return t; }
  template <bool check>
  static Node run(TNode t)
  {
    return t;
  }
};

/**
 * The chain of the given rules: each in turn, when it applies to the
 * current term, replaces it by its result. The very node t when none
 * applies.
 */
template <class... Rules>
class LinearRewriteStrategy
{
 public:
  static Node apply(TNode t)
  {
    Node current = t;
    (step<Rules>(current), ...);
    return current;
  }

 private:
  template <class R>
  static void step(Node& current)
  {
    if (R::applies(current))
    {
      current = R::apply(current);
    }
  }
};

/**
 * The rule applied to every child of a term of kind k, or to a term of
 * another kind itself.
 */
template <Kind k, RewriteRuleId id>
class ApplyRuleToChildren
{
 public:
  static bool applies(TNode t)
  {
    return t.getKind() == k || RewriteRule<id>::applies(t);
  }
  static Node apply(TNode t)
  {
    if (t.getKind() != k)
    {
      return RewriteRule<id>::template run<true>(t);
    }
    NodeBuilder nb(t.getNodeManager(), k);
    for (const TNode& c : t)
    {
      nb << RewriteRule<id>::template run<true>(c);
    }
    return nb.constructNode();
  }
};

}  // namespace tovra::internal::theory::bv

#include "theory/bv/rewrite_rule_decls.h"

#endif
