// Preregistration of an atom when the logic combines theories: the
// subterms are preregistered as without combination, and every subterm that
// a theory other than its owner uses is reported, with its atom, to the
// shared terms database.
#ifndef TOVRA__THEORY__ENGINE__SHARED_TERMS_VISITOR_H
#define TOVRA__THEORY__ENGINE__SHARED_TERMS_VISITOR_H

#include <unordered_map>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class SharedTermsDatabase;
class TheoryEngine;

class SharedTermsVisitor : protected EnvObj
{
 public:
  SharedTermsVisitor(Env& env,
                     TheoryEngine* engine,
                     SharedTermsDatabase& database);

  bool alreadyVisited(TNode current, TNode parent);
  void visit(TNode current, TNode parent);
  /** Starts the walk of one atom. */
  void start(TNode node);
  void done(TNode node) { clear(); }
  void clear();

 private:
  /** The atom being walked; null outside a walk. */
  TNode d_currentAtom;
  TheoryEngine* d_engine;
  SharedTermsDatabase& d_database;
  /** The theories this walk has dealt with per term. */
  std::unordered_map<TNode, theory::TheoryIdSet> d_roundVisited;
  /** The theories told about each term while the SAT context lasts. */
  context::CDHashMap<Node, theory::TheoryIdSet> d_preregisteredTheories;
};

}  // namespace tovra::internal

#endif
