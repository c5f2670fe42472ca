// Preregistration of the subterms of an atom with every theory concerned:
// the owner of a term, the owner of its parent, and the owner of its type
// when the term and its parent belong to different theories or the type is
// finite. Used through NodeVisitor when the logic needs no combination;
// the static steps serve the shared-terms visitor as well.
#ifndef TOVRA__THEORY__ENGINE__PRE_REGISTER_VISITOR_H
#define TOVRA__THEORY__ENGINE__PRE_REGISTER_VISITOR_H

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class TheoryEngine;

/**
 * Whether the walk may skip current below parent, given the theories
 * visited has already dealt with for current.
 */
bool isAlreadyVisited(Env& env,
                      theory::TheoryIdSet visited,
                      TNode current,
                      TNode parent);

class PreRegisterVisitor : protected EnvObj
{
 public:
  PreRegisterVisitor(Env& env, TheoryEngine* engine);

  /**
   * The pruning test of both visitors: the bodies of binders and of
   * separation-logic formulas are not walked, the Boolean children of a
   * label neither; otherwise isAlreadyVisited with the theories found for
   * current in visitedMap.
   */
  template <class Map>
  static bool alreadyVisitedIn(Env& env,
                               const Map& visitedMap,
                               TNode current,
                               TNode parent);

  bool alreadyVisited(TNode current, TNode parent);
  void visit(TNode current, TNode parent);
  void start(TNode node) {}
  void done(TNode node) {}

  /**
   * Tells the theories of current, of its parent and, when needed, of its
   * type; visited collects them, and those in preregistered are not told
   * again.
   */
  static void preRegister(Env& env,
                          TheoryEngine* te,
                          theory::TheoryIdSet& visited,
                          TNode current,
                          TNode parent,
                          theory::TheoryIdSet preregistered);
  /** Tells theory id about current unless visited or preregistered has it. */
  static void preRegisterWithTheory(TheoryEngine* te,
                                    theory::TheoryIdSet& visited,
                                    theory::TheoryId id,
                                    TNode current,
                                    TNode parent,
                                    theory::TheoryIdSet preregistered);

 private:
  TheoryEngine* d_engine;
  /**
   * The theories told about each term while the SAT context lasts; the
   * keys are held so that a term dropped by its caller cannot dangle.
   */
  context::CDHashMap<Node, theory::TheoryIdSet> d_visitedTheories;
};

template <class Map>
bool PreRegisterVisitor::alreadyVisitedIn(Env& env,
                                          const Map& visitedMap,
                                          TNode current,
                                          TNode parent)
{
  Kind pk = parent.getKind();
  if (kind::isClosureKind(pk) || pk == kind::SEP_STAR || pk == kind::SEP_WAND)
  {
    if (current != parent)
    {
      return true;
    }
  }
  else if (pk == kind::SEP_LABEL && current != parent
           && current.getType().isBoolean())
  {
    return true;
  }
  auto it = visitedMap.find(current);
  if (it == visitedMap.end())
  {
    return false;
  }
  return isAlreadyVisited(env, it->second, current, parent);
}

}  // namespace tovra::internal

#endif
