// The model of one solver: value classes in an equality engine of its own,
// the value of every class, the representatives per type, function values,
// and the evaluation of terms against them. The theories fill it while the
// model builder runs; value queries read it afterwards.
//
// The members are split over three files: theory_model.cpp (set-up, the
// assertions of the theories, equality queries, representatives),
// theory_model_values.cpp (getValue and the evaluation of terms) and
// theory_model_functions.cpp (function values and their defaults).
#ifndef TOVRA__THEORY__THEORY_MODEL_H
#define TOVRA__THEORY__THEORY_MODEL_H

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_trie.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/rep_set.h"

namespace tovra::internal::theory {

namespace eq {
class EqualityEngine;
}

class TheoryEngineModelBuilder;

/**
 * Nothing here is context-dependent: every table lives until reset. Value
 * queries are read-only for callers but fill caches and may assign default
 * function values.
 */
class TheoryModel : protected EnvObj
{
  friend class TheoryEngineModelBuilder;

 public:
  TheoryModel(Env& env, const std::string& name, bool enableFuncModels);
  ~TheoryModel() override;
  TheoryModel(const TheoryModel&) = delete;
  TheoryModel& operator=(const TheoryModel&) = delete;

  /** Attaches the model's equality engine (owned by the caller). */
  void finishInit(eq::EqualityEngine* ee);
  /** Empties the per-model tables; the kind sets stay. */
  virtual void reset();
  const std::string& getName() const { return d_name; }
  eq::EqualityEngine* getEqualityEngine() const { return d_equalityEngine; }
  const RepSet* getRepSet() const { return &d_repSet; }
  RepSet* getRepSetPtr() { return &d_repSet; }

  /* Equivalence classes and assertions. */

  /** False when the model's engine is in conflict afterwards. */
  bool assertEquality(TNode a, TNode b, bool polarity);
  bool assertPredicate(TNode a, bool polarity);
  /**
   * Copies the classes of ee, restricted to the members in termSet (all
   * when null; constants always); false on a conflict.
   */
  bool assertEqualityEngine(const eq::EqualityEngine* ee,
                            const std::set<Node>* termSet = nullptr);
  /** n is its own value. */
  void assertSkeleton(TNode n);
  /** n is the value of the class of r; isFinal for the published value. */
  void assignRepresentative(const Node& r, const Node& n, bool isFinal);
  /** The value of a's class; a itself when the model has no such term. */
  Node getRepresentative(TNode a) const;
  bool hasTerm(TNode a) const;
  bool areEqual(TNode a, TNode b) const;
  bool areDisequal(TNode a, TNode b) const;
  /** No subterm of val has an unevaluated kind. */
  bool isLegalElimination(TNode val) const;
  /** A constant, lambda, witness or real algebraic number. */
  bool isBaseModelValue(TNode n) const;
  /** A base value, PI, or a rewritten term over values. */
  bool isValue(TNode n) const;
  /** The number of representatives of tn; 1 when it has none. */
  size_t getCardinality(const TypeNode& tn) const;
  /** Abstract values for the representatives of a sort, or a ground value. */
  std::vector<Node> getDomainElements(const TypeNode& tn) const;

  /* Values and evaluation. */

  /** The value of n in the model; null when it has none. */
  Node getValue(TNode n) const;
  /** The cached value of n, as asked, without substitution or rewriting. */
  Node getModelValue(TNode n) const;
  /** The values of the arguments of n, the operator excluded. */
  std::vector<Node> getModelValueArgs(TNode n) const;
  /** The value of an equal term with the same argument values, or null. */
  Node evaluateSemiEvalTerm(TNode n) const;
  /** n with its free symbols replaced by their values, rewritten. */
  Node simplify(TNode n) const;
  void setUnevaluatedKind(Kind k);
  void setSemiEvaluatedKind(Kind k);
  void setIrrelevantKind(Kind k);
  const std::set<Kind>& getIrrelevantKinds() const { return d_irrelevantKinds; }

  /* Function values. */

  /** Records def as the function value of f. */
  void assignFunctionDefinition(const Node& f, const Node& def) const;
  bool hasAssignedFunctionDefinition(const Node& f) const;
  /** Lambdas are fixed; every other function term may be assigned. */
  bool isAssignableUf(const Node& n) const;
  bool hasUfTerms(const Node& f) const;
  /** The APPLY_UF terms of f; empty when f has none. */
  const std::vector<Node>& getUfTerms(const Node& f) const;
  bool areFunctionValuesEnabled() const { return d_enableFuncModels; }
  /** Assigns the value of f from its applications unless it has one. */
  void assignFunctionDefault(const Node& f) const;
  /** The same in a higher-order logic, from the HO_APPLY terms. */
  void assignFunctionDefaultHo(const Node& f) const;

  /* Exclusion sets, model core and heap. */

  /** The class of n must not take a value of eset. */
  void setAssignmentExclusionSet(TNode n, const std::vector<Node>& eset);
  /** The classes of group share one exclusion set. */
  void setAssignmentExclusionSetGroup(const std::vector<TNode>& group,
                                      const std::vector<Node>& eset);
  /** Appends n's group and set to the outputs; false when n has none. */
  bool getAssignmentExclusionSet(TNode n,
                                 std::vector<Node>& group,
                                 std::vector<Node>& eset) const;
  bool hasAssignmentExclusionSets() const
  {
    return !d_assignExclusionSets.empty();
  }
  void setUsingModelCore();
  void recordModelCoreSymbol(const Node& sym);
  /** True for every symbol unless the model core is in use. */
  bool isModelCoreSymbol(const Node& sym) const;
  bool isUsingModelCore() const { return d_usingModelCore; }
  void setHeapModel(const Node& heap, const Node& nil);
  /** False, leaving the outputs, unless both heap and nil were set. */
  bool getHeapModel(Node& heap, Node& nil) const;
  /** The classes and the representative map, for debugging. */
  std::string debugPrintModelEqc() const;

 protected:
  /** Records the applications of function terms; called per class member. */
  virtual void addTermInternal(TNode n);

 private:
  /** The value of n, once the values of its children are cached. */
  Node computeModelValue(TNode n) const;
  /** The value of a function term that the model has no value for. */
  Node getFunctionValue(TNode n) const;
  /** The default value of a function's range by the option's mode. */
  Node mkFunctionDefaultValue(const TypeNode& range) const;

  std::string d_name;
  eq::EqualityEngine* d_equalityEngine;
  std::unordered_set<Kind> d_unevaluatedKinds;
  std::unordered_set<Kind> d_semiEvaluatedKinds;
  std::set<Kind> d_irrelevantKinds;
  mutable std::map<Node, Node> d_reps;
  std::map<Node, std::vector<Node>> d_assignExclusionSets;
  std::map<Node, Node> d_exclusionSetHead;
  std::map<Node, std::vector<Node>> d_exclusionSetMembers;
  RepSet d_repSet;
  Node d_true;
  Node d_false;
  bool d_usingModelCore;
  std::unordered_set<Node> d_modelCoreSymbols;
  mutable std::unordered_map<Node, Node> d_modelCache;
  mutable bool d_semiEvalCacheSet;
  mutable std::unordered_map<Node, NodeTrie> d_semiEvalCache;
  Node d_sepHeap;
  Node d_sepNil;
  std::map<Node, std::vector<Node>> d_ufTerms;
  std::map<Node, std::vector<Node>> d_hoUfTerms;
  bool d_enableFuncModels;
  mutable std::map<Node, Node> d_ufModels;
};

}  // namespace tovra::internal::theory

#endif
