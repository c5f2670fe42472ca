#include "theory/theory_engine.h"

#include "prop/prop_engine.h"
#include "util/exception.h"

namespace tovra::internal {

TheoryEngine::TheoryEngine(Env& env)
    : EnvObj(env),
      d_propEngine(nullptr),
      d_theoryTable(),
      d_lemmasAdded(false),
      d_outputChannelUsed(false),
      d_interrupted(false)
{
}

TheoryEngine::~TheoryEngine() {}

theory::SortInference* TheoryEngine::getSortInference() const
{
  return nullptr;
}

theory::TheoryModel* TheoryEngine::getModel()
{
  throwNotYetSupported("the model of the theory engine");
}

void TheoryEngine::conflict(TrustNode, theory::InferenceId, theory::TheoryId)
{
  throwNotYetSupported("conflict handling by the theory engine");
}

void TheoryEngine::lemma(TrustNode,
                         theory::InferenceId,
                         theory::LemmaProperty,
                         theory::TheoryId)
{
  throwNotYetSupported("lemma handling by the theory engine");
}

void TheoryEngine::ensureLemmaAtoms(TNode, theory::TheoryId)
{
  throwNotYetSupported("registering lemma atoms with the theories");
}

bool TheoryEngine::propagate(TNode, theory::TheoryId)
{
  throwNotYetSupported("propagation through the theory engine");
}

void TheoryEngine::setModelUnsound(theory::TheoryId, theory::IncompleteId)
{
  throwNotYetSupported("marking the model unsound");
}

void TheoryEngine::setRefutationUnsound(theory::TheoryId,
                                        theory::IncompleteId)
{
  throwNotYetSupported("marking the refutation unsound");
}

void TheoryEngine::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

bool TheoryEngine::hasSatValue(TNode n, bool& value) const
{
  return d_propEngine != nullptr && d_propEngine->isSatLiteral(n)
         && d_propEngine->hasValue(n, value);
}

bool TheoryEngine::hasSatValue(TNode n) const
{
  bool value;
  return hasSatValue(n, value);
}

theory::EqualityStatus TheoryEngine::getEqualityStatus(TNode, TNode)
{
  throwNotYetSupported("the equality status from the theory engine");
}

Node TheoryEngine::getCandidateModelValue(TNode)
{
  throwNotYetSupported("the candidate model value from the theory engine");
}

std::pair<bool, Node> TheoryEngine::entailmentCheck(options::TheoryOfMode,
                                                    TNode)
{
  throwNotYetSupported("the entailment check of the theory engine");
}

bool TheoryEngine::isRelevant(Node) const
{
  throwNotYetSupported("relevance in the theory engine");
}

bool TheoryEngine::isLegalElimination(TNode, TNode)
{
  throwNotYetSupported("the elimination check of the theory engine");
}

}  // namespace tovra::internal
