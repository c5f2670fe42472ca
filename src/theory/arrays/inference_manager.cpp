#include "theory/arrays/inference_manager.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/trust_id.h"
#include "theory/ee/equality_engine.h"

namespace tovra::internal::theory::arrays {

InferenceManager::InferenceManager(Env& env, Theory& t, TheoryState& state)
    : TheoryInferenceManager(env, t, state, "theory::arrays::", false),
      d_derivedReasons(context())
{
  if (isProofEnabled())
  {
    d_lemmaProofGenerator = std::make_unique<EagerProofGenerator>(
        env, userContext(), "ArrayLemmaProofGenerator");
  }
}

InferenceManager::~InferenceManager() {}

bool InferenceManager::assertInference(TNode atom,
                                       bool polarity,
                                       InferenceId id,
                                       TNode reason,
                                       ProofRule pfr)
{
  if ((id == InferenceId::ARRAYS_READ_OVER_WRITE
       || id == InferenceId::ARRAYS_READ_OVER_WRITE_CONTRA)
      && !reason.isConst())
  {
    d_derivedReasons.insert(reason);
  }
  if (!isProofEnabled())
  {
    return assertInternalFact(atom, polarity, id, reason);
  }
  Node fact = polarity ? Node(atom) : atom.notNode();
  std::vector<Node> children;
  std::vector<Node> args;
  convert(pfr, fact, reason, children, args);
  return assertInternalFact(atom, polarity, id, pfr, children, args);
}

bool InferenceManager::arrayLemma(
    Node conc, InferenceId id, Node exp, ProofRule pfr, LemmaProperty p)
{
  if (!isProofEnabled())
  {
    return lemma(NodeManager::mkNode(kind::IMPLIES, exp, conc), id, p);
  }
  std::vector<Node> children;
  std::vector<Node> args;
  convert(pfr, conc, exp, children, args);
  TrustNode tlem =
      d_lemmaProofGenerator->mkTrustNode(conc, pfr, children, args, false);
  return trustedLemma(tlem, id, p);
}

void InferenceManager::convert(ProofRule& pfr,
                               Node conc,
                               Node exp,
                               std::vector<Node>& children,
                               std::vector<Node>& args)
{
  switch (pfr)
  {
    case ProofRule::MACRO_SR_PRED_INTRO: args.push_back(conc); break;
    case ProofRule::ARRAYS_READ_OVER_WRITE:
      if (exp.isConst())
      {
        // Distinct constant indices: the conclusion holds by rewriting.
        pfr = ProofRule::MACRO_SR_PRED_INTRO;
        args.push_back(conc);
      }
      else
      {
        children.push_back(exp);
        args.push_back(conc[0]);
      }
      break;
    case ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA:
    case ProofRule::ARRAYS_EXT: children.push_back(exp); break;
    case ProofRule::ARRAYS_READ_OVER_WRITE_1: args.push_back(conc[0]); break;
    default:
      pfr = ProofRule::TRUST;
      children.push_back(exp);
      args.push_back(mkTrustId(nodeManager(), TrustId::THEORY_INFERENCE_ARRAYS));
      args.push_back(conc);
      break;
  }
}

TrustNode InferenceManager::explainLit(TNode lit)
{
  if (getProofEqEngine() != nullptr)
  {
    return TheoryInferenceManager::explainLit(lit);
  }
  std::vector<TNode> lits;
  d_eqEngine->explainLit(lit, lits);
  return TrustNode::mkTrustPropExp(lit, explainAsserted(lits));
}

TrustNode InferenceManager::explainConflictEqConstantMerge(TNode a, TNode b)
{
  if (getProofEqEngine() != nullptr)
  {
    return TheoryInferenceManager::explainConflictEqConstantMerge(a, b);
  }
  std::vector<TNode> lits;
  d_eqEngine->explainLit(a.eqNode(b), lits);
  return TrustNode::mkTrustConflict(explainAsserted(lits));
}

Node InferenceManager::explainAsserted(const std::vector<TNode>& lits) const
{
  std::vector<TNode> todo(lits.rbegin(), lits.rend());
  std::unordered_set<TNode> seen;
  std::vector<Node> result;
  while (!todo.empty())
  {
    TNode lit = todo.back();
    todo.pop_back();
    if ((lit.isConst() && lit.getConst<bool>()) || !seen.insert(lit).second)
    {
      continue;
    }
    if (!d_derivedReasons.contains(lit))
    {
      result.push_back(lit);
      continue;
    }
    // The reasons stored when the disequality was derived, also when the
    // engine has since merged its sides in a conflict.
    std::vector<TNode> parts;
    d_eqEngine->explainEquality(lit[0][0], lit[0][1], false, parts);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    {
      // The search may assert the reason itself as well.
      if (*it == lit)
      {
        result.push_back(lit);
      }
      else
      {
        todo.push_back(*it);
      }
    }
  }
  return nodeManager()->mkAnd(result);
}

}  // namespace tovra::internal::theory::arrays
