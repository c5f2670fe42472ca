#include "theory/ee/eq_proof.h"

#include <ostream>
#include <sstream>
#include <utility>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_rule_checker.h"
#include "proof/trust_id.h"

namespace tovra::internal::theory::eq {

namespace {

bool isBoolConst(const Node& n) { return n.getKind() == kind::CONST_BOOLEAN; }

/** Whether exactly one side of the equality eq is a Boolean constant. */
bool isEqWithOneBoolConst(const Node& eq)
{
  return eq.getKind() == kind::EQUAL
         && isBoolConst(eq[0]) != isBoolConst(eq[1]);
}

const char* reasonName(uint32_t id)
{
  switch (id)
  {
    case REASON_CONGRUENCE: return "congruence";
    case REASON_PURE_EQUALITY: return "pure equality";
    case REASON_REFLEXIVITY: return "reflexivity";
    case REASON_THEORY_CONSTANTS: return "theory constants";
    case REASON_TRANSITIVITY: return "transitivity";
    default: return "[theory]";
  }
}

void indent(std::ostream& os, uint32_t depth)
{
  for (uint32_t i = 0; i < depth; ++i)
  {
    os << "  ";
  }
}

}  // namespace

void addCheckedStep(CDProof* p,
                    const Node& fact,
                    ProofRule rule,
                    const std::vector<Node>& premises,
                    const std::vector<Node>& args,
                    bool derived)
{
  CDPOverwrite pol = derived ? CDPOverwrite::NEVER : CDPOverwrite::ASSUME_ONLY;
  // Checked without an expected fact, so that the rule's checker runs in
  // every check mode.
  Node res = p->getManager()->getChecker()->checkDebug(
      rule, premises, args, Node::null(), "eqproof-conv");
  if (res == fact)
  {
    p->addStep(fact, rule, premises, args, derived, pol);
  }
  else
  {
    p->addTrustedStep(fact, TrustId::NONE, premises, {}, derived, pol);
  }
}

EqProof::~EqProof()
{
  std::vector<std::shared_ptr<EqProof>> pending = std::move(d_children);
  while (!pending.empty())
  {
    std::shared_ptr<EqProof> step = std::move(pending.back());
    pending.pop_back();
    // Only a last owner takes the children over; the step then dies empty.
    if (step.use_count() == 1)
    {
      for (std::shared_ptr<EqProof>& child : step->d_children)
      {
        pending.push_back(std::move(child));
      }
      step->d_children.clear();
    }
  }
}

void EqProof::debug_print(std::ostream& os, uint32_t depth) const
{
  struct Frame
  {
    const EqProof* d_rec;
    uint32_t d_depth;
    size_t d_next;
  };
  std::vector<Frame> stack;
  // Writes the opening of a record; false when it is complete already.
  auto open = [&os](const EqProof* r, uint32_t d) {
    indent(os, d);
    os << reasonName(r->d_id) << "(";
    if (r->d_children.empty() && r->d_node.isNull())
    {
      os << ")";
      return false;
    }
    if (!r->d_node.isNull())
    {
      os << std::endl;
      indent(os, d + 1);
      os << r->d_node << (r->d_children.empty() ? "" : ",");
    }
    return true;
  };
  if (open(this, depth))
  {
    stack.push_back({this, depth, 0});
  }
  while (!stack.empty())
  {
    Frame& f = stack.back();
    size_t n = f.d_rec->d_children.size();
    if (f.d_next > 0 && f.d_next < n)
    {
      indent(os, f.d_depth + 1);
      os << ",";
    }
    if (f.d_next < n)
    {
      const EqProof* c = f.d_rec->d_children[f.d_next++].get();
      os << std::endl;
      uint32_t cd = f.d_depth + 1;
      if (open(c, cd))
      {
        stack.push_back({c, cd, 0});
      }
      continue;
    }
    if (n > 0)
    {
      indent(os, f.d_depth);
    }
    os << ")" << std::endl;
    stack.pop_back();
  }
}

void EqProof::debug_print(const char*, uint32_t depth) const
{
  std::stringstream scratch;
  debug_print(scratch, depth);
}

Node EqProof::addToProof(CDProof* p) const
{
  std::unordered_map<Node, Node> visited;
  std::unordered_set<Node> assumptions;
  Node c = addToProof(p, visited, assumptions);
  if (!isEqWithOneBoolConst(c))
  {
    return c;
  }
  bool constLeft = isBoolConst(c[0]);
  Node premise = constLeft ? c[1].eqNode(c[0]) : c;
  Node s = premise[0];
  bool isTrue = premise[1].getConst<bool>();
  Node res = isTrue ? s : s.notNode();
  if (assumptions.count(res) == 0 && !p->hasStep(res))
  {
    addCheckedStep(p,
                   res,
                   isTrue ? ProofRule::TRUE_ELIM : ProofRule::FALSE_ELIM,
                   {premise},
                   {},
                   true);
  }
  return res;
}

Node EqProof::addToProof(CDProof* p,
                         std::unordered_map<Node, Node>& visited,
                         std::unordered_set<Node>& assumptions) const
{
  // Records are converted after the records whose facts they read, with
  // an explicit stack: trees nest as deep as terms.
  Facts facts;
  std::unordered_set<const EqProof*> expanded;
  std::vector<const EqProof*> stack{this};
  auto known = [&facts, &visited](const EqProof* r) {
    if (facts.count(r) > 0)
    {
      return true;
    }
    if (!r->d_node.isNull())
    {
      std::unordered_map<Node, Node>::const_iterator it =
          visited.find(r->d_node);
      if (it != visited.end())
      {
        facts[r] = it->second;
        return true;
      }
    }
    return false;
  };
  while (!stack.empty())
  {
    const EqProof* cur = stack.back();
    if (known(cur))
    {
      stack.pop_back();
      continue;
    }
    if (expanded.insert(cur).second)
    {
      // A transitivity whose conclusion is an assumption needs nothing.
      const Node& dn = cur->d_node;
      if (cur->d_id == REASON_TRANSITIVITY && !dn.isNull()
          && !(dn.getKind() == kind::EQUAL && dn[0] == dn[1]))
      {
        Node c = dn.getKind() == kind::NOT
                     ? dn[0].eqNode(dn.getNodeManager()->mkConst(false))
                     : dn;
        if (assumptions.count(c) > 0)
        {
          visited[dn] = c;
          facts[cur] = c;
          stack.pop_back();
          continue;
        }
      }
      std::vector<const EqProof*> deps;
      if (!cur->getDependencies(deps))
      {
        facts[cur] = cur->fallback(p);
        if (!cur->d_node.isNull())
        {
          visited[cur->d_node] = facts[cur];
        }
        stack.pop_back();
        continue;
      }
      bool ready = true;
      for (size_t i = deps.size(); i-- > 0;)
      {
        if (!known(deps[i]))
        {
          stack.push_back(deps[i]);
          ready = false;
        }
      }
      if (!ready)
      {
        continue;
      }
    }
    Node fact = cur->convertRecord(p, visited, assumptions, facts);
    facts[cur] = fact;
    if (!cur->d_node.isNull())
    {
      visited[cur->d_node] = fact;
    }
    stack.pop_back();
  }
  return facts[this];
}

bool EqProof::getDependencies(std::vector<const EqProof*>& deps) const
{
  bool reflexive = d_id == REASON_REFLEXIVITY
                   || (d_id != REASON_PURE_EQUALITY
                       && d_node.getKind() == kind::EQUAL
                       && d_node[0] == d_node[1]);
  if (reflexive || d_id == REASON_PURE_EQUALITY)
  {
    return !d_node.isNull();
  }
  if (d_id == REASON_TRANSITIVITY || d_id == REASON_THEORY_CONSTANTS)
  {
    for (const std::shared_ptr<EqProof>& c : d_children)
    {
      if (d_id == REASON_TRANSITIVITY && c->d_id == REASON_CONGRUENCE
          && c->d_node.isNull())
      {
        for (const std::shared_ptr<EqProof>& gc : c->d_children)
        {
          deps.push_back(gc.get());
        }
      }
      else
      {
        deps.push_back(c.get());
      }
    }
    return !d_node.isNull();
  }
  if (d_node.getKind() != kind::EQUAL || d_node[0].getKind() != d_node[1].getKind())
  {
    return false;
  }
  size_t arity = std::max(d_node[0].getNumChildren(), d_node[1].getNumChildren());
  return walkNestedCongruence(
      arity,
      NodeManager::isNAryKind(d_node[0].getKind()),
      [&deps](const EqProof* r, size_t) { deps.push_back(r); });
}

template <class Visit>
bool EqProof::walkNestedCongruence(size_t arity, bool isNary, Visit visit) const
{
  if (arity == 0)
  {
    return false;
  }
  // Entries to visit directly, or records to reduce at a position; the
  // order of the visits is that of the matrix premises.
  struct Entry
  {
    const EqProof* d_rec;
    size_t d_pos;
    bool d_direct;
  };
  std::vector<Entry> stack{{this, arity, false}};
  while (!stack.empty())
  {
    Entry e = stack.back();
    stack.pop_back();
    const EqProof* r = e.d_rec;
    if (e.d_direct)
    {
      visit(r, e.d_pos);
    }
    else if (r->d_id == REASON_CONGRUENCE)
    {
      if (r->d_children.size() < 2)
      {
        return false;
      }
      visit(r->d_children[1].get(), e.d_pos);
      if (e.d_pos > 1)
      {
        stack.push_back({r->d_children[0].get(), e.d_pos - 1, false});
      }
      else if (r->d_children[0]->d_id != REASON_REFLEXIVITY)
      {
        visit(r->d_children[0].get(), 0);
      }
    }
    else if (isNary && !r->d_node.isNull() && r != this)
    {
      // The record proves the partial applications equal as a whole.
      visit(r, e.d_pos);
    }
    else
    {
      for (size_t i = r->d_children.size(); i-- > 0;)
      {
        const EqProof* c = r->d_children[i].get();
        stack.push_back({c, e.d_pos, c->d_id != REASON_CONGRUENCE});
      }
    }
  }
  return true;
}

Node EqProof::convertRecord(CDProof* p,
                            std::unordered_map<Node, Node>&,
                            std::unordered_set<Node>& assumptions,
                            const Facts& facts) const
{
  if (d_id == REASON_REFLEXIVITY
      || (d_id != REASON_PURE_EQUALITY && d_node.getKind() == kind::EQUAL
          && d_node[0] == d_node[1]))
  {
    Node c = d_node.getKind() == kind::EQUAL ? d_node : d_node.eqNode(d_node);
    addCheckedStep(p, c, ProofRule::REFL, {}, {c[0]}, false);
    return c;
  }
  switch (d_id)
  {
    case REASON_PURE_EQUALITY: return convertPureEquality(p, assumptions);
    case REASON_TRANSITIVITY:
      return convertTransitivity(p, assumptions, facts);
    case REASON_THEORY_CONSTANTS: return convertTheoryConstants(p, facts);
    default: return convertCongruence(p, assumptions, facts);
  }
}

Node EqProof::fallback(CDProof* p) const
{
  if (d_node.isNull())
  {
    return d_node;
  }
  Node c = d_node.getKind() == kind::NOT
               ? d_node[0].eqNode(d_node.getNodeManager()->mkConst(false))
               : d_node;
  p->addTrustedStep(c, TrustId::NONE, {}, {}, false, CDPOverwrite::ASSUME_ONLY);
  return c;
}

Node EqProof::convertPureEquality(CDProof* p,
                                  std::unordered_set<Node>& assumptions) const
{
  const Node& n = d_node;
  if (isEqWithOneBoolConst(n))
  {
    bool constLeft = isBoolConst(n[0]);
    Node k = constLeft ? n[0] : n[1];
    Node s = constLeft ? n[1] : n[0];
    Node f = constLeft ? n[1].eqNode(n[0]) : n;
    bool isTrue = k.getConst<bool>();
    Node premise = isTrue ? s : s.notNode();
    assumptions.insert(premise);
    if (s.getKind() == kind::EQUAL)
    {
      Node ss = s[1].eqNode(s[0]);
      assumptions.insert(isTrue ? ss : ss.notNode());
    }
    addCheckedStep(p,
                   f,
                   isTrue ? ProofRule::TRUE_INTRO : ProofRule::FALSE_INTRO,
                   {premise},
                   {},
                   false);
  }
  else
  {
    p->addStep(n, ProofRule::ASSUME, {}, {n}, false, CDPOverwrite::ASSUME_ONLY);
  }
  Node c = n;
  if (n.getKind() != kind::EQUAL)
  {
    assumptions.insert(n);
    bool neg = n.getKind() == kind::NOT;
    c = neg ? n[0].eqNode(d_node.getNodeManager()->mkConst(false))
            : n.eqNode(d_node.getNodeManager()->mkConst(true));
    addCheckedStep(p,
                   c,
                   neg ? ProofRule::FALSE_INTRO : ProofRule::TRUE_INTRO,
                   {n},
                   {},
                   true);
  }
  assumptions.insert(c);
  assumptions.insert(c[1].eqNode(c[0]));
  return c;
}

Node EqProof::convertTransitivity(CDProof* p,
                                  std::unordered_set<Node>& assumptions,
                                  const Facts& facts) const
{
  Node c = d_node.getKind() == kind::NOT
               ? d_node[0].eqNode(d_node.getNodeManager()->mkConst(false))
               : d_node;
  std::vector<Node> premises;
  for (const std::shared_ptr<EqProof>& child : d_children)
  {
    if (child->d_id == REASON_CONGRUENCE && child->d_node.isNull())
    {
      for (const std::shared_ptr<EqProof>& gc : child->d_children)
      {
        premises.push_back(facts.at(gc.get()));
      }
    }
    else
    {
      premises.push_back(facts.at(child.get()));
    }
  }
  for (const Node& pr : premises)
  {
    if (pr.getKind() != kind::EQUAL)
    {
      return fallback(p);
    }
  }
  cleanReflPremises(premises);
  if (expandTransitivityForDisequalities(c, premises, p, assumptions)
      || expandTransitivityForTheoryDisequalities(c, premises, p))
  {
    return c;
  }
  bool chained = buildTransitivityChain(c, premises);
  // A chain of one premise is c itself or its symmetric form. Anything
  // else that the chain search could not order is checked, and trusted
  // when it does not hold.
  if (premises.size() > 1
      || (!chained
          && !(premises.size() == 1 && CDProof::isSame(premises[0], c))))
  {
    addCheckedStep(p, c, ProofRule::TRANS, premises, {}, true);
  }
  return c;
}

Node EqProof::convertTheoryConstants(CDProof* p, const Facts& facts) const
{
  NodeManager* nm = d_node.getNodeManager();
  if (d_children.empty())
  {
    // Two distinct constants are disequal.
    if (d_node.getKind() != kind::NOT && d_node.getKind() != kind::EQUAL)
    {
      return fallback(p);
    }
    Node c = d_node[0].eqNode(nm->mkConst(false));
    addCheckedStep(p, d_node, ProofRule::MACRO_SR_PRED_INTRO, {}, {d_node}, false);
    addCheckedStep(p, c, ProofRule::FALSE_INTRO, {d_node}, {}, true);
    return c;
  }
  if (d_node.getKind() != kind::EQUAL)
  {
    return fallback(p);
  }
  Node t = d_node[0];
  Node v = d_node[1];
  std::vector<Node> premises;
  for (const std::shared_ptr<EqProof>& child : d_children)
  {
    premises.push_back(facts.at(child.get()));
  }
  std::vector<Node> sub;
  std::vector<Node> consts;
  for (const Node& a : t)
  {
    if (a.isConst())
    {
      sub.push_back(a.eqNode(a));
      addCheckedStep(p, sub.back(), ProofRule::REFL, {}, {a}, false);
      consts.push_back(a);
      continue;
    }
    Node k;
    for (const Node& pr : premises)
    {
      if (pr.getKind() != kind::EQUAL)
      {
        continue;
      }
      if (pr[0] == a || pr[1] == a)
      {
        k = pr[0] == a ? pr[1] : pr[0];
        break;
      }
    }
    if (k.isNull())
    {
      return fallback(p);
    }
    sub.push_back(a.eqNode(k));
    consts.push_back(k);
  }
  std::vector<Node> args;
  ProofRule rule = expr::getCongRule(t, args);
  NodeBuilder nb(nm, t.getKind());
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << t.getOperator();
  }
  for (const Node& k : consts)
  {
    nb << k;
  }
  Node w = nb.constructNode();
  Node wv = w.eqNode(v);
  Node tw = t.eqNode(w);
  addCheckedStep(p, wv, ProofRule::MACRO_SR_PRED_INTRO, {}, {wv}, false);
  addCheckedStep(p, tw, rule, sub, args, true);
  addCheckedStep(p, d_node, ProofRule::TRANS, {tw, wv}, {}, true);
  return d_node;
}

Node EqProof::convertCongruence(CDProof* p,
                                std::unordered_set<Node>& assumptions,
                                const Facts& facts) const
{
  NodeManager* nm = d_node.getNodeManager();
  Node l = d_node[0];
  Node r = d_node[1];
  size_t arity = std::max(l.getNumChildren(), r.getNumChildren());
  bool isNary = NodeManager::isNAryKind(l.getKind());
  if (!isNary && l.getNumChildren() != r.getNumChildren())
  {
    return fallback(p);
  }
  std::vector<std::vector<Node>> matrix(arity + 1);
  walkNestedCongruence(arity, isNary, [&](const EqProof* rec, size_t pos) {
    matrix[pos].push_back(facts.at(rec));
  });
  Node c = d_node;
  if (isNary)
  {
    size_t e = 0;
    for (size_t i = 1; i <= arity; ++i)
    {
      e += matrix[i].empty() ? 1 : 0;
    }
    if (e > 0)
    {
      // The explanation proved the partial applications over the first
      // e + 1 arguments equal as a whole: restate the congruence over the
      // terms regrouped that way.
      size_t ml = l.getNumChildren() + e + 1 - arity;
      size_t mr = r.getNumChildren() + e + 1 - arity;
      if (ml < 2 || mr < 2 || ml > l.getNumChildren() || mr > r.getNumChildren()
          || l.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        return fallback(p);
      }
      auto regroup = [nm](const Node& t, size_t m) {
        std::vector<Node> front(t.begin(), t.begin() + m);
        std::vector<Node> all{nm->mkNode(t.getKind(), front)};
        all.insert(all.end(), t.begin() + m, t.end());
        return nm->mkNode(t.getKind(), all);
      };
      std::vector<std::vector<Node>> rmatrix{{}};
      rmatrix.insert(rmatrix.end(), matrix.begin() + e + 1, matrix.end());
      matrix = std::move(rmatrix);
      c = regroup(l, ml).eqNode(regroup(r, mr));
      arity -= e;
    }
  }
  std::vector<Node> children(arity + 1);
  for (size_t i = 0; i <= arity; ++i)
  {
    Node eq;
    if (i == 0)
    {
      if (matrix[0].empty())
      {
        continue;
      }
      if (c[0].getMetaKind() != kind::metakind::PARAMETERIZED
          || c[1].getMetaKind() != kind::metakind::PARAMETERIZED)
      {
        return fallback(p);
      }
      eq = c[0].getOperator().eqNode(c[1].getOperator());
    }
    else
    {
      if (i > c[0].getNumChildren() || i > c[1].getNumChildren())
      {
        return fallback(p);
      }
      eq = c[0][i - 1].eqNode(c[1][i - 1]);
    }
    children[i] = eq;
    if (eq[0] == eq[1])
    {
      addCheckedStep(p, eq, ProofRule::REFL, {}, {eq[0]}, false);
      continue;
    }
    std::vector<Node>& pos = matrix[i];
    cleanReflPremises(pos);
    if (pos.empty() || assumptions.count(eq) > 0)
    {
      continue;
    }
    bool same = false;
    for (const Node& pr : pos)
    {
      same = same || CDProof::isSame(pr, eq);
    }
    if (!same)
    {
      buildTransitivityChain(eq, pos);
      addCheckedStep(p, eq, ProofRule::TRANS, pos, {}, true);
    }
  }
  if (children[0].isNull())
  {
    children.erase(children.begin());
    std::vector<Node> args;
    ProofRule rule = expr::getCongRule(c[0], args);
    addCheckedStep(p, c, rule, children, args, true);
  }
  else
  {
    addCheckedStep(p,
                   c,
                   ProofRule::HO_CONG,
                   children,
                   {ProofRuleChecker::mkKindNode(nm, kind::APPLY_UF)},
                   true);
  }
  if (!CDProof::isSame(c, d_node))
  {
    Node res = p->getManager()->getChecker()->checkDebug(
        ProofRule::MACRO_SR_PRED_TRANSFORM, {c}, {d_node}, Node::null(),
        "eqproof-conv");
    if (!res.isNull())
    {
      p->addStep(d_node,
                 ProofRule::MACRO_SR_PRED_TRANSFORM,
                 {c},
                 {d_node},
                 true,
                 CDPOverwrite::NEVER);
    }
    else
    {
      Node e = c.eqNode(d_node);
      p->addTrustedStep(
          e, TrustId::FLATTENING_REWRITE, {}, {}, false, CDPOverwrite::ASSUME_ONLY);
      addCheckedStep(p, d_node, ProofRule::EQ_RESOLVE, {c, e}, {}, true);
    }
  }
  return d_node;
}

void EqProof::cleanReflPremises(std::vector<Node>& premises)
{
  std::vector<Node> kept;
  for (const Node& pr : premises)
  {
    if (!(pr.getKind() == kind::EQUAL && pr[0] == pr[1]))
    {
      kept.push_back(pr);
    }
  }
  if (kept.size() != premises.size())
  {
    premises = std::move(kept);
  }
}

bool EqProof::buildTransitivityChain(Node conclusion,
                                     std::vector<Node>& premises)
{
  if (conclusion.getKind() != kind::EQUAL)
  {
    return false;
  }
  // Depth-first from conclusion[0], taking the premises in order at every
  // term; a term explored once cannot reach the end along another path.
  std::unordered_map<Node, std::vector<size_t>> adjacent;
  for (size_t i = 0, n = premises.size(); i < n; ++i)
  {
    const Node& q = premises[i];
    if (q.getKind() != kind::EQUAL)
    {
      continue;
    }
    adjacent[q[0]].push_back(i);
    if (q[1] != q[0])
    {
      adjacent[q[1]].push_back(i);
    }
  }
  Node target = conclusion[1];
  struct Frame
  {
    Node d_term;
    size_t d_next;
    Node d_link;
  };
  std::unordered_set<Node> seen{conclusion[0]};
  std::vector<Frame> path{{conclusion[0], 0, Node::null()}};
  while (!path.empty())
  {
    Frame& f = path.back();
    const std::vector<size_t>& cands = adjacent[f.d_term];
    if (f.d_next >= cands.size())
    {
      path.pop_back();
      continue;
    }
    const Node& q = premises[cands[f.d_next++]];
    Node other = q[0] == f.d_term ? q[1] : q[0];
    if (other == target)
    {
      std::vector<Node> chain;
      for (size_t k = 1; k < path.size(); ++k)
      {
        chain.push_back(path[k].d_link);
      }
      chain.push_back(f.d_term.eqNode(target));
      premises = std::move(chain);
      return true;
    }
    if (seen.insert(other).second)
    {
      Node link = q[0] == f.d_term ? q : q[1].eqNode(q[0]);
      path.push_back({other, 0, link});
    }
  }
  return false;
}

}  // namespace tovra::internal::theory::eq
