#include "theory/valuation.h"

#include "expr/node_manager.h"
#include "prop/prop_engine.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_model.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

bool Valuation::isSatLiteral(TNode n) const
{
  return d_engine->getPropEngine()->isSatLiteral(n);
}

Node Valuation::getSatValue(TNode n) const
{
  prop::PropEngine* pe = d_engine->getPropEngine();
  if (n.getKind() != kind::NOT)
  {
    return pe->getValue(n);
  }
  Node atomValue = pe->getValue(n[0]);
  if (atomValue.isNull())
  {
    return atomValue;
  }
  return n.getNodeManager()->mkConst(!atomValue.getConst<bool>());
}

bool Valuation::hasSatValue(TNode n, bool& value) const
{
  return d_engine->hasSatValue(n, value);
}

bool Valuation::hasSatValue(TNode n) const
{
  return d_engine->hasSatValue(n);
}

EqualityStatus Valuation::getEqualityStatus(TNode a, TNode b)
{
  return d_engine->getEqualityStatus(a, b);
}

Node Valuation::getCandidateModelValue(TNode var)
{
  return d_engine->getCandidateModelValue(var);
}

TheoryModel* Valuation::getModel()
{
  return d_engine == nullptr ? nullptr : d_engine->getModel();
}

SortInference* Valuation::getSortInference()
{
  return d_engine == nullptr ? nullptr : d_engine->getSortInference();
}

void Valuation::setUnevaluatedKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr)
  {
    m->setUnevaluatedKind(k);
  }
}

void Valuation::setSemiEvaluatedKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr)
  {
    m->setSemiEvaluatedKind(k);
  }
}

void Valuation::setIrrelevantKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr)
  {
    m->setIrrelevantKind(k);
  }
}

Node Valuation::ensureLiteral(TNode n)
{
  return d_engine->getPropEngine()->ensureLiteral(n);
}

Node Valuation::getPreprocessedTerm(TNode n)
{
  return d_engine->getPropEngine()->getPreprocessedTerm(n);
}

Node Valuation::getPreprocessedTerm(TNode n,
                                    std::vector<Node>& skAsserts,
                                    std::vector<Node>& sks)
{
  return d_engine->getPropEngine()->getPreprocessedTerm(n, skAsserts, sks);
}

bool Valuation::isDecision(Node lit) const
{
  return d_engine->getPropEngine()->isDecision(lit);
}

bool Valuation::isFixed(TNode lit) const
{
  return d_engine->getPropEngine()->isFixed(lit);
}

uint32_t Valuation::getAssertionLevel() const
{
  return d_engine->getPropEngine()->getAssertionLevel();
}

std::pair<bool, Node> Valuation::entailmentCheck(options::TheoryOfMode mode,
                                                 TNode lit)
{
  return d_engine->entailmentCheck(mode, lit);
}

bool Valuation::needCheck() const { return d_engine->needCheck(); }

bool Valuation::isRelevant(Node lit) const
{
  return d_engine->isRelevant(lit);
}

bool Valuation::isLegalElimination(TNode x, TNode t)
{
  return d_engine->isLegalElimination(x, t);
}

AssertionIterator Valuation::factsBegin(TheoryId id)
{
  Theory* theory = d_engine->theoryOf(id);
  AlwaysAssert(theory != nullptr) << "no theory " << id;
  return theory->factsBegin();
}

AssertionIterator Valuation::factsEnd(TheoryId id)
{
  Theory* theory = d_engine->theoryOf(id);
  AlwaysAssert(theory != nullptr) << "no theory " << id;
  return theory->factsEnd();
}

}  // namespace tovra::internal::theory
