// The rewriter of quantified formulas. An existential becomes a negated
// universal, nested universals merge, and a universal is brought to its
// normal form by ten steps tried in a fixed order: each call makes at most
// one step and asks for a full rewrite of the result, so the steps apply
// one at a time until none changes the formula.
//
// The steps are also the shared toolbox of quantifier reasoning: other
// components build a rewriter of their own to prenex, miniscope or
// eliminate variables. Fresh bound variables come only from the node
// manager's bound-variable manager, keyed on the formula they are made
// for, so rewriting the same formula twice gives the same node.
//
// The computations live in one file per concern: this class's shared
// operations and driver (quantifiers_rewriter.cpp), prenexing
// (quantifiers_rewriter_prenex.cpp), miniscoping (..._miniscope.cpp),
// variable elimination (..._var_elim.cpp), conditional splitting and
// datatype expansion (..._cond_split.cpp) and the proof rewrite rules
// (..._rules.cpp).
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REWRITER_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_REWRITER_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class CDProof;
class Options;
enum class BoundVarId : uint32_t;
class TConvProofGenerator;

namespace options {
enum class IteLiftQuantMode : int32_t;
}

namespace theory {
class Rewriter;
}

namespace theory::quantifiers {

struct QAttributes;

/** The rewrite steps of a universal formula, in the order they are tried. */
enum class RewriteStep : uint32_t
{
  COMPUTE_ELIM_SHADOW = 0,
  COMPUTE_ELIM_SYMBOLS,
  COMPUTE_MINISCOPING,
  COMPUTE_AGGRESSIVE_MINISCOPING,
  COMPUTE_PROCESS_TERMS,
  COMPUTE_PRENEX,
  COMPUTE_VAR_ELIMINATION,
  COMPUTE_DT_VAR_EXPAND,
  COMPUTE_COND_SPLIT,
  COMPUTE_EXT_REWRITE,
  /** Not a step: the number of steps. */
  COMPUTE_LAST
};
/** The step's name; "UnknownRewriteStep" for any other value. */
std::ostream& operator<<(std::ostream& out, RewriteStep s);

class QuantifiersRewriter : public TheoryRewriter
{
 public:
  /** Registers the proof rewrite rules of quantified formulas. */
  QuantifiersRewriter(NodeManager* nm, Rewriter* r, const Options& opts);

  /* The rewriter protocol. */

  /** Merges nested quantifiers of the same kind. */
  RewriteResponse preRewrite(TNode n) override;
  /** Eliminates EXISTS, merges, or makes the first step that applies. */
  RewriteResponse postRewrite(TNode n) override;
  /** The term that rule id rewrites n to; null when it does not apply. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /* Shared operations on quantified formulas. */

  /** Whether n is an atom or a negated atom (a Boolean EQUAL is not). */
  static bool isLiteral(Node n);
  /**
   * Enters into activeMap the variables of args that occur in n; binding
   * is not tracked. visited holds the subterms seen so far.
   */
  static void computeArgs(const std::vector<Node>& args,
                          std::map<Node, bool>& activeMap,
                          Node n,
                          std::map<Node, bool>& visited);
  /** The variables of args occurring in n, in args order, each once. */
  static void computeArgVec(const std::vector<Node>& args,
                            std::vector<Node>& activeArgs,
                            Node n);
  /**
   * The same, also counting the variables of the pattern list ipl when n
   * uses a variable or ipl adds to a pool; repeats of args are kept.
   */
  static void computeArgVec2(const std::vector<Node>& args,
                             std::vector<Node>& activeArgs,
                             Node n,
                             Node ipl);
  /** FORALL over args with qa's pattern list; body when args is empty. */
  Node mkForAll(const std::vector<Node>& args,
                Node body,
                QAttributes& qa) const;
  /** FORALL over args, marked with a fresh quantifier id when asked. */
  Node mkForall(const std::vector<Node>& args,
                Node body,
                bool marked = false) const;
  /** The same with the annotations iplc, which the marker is added to. */
  Node mkForall(const std::vector<Node>& args,
                Node body,
                std::vector<Node>& iplc,
                bool marked = false) const;
  /** Not strict under user patterns, and of standard attributes. */
  static bool isStandard(const Node& q, const Options& opts);
  static bool isStandard(QAttributes& qa, const Options& opts);
  /** Whether miniscoping distributes over AND (and ITE). */
  static bool doMiniscopeConj(const Options& opts);
  /** Whether miniscoping splits disjunctions by connected variables. */
  static bool doMiniscopeFv(const Options& opts);

  /* The driver. */

  /** Whether step may be tried on q. */
  bool doOperation(Node q, RewriteStep step, QAttributes& qa) const;
  /** The result of step on q; q itself when it changes nothing. */
  Node computeOperation(Node q, RewriteStep step, QAttributes& qa);

  /* Body processing. */

  /** q with its body processed by computeProcessTerms; local steps in pg. */
  Node computeRewriteBody(const Node& q, TConvProofGenerator* pg) const;
  /** The body with if-then-else lifted as ite-lift-quant asks. */
  Node computeProcessTerms(const Node& q,
                           const std::vector<Node>& args,
                           Node body,
                           QAttributes& qa,
                           TConvProofGenerator* pg) const;
  /** The bottom-up pass of computeProcessTerms, cached by term. */
  Node computeProcessTerms2(const Node& q,
                            const std::vector<Node>& args,
                            Node body,
                            std::unordered_map<Node, Node>& cache,
                            options::IteLiftQuantMode mode,
                            TConvProofGenerator* pg) const;
  /** q with its body extended-rewritten; q for a function definition. */
  Node computeExtendedRewrite(TNode q, const QAttributes& qa) const;

  /* Prenexing. */

  /**
   * q with directly nested binders of its kind merged into it; with
   * requireStandard only nested formulas of standard attributes merge,
   * with dropDuplicates a repeated variable is kept once.
   */
  Node mergePrenex(const Node& q,
                   bool requireStandard,
                   bool dropDuplicates) const;
  /**
   * body with the universal formulas of fixed polarity replaced by their
   * bodies over fresh variables, appended to universalVars (positive) or,
   * when aggressive, existentialVars (negative). q keys the fresh
   * variables; a null q makes new ones.
   */
  Node computePrenex(Node q,
                     Node body,
                     std::vector<Node>& universalVars,
                     std::vector<Node>& existentialVars,
                     bool polarity,
                     bool aggressive) const;
  /** A prefix of universals and negations over a binder-free matrix. */
  static bool isPrenexNormalForm(Node n);

  /* Miniscoping. */

  /** q with its quantifier moved inward; q when nothing changes. */
  Node computeMiniscoping(Node q,
                          QAttributes& qa,
                          bool splitConjunctions,
                          bool splitFreeVars) const;
  /** The disjunction body split by connected variables, or null. */
  Node computeSplit(const std::vector<Node>& args, Node body) const;
  /** The formula over args and body restructured around a rare variable. */
  Node computeAggressiveMiniscoping(const std::vector<Node>& args,
                                    Node body) const;

  /* Variable elimination. */

  /** The body with one variable eliminated; eliminated ones leave args. */
  Node computeVarElimination(Node body,
                             std::vector<Node>& args,
                             QAttributes& qa) const;
  /**
   * For an OR body: the equality eliminations of its disjuncts, in order,
   * each disjunct read under the eliminations before it, so that a chain
   * of n equalities takes one step instead of n full rewrites. Appends to
   * vars and subs and returns body with the eliminations applied.
   */
  Node getVarElimDisjuncts(Node body,
                           std::vector<Node>& args,
                           std::vector<Node>& vars,
                           std::vector<Node>& subs) const;
  /**
   * One equality elimination in body: appends the variable to vars, its
   * substitute to subs and the assumed literal to lits.
   */
  bool getVarElim(Node body,
                  std::vector<Node>& args,
                  std::vector<Node>& vars,
                  std::vector<Node>& subs,
                  std::vector<Node>& lits,
                  CDProof* cdp = nullptr) const;
  /** getVarElim below n, which has polarity pol within body. */
  bool getVarElimInternal(Node body,
                          Node n,
                          bool pol,
                          std::vector<Node>& args,
                          std::vector<Node>& vars,
                          std::vector<Node>& subs,
                          std::vector<Node>& lits,
                          CDProof* cdp) const;
  /** Whether lit, assumed to have polarity pol, solves a variable. */
  bool getVarElimLit(Node body,
                     Node lit,
                     bool pol,
                     std::vector<Node>& args,
                     std::vector<Node>& vars,
                     std::vector<Node>& subs,
                     CDProof* cdp) const;
  /** A substitute for var that the equality lit implies, or null. */
  Node getVarElimEq(Node lit,
                    const std::vector<Node>& args,
                    Node& var,
                    CDProof* cdp) const;
  /** v does not occur in s, and s has exactly v's type. */
  static bool isVarElim(Node v, Node s);
  /** No binder of body binds a free variable of s. */
  static bool isSafeSubsTerm(const Node& body, const Node& s);
  /** Whether an elimination succeeds on n; args loses the variable. */
  bool hasVarElim(Node n, bool pol, std::vector<Node>& args) const;
  /** The body without the bounds of a one-sided variable, or null. */
  Node getVarElimIneq(Node body,
                      std::vector<Node>& args,
                      QAttributes& qa) const;
  /** Whether lit is a (negated) APPLY_UF, giving its parts. */
  static bool matchUfLiteral(Node lit,
                             Node& op,
                             std::vector<Node>& opArgs,
                             bool& negated);

  /* Conditional splitting and datatype expansion. */

  /** The body split into clauses that admit an elimination. */
  Node computeCondSplit(Node body,
                        const std::vector<Node>& args,
                        QAttributes& qa) const;
  /**
   * Appends to clauses one clause per path through the if-then-else n on
   * datatype testers, under the assumptions pos and neg of the path.
   */
  static void computeDtTesterIteSplit(
      Node n,
      std::map<Node, Node>& pos,
      std::map<Node, std::map<size_t, Node>>& neg,
      std::vector<Node>& clauses);
  /**
   * q split on the constructors of a variable with a negated tester in
   * its body, whose position is index; q when none.
   */
  static Node computeDtVarExpand(NodeManager* nm,
                                 const Node& q,
                                 size_t& index);

 private:
  /**
   * Finds which variables of a list occur in terms. Variables are looked
   * up by hash, and successive walks share one table of visited terms.
   */
  class ArgCollector
  {
   public:
    /** args must outlive the collector. */
    explicit ArgCollector(const std::vector<Node>& args);

    /** Starts a walk: terms visited before count as unvisited again. */
    void startWalk() { ++d_walk; }
    /**
     * Appends to found the list variables in n not yet met in this walk,
     * in the order they are met.
     */
    void walk(TNode n, std::vector<Node>& found);
    /** A new walk over n; appends its list variables in list order. */
    void collect(TNode n, std::vector<Node>& found);
    /** Sorts vars, all of the list, by their first position in it. */
    void sortByIndex(std::vector<Node>& vars) const;

   private:
    /** The first position of each variable. */
    std::unordered_map<TNode, size_t> d_index;
    /** The number of the walk that last visited each term. */
    std::unordered_map<TNode, uint64_t> d_visited;
    uint64_t d_walk = 0;
    std::vector<TNode> d_stack;
    std::vector<Node> d_found;
  };
  /** The cached fresh variable of purpose id for the given cache term. */
  Node mkCachedBoundVar(BoundVarId id,
                        const Node& cacheVal,
                        const TypeNode& tn) const;
  /** q's body substituted by the variable-elimination rules, or null. */
  Node rewriteViaVarElimEq(const Node& n, bool single) const;
  /** Arithmetic solving of an equality. */
  Node getVarElimEqReal(Node lit,
                        const std::vector<Node>& args,
                        Node& var,
                        CDProof* cdp) const;
  /** Bit-vector solving by inversion. */
  Node getVarElimEqBv(Node lit,
                      const std::vector<Node>& args,
                      Node& var,
                      CDProof* cdp) const;
  /** String solving of a concatenation. */
  Node getVarElimEqString(Node lit,
                          const std::vector<Node>& args,
                          Node& var,
                          CDProof* cdp) const;
  /** Leibniz elimination of a predicate variable in (or l0 l1). */
  Node getVarElimLeibniz(Node body, std::vector<Node>& args) const;
  /** The local transformation of computeProcessTerms2 on one term. */
  Node processTerm(Node r, options::IteLiftQuantMode mode) const;

  Rewriter* d_rewriter;
  const Options& d_opts;
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
