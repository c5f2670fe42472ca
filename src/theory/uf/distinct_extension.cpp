#include "theory/uf/distinct_extension.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_model.h"
#include "theory/theory_state.h"
#include "theory/uf/distinct_proof_generator.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

DistinctExtension::DistinctExtension(Env& env,
                                     TheoryState& state,
                                     TheoryInferenceManager& im)
    : EnvObj(env),
      d_false(nodeManager()->mkConst(false)),
      d_state(state),
      d_im(im),
      d_repFactCount(context()),
      d_negFacts(context()),
      d_negFactsDone(context(), 0),
      d_posFacts(context()),
      d_pendingConflict(context(), PendingConflict())
{
  if (env.isTheoryProofProducing())
  {
    d_proofGen = std::make_shared<DistinctProofGenerator>(env);
    d_conflictPg =
        std::make_shared<EagerProofGenerator>(env, context(), "DistinctEpg");
  }
}

DistinctExtension::~DistinctExtension() {}

void DistinctExtension::sendConflict(const Node& eq, const Node& atom)
{
  if (d_proofGen != nullptr)
  {
    d_conflictPg->setProofFor(d_false, d_proofGen->getConflictProof(eq, atom));
  }
  d_im.conflictExp(
      InferenceId::UF_DISTINCT_DEQ, {eq, atom}, d_conflictPg.get());
}

void DistinctExtension::assertDistinct(TNode atom, bool pol, TNode fact)
{
  for (TNode c : atom)
  {
    d_state.addTerm(c);
  }
  if (!pol)
  {
    d_negFacts.push_back(fact);
    return;
  }
  d_posFacts.push_back(fact);
  // A representative is a child or a term the equality engine holds, so
  // it outlives the call.
  context::UndoHashMap<TNode, TNode, std::hash<TNode>>& childOf = d_childOf;
  childOf.clear();
  for (TNode c : atom)
  {
    TNode r = d_state.getRepresentative(c);
    if (const TNode* other = childOf.find(r))
    {
      sendConflict(other->eqNode(c), fact);
      return;
    }
    childOf.set(r, c);
  }
  for (const auto& [r, c] : childOf)
  {
    auto it = d_repFactCount.find(r);
    uint64_t n = it == d_repFactCount.end() ? 0 : (*it).second;
    d_repFactCount[r] = n + 1;
    std::vector<Node>& facts = d_repFacts[r];
    std::vector<Node>& terms = d_repTerms[r];
    facts.resize(n);
    terms.resize(n);
    facts.push_back(fact);
    terms.push_back(c);
  }
}

void DistinctExtension::eqNotifyMerge(TNode t1, TNode t2)
{
  auto it2 = d_repFactCount.find(t2);
  if (it2 == d_repFactCount.end())
  {
    return;
  }
  uint64_t k2 = (*it2).second;
  auto it1 = d_repFactCount.find(t1);
  uint64_t k1 = it1 == d_repFactCount.end() ? 0 : (*it1).second;
  // Elements of the maps stay where they are when the maps grow.
  const std::vector<Node>& facts2 = d_repFacts[t2];
  const std::vector<Node>& terms2 = d_repTerms[t2];
  std::vector<Node>& facts1 = d_repFacts[t1];
  std::vector<Node>& terms1 = d_repTerms[t1];
  facts1.resize(k1);
  terms1.resize(k1);
  if (k1 > 0)
  {
    // The first position of each atom of t2, so that the search for a
    // shared atom is linear.
    context::UndoHashMap<TNode, uint64_t, std::hash<TNode>>& firstOf =
        d_firstOf;
    firstOf.clear();
    for (uint64_t j = k2; j > 0; --j)
    {
      firstOf.set(facts2[j - 1], j - 1);
    }
    for (uint64_t i = 0; i < k1; ++i)
    {
      if (const uint64_t* j = firstOf.find(facts1[i]))
      {
        // The atom has a child in each merged class.
        d_pendingConflict = PendingConflict{terms1[i], terms2[*j], facts1[i]};
        return;
      }
    }
  }
  facts1.insert(facts1.end(), facts2.begin(), facts2.begin() + k2);
  terms1.insert(terms1.end(), terms2.begin(), terms2.begin() + k2);
  d_repFactCount[t1] = k1 + k2;
}

void DistinctExtension::check(Theory::Effort level)
{
  const PendingConflict& pending = d_pendingConflict.get();
  if (!pending.d_atom.isNull())
  {
    sendConflict(pending.d_left.eqNode(pending.d_right), pending.d_atom);
    return;
  }
  if (level != Theory::EFFORT_LAST_CALL)
  {
    return;
  }
  if (!reduceNegatedAtoms())
  {
    checkModelCollisions();
  }
}

bool DistinctExtension::reduceNegatedAtoms()
{
  bool sent = false;
  for (uint64_t i = d_negFactsDone.get(), n = d_negFacts.size(); i < n; ++i)
  {
    Node atom = d_negFacts[i][0];
    std::unordered_set<Node> reps;
    bool allDiffer = true;
    for (const Node& c : atom)
    {
      if (!reps.insert(d_state.getRepresentative(c)).second)
      {
        // Two children are equal already: the negation holds.
        allDiffer = false;
        break;
      }
    }
    if (allDiffer)
    {
      Node lemma = NodeManager::mkNode(
          kind::IMPLIES,
          TheoryUfRewriter::blastDistinct(nodeManager(), atom),
          atom);
      sent = d_im.trustedLemma(TrustNode::mkTrustLemma(lemma, d_proofGen.get()),
                               InferenceId::UF_NOT_DISTINCT_ELIM,
                               LemmaProperty::NONE)
             || sent;
    }
  }
  d_negFactsDone = d_negFacts.size();
  return sent;
}

void DistinctExtension::checkModelCollisions()
{
  TheoryModel* m = d_state.getModel();
  for (const Node& atom : d_posFacts)
  {
    std::unordered_map<Node, Node> childOf;
    for (const Node& c : atom)
    {
      Node v = m->getValue(c);
      auto it = childOf.find(v);
      if (it == childOf.end())
      {
        childOf[v] = c;
        continue;
      }
      Node lemma = nodeManager()->mkAnd(std::vector<Node>{it->second.eqNode(c), atom}).notNode();
      d_im.trustedLemma(TrustNode::mkTrustLemma(lemma, d_proofGen.get()),
                        InferenceId::UF_DISTINCT_DEQ_MODEL,
                        LemmaProperty::NONE);
    }
  }
}

bool DistinctExtension::needsCheckLastEffort() const
{
  return !d_posFacts.empty() || d_negFactsDone.get() < d_negFacts.size();
}

}  // namespace tovra::internal::theory::uf
