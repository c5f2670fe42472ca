#include "theory/engine/shared_terms_database.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/output_channel.h"
#include "theory/engine/theory_engine.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

using theory::TheoryId;
using theory::TheoryIdSet;
using theory::TheoryIdSetUtil;

SharedTermsDatabase::SharedTermsDatabase(Env& env, TheoryEngine* engine)
    : EnvObj(env),
      ContextNotifyObj(env.getContext(), false),
      d_sharedTermsStat(
          statisticsRegistry().registerInt("theory::shared_terms", true)),
      d_addedAtomsSize(context(), 0),
      d_termTheories(context()),
      d_notifiedTheories(context()),
      d_propagatedEqualities(context()),
      d_eeNotify(*this),
      d_theoryEngine(engine),
      d_conflictPending(context(), false),
      d_conflictValue(false),
      d_sharedEe(nullptr),
      d_proofEe(nullptr),
      d_builtinOut(
          &engine->theoryOf(theory::THEORY_BUILTIN)->getOutputChannel())
{
}

SharedTermsDatabase::~SharedTermsDatabase() {}

bool SharedTermsDatabase::needsEqualityEngine(theory::EeSetupInfo& esi)
{
  esi.d_notify = &d_eeNotify;
  esi.d_name = "shared::ee";
  return true;
}

void SharedTermsDatabase::setEqualityEngine(theory::eq::EqualityEngine* ee)
{
  d_sharedEe = ee;
  if (!d_env.isTheoryProofProducing())
  {
    return;
  }
  d_proofEe = ee->getProofEqualityEngine();
  if (d_proofEe == nullptr)
  {
    d_ownedPfee = std::make_unique<theory::eq::ProofEqEngine>(d_env, *ee);
    d_proofEe = d_ownedPfee.get();
    ee->setProofEqualityEngine(d_proofEe);
  }
}

void SharedTermsDatabase::addSharedTerm(TNode atom,
                                        TNode term,
                                        TheoryIdSet theories)
{
  std::pair<Node, TNode> key(atom, term);
  auto it = d_termTheories.find(key);
  if (it != d_termTheories.end())
  {
    d_termTheories[key] = TheoryIdSetUtil::setUnion(theories, it->second);
    return;
  }
  d_atomTerms[atom].push_back(term);
  d_addedAtoms.push_back(atom);
  d_addedAtomsSize = d_addedAtomsSize + 1;
  d_termTheories[key] = theories;
}

bool SharedTermsDatabase::hasSharedTerms(TNode atom) const
{
  return d_atomTerms.find(atom) != d_atomTerms.end();
}

SharedTermsDatabase::const_iterator SharedTermsDatabase::begin(
    TNode atom) const
{
  return d_atomTerms.at(atom).begin();
}

SharedTermsDatabase::const_iterator SharedTermsDatabase::end(TNode atom) const
{
  return d_atomTerms.at(atom).end();
}

TheoryIdSet SharedTermsDatabase::getTheoriesToNotify(TNode atom,
                                                     TNode term) const
{
  auto it = d_termTheories.find(std::pair<Node, TNode>(atom, term));
  AlwaysAssert(it != d_termTheories.end())
      << "no theories recorded for " << term << " below " << atom;
  auto notified = d_notifiedTheories.find(term);
  TheoryIdSet done =
      notified == d_notifiedTheories.end() ? 0 : notified->second;
  return TheoryIdSetUtil::setDifference(it->second, done);
}

void SharedTermsDatabase::markNotified(TNode term, TheoryIdSet theories)
{
  auto it = d_notifiedTheories.find(term);
  TheoryIdSet old = it == d_notifiedTheories.end() ? 0 : it->second;
  TheoryIdSet newSet = TheoryIdSetUtil::setDifference(theories, old);
  if (newSet == 0)
  {
    return;
  }
  d_notifiedTheories[term] = TheoryIdSetUtil::setUnion(newSet, old);
  if (d_sharedEe == nullptr)
  {
    return;
  }
  while (newSet != 0)
  {
    TheoryId id = TheoryIdSetUtil::setPop(newSet);
    d_sharedEe->addTriggerTerm(term, id);
  }
  checkForConflict();
}

bool SharedTermsDatabase::isNotified(TNode term) const
{
  return d_notifiedTheories.find(term) != d_notifiedTheories.end();
}

void SharedTermsDatabase::addEqualityToPropagate(TNode equality)
{
  d_propagatedEqualities.insert(equality);
  if (d_theoryEngine->hasSatValue(equality))
  {
    return;
  }
  d_sharedEe->addTriggerPredicate(equality);
  checkForConflict();
}

void SharedTermsDatabase::assertShared(TNode atom, bool polarity, TNode reason)
{
  if (atom.getKind() == kind::EQUAL)
  {
    d_sharedEe->assertEquality(atom, polarity, reason, 1);
  }
  else
  {
    d_sharedEe->assertPredicate(atom, polarity, reason, 1);
  }
  checkForConflict();
}

bool SharedTermsDatabase::propagateSharedEquality(TheoryId theory,
                                                  TNode a,
                                                  TNode b,
                                                  bool value)
{
  if (d_conflictPending)
  {
    return false;
  }
  Node equality = a.eqNode(b);
  Node literal = value ? equality : equality.notNode();
  d_theoryEngine->assertToTheory(
      literal, literal, theory, theory::THEORY_BUILTIN);
  return true;
}

bool SharedTermsDatabase::propagateEquality(TNode equality, bool polarity)
{
  Node literal = polarity ? Node(equality) : equality.notNode();
  return d_builtinOut->propagate(literal);
}

bool SharedTermsDatabase::areEqual(TNode a, TNode b) const
{
  return d_sharedEe->hasTerm(a) && d_sharedEe->hasTerm(b)
         && d_sharedEe->areEqual(a, b);
}

bool SharedTermsDatabase::areDisequal(TNode a, TNode b) const
{
  return d_sharedEe->hasTerm(a) && d_sharedEe->hasTerm(b)
         && d_sharedEe->areDisequal(a, b, false);
}

TrustNode SharedTermsDatabase::explain(TNode literal) const
{
  if (d_proofEe != nullptr)
  {
    return d_proofEe->explain(literal);
  }
  return TrustNode::mkTrustPropExp(literal, d_sharedEe->mkExplainLit(literal));
}

void SharedTermsDatabase::conflict(TNode a, TNode b, bool polarity)
{
  if (d_conflictPending)
  {
    return;
  }
  d_conflictPending = true;
  d_conflictLeft = a;
  d_conflictRight = b;
  d_conflictValue = polarity;
}

void SharedTermsDatabase::checkForConflict()
{
  if (!d_conflictPending)
  {
    return;
  }
  d_conflictPending = false;
  TrustNode trnc;
  if (d_proofEe != nullptr)
  {
    Node conflict = d_conflictLeft.eqNode(d_conflictRight);
    trnc = d_proofEe->assertConflict(d_conflictValue ? conflict
                                                     : conflict.notNode());
  }
  else
  {
    std::vector<TNode> assumptions;
    d_sharedEe->explainEquality(
        d_conflictLeft, d_conflictRight, d_conflictValue, assumptions);
    std::vector<Node> lits(assumptions.begin(), assumptions.end());
    trnc = TrustNode::mkTrustConflict(nodeManager()->mkAnd(lits));
  }
  d_theoryEngine->conflict(
      trnc, theory::InferenceId::EQ_CONSTANT_MERGE, theory::THEORY_BUILTIN);
  d_conflictLeft = Node::null();
  d_conflictRight = Node::null();
}

void SharedTermsDatabase::backtrack()
{
  for (int64_t i = static_cast<int64_t>(d_addedAtoms.size()) - 1,
               size = static_cast<int64_t>(d_addedAtomsSize.get());
       i >= size;
       --i)
  {
    TNode atom = d_addedAtoms[i];
    auto it = d_atomTerms.find(atom);
    it->second.pop_back();
    if (it->second.empty())
    {
      d_atomTerms.erase(it);
    }
  }
  d_addedAtoms.resize(d_addedAtomsSize.get());
}

bool SharedTermsDatabase::EENotifyClass::eqNotifyTriggerPredicate(
    TNode predicate, bool value)
{
  d_db.propagateEquality(predicate, value);
  return true;
}

bool SharedTermsDatabase::EENotifyClass::eqNotifyTriggerTermEquality(
    TheoryId tag, TNode t1, TNode t2, bool value)
{
  return d_db.propagateSharedEquality(tag, t1, t2, value);
}

void SharedTermsDatabase::EENotifyClass::eqNotifyConstantTermMerge(TNode t1,
                                                                   TNode t2)
{
  d_db.conflict(t1, t2, true);
}

}  // namespace tovra::internal
