// The theories this build does not decide yet. Each still exists as a
// theory object of the engine, so that set-up, presolve, static learning
// and the other calls made to every theory work; but every term, fact and
// check that reaches one, and its rewriter, is refused with the theory's
// refusal (throwTheoryNotYetSupported). Nothing is ever answered on its
// behalf.
#ifndef TOVRA__THEORY__UNSUPPORTED_THEORY_H
#define TOVRA__THEORY__UNSUPPORTED_THEORY_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "theory/theory.h"
#include "theory/theory_rewriter.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory {

/** Refuses every term it is asked to rewrite but a bound-variable list or
 * a constant. */
class UnsupportedTheoryRewriter : public TheoryRewriter
{
 public:
  UnsupportedTheoryRewriter(NodeManager* nm, TheoryId id);

  RewriteResponse preRewrite(TNode node) override;
  RewriteResponse postRewrite(TNode node) override;

 private:
  static bool isOwnNormalForm(TNode node);

  TheoryId d_id;
};

class UnsupportedTheory : public Theory
{
 public:
  UnsupportedTheory(Env& env,
                    OutputChannel& out,
                    Valuation valuation,
                    TheoryId id);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override;

  void preRegisterTerm(TNode t) override;
  void propagate(Effort level) override;
  TrustNode explain(TNode literal) override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  Node getCandidateModelValue(TNode t) override;
  std::pair<bool, Node> entailmentCheck(TNode lit) override;
  bool collectModelInfo(TheoryModel* m,
                        const std::set<Node>& termSet) override;
  PreprocessAssertStatus ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubs) override;
  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems) override;
  TrustNode ppStaticRewrite(TNode n) override;

 protected:
  /** Every check with facts, and every full check, is refused. */
  bool preCheck(Effort level) override;
  void notifySharedTerm(TNode t) override;
  void computeCareGraph() override;

 private:
  UnsupportedTheoryRewriter d_rewriter;
  /** Read by the model builder, which asks every theory of the logic. */
  TheoryState d_state;
};

}  // namespace tovra::internal::theory

#endif
