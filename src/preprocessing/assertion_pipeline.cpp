#include "preprocessing/assertion_pipeline.h"

#include "expr/node_manager.h"
#include "util/exception.h"

namespace tovra::internal::preprocessing {

AssertionPipeline::AssertionPipeline(Env& env)
    : EnvObj(env),
      d_false(nodeManager()->mkConst(false)),
      d_storeSubsts(false),
      d_conflict(false),
      d_refutationUnsound(false),
      d_modelUnsound(false),
      d_negated(false)
{
}

AssertionPipeline::~AssertionPipeline() {}

void AssertionPipeline::push_back(
    Node n, bool isInput, ProofGenerator* pg, TrustId id, bool rewrite)
{
  if (d_conflict)
  {
    return;
  }
  if (n == d_false)
  {
    markConflict();
    return;
  }
  if (n.getKind() != kind::AND)
  {
    d_assertions.push_back(n);
    if (rewrite)
    {
      ensureRewritten(d_assertions.size() - 1);
    }
    return;
  }
  // Split nested conjunctions left to right, depth first, without
  // recursion: the top of the stack is the leftmost unprocessed child.
  std::vector<Node> conjuncts;
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode c = toVisit.back();
    toVisit.pop_back();
    if (c.getKind() != kind::AND)
    {
      conjuncts.push_back(c);
      continue;
    }
    for (size_t i = c.getNumChildren(); i > 0; --i)
    {
      toVisit.push_back(c[i - 1]);
    }
  }
  for (const Node& c : conjuncts)
  {
    push_back(c, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, rewrite);
  }
}

void AssertionPipeline::pushBackTrusted(TrustNode trn, TrustId id, bool rewrite)
{
  push_back(trn.getProven(), false, trn.getGenerator(), id, rewrite);
}

void AssertionPipeline::replace(size_t i,
                                Node n,
                                ProofGenerator* pg,
                                TrustId id)
{
  if (d_assertions[i] == n)
  {
    return;
  }
  if (n == d_false)
  {
    markConflict();
    return;
  }
  d_assertions[i] = n;
}

void AssertionPipeline::replaceTrusted(size_t i, TrustNode trn, TrustId id)
{
  if (trn.isNull())
  {
    return;
  }
  replace(i, trn.getNode(), trn.getGenerator(), id);
}

void AssertionPipeline::ensureRewritten(size_t i)
{
  replace(i, rewrite(d_assertions[i]), nullptr, TrustId::UNKNOWN_PREPROCESS);
}

void AssertionPipeline::clear()
{
  d_conflict = false;
  d_refutationUnsound = false;
  d_modelUnsound = false;
  d_negated = false;
  d_assertions.clear();
  d_skolemMap.clear();
  d_substsIndices.clear();
}

void AssertionPipeline::enableStoreSubstsInAsserts()
{
  d_storeSubsts = true;
  d_assertions.push_back(nodeManager()->mkConst(true));
}

void AssertionPipeline::addSubstitutionNode(Node n,
                                            ProofGenerator* pg,
                                            TrustId id)
{
  size_t start = d_assertions.size();
  push_back(n, false, pg, id, true);
  for (size_t i = start, end = d_assertions.size(); i < end; ++i)
  {
    d_substsIndices.insert(i);
  }
}

bool AssertionPipeline::isSubstsIndex(size_t i) const
{
  return d_storeSubsts && d_substsIndices.find(i) != d_substsIndices.end();
}

void AssertionPipeline::markConflict()
{
  d_conflict = true;
  d_assertions.clear();
  d_skolemMap.clear();
  d_assertions.push_back(d_false);
}

void AssertionPipeline::markNegated()
{
  if (d_refutationUnsound || d_modelUnsound)
  {
    throw LogicException(
        "Cannot negate the preprocessed assertions when already marked as "
        "refutation or model unsound.");
  }
  d_negated = true;
}

void AssertionPipeline::enableProofs(smt::PreprocessProofGenerator*)
{
  throwNotYetSupported("proofs of preprocessing");
}

}  // namespace tovra::internal::preprocessing
