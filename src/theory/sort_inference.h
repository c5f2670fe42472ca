// Finds out which values of one sort the assertions can ever bring
// together. Every free symbol, argument position and range of a function,
// and quantified variable gets an integer sort id; ids are joined where
// the assertions equate terms, pass a term to a function or mix terms
// under an interpreted operator. Each class of ids becomes a subsort of
// the declared type: the assertions are rebuilt over these finer sorts,
// with the constraints that keep that sound.
#ifndef TOVRA__THEORY__SORT_INFERENCE_H
#define TOVRA__THEORY__SORT_INFERENCE_H

#include <map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory {

class SortInference : protected EnvObj
{
 public:
  /** Joins ids; the smallest id of a class represents it. */
  class UnionFind
  {
   public:
    int getRepresentative(int t);
    void setEqual(int t1, int t2);
    void clear() { d_eqc.clear(); }

   private:
    std::map<int, int> d_eqc;
  };

  /** The rebuild cache: a term and the expected type to its new form. */
  using RebuildCache = std::map<Node, std::map<TypeNode, Node>>;

  explicit SortInference(Env& env);

  /** Infers the ids of one run over the assertions. */
  void initialize(const std::vector<Node>& assertions);
  /**
   * The assertion rebuilt over the inferred sorts and rewritten; replaced
   * functions are entered in modelReplaceF.
   */
  Node simplify(Node n,
                std::map<Node, Node>& modelReplaceF,
                RebuildCache& visited);
  /**
   * Appends the distinctness of replaced constants and the injections that
   * tie the subsorts of a type to a non-monotonic one; ends the run.
   */
  void getNewAssertions(std::vector<Node>& newAsserts);
  /** Records the types with a universally quantified variable in an equality. */
  void computeMonotonicity(const std::vector<Node>& assertions);
  bool isMonotonic(TypeNode tn) const;

  /** The class of a term's symbol (or operator), or 0. */
  int getSortId(Node n);
  /** The class of a variable of a quantified formula, or 0. */
  int getSortId(Node q, Node v);
  /** The skolem k of the variable v of q takes the variable's class. */
  void setSkolemVar(Node q, Node v, Node k);
  bool isWellSortedFormula(Node n);
  bool isWellSorted(Node n);
  /** APPLY_UF outside a higher-order logic. */
  bool isHandledApplyUf(Kind k) const;

 private:
  using BindingMap = std::map<Node, Node>;

  int getIdForType(TypeNode tn);
  void setEqual(int t1, int t2);
  int process(Node n, BindingMap& binding, std::map<Node, int>& visited);
  /** The id of a term whose visited children have childIds. */
  int computeId(Node n,
                const std::vector<Node>& children,
                const std::vector<int>& childIds,
                BindingMap& binding);
  void processMonotonic(Node n,
                        bool pol,
                        bool hasPol,
                        BindingMap& binding,
                        std::map<Node, std::map<int, bool>>& visited,
                        bool typeMode);
  void recordSubsort(TypeNode tn, int s);
  void reset();
  /** The children that process and simplify visit. */
  std::vector<Node> visitedChildren(const Node& n) const;

  TypeNode getOrCreateTypeForId(int t, TypeNode pref);
  TypeNode getTypeForId(int t);
  Node getNewSymbol(Node old, TypeNode tn);
  Node simplifyNode(Node n,
                    BindingMap& binding,
                    TypeNode tnn,
                    std::map<Node, Node>& modelReplaceF,
                    RebuildCache& visited);
  Node mkInjection(TypeNode tn1, TypeNode tn2);

  std::vector<int> d_subSorts;
  std::map<int, bool> d_nonMonotonicIds;
  std::map<TypeNode, std::vector<int>> d_typeSubSorts;
  int d_nextId;
  UnionFind d_idUnion;
  std::map<int, TypeNode> d_idType;
  std::map<TypeNode, int> d_typeId;
  std::map<Node, int> d_opReturnId;
  std::map<Node, std::vector<int>> d_opArgIds;
  std::map<Node, int> d_equalityId;
  std::map<Node, std::map<Node, int>> d_quantVarIds;
  std::map<Node, Node> d_symbolReplacement;
  std::map<TypeNode, std::map<Node, Node>> d_constReplacement;
  std::map<TypeNode, bool> d_nonMonotonicTypes;
};

}  // namespace tovra::internal::theory

#endif
