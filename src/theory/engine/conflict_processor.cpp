#include "theory/engine/conflict_processor.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "theory/substitutions.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory {

ConflictProcessor::ConflictProcessor(Env& env, bool useExtRewriter)
    : EnvObj(env),
      d_true(nodeManager()->mkConst(true)),
      d_false(nodeManager()->mkConst(false)),
      d_useExtRewriter(useExtRewriter),
      d_initLemmas(statisticsRegistry().registerInt(
          "ConflictProcessor::init_lemmas", true)),
      d_lemmas(statisticsRegistry().registerInt("ConflictProcessor::lemmas",
                                                true)),
      d_minLemmas(statisticsRegistry().registerInt(
          "ConflictProcessor::min_lemmas", true))
{
}

TrustNode ConflictProcessor::processLemma(const TrustNode& lem)
{
  ++d_initLemmas;
  Node lemma = rewrite(lem.getProven());
  SubstitutionMap s(nullptr, false);
  std::map<Node, Node> varToExp;
  std::vector<Node> tgtLits;
  decomposeLemma(lemma, s, varToExp, tgtLits);
  if (varToExp.empty())
  {
    return TrustNode::null();
  }
  ++d_lemmas;
  Node tgtLit;
  std::vector<Node> remaining;
  std::unordered_map<Node, Node> evaluated;
  for (const Node& tgt : tgtLits)
  {
    Node ev = evaluateSubstitution(s, tgt);
    if (ev == d_true)
    {
      tgtLit = tgt;
      break;
    }
    if (ev == d_false)
    {
      continue;
    }
    if (ev.isNull())
    {
      remaining.push_back(tgt);
      continue;
    }
    if (evaluated.find(ev) != evaluated.end())
    {
      // An earlier remaining target evaluates to the same literal.
      continue;
    }
    auto neg = evaluated.find(ev.negate());
    if (neg != evaluated.end())
    {
      // The two evaluate to a literal and its negation: their disjunction
      // holds under the substitution.
      remaining = {neg->second, tgt};
      break;
    }
    remaining.push_back(tgt);
    evaluated[ev] = tgt;
  }
  NodeManager* nm = nodeManager();
  if (tgtLit.isNull())
  {
    if (remaining.size() == tgtLits.size())
    {
      return TrustNode::null();
    }
    tgtLit = nm->mkOr(remaining);
  }
  else
  {
    bool changed = tgtLits.size() >= 2;
    if (varToExp.size() > 1)
    {
      std::vector<Node> vars;
      for (const auto& [v, exp] : varToExp)
      {
        vars.push_back(v);
      }
      std::unordered_map<Node, Node> subs = s.getSubstitutions();
      for (const Node& v : vars)
      {
        s.eraseSubstitution(v, true);
        if (evaluateSubstitution(s, tgtLit) == d_true)
        {
          varToExp.erase(v);
          changed = true;
        }
        else
        {
          s.addSubstitution(v, subs[v], true);
        }
      }
    }
    if (!changed)
    {
      return TrustNode::null();
    }
  }
  ++d_minLemmas;
  std::vector<Node> clause;
  for (const auto& [v, exp] : varToExp)
  {
    if (exp.getKind() == kind::AND)
    {
      for (const Node& c : exp)
      {
        clause.push_back(c.negate());
      }
    }
    else
    {
      clause.push_back(exp.negate());
    }
  }
  if (tgtLit.getKind() == kind::OR)
  {
    clause.insert(clause.end(), tgtLit.begin(), tgtLit.end());
  }
  else
  {
    clause.push_back(tgtLit);
  }
  return TrustNode::mkTrustLemma(nm->mkOr(clause));
}

void ConflictProcessor::decomposeLemma(const Node& lem,
                                       SubstitutionMap& s,
                                       std::map<Node, Node>& varToExp,
                                       std::vector<Node>& tgtLits) const
{
  std::unordered_set<Node> visited;
  std::vector<Node> stack{lem};
  while (!stack.empty())
  {
    Node f = stack.back();
    stack.pop_back();
    if (!visited.insert(f).second)
    {
      continue;
    }
    Kind k = f.getKind();
    if (k == kind::OR || k == kind::IMPLIES)
    {
      for (size_t i = 0, n = f.getNumChildren(); i < n; ++i)
      {
        stack.push_back(k == kind::IMPLIES && i == 0 ? f[i].negate() : f[i]);
      }
      continue;
    }
    if (k == kind::NOT && f[0].getKind() == kind::AND)
    {
      for (const Node& c : f[0])
      {
        stack.push_back(c.negate());
      }
      continue;
    }
    Node v, t;
    if (k == kind::NOT && f[0].getKind() == kind::EQUAL
        && isAssignEq(s, f[0], v, t))
    {
      s.addSubstitution(v, t, true);
      varToExp[v] = f[0];
      continue;
    }
    tgtLits.push_back(f);
  }
}

bool ConflictProcessor::isAssignEq(SubstitutionMap& s,
                                   const Node& eq,
                                   Node& v,
                                   Node& t) const
{
  for (size_t i = 0; i < 2; ++i)
  {
    const Node& side = eq[i];
    if (side.getMetaKind() != kind::metakind::VARIABLE
        || s.hasSubstitution(side))
    {
      continue;
    }
    Node other = s.apply(eq[1 - i], nullptr, nullptr, nullptr);
    if (expr::hasSubterm(other, side))
    {
      continue;
    }
    v = side;
    t = eq[1 - i];
    return true;
  }
  return false;
}

Node ConflictProcessor::evaluateSubstitutionLit(SubstitutionMap& s,
                                                const Node& lit) const
{
  Node sl = s.apply(lit, nullptr, nullptr, nullptr);
  if (d_useExtRewriter)
  {
    return extendedRewrite(sl, true);
  }
  sl = rewrite(sl);
  if (sl.getKind() == kind::EQUAL)
  {
    sl = rewriteEqualityExt(sl);
  }
  return sl;
}

Node ConflictProcessor::evaluateSubstitution(SubstitutionMap& s,
                                             const Node& tgt) const
{
  bool pol = tgt.getKind() != kind::NOT;
  Node atom = pol ? tgt : tgt[0];
  NodeManager* nm = nodeManager();
  Kind k = atom.getKind();
  if (k == kind::AND || k == kind::OR)
  {
    bool deciding = k == kind::OR;
    bool conjunctive = (k == kind::AND) == pol;
    bool undecided = false;
    for (const Node& c : atom)
    {
      Node v = evaluateSubstitutionLit(s, c);
      if (v.getKind() == kind::CONST_BOOLEAN)
      {
        if (v.getConst<bool>() == deciding)
        {
          return nm->mkConst(pol ? deciding : !deciding);
        }
        continue;
      }
      if (conjunctive)
      {
        return Node::null();
      }
      undecided = true;
    }
    if (undecided)
    {
      return Node::null();
    }
    return nm->mkConst(pol ? !deciding : deciding);
  }
  Node v = evaluateSubstitutionLit(s, atom);
  if (pol)
  {
    return v;
  }
  if (v.getKind() == kind::CONST_BOOLEAN)
  {
    return nm->mkConst(!v.getConst<bool>());
  }
  return v.negate();
}

}  // namespace tovra::internal::theory
