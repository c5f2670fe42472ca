// Simplifies the term ITEs inside a formula. The formula is rebuilt
// bottom-up; at each theory atom two rewrites are tried before the
// rewriter runs: an equality between two ITE trees whose leaves are all
// constants becomes a formula over their conditions, and an atom over one
// such tree is pushed into its branches, where it folds to constants.
#ifndef TOVRA__PREPROCESSING__UTIL__ITE_SIMPLIFIER_H
#define TOVRA__PREPROCESSING__UTIL__ITE_SIMPLIFIER_H

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "preprocessing/util/ite_utilities.h"
#include "smt/env_obj.h"
#include "theory/theory_id.h"
#include "util/hash.h"
#include "util/statistics_stats.h"

namespace tovra::internal::preprocessing::util {

/** An entry of the traversal's work stack. */
struct preprocess_stack_element
{
  TNode d_node;
  bool d_childrenAdded;
  explicit preprocess_stack_element(TNode n) : d_node(n), d_childrenAdded(false)
  {
  }
};

/** The state of a bounded search of the leaves of an ITE tree. */
struct IteTreeSearchData
{
  std::set<Node> visited;
  std::set<Node> constants;
  std::set<Node> nonConstants;
  int maxConstants = -1;
  int maxNonConstants = -1;
  int maxDepth = -1;
  bool failure = false;
};

/** Collects the constant and other leaves of e, within the bounds. */
void iteTreeSearch(Node e, int depth, IteTreeSearchData& search);

class ITESimplifier : protected EnvObj
{
 public:
  ITESimplifier(Env& env, ContainsTermITEVisitor* containsVisitor);
  ~ITESimplifier() override;

  /** The assertion rebuilt bottom-up, its theory atoms simplified. */
  Node simpITE(TNode assertion);
  /** Whether constant-ITE equalities took more than 1000 computations. */
  bool doneALotOfWorkHeuristic() const;
  void clearSimpITECaches();

  /* Constant leaves and constant-ITE equalities. */

  /** A constant, or a term ITE whose leaves are all constants. */
  bool isConstantIte(TNode e);
  /** The sorted constant leaves of the ITE, or null when one is not constant. */
  std::vector<Node>* computeConstantLeaves(TNode ite);
  /** The formula over cite's conditions that holds iff cite is constant. */
  Node constantIteEqualsConstant(TNode cite, TNode constant);
  /** The formula that holds iff the two constant ITEs are equal. */
  Node intersectConstantIte(TNode lcite, TNode rcite);
  Node attemptConstantRemoval(TNode atom);
  Node transformAtom(TNode atom);
  /** False when the constant is no leaf of the ITE on the other side. */
  Node attemptEagerRemoval(TNode atom);

  /* Simplification contexts. */

  /** Whether every leaf below the term ITEs of e is a constant. */
  bool leavesAreConst(TNode e, theory::TheoryId tid);
  bool leavesAreConst(TNode e);
  /** The placeholder variable of type t. */
  Node getSimpVar(TypeNode t);
  /**
   * c with its one term ITE replaced by a placeholder (both given back in
   * the slots); null when it has two.
   */
  Node createSimpContext(TNode c, Node& iteNode, Node& simpVar);
  /** The context pushed into the branches of iteNode, rewritten; or null. */
  Node simpConstants(TNode simpContext, TNode iteNode, TNode simpVar);

  /* Lifting atoms over ITE trees. */

  Node attemptLiftEquality(TNode atom);
  /** The ITE tree e with simpAtom put at each leaf for simpVar. */
  Node replaceOverTermIte(Node e, Node simpAtom, Node simpVar);
  /** n with simpVar replaced by replaceWith. */
  Node replaceOver(Node n, Node replaceWith, Node simpVar);

 private:
  using NodePair = std::pair<Node, Node>;
  using NodePairMap =
      std::unordered_map<NodePair, Node, PairHashFunction<Node, Node>>;

  /** The step of simpITE at a Boolean term of a theory other than Booleans. */
  Node simpITEAtom(TNode atom);

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& reg);
    IntStat d_maxNonConstantsFolded;
    IntStat d_unexpected;
    IntStat d_unsimplified;
    IntStat d_exactMatchFold;
    IntStat d_binaryPredFold;
    IntStat d_specialEqualityFolds;
    IntStat d_simpITEVisits;
    HistogramStat<uint32_t> d_inSmaller;
  };

  Node d_true;
  Node d_false;
  ContainsTermITEVisitor* d_containsVisitor;
  TermITEHeightCounter d_termITEHeight;
  /** Null entries: some leaf is not a constant. */
  std::unordered_map<Node, std::vector<Node>*> d_constantLeaves;
  std::vector<std::unique_ptr<std::vector<Node>>> d_allocatedConstantLeaves;
  uint32_t d_citeEqConstApplications;
  NodePairMap d_constantIteEqualsConstantCache;
  NodePairMap d_replaceOverCache;
  NodePairMap d_replaceOverTermIteCache;
  std::unordered_map<Node, bool> d_leavesConstCache;
  NodePairMap d_simpConstCache;
  std::unordered_map<TypeNode, Node, TypeNodeHashFunction> d_simpVars;
  std::unordered_map<Node, Node> d_simpContextCache;
  std::unordered_map<Node, Node> d_simpITECache;
  Statistics d_statistics;
};

}  // namespace tovra::internal::preprocessing::util

#endif
