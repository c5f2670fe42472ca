// The theory engine's paths that only the theory proxy of the main SAT
// solver takes; the bit-vector theory links that proxy through its SAT back
// ends, but the fake engines never run it. Each stops the test if reached.
#include <cstdlib>

#include "theory/engine/theory_engine.h"

namespace tovra::internal {

namespace {
[[noreturn]] void unused() { std::abort(); }
}  // namespace

void TheoryEngine::check(theory::Theory::Effort) { unused(); }
bool TheoryEngine::presolve() { unused(); }
void TheoryEngine::postsolve(prop::SatValue) { unused(); }
void TheoryEngine::notifyRestart() { unused(); }
Node TheoryEngine::getNextDecisionRequest() { unused(); }
void TheoryEngine::preRegister(TNode) { unused(); }
void TheoryEngine::assertFact(TNode) { unused(); }
void TheoryEngine::getPropagatedLiterals(std::vector<TNode>&) { unused(); }
theory::PreprocessAssertStatus TheoryEngine::solve(
    TrustNode, theory::TrustSubstitutionMap&)
{
  unused();
}
void TheoryEngine::notifyPreprocessedAssertions(const std::vector<Node>&)
{
  unused();
}
TrustNode TheoryEngine::getExplanation(TNode) { unused(); }

}  // namespace tovra::internal
