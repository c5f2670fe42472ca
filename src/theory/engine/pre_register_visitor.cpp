#include "theory/engine/pre_register_visitor.h"

#include "smt/env.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal {

using theory::TheoryId;
using theory::TheoryIdSet;
using theory::TheoryIdSetUtil;

bool isAlreadyVisited(Env& env,
                      TheoryIdSet visited,
                      TNode current,
                      TNode parent)
{
  TheoryId currentTheory = env.theoryOf(current);
  if (!TheoryIdSetUtil::setContains(currentTheory, visited))
  {
    return false;
  }
  if (current == parent)
  {
    return true;
  }
  TheoryId parentTheory = env.theoryOf(parent);
  if (!TheoryIdSetUtil::setContains(parentTheory, visited))
  {
    return false;
  }
  TypeNode type = current.getType();
  if (currentTheory == parentTheory && !env.isFiniteType(type))
  {
    return true;
  }
  return TheoryIdSetUtil::setContains(env.theoryOf(type), visited);
}

PreRegisterVisitor::PreRegisterVisitor(Env& env, TheoryEngine* engine)
    : EnvObj(env), d_engine(engine), d_visitedTheories(context())
{
}

bool PreRegisterVisitor::alreadyVisited(TNode current, TNode parent)
{
  return alreadyVisitedIn(d_env, d_visitedTheories, current, parent);
}

void PreRegisterVisitor::visit(TNode current, TNode parent)
{
  auto it = d_visitedTheories.find(current);
  TheoryIdSet preregistered =
      it == d_visitedTheories.end() ? 0 : it->second;
  TheoryIdSet visited = preregistered;
  preRegister(d_env, d_engine, visited, current, parent, preregistered);
  d_visitedTheories[current] = visited;
}

void PreRegisterVisitor::preRegister(Env& env,
                                     TheoryEngine* te,
                                     TheoryIdSet& visited,
                                     TNode current,
                                     TNode parent,
                                     TheoryIdSet preregistered)
{
  TheoryId currentTheory = env.theoryOf(current);
  preRegisterWithTheory(
      te, visited, currentTheory, current, parent, preregistered);
  if (current == parent)
  {
    return;
  }
  TheoryId parentTheory = env.theoryOf(parent);
  preRegisterWithTheory(
      te, visited, parentTheory, current, parent, preregistered);
  TypeNode type = current.getType();
  if (currentTheory != parentTheory || env.isFiniteType(type))
  {
    preRegisterWithTheory(
        te, visited, env.theoryOf(type), current, parent, preregistered);
  }
}

void PreRegisterVisitor::preRegisterWithTheory(TheoryEngine* te,
                                               TheoryIdSet& visited,
                                               TheoryId id,
                                               TNode current,
                                               TNode parent,
                                               TheoryIdSet preregistered)
{
  if (TheoryIdSetUtil::setContains(id, visited))
  {
    return;
  }
  visited = TheoryIdSetUtil::setInsert(id, visited);
  if (TheoryIdSetUtil::setContains(id, preregistered))
  {
    return;
  }
  // Every theory object exists, whether or not the logic enables it: one
  // outside the logic refuses the term itself.
  te->theoryOf(id)->preRegisterTerm(current);
}

}  // namespace tovra::internal
