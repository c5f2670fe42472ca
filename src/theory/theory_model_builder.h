// The model builder: after a satisfiable check, gives every equivalence
// class of the theory model a value, type by type with component types
// first, in fixpoint passes of evaluation, normalisation and enumeration.
//
// The members are split over three files: theory_model_builder.cpp
// (buildModel and its passes), theory_model_builder_assign.cpp (the
// assigners and the exclusion of values) and theory_model_builder_check.cpp
// (normalisation, post-processing and the debug check).
#ifndef TOVRA__THEORY__THEORY_MODEL_BUILDER_H
#define TOVRA__THEORY__THEORY_MODEL_BUILDER_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/type_enumerator.h"

namespace tovra::internal::theory {

class TheoryModel;

/**
 * Nothing here is context-dependent. Between builds only the chosen class
 * values and the normalisation cache persist; both are emptied by the next
 * build.
 */
class TheoryEngineModelBuilder : protected EnvObj
{
 public:
  explicit TheoryEngineModelBuilder(Env& env);
  ~TheoryEngineModelBuilder() override {}

  /**
   * Gives every class of m a value where it can and publishes them; false
   * when the build fails (a hook refused, no progress is possible, or a
   * type ran out of values), which the caller reports as an unknown model.
   */
  bool buildModel(TheoryModel* m);
  /**
   * With "debug-check-models" on and a complete answer, checks m; a failure
   * throws Exception.
   */
  void postProcessModel(bool incomplete, TheoryModel* m);

 protected:
  /** False aborts the build before anything changes. */
  virtual bool preProcessBuildModel(TheoryModel* m);
  /** Its result is the result of a build that got this far. */
  virtual bool processBuildModel(TheoryModel* m);
  /** Called at the end of the model check. */
  virtual void debugModel(TheoryModel* m);

  /** Whether the builder may choose the value of n freely. */
  bool isAssignable(TNode n) const;
  /** Adds the assignable subterms of n (outside binders) to m's engine. */
  void addAssignableSubterms(TNode n,
                             TheoryModel* m,
                             std::unordered_set<Node>& cache) const;
  /** Appends t to typeList after its component types. */
  void addToTypeList(const TypeNode& t,
                     std::vector<TypeNode>& typeList,
                     std::unordered_set<TypeNode>& visiting) const;

  /** r with the known values of its children's classes put in, rewritten. */
  Node normalize(TheoryModel* m, TNode r, bool evalOnly);
  /** A value of a non-assignable term of the class of r, or null. */
  Node evaluateEqc(TheoryModel* m, TNode r);
  /** Every term of every class has the value of its class. */
  void debugCheckModel(TheoryModel* m);

  /** Draws the values of the classes that carry an exclusion set. */
  class Assigner
  {
   public:
    /** A fresh enumerator of t; aes are appended to the excluded values. */
    void initialize(const TypeNode& t,
                    TypeEnumeratorProperties* tep,
                    const std::vector<Node>& aes);
    /**
     * The next value of the enumerator that is not excluded; null once the
     * enumerator is exhausted.
     */
    Node getNextAssignment();

    std::unique_ptr<TypeEnumerator> d_enum;
    /** Values or class representatives, replaced by the classes' values. */
    std::vector<Node> d_excluded;
    /** Every excluded entry is a value; never cleared. */
    bool d_active = false;
  };

  /** Records c as the value of the class eqc. */
  void assignConstantRep(TheoryModel* m, const Node& eqc, const Node& c);
  /** Whether every class a excludes has its value yet. */
  bool isAssignerActive(TheoryModel* m, Assigner& a);
  /** Whether v could denote the asserted representative of a class of s. */
  bool isExcludedCdtValue(const Node& v,
                          const std::set<Node>* s,
                          const std::map<Node, Node>& assertedReps) const;
  /** Whether the representative r can denote the value v. */
  static bool isCdtValueMatch(const Node& v, const Node& r);
  bool involvesUSort(const TypeNode& t) const;
  /**
   * Whether v has an uninterpreted value whose index is not below its
   * sort's class count (index 0 never is).
   */
  bool isExcludedUSortValue(std::map<TypeNode, uint32_t>& eqcUsortCount,
                            const Node& v,
                            std::map<Node, bool>& visited) const;

 private:
  /** The working state of one build. */
  struct BuildState;

  /** Records every class of m with what it has: a value, an asserted
   * representative, or nothing yet. */
  void collectClasses(TheoryModel* m, BuildState& bs);
  /**
   * The passes of evaluation, normalisation and assignment until nothing
   * is left; false when no progress is possible or a type ran out of
   * values.
   */
  bool assignValues(TheoryModel* m, BuildState& bs);
  /** Replaces the representative map of m by the chosen values. */
  void publishValues(TheoryModel* m, BuildState& bs);
  /**
   * The key normalize works on for r (r, or the value of its class), or
   * the result itself when it is known already.
   */
  std::pair<Node, bool> normalizeKey(TNode r) const;
  /** The result for a child of a term being normalised (all are known). */
  Node normalizedChild(TheoryModel* m, TNode ri, bool evalOnly);
  /** Where the child ri of a normalised term takes its result from: null
   * when ri stays, else the term to normalise. */
  Node normalizeSource(TheoryModel* m, TNode ri, bool evalOnly) const;

  std::unordered_map<Node, Node> d_normalizeCache;
  std::map<Node, Node> d_classValues;
};

}  // namespace tovra::internal::theory

#endif
