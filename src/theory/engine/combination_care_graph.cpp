#include "theory/engine/combination_care_graph.h"

#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "prop/prop_engine.h"
#include "theory/care_graph.h"
#include "theory/engine/model_manager.h"
#include "theory/engine/shared_solver.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::theory {

CombinationCareGraph::CombinationCareGraph(
    Env& env, TheoryEngine& te, const std::vector<Theory*>& paraTheories)
    : CombinationEngine(env, te, paraTheories)
{
}

bool CombinationCareGraph::buildModel() { return d_mmanager->buildModel(); }

void CombinationCareGraph::combineTheories()
{
  CareGraph careGraph;
  for (Theory* t : d_paraTheories)
  {
    t->getCareGraph(&careGraph);
  }
  if (careGraph.empty())
  {
    return;
  }
  for (const CarePair& pair : careGraph)
  {
    Node equality = pair.d_a.eqNode(pair.d_b);
    TrustNode split =
        d_cmbsPg != nullptr
            ? d_cmbsPg->mkTrustNodeSplit(equality)
            : TrustNode::mkTrustLemma(nodeManager()->mkNode(
                kind::OR, equality, equality.notNode()));
    d_sharedSolver->sendLemma(split, pair.d_theory, InferenceId::COMBINATION_SPLIT);
    // The SAT solver tries the equality first.
    Node literal = d_valuation.ensureLiteral(equality);
    d_te.getPropEngine()->preferPhase(literal, true);
  }
}

}  // namespace tovra::internal::theory
