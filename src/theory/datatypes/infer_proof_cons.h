// The proof generator of the datatypes solver: it remembers each inference
// handed to it and, when asked, builds the proof of its conclusion from its
// explanation out of core rules, datatypes rewrite steps and the split
// rule, falling back to a trusted step where it cannot.
#ifndef TOVRA__THEORY__DATATYPES__INFER_PROOF_CONS_H
#define TOVRA__THEORY__DATATYPES__INFER_PROOF_CONS_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"

namespace tovra::internal {

class CDProof;

namespace theory::datatypes {

class DatatypesInference;

class InferProofCons : protected EnvObj, public ProofGenerator
{
 public:
  /** The remembered inferences follow c, or a private context when null. */
  InferProofCons(Env& env, context::Context* c);
  ~InferProofCons() override;

  /** Remembers di under its conclusion unless that (or its mirror) has one. */
  void notifyFact(const std::shared_ptr<DatatypesInference>& di);
  /** The proof of a remembered conclusion, in either orientation. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  /** Adds to cdp the steps proving conc from exp; trusts when it cannot. */
  void convert(InferenceId id, TNode conc, TNode exp, CDProof* cdp);
  /** Proves the argument equality u from the constructor equality exp. */
  void addDtUnif(CDProof* cdp, const Node& u, const Node& exp, const Node& n);
  /** Proves a = b by the rewrite rule r, or trusts it. */
  void tryRewriteRule(TNode a, TNode b, ProofRewriteRule r, CDProof* cdp);
  bool convertInstantiation(TNode conc, const std::vector<Node>& premises, CDProof* cdp);
  bool convertLabelExhaustion(TNode conc, const std::vector<Node>& premises, CDProof* cdp);
  bool convertCollapseSelector(TNode conc, TNode exp, CDProof* cdp);
  bool convertTesterMerge(const std::vector<Node>& premises, CDProof* cdp);
  bool convertCycle(const std::vector<Node>& premises, CDProof* cdp);
  /** The checker's conclusion of a step, without storing it. */
  Node checkStep(ProofRule r,
                 const std::vector<Node>& premises,
                 const std::vector<Node>& args,
                 Node expected = Node::null());

  context::Context d_context;
  context::CDHashMap<Node, std::shared_ptr<DatatypesInference>> d_lazyFactMap;
};

}  // namespace theory::datatypes
}  // namespace tovra::internal

#endif
