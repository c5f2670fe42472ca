#include "theory/quantifiers/oracle_engine.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/node_trie.h"
#include "expr/quantifiers_attributes.h"
#include "expr/skolem_manager.h"
#include "smt/env.h"
#include "theory/decision_manager.h"
#include "theory/oracle_caller.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/oracle_checker.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/substitutions.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::theory::quantifiers {

OracleEngine::OracleEngine(Env& env,
                           QuantifiersState& qs,
                           QuantifiersInferenceManager& qim,
                           QuantifiersRegistry& qr,
                           TermRegistry& tr)
    : QuantifiersModule(env, qs, qim, qr, tr),
      d_oracleFuns(userContext()),
      d_ochecker(env.getOracleChecker()),
      d_consistencyCheckPassed(false),
      d_dstrat(env, "OracleArgValue", qs.getValuation())
{
}

void OracleEngine::presolve()
{
  std::unordered_map<Node, Node> subs =
      d_env.getTopLevelSubstitutions().get().getSubstitutions();
  std::unordered_set<Node> visited;
  std::vector<Node> stack;
  for (const std::pair<const Node, Node>& s : subs)
  {
    stack.push_back(s.second);
  }
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (OracleCaller::isOracleFunctionApp(cur))
    {
      Node k = SkolemManager::mkPurifySkolem(cur);
      d_qim.lemma(k.eqNode(cur), InferenceId::QUANTIFIERS_ORACLE_PURIFY_SUBS);
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  d_qim.getDecisionManager()->registerStrategy(
      DecisionManager::STRATEGY_QUANT_ORACLE,
      &d_dstrat,
      DecisionManager::SCOPE_LOCAL_SOLVE);
}

bool OracleEngine::needsCheck(Theory::Effort e)
{
  return e == Theory::EFFORT_LAST_CALL;
}

QuantifiersModule::QEffort OracleEngine::needsModel(Theory::Effort)
{
  return QEFFORT_MODEL;
}

void OracleEngine::reset_round(Theory::Effort) { d_consistencyCheckPassed = false; }

void OracleEngine::check(Theory::Effort, QEffort quant_e)
{
  if (quant_e != QEFFORT_MODEL)
  {
    return;
  }
  FirstOrderModel* fm = d_treg.getModel();
  bool owned = false;
  for (size_t i = 0, n = fm->getNumAssertedQuantifiers(); i < n && !owned;
       ++i)
  {
    owned = d_qreg.getOwner(fm->getAssertedQuantifier(i)) == this;
  }
  if (d_oracleFuns.empty() && !owned)
  {
    return;
  }
  beginCallDebug();
  if (d_oracleFuns.empty())
  {
    d_consistencyCheckPassed = true;
    endCallDebug();
    return;
  }
  NodeManager* nm = nodeManager();
  TermDb* tdb = d_treg.getTermDatabase();
  std::vector<Node> lemmas;
  for (const Node& f : d_oracleFuns)
  {
    TNodeTrie* trie = tdb->getTermArgTrie(f);
    if (trie == nullptr)
    {
      continue;
    }
    TypeNode ftn = f.getType();
    size_t arity = ftn.isFunction() ? ftn.getArgTypes().size() : 0;
    for (const Node& app : trie->getLeaves(arity))
    {
      std::vector<Node> args{f};
      std::vector<Node> disj;
      for (const Node& t : app)
      {
        Node c = fm->getValue(t);
        args.push_back(c);
        Node eq = rewrite(t.eqNode(c));
        d_dstrat.addLiteral(eq);
        disj.push_back(eq.negate());
      }
      Node b = arity == 0 ? f : nm->mkNode(kind::APPLY_UF, args);
      Node r = d_ochecker->checkConsistent(b, fm->getValue(app));
      if (r.isNull())
      {
        continue;
      }
      disj.insert(disj.begin(), app.eqNode(r));
      lemmas.push_back(disj.size() == 1 ? disj[0]
                                        : nm->mkNode(kind::OR, disj));
    }
  }
  if (lemmas.empty())
  {
    d_consistencyCheckPassed = true;
  }
  for (const Node& lem : lemmas)
  {
    d_qim.addPendingLemma(lem, InferenceId::QUANTIFIERS_ORACLE_INTERFACE);
  }
  endCallDebug();
}

bool OracleEngine::checkCompleteFor(Node q)
{
  return d_qreg.getOwner(q) == this && d_consistencyCheckPassed;
}

void OracleEngine::checkOwnership(Node q)
{
  if (d_qreg.getQuantAttributes().isOracleInterface(q))
  {
    d_qreg.setOwner(q, this, 0);
  }
}

void OracleEngine::declareOracleFun(Node f) { d_oracleFuns.push_back(f); }

std::vector<Node> OracleEngine::getOracleFuns() const
{
  return std::vector<Node>(d_oracleFuns.begin(), d_oracleFuns.end());
}

bool OracleEngine::getOracleInterface(Node q,
                                      std::vector<Node>& inputs,
                                      std::vector<Node>& outputs,
                                      Node& assume,
                                      Node& constraint,
                                      Node& oracleNode) const
{
  QuantAttributes& qa = d_qreg.getQuantAttributes();
  if (!qa.isOracleInterface(q))
  {
    return false;
  }
  for (const Node& v : q[0])
  {
    (v.getAttribute(OracleInputVarAttribute()) ? inputs : outputs)
        .push_back(v);
  }
  assume = q[1][0];
  constraint = q[1][1];
  oracleNode = q[2][0][0];
  return true;
}

Node OracleEngine::mkOracleInterface(const std::vector<Node>& inputs,
                                     const std::vector<Node>& outputs,
                                     Node assume,
                                     Node constraint,
                                     Node oracleNode)
{
  NodeManager* nm = oracleNode.getNodeManager();
  Node ipl = nm->mkNode(kind::INST_PATTERN_LIST,
                        nm->mkNode(kind::INST_ATTRIBUTE, oracleNode));
  std::vector<Node> vars;
  for (const Node& v : inputs)
  {
    nm->setAttribute(v, OracleInputVarAttribute(), true);
    vars.push_back(v);
  }
  for (const Node& v : outputs)
  {
    nm->setAttribute(v, OracleOutputVarAttribute(), true);
    vars.push_back(v);
  }
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, vars);
  Node body = nm->mkNode(kind::ORACLE_FORMULA_GEN, assume, constraint);
  return nm->mkNode(kind::FORALL, bvl, body, ipl);
}

}  // namespace tovra::internal::theory::quantifiers
