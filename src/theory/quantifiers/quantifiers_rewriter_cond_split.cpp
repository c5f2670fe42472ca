// Conditional splitting, which cuts a body into clauses that admit a
// variable elimination, and datatype variable expansion.
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"

namespace tovra::internal::theory::quantifiers {

using options::CondVarSplitQuantMode;

Node QuantifiersRewriter::computeCondSplit(Node body,
                                           const std::vector<Node>& args,
                                           QAttributes& qa) const
{
  NodeManager* nm = nodeManager();
  const auto& qo = d_opts.quantifiers;
  Kind bk = body.getKind();
  if (qo.iteDttSplitQuant && bk == kind::ITE
      && body[0].getKind() == kind::APPLY_TESTER)
  {
    std::map<Node, Node> pos;
    std::map<Node, std::map<size_t, Node>> neg;
    std::vector<Node> clauses;
    computeDtTesterIteSplit(body, pos, neg, clauses);
    if (clauses.size() > 1)
    {
      return nm->mkNode(kind::AND, clauses);
    }
  }
  bool agg = qo.condVarSplitQuant == CondVarSplitQuantMode::Agg;
  if (qo.condVarSplitQuant == CondVarSplitQuantMode::Off
      || !doMiniscopeConj(d_opts) || !qa.isStandard())
  {
    return body;
  }
  // Whether assuming c true or false solves a variable.
  auto solves = [this, &args](const Node& c) {
    for (bool pol : {true, false})
    {
      std::vector<Node> copy = args;
      if (hasVarElim(c, pol, copy))
      {
        return true;
      }
    }
    return false;
  };
  auto splitOn = [nm](const Node& c, const Node& t, const Node& e) {
    return nm->mkNode(kind::AND,
                      nm->mkNode(kind::OR, c.negate(), t),
                      nm->mkNode(kind::OR, c, e));
  };
  if (bk == kind::ITE)
  {
    return solves(body[0]) ? splitOn(body[0], body[1], body[2]) : body;
  }
  if (bk == kind::EQUAL && agg && body[0].getType().isBoolean())
  {
    if (solves(body[0]) || solves(body[1]))
    {
      return splitOn(body[0], body[1], body[1].negate());
    }
    return body;
  }
  size_t n = body.getNumChildren();
  if (bk != kind::OR || (n != 2 && !agg))
  {
    return body;
  }
  for (size_t i = 0; i < n; ++i)
  {
    Node ci = body[i];
    if (ci.getKind() != kind::AND)
    {
      continue;
    }
    std::vector<Node> copy = args;
    bool found = false;
    for (const Node& d : ci)
    {
      bool dneg = d.getKind() == kind::NOT;
      std::vector<Node> vars;
      std::vector<Node> subs;
      if (getVarElimLit(
              body, dneg ? d[0] : d, dneg, copy, vars, subs, nullptr))
      {
        found = true;
        break;
      }
    }
    if (!found)
    {
      continue;
    }
    std::vector<Node> rest;
    for (size_t j = 0; j < n; ++j)
    {
      if (j != i)
      {
        rest.push_back(body[j]);
      }
    }
    if (i == 0)
    {
      std::vector<Node> conj;
      for (const Node& a : ci)
      {
        std::vector<Node> clause{a};
        clause.insert(clause.end(), rest.begin(), rest.end());
        conj.push_back(nm->mkNode(kind::OR, clause));
      }
      return nm->mkNode(kind::AND, conj);
    }
    // The solvable child moves to the front; the next application of the
    // step distributes it.
    rest.insert(rest.begin(), ci);
    return nm->mkNode(kind::OR, rest);
  }
  return body;
}

namespace {

/** One action of the walk over tester if-then-else paths. */
struct TesterTask
{
  enum Op
  {
    VISIT,
    SET_POS,
    ERASE_POS,
    SET_NEG,
    ERASE_NEG
  };
  Op d_op;
  Node d_node;
  Node d_term;
  size_t d_index;
};

}  // namespace

void QuantifiersRewriter::computeDtTesterIteSplit(
    Node n,
    std::map<Node, Node>& pos,
    std::map<Node, std::map<size_t, Node>>& neg,
    std::vector<Node>& clauses)
{
  NodeManager* nm = n.getNodeManager();
  // The paths are walked depth first with an explicit stack of actions;
  // the assumptions of a branch are set before and removed after it.
  std::vector<TesterTask> stack{{TesterTask::VISIT, n, Node(), 0}};
  while (!stack.empty())
  {
    TesterTask t = stack.back();
    stack.pop_back();
    switch (t.d_op)
    {
      case TesterTask::SET_POS: pos[t.d_term] = t.d_node; continue;
      case TesterTask::ERASE_POS: pos.erase(t.d_term); continue;
      case TesterTask::SET_NEG: neg[t.d_term][t.d_index] = t.d_node; continue;
      case TesterTask::ERASE_NEG: neg[t.d_term].erase(t.d_index); continue;
      case TesterTask::VISIT: break;
    }
    Node cur = t.d_node;
    if (cur.getKind() == kind::ITE && cur[0].getKind() == kind::APPLY_TESTER
        && cur[1].getType().isBoolean())
    {
      Node c = cur[0];
      Node x = c[0];
      auto it = pos.find(x);
      if (it != pos.end())
      {
        stack.push_back({TesterTask::VISIT, it->second == c ? cur[1] : cur[2],
                         Node(), 0});
        continue;
      }
      size_t k = datatypes::utils::indexOf(c.getOperator());
      std::map<size_t, Node>& nx = neg[x];
      if (nx.find(k) != nx.end())
      {
        stack.push_back({TesterTask::VISIT, cur[2], Node(), 0});
        continue;
      }
      // Pushed in reverse: then-branch under c, else-branch under not c.
      stack.push_back({TesterTask::ERASE_NEG, Node(), x, k});
      stack.push_back({TesterTask::VISIT, cur[2], Node(), 0});
      stack.push_back({TesterTask::SET_NEG, c.negate(), x, k});
      stack.push_back({TesterTask::ERASE_POS, Node(), x, 0});
      stack.push_back({TesterTask::VISIT, cur[1], Node(), 0});
      stack.push_back({TesterTask::SET_POS, c, x, 0});
      continue;
    }
    // A leaf: the clause of its path.
    std::vector<Node> clause{cur};
    for (const auto& [x, tester] : pos)
    {
      clause.push_back(tester.negate());
    }
    for (const auto& [x, excluded] : neg)
    {
      if (pos.find(x) != pos.end())
      {
        continue;
      }
      const DType& dt = x.getType().getDType();
      std::vector<Node> collected;
      size_t absent = 0;
      size_t lastAbsent = 0;
      for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
      {
        auto ie = excluded.find(i);
        if (ie == excluded.end())
        {
          ++absent;
          lastAbsent = i;
          continue;
        }
        collected.push_back(ie->second.negate());
      }
      if (absent == 1)
      {
        // The one constructor left stands for all the excluded ones.
        Node tester = nm->mkNode(
            kind::APPLY_TESTER, dt[lastAbsent].getTester(), x);
        clause.push_back(tester.notNode());
      }
      else
      {
        clause.insert(clause.end(), collected.begin(), collected.end());
      }
    }
    clauses.push_back(clause.size() == 1 ? clause[0]
                                         : nm->mkNode(kind::OR, clause));
  }
}

Node QuantifiersRewriter::computeDtVarExpand(NodeManager*,
                                             const Node& q,
                                             size_t&)
{
  // The split of a variable by its constructors belongs to the datatype
  // splitting of finite model finding, which is not built in this
  // configuration: the formula stays as it is.
  return q;
}

}  // namespace tovra::internal::theory::quantifiers
