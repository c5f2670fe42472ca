#include "theory/engine/shared_terms_visitor.h"

#include "smt/env.h"
#include "theory/engine/pre_register_visitor.h"
#include "theory/engine/shared_terms_database.h"

namespace tovra::internal {

using theory::TheoryIdSet;
using theory::TheoryIdSetUtil;

SharedTermsVisitor::SharedTermsVisitor(Env& env,
                                       TheoryEngine* engine,
                                       SharedTermsDatabase& database)
    : EnvObj(env),
      d_engine(engine),
      d_database(database),
      d_preregisteredTheories(context())
{
}

bool SharedTermsVisitor::alreadyVisited(TNode current, TNode parent)
{
  return PreRegisterVisitor::alreadyVisitedIn(
      d_env, d_roundVisited, current, parent);
}

void SharedTermsVisitor::visit(TNode current, TNode parent)
{
  TheoryIdSet visited = d_roundVisited[current];
  auto it = d_preregisteredTheories.find(current);
  TheoryIdSet preregistered =
      it == d_preregisteredTheories.end() ? 0 : it->second;
  PreRegisterVisitor::preRegister(
      d_env, d_engine, visited, current, parent, preregistered);
  d_roundVisited[current] = visited;
  d_preregisteredTheories[current] =
      TheoryIdSetUtil::setUnion(preregistered, visited);
  if (TheoryIdSetUtil::setRemove(d_env.theoryOf(current), visited) != 0)
  {
    d_database.addSharedTerm(d_currentAtom, current, visited);
  }
}

void SharedTermsVisitor::start(TNode node)
{
  d_roundVisited.clear();
  d_currentAtom = node;
}

void SharedTermsVisitor::clear()
{
  d_currentAtom = TNode::null();
  d_roundVisited.clear();
}

}  // namespace tovra::internal
