#include "theory/quantifiers/quantifiers_macros.h"

#include <map>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/arith/arith_msum.h"
#include "theory/quantifiers/ematching/pattern_term_selector.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers {

QuantifiersMacros::QuantifiersMacros(Env& env, QuantifiersRegistry& qr)
    : EnvObj(env), d_qreg(qr)
{
}

QuantifiersMacros::~QuantifiersMacros() {}

Node QuantifiersMacros::solve(Node f, bool groundOnly)
{
  if (f.getKind() != kind::FORALL)
  {
    return Node::null();
  }
  Node body = f[1];
  bool pol = body.getKind() != kind::NOT;
  Node n = pol ? body : body[0];
  if (n.getKind() == kind::APPLY_UF)
  {
    // A predicate of distinct variables is true (or false) everywhere.
    return isBoundVarApplyUf(n)
               ? solveEq(n, nodeManager()->mkConst(pol))
               : Node::null();
  }
  if (!pol || n.getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  std::vector<Node> candidates;
  std::unordered_map<Node, bool> visited;
  getMacroCandidates(n[0], candidates, visited);
  getMacroCandidates(n[1], candidates, visited);
  bool groundUf =
      options().quantifiers.macrosQuantMode == options::MacrosQuantMode::GroundUf;
  for (const Node& m : candidates)
  {
    Node s = solveInEquality(m, n);
    if (s.isNull() || containsBadOp(s, m.getOperator(), groundOnly)
        || (groundUf && !preservesTriggerVariables(f, s)))
    {
      continue;
    }
    Node def = solveEq(m, s);
    if (!def.isNull())
    {
      return def;
    }
  }
  return Node::null();
}

bool QuantifiersMacros::isBoundVarApplyUf(Node n)
{
  TypeNode tn = n.getOperator().getType();
  std::unordered_map<Node, bool> seen;
  for (size_t i = 0, nc = n.getNumChildren(); i < nc; ++i)
  {
    Node c = n[i];
    if (c.getKind() != kind::BOUND_VARIABLE || c.getType() != tn[i]
        || !seen.emplace(c, true).second)
    {
      return false;
    }
  }
  return true;
}

void QuantifiersMacros::getMacroCandidates(
    Node n,
    std::vector<Node>& candidates,
    std::unordered_map<Node, bool>& visited)
{
  // Explicit stack; children are visited in order.
  std::vector<Node> toVisit{n};
  while (!toVisit.empty())
  {
    Node cur = toVisit.back();
    toVisit.pop_back();
    if (!visited.emplace(cur, true).second)
    {
      continue;
    }
    switch (cur.getKind())
    {
      case kind::NOT: toVisit.push_back(cur[0]); break;
      case kind::APPLY_UF:
        if (isBoundVarApplyUf(cur))
        {
          candidates.push_back(cur);
        }
        break;
      case kind::ADD:
        for (size_t i = cur.getNumChildren(); i > 0; --i)
        {
          toVisit.push_back(cur[i - 1]);
        }
        break;
      case kind::MULT:
        if (cur.getNumChildren() == 2 && cur[0].isConst())
        {
          toVisit.push_back(cur[1]);
        }
        break;
      default: break;
    }
  }
}

Node QuantifiersMacros::solveInEquality(Node n, Node e)
{
  if (e.getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  for (size_t i = 0; i < 2; ++i)
  {
    if (e[i] == n)
    {
      return e[1 - i];
    }
    if (e[i].getKind() == kind::NOT && e[i][0] == n)
    {
      return e[1 - i].negate();
    }
  }
  std::map<Node, Node> msum;
  if (!ArithMSum::getMonomialSumLit(e, msum))
  {
    return Node::null();
  }
  Node veqc;
  Node val;
  if (ArithMSum::isolate(n, msum, veqc, val, kind::EQUAL) == 0
      || !veqc.isNull())
  {
    return Node::null();
  }
  return val;
}

bool QuantifiersMacros::containsBadOp(Node n, Node op, bool groundOnly)
{
  std::unordered_map<TNode, bool> visited;
  std::vector<TNode> toVisit{n};
  while (!toVisit.empty())
  {
    TNode cur = toVisit.back();
    toVisit.pop_back();
    if (!visited.emplace(cur, true).second)
    {
      continue;
    }
    if ((groundOnly && cur.isClosure()) || cur == op
        || (cur.hasOperator() && cur.getOperator() == op))
    {
      return true;
    }
    toVisit.insert(toVisit.end(), cur.begin(), cur.end());
  }
  return false;
}

bool QuantifiersMacros::preservesTriggerVariables(Node q, Node n)
{
  Node icn = d_qreg.substituteBoundVariablesToInstConstants(n, q);
  std::vector<Node> constants;
  TermUtil::computeInstConstContainsForQuant(q, icn, constants);
  std::vector<Node> covered;
  inst::PatternTermSelector::getTriggerVariables(options(), icn, q, covered);
  return covered.size() >= constants.size();
}

Node QuantifiersMacros::solveEq(Node n, Node s)
{
  std::vector<Node> vars;
  for (const Node& c : n)
  {
    vars.push_back(NodeManager::mkBoundVar(c.getType()));
  }
  Node body =
      s.substitute(n.begin(), n.end(), vars.begin(), vars.end());
  NodeManager* nm = nodeManager();
  Node lam =
      nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, vars), body);
  if (expr::hasFreeVar(lam))
  {
    return Node::null();
  }
  return n.getOperator().eqNode(lam);
}

}  // namespace tovra::internal::theory::quantifiers
