#include "proof/proof_node_to_sexpr.h"

#include <sstream>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "printer/printer.h"
#include "proof/proof_node.h"
#include "proof/proof_rule_checker.h"
#include "theory/inference_id.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

/**
 * The variable that map keeps for the identifier n encodes, made on first
 * request and named by write; n itself when read finds no identifier.
 */
template <class Id, class Reader, class Writer>
Node getOrMkIdVariable(std::map<Id, Node>& vars,
                       NodeManager* nm,
                       TNode n,
                       Reader read,
                       Writer write)
{
  Id id{};
  if (!read(n, id))
  {
    return n;
  }
  typename std::map<Id, Node>::const_iterator it = vars.find(id);
  if (it != vars.end())
  {
    return it->second;
  }
  std::stringstream ss;
  write(ss, id);
  Node var = NodeManager::mkBoundVar(ss.str(), nm->sExprType());
  vars[id] = var;
  return var;
}

/** Writes an identifier with its own stream output. */
template <class Id>
void writeId(std::ostream& out, Id id)
{
  out << id;
}

}  // namespace

ProofNodeToSExpr::ProofNodeToSExpr(NodeManager* nm) : d_nodeManager(nm)
{
  d_conclusionSymbol = NodeManager::mkRawSymbol(":conclusion", nm->sExprType());
  d_argsSymbol = NodeManager::mkRawSymbol(":args", nm->sExprType());
}

Node ProofNodeToSExpr::convertToSExpr(const ProofNode* pn, bool printConclusion)
{
  // A node whose entry is null has begun and not finished its conversion:
  // such nodes form the path from the root, on which a premise means a
  // cycle.
  std::vector<const ProofNode*> visit{pn};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    std::map<const ProofNode*, Node>::iterator it = d_proofSExprs.find(cur);
    if (it == d_proofSExprs.end())
    {
      d_proofSExprs[cur] = Node::null();
      visit.push_back(cur);
      for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
      {
        it = d_proofSExprs.find(c.get());
        if (it != d_proofSExprs.end() && it->second.isNull())
        {
          Unhandled() << "ProofNodeToSExpr::convertToSExpr: cyclic proof! "
                         "(use --proof-check=eager)"
                      << std::endl;
        }
        visit.push_back(c.get());
      }
    }
    else if (it->second.isNull())
    {
      it->second = mkStepSExpr(cur, printConclusion);
    }
  }
  return d_proofSExprs[pn];
}

Node ProofNodeToSExpr::mkStepSExpr(const ProofNode* pn, bool printConclusion)
{
  NodeBuilder nb(d_nodeManager, kind::SEXPR);
  nb << getOrMkProofRuleVariable(pn->getRule());
  if (printConclusion)
  {
    nb << d_conclusionSymbol << pn->getResult();
  }
  for (const std::shared_ptr<ProofNode>& c : pn->getChildren())
  {
    nb << d_proofSExprs[c.get()];
  }
  const std::vector<Node>& args = pn->getArguments();
  if (!args.empty())
  {
    NodeBuilder anb(d_nodeManager, kind::SEXPR);
    for (size_t i = 0, n = args.size(); i < n; ++i)
    {
      anb << getArgument(args[i], getArgumentFormat(pn, i));
    }
    nb << d_argsSymbol << anb.constructNode();
  }
  return nb.constructNode();
}

ProofNodeToSExpr::ArgFormat ProofNodeToSExpr::getArgumentFormat(
    const ProofNode* pn, size_t i)
{
  switch (pn->getRule())
  {
    case ProofRule::SUBS:
    case ProofRule::MACRO_REWRITE:
    case ProofRule::MACRO_SR_EQ_INTRO:
    case ProofRule::MACRO_SR_PRED_INTRO:
    case ProofRule::MACRO_SR_PRED_TRANSFORM:
      return i == 0 ? ArgFormat::PLAIN : ArgFormat::METHOD_ID;
    case ProofRule::MACRO_SR_PRED_ELIM: return ArgFormat::METHOD_ID;
    case ProofRule::DSL_REWRITE:
    case ProofRule::THEORY_REWRITE:
      return i == 0 ? ArgFormat::REWRITE_RULE_ID : ArgFormat::PLAIN;
    case ProofRule::TRUST:
    {
      if (i == 0)
      {
        return ArgFormat::TRUST_ID;
      }
      TrustId tid;
      if (i == 2 && getTrustId(pn->getArguments()[0], tid)
          && tid == TrustId::THEORY_LEMMA)
      {
        return ArgFormat::THEORY_ID;
      }
      return ArgFormat::PLAIN;
    }
    case ProofRule::TRUST_THEORY_REWRITE:
      if (i == 1)
      {
        return ArgFormat::THEORY_ID;
      }
      return i == 2 ? ArgFormat::METHOD_ID : ArgFormat::PLAIN;
    case ProofRule::INSTANTIATE:
      return i == 1 ? ArgFormat::INFERENCE_ID : ArgFormat::PLAIN;
    default: return ArgFormat::PLAIN;
  }
}

Node ProofNodeToSExpr::getArgument(Node arg, ArgFormat f)
{
  switch (f)
  {
    case ArgFormat::KIND: return getOrMkKindVariable(arg);
    case ArgFormat::THEORY_ID: return getOrMkTheoryIdVariable(arg);
    case ArgFormat::METHOD_ID: return getOrMkMethodIdVariable(arg);
    case ArgFormat::TRUST_ID: return getOrMkTrustIdVariable(arg);
    case ArgFormat::INFERENCE_ID: return getOrMkInferenceIdVariable(arg);
    case ArgFormat::REWRITE_RULE_ID: return getOrMkDslRewriteVariable(arg);
    case ArgFormat::NODE_VARIABLE: return getOrMkNodeVariable(arg);
    default: return arg;
  }
}

Node ProofNodeToSExpr::getOrMkProofRuleVariable(ProofRule r)
{
  return getOrMkIdVariable(
      d_ruleVars,
      d_nodeManager,
      Node::null(),
      [r](TNode, ProofRule& id) {
        id = r;
        return true;
      },
      writeId<ProofRule>);
}

Node ProofNodeToSExpr::getOrMkKindVariable(TNode n)
{
  return getOrMkIdVariable(d_kindVars,
                           d_nodeManager,
                           n,
                           ProofRuleChecker::getKind,
                           [](std::ostream& out, Kind k) {
                             Printer::getPrinter(out)->toStream(out, k);
                           });
}

Node ProofNodeToSExpr::getOrMkTheoryIdVariable(TNode n)
{
  // Theory identifiers are read as the builtin rule checker reads them.
  return getOrMkIdVariable(
      d_theoryIdVars,
      d_nodeManager,
      n,
      [](TNode a, theory::TheoryId& tid) {
        uint32_t v;
        if (!ProofRuleChecker::getUInt32(a, v))
        {
          return false;
        }
        tid = static_cast<theory::TheoryId>(v);
        return true;
      },
      writeId<theory::TheoryId>);
}

Node ProofNodeToSExpr::getOrMkMethodIdVariable(TNode n)
{
  return getOrMkIdVariable(
      d_methodIdVars, d_nodeManager, n, getMethodId, writeId<MethodId>);
}

Node ProofNodeToSExpr::getOrMkTrustIdVariable(TNode n)
{
  return getOrMkIdVariable(
      d_trustIdVars, d_nodeManager, n, getTrustId, writeId<TrustId>);
}

Node ProofNodeToSExpr::getOrMkInferenceIdVariable(TNode n)
{
  return getOrMkIdVariable(d_inferenceIdVars,
                           d_nodeManager,
                           n,
                           theory::getInferenceId,
                           writeId<theory::InferenceId>);
}

Node ProofNodeToSExpr::getOrMkDslRewriteVariable(TNode n)
{
  return getOrMkIdVariable(d_rewriteRuleVars,
                           d_nodeManager,
                           n,
                           rewriter::getRewriteRule,
                           writeId<ProofRewriteRule>);
}

Node ProofNodeToSExpr::getOrMkNodeVariable(TNode n)
{
  std::map<Node, Node>::const_iterator it = d_nodeVars.find(n);
  if (it != d_nodeVars.end())
  {
    return it->second;
  }
  std::stringstream ss;
  ss << n;
  Node var = NodeManager::mkBoundVar(ss.str(), d_nodeManager->sExprType());
  d_nodeVars[n] = var;
  return var;
}

}  // namespace tovra::internal
