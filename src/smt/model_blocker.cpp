#include "smt/model_blocker.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/non_closed_node_converter.h"
#include "expr/subs.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/theory_model.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal::smt {

namespace {

/** A set of formulas that keeps the order in which they were added. */
class FormulaSet
{
 public:
  void insert(const Node& n)
  {
    if (d_members.insert(n).second)
    {
      d_list.push_back(n);
    }
  }
  bool contains(const Node& n) const { return d_members.count(n) > 0; }
  /** Empties the set, giving back its members in order. */
  std::vector<Node> take()
  {
    d_members.clear();
    return std::move(d_list);
  }
  const std::vector<Node>& list() const { return d_list; }

 private:
  std::unordered_set<Node> d_members;
  std::vector<Node> d_list;
};

/** Boolean structure the literals mode descends into. */
bool isBoolConnectiveTerm(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::FORALL:
    case kind::SEP_STAR: return true;
    case kind::EQUAL:
    case kind::ITE: return n.getType().isBoolean();
    default: return false;
  }
}

/** The formulas of the literals mode that hold in m and imply c. */
Node getImplicant(Env& env,
                  theory::TheoryModel* m,
                  const Node& c,
                  FormulaSet& literals)
{
  NodeManager* nm = env.getNodeManager();
  bool pol = c.getKind() != kind::NOT;
  Node atom = pol ? c : c[0];
  switch (atom.getKind())
  {
    case kind::NOT: return atom[0];
    case kind::AND:
    case kind::OR:
    {
      if (atom.getKind() == kind::AND && pol)
      {
        return c;
      }
      if (atom.getKind() == kind::OR && !pol)
      {
        std::vector<Node> children;
        for (const Node& child : atom)
        {
          children.push_back(child.negate());
        }
        return nm->mkNode(kind::AND, children);
      }
      // A disjunction: one child with the right value explains it.
      for (const Node& child : atom)
      {
        Node cn = env.getRewriter()->rewrite(child);
        Node vn = m->getValue(cn);
        if (vn.isConst() && vn.getConst<bool>() == pol)
        {
          return pol ? cn : cn.negate();
        }
      }
      break;
    }
    case kind::ITE:
    {
      Node cond = m->getValue(atom[0]);
      if (!cond.isConst())
      {
        break;
      }
      bool condValue = cond.getConst<bool>();
      Node branch = condValue ? atom[1] : atom[2];
      return nm->mkNode(kind::AND,
                        condValue ? atom[0] : atom[0].negate(),
                        pol ? branch : branch.negate());
    }
    case kind::EQUAL:
    case kind::XOR:
    {
      if (atom.getKind() == kind::EQUAL && !atom[0].getType().isBoolean())
      {
        break;
      }
      std::vector<Node> children;
      for (const Node& child : atom)
      {
        Node vn = m->getValue(child);
        if (!vn.isConst())
        {
          literals.insert(c);
          return Node::null();
        }
        children.push_back(vn.getConst<bool>() ? child : child.negate());
      }
      return nm->mkNode(kind::AND, children);
    }
    default: break;
  }
  literals.insert(c);
  return Node::null();
}

/** Drops the literals that the equalities among them imply. */
void removeImpliedLiterals(Env& env, FormulaSet& literals)
{
  std::vector<Node> lits = literals.take();
  Subs subs;
  for (const Node& lit : lits)
  {
    if (lit.getKind() != kind::EQUAL)
    {
      continue;
    }
    Node slit = subs.apply(lit);
    for (size_t i = 0; i < 2; ++i)
    {
      Node lhs = slit[i];
      Node rhs = slit[1 - i];
      if (lhs.getMetaKind() == kind::metakind::VARIABLE
          && !expr::hasSubterm(rhs, lhs))
      {
        subs.add(lhs, rhs);
        literals.insert(lit);
      }
    }
  }
  for (const Node& lit : lits)
  {
    if (!env.getRewriter()->rewrite(subs.apply(lit)).isConst())
    {
      literals.insert(lit);
    }
  }
}

}  // namespace

ModelBlocker::ModelBlocker(Env& env) : EnvObj(env) {}

Node ModelBlocker::getModelBlocker(const std::vector<Node>& assertions,
                                   theory::TheoryModel* m,
                                   modes::BlockModelsMode mode,
                                   const std::vector<Node>& exprToBlock)
{
  NodeManager* nm = nodeManager();
  FormulaSet literals;
  FormulaSet topLevel;
  if (mode == modes::BlockModelsMode::LITERALS)
  {
    std::vector<Node> asserts = assertions;
    std::vector<Node> toExplain;
    for (size_t i = 0; i < asserts.size(); ++i)
    {
      Node c = asserts[i];
      bool pol = c.getKind() != kind::NOT;
      Node atom = pol ? c : c[0];
      if (atom.getKind() == kind::NOT)
      {
        asserts.push_back(atom[0]);
      }
      else if (atom.getKind() == kind::AND && pol)
      {
        asserts.insert(asserts.end(), atom.begin(), atom.end());
      }
      else if (isBoolConnectiveTerm(atom))
      {
        toExplain.push_back(c);
      }
      else
      {
        topLevel.insert(c);
        literals.insert(c);
      }
    }
    std::unordered_set<Node> visited;
    std::vector<Node> toVisit = toExplain;
    while (!toVisit.empty())
    {
      Node c = toVisit.back();
      toVisit.pop_back();
      if (!visited.insert(c).second)
      {
        continue;
      }
      Node impl = getImplicant(d_env, m, c, literals);
      if (impl.isNull())
      {
        continue;
      }
      if (impl.getKind() == kind::AND)
      {
        toVisit.insert(toVisit.end(), impl.begin(), impl.end());
      }
      else
      {
        toVisit.push_back(impl);
      }
    }
    removeImpliedLiterals(d_env, literals);
  }
  else
  {
    std::vector<Node> terms = exprToBlock;
    if (terms.empty())
    {
      std::unordered_set<Node> symbols;
      for (const Node& a : assertions)
      {
        expr::getSymbols(a, symbols);
      }
      bool ho = logicInfo().isHigherOrder();
      for (const Node& s : symbols)
      {
        TypeNode tn = s.getType();
        if (tn.isFirstClass() && (ho || !tn.isFunction()))
        {
          terms.push_back(s);
        }
      }
      // The symbols come from a hash set: fix their order.
      std::sort(terms.begin(), terms.end());
    }
    std::map<TypeNode, std::vector<Node>> termsOfType;
    std::unordered_map<Node, Node> nonClosedValue;
    std::vector<TypeNode> nonClosedTypes;
    for (const Node& t : terms)
    {
      Node v = m->getValue(t);
      TypeNode tn = t.getType();
      termsOfType[tn].push_back(t);
      if (NonClosedNodeConverter::isClosed(d_env, v))
      {
        literals.insert(t.eqNode(v));
        continue;
      }
      nonClosedValue[t] = v;
      if (std::find(nonClosedTypes.begin(), nonClosedTypes.end(), tn)
          == nonClosedTypes.end())
      {
        nonClosedTypes.push_back(tn);
      }
    }
    for (const TypeNode& tn : nonClosedTypes)
    {
      const std::vector<Node>& ts = termsOfType[tn];
      for (size_t i = 0, size = ts.size(); i < size; ++i)
      {
        auto iti = nonClosedValue.find(ts[i]);
        if (iti == nonClosedValue.end())
        {
          continue;
        }
        for (size_t j = 0; j < size; ++j)
        {
          if (j == i)
          {
            continue;
          }
          auto itj = nonClosedValue.find(ts[j]);
          bool jHasValue = itj != nonClosedValue.end();
          if (jHasValue && j < i)
          {
            continue;
          }
          Node w = jHasValue ? itj->second : ts[j];
          Node eq = ts[i].eqNode(ts[j]);
          literals.insert(iti->second == w ? eq : eq.notNode());
        }
      }
    }
  }
  if (isOutputOn(options::OutputTag::BlockModel))
  {
    output(options::OutputTag::BlockModel)
        << "(block-model " << nm->mkAnd(literals.list()) << ")" << std::endl;
  }
  // The top-level literals are assertions: blocking them adds nothing.
  std::vector<Node> blocked;
  for (const Node& lit : literals.list())
  {
    if (!topLevel.contains(lit))
    {
      blocked.push_back(lit);
    }
  }
  return nm->mkAnd(blocked).notNode();
}

}  // namespace tovra::internal::smt
