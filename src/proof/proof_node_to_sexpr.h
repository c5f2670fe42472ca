// The default textual form of a proof: one S-expression term nested like
// the proof, with the identifiers that steps carry as integer arguments
// shown by name.
#ifndef TOVRA__PROOF__PROOF_NODE_TO_SEXPR_H
#define TOVRA__PROOF__PROOF_NODE_TO_SEXPR_H

#include <cstddef>
#include <map>

#include "expr/kind.h"
#include "expr/node.h"
#include "proof/proof_rewrite_rule.h"
#include "proof/proof_rule.h"
#include "proof/method_id.h"
#include "proof/trust_id.h"
#include "theory/inference_id_enum.h"
#include "theory/theory_id.h"

namespace tovra::internal {

class NodeManager;
class ProofNode;

/**
 * Serves one printing job. The S-expressions of converted proof nodes and
 * the variables made for identifiers stay cached for the object's
 * lifetime, so a proof node shared along several paths is converted once.
 */
class ProofNodeToSExpr
{
 public:
  /** How one proof argument is shown. */
  enum class ArgFormat
  {
    PLAIN,
    KIND,
    THEORY_ID,
    METHOD_ID,
    TRUST_ID,
    INFERENCE_ID,
    REWRITE_RULE_ID,
    NODE_VARIABLE,
  };

  explicit ProofNodeToSExpr(NodeManager* nm);

  /**
   * The S-expression of the proof under pn; with printConclusion every
   * step also shows its conclusion. Never null. A cyclic proof is fatal.
   */
  Node convertToSExpr(const ProofNode* pn, bool printConclusion = false);

  /** The format of argument i of the step pn. */
  ArgFormat getArgumentFormat(const ProofNode* pn, size_t i);
  /** The element that stands for the argument arg shown as f. */
  Node getArgument(Node arg, ArgFormat f);

  Node getOrMkProofRuleVariable(ProofRule r);
  /**
   * Each of these answers the variable named after the identifier that n
   * encodes, or n itself when it encodes none.
   */
  Node getOrMkKindVariable(TNode n);
  Node getOrMkTheoryIdVariable(TNode n);
  Node getOrMkMethodIdVariable(TNode n);
  Node getOrMkTrustIdVariable(TNode n);
  Node getOrMkInferenceIdVariable(TNode n);
  Node getOrMkDslRewriteVariable(TNode n);
  /** The variable named by n's printed text. */
  Node getOrMkNodeVariable(TNode n);

 private:
  /** The S-expression of one step whose premises are converted. */
  Node mkStepSExpr(const ProofNode* pn, bool printConclusion);

  NodeManager* d_nodeManager;
  std::map<ProofRule, Node> d_ruleVars;
  std::map<Kind, Node> d_kindVars;
  std::map<theory::TheoryId, Node> d_theoryIdVars;
  std::map<MethodId, Node> d_methodIdVars;
  std::map<TrustId, Node> d_trustIdVars;
  std::map<theory::InferenceId, Node> d_inferenceIdVars;
  std::map<ProofRewriteRule, Node> d_rewriteRuleVars;
  Node d_argsSymbol;
  Node d_conclusionSymbol;
  /** The null node marks a node whose conversion is under way. */
  std::map<const ProofNode*, Node> d_proofSExprs;
  std::map<Node, Node> d_nodeVars;
};

}  // namespace tovra::internal

#endif
