// Read-only questions about terms: subterms, kinds, closures, bound, free
// and shadowed variables, symbols, and the classification of a formula's
// top symbol. Every walk uses an explicit stack, so term depth is bounded
// only by memory; visited sets keep shared subterms from being walked twice.
#ifndef TOVRA__EXPR__NODE_ALGORITHM_H
#define TOVRA__EXPR__NODE_ALGORITHM_H

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"

namespace tovra::internal::expr {

using NodeSet = std::unordered_set<Node>;
using TNodeSet = std::unordered_set<TNode>;
using KindSet = std::unordered_set<Kind>;

/** Whether t occurs in n (operators included); strict excludes n itself. */
bool hasSubterm(TNode n, TNode t, bool strict = false);
/** Whether some member of ts occurs in n; false for an empty ts. */
bool hasSubterm(TNode n, const std::vector<Node>& ts, bool strict = false);
/** Whether t occurs at least twice in the tree form of n. */
bool hasSubtermMulti(TNode n, TNode t);
/** Whether n has a subterm (operators included) of kind k. */
bool hasSubtermKind(Kind k, Node n);
bool hasSubtermKinds(const KindSet& ks, TNode n);
/**
 * The kind of the first subterm found whose kind is in ks, or
 * UNDEFINED_KIND. Subterms already in visited are skipped, so a visited set
 * shared across calls makes later calls skip what earlier ones examined.
 */
Kind hasSubtermKinds(const KindSet& ks, TNode n, TNodeSet& visited);
/**
 * Adds the subterms of kind k to ts; without descend, nothing below a
 * collected subterm is collected on its account.
 */
void getSubtermsKind(Kind k, TNode n, NodeSet& ts, bool descend = true);
/**
 * Adds the subterms of n to the entry of their kind in ts; an entry is made
 * for every kind of ks, and entries already present (also for kinds not in
 * ks) are filled too.
 */
void getSubtermsKinds(const KindSet& ks,
                      TNode n,
                      std::map<Kind, NodeSet>& ts,
                      bool descend = true);
/** Adds the subterms of kind k to ts; topLevelOnly stops below them. */
void getKindSubterms(TNode n, Kind k, bool topLevelOnly, NodeSet& ts);

/** Whether a bound variable occurs in n (cached on every subterm reached). */
bool hasBoundVar(TNode n);
/** Whether a closure in n binds a member of vars. */
bool hasBoundVar(TNode n, const NodeSet& vars);
/** Whether a closure occurs in n (cached). */
bool hasClosure(Node n);
/** Whether a subterm of n has an abstract type (cached). */
bool hasAbstractSubterm(TNode n);

/**
 * The free-variable walk: bound variables not bound by an enclosing closure
 * of n and not in scope are free. With computeFv they are added to fvs,
 * otherwise the first one ends the walk; with checkShadow a binder that
 * rebinds a variable in scope sets wasShadow and ends the walk. Returns
 * whether fvs is non-empty at the end, or true on an early end.
 */
bool checkVariablesInternal(TNode n,
                            NodeSet& fvs,
                            TNodeSet& scope,
                            bool& wasShadow,
                            bool computeFv,
                            bool checkShadow);
bool getVariablesInternal(TNode n,
                          NodeSet& fvs,
                          TNodeSet& scope,
                          bool computeFv);
bool hasFreeVar(TNode n);
/** wasShadow is set (never cleared) when the cause is a shadowing binder. */
bool hasFreeOrShadowedVar(TNode n, bool& wasShadow);
bool getFreeVariables(TNode n, NodeSet& fvs);
bool getFreeVariablesScope(TNode n, NodeSet& fvs, TNodeSet& scope);
bool hasFreeVariablesScope(TNode n, TNodeSet& scope);

/** Adds the variables of n (operators included) to vs. */
bool getVariables(TNode n, NodeSet& vs);
bool getVariables(TNode n, NodeSet& vs, TNodeSet& visited);
/** Adds the variables of n that are not bound variables to syms. */
void getSymbols(TNode n, NodeSet& syms);
void getSymbols(TNode n, NodeSet& syms, TNodeSet& visited);

/**
 * Whether the pattern x becomes y when its bound variables (leaves only)
 * are replaced as subs says; subs is extended with the bindings found, and
 * an entry present on entry fixes its variable. Entries added before a
 * mismatch stay.
 */
bool match(Node x, Node y, std::unordered_map<Node, Node>& subs);
/**
 * Appends to eqs the equalities (= a b) between the subterms a of s and b
 * of t at the outermost places where the two stop agreeing in shape, so
 * that s becomes t by congruence under them. With isHo, two applications
 * of different functions give the equality of the functions.
 */
void getConversionConditions(Node s,
                             Node t,
                             std::vector<Node>& eqs,
                             bool isHo = false);

/** NOT, AND, IMPLIES, OR, XOR, and EQUAL and ITE over Booleans. */
bool isBooleanConnective(TNode n);
/** Neither AND, IMPLIES, OR, XOR, ITE nor an equality between Booleans. */
bool isTheoryAtom(TNode n);

}  // namespace tovra::internal::expr

#endif
