// List variables: rule variables that stand for a run of arguments of an
// n-ary application, and the substitution that splices such runs back
// into the argument lists, an empty run becoming the neutral element of
// the application's kind.
#ifndef TOVRA__EXPR__NARY_TERM_UTIL_H
#define TOVRA__EXPR__NARY_TERM_UTIL_H

#include <map>
#include <unordered_map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::expr {

void markListVar(TNode fv);
bool isListVar(TNode fv);
/** Whether a list variable occurs in n (operators not entered). */
bool hasListVar(TNode n);
/**
 * Whether every list variable of n is a direct argument of applications of
 * one n-ary kind only; context maps each to one such application. False
 * for a list variable on its own or under a fixed-arity kind.
 */
bool getListVarContext(TNode n, std::map<Node, Node>& context);
/**
 * src with vars[i] replaced by subs[i] where a bound variable occurs; the
 * elements of the value of a list variable are spliced into the arguments
 * of the application around it. Null when an empty run must become the
 * neutral element of a kind that has none at the type at hand.
 */
Node narySubstitute(Node src,
                    const std::vector<Node>& vars,
                    const std::vector<Node>& subs);
/** The same, with a cache shared by calls under one substitution. */
Node narySubstitute(Node src,
                    const std::vector<Node>& vars,
                    const std::vector<Node>& subs,
                    std::unordered_map<TNode, Node>& visited);

}  // namespace tovra::internal::expr

#endif
