// The datatypes proof rewrite rules, one small step each.
#include <unordered_set>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/theory_datatypes_utils.h"

namespace tovra::internal::theory::datatypes {

namespace {

/**
 * Whether a occurs in b beneath applications of inductive constructors
 * only: a path through a codatatype value may lead back to its start.
 */
bool occursBelowConstructors(TNode a, TNode b)
{
  std::vector<TNode> stack{b};
  std::unordered_set<TNode> visited;
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (!visited.insert(t).second)
    {
      continue;
    }
    if (t == a)
    {
      return true;
    }
    if (t.getKind() == kind::APPLY_CONSTRUCTOR && !t.getType().isCodatatype())
    {
      stack.insert(stack.end(), t.begin(), t.end());
    }
  }
  return false;
}

}  // namespace

Node DatatypesRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  switch (id)
  {
    case ProofRewriteRule::DT_INST:
    {
      if (k != kind::APPLY_TESTER)
      {
        return Node::null();
      }
      Node t = n[0];
      const DType& dt = t.getType().getDType();
      size_t i = utils::indexOf(n.getOperator());
      return t.eqNode(utils::getInstCons(t, dt, i, false));
    }
    case ProofRewriteRule::DT_COLLAPSE_SELECTOR:
    {
      if (k != kind::APPLY_SELECTOR || n[0].getKind() != kind::APPLY_CONSTRUCTOR)
      {
        return Node::null();
      }
      Node sel = n.getOperator();
      if (sel.getSkolemId() == SkolemId::SHARED_SELECTOR)
      {
        return Node::null();
      }
      size_t ci = utils::indexOf(n[0].getOperator());
      int32_t si = utils::datatypeOf(sel)[ci].getSelectorIndexInternal(sel);
      return si < 0 ? Node::null() : n[0][si];
    }
    case ProofRewriteRule::DT_COLLAPSE_TESTER:
      if (k != kind::APPLY_TESTER || n[0].getKind() != kind::APPLY_CONSTRUCTOR)
      {
        return Node::null();
      }
      return nm->mkConst(utils::indexOf(n.getOperator())
                         == utils::indexOf(n[0].getOperator()));
    case ProofRewriteRule::DT_COLLAPSE_TESTER_SINGLETON:
      if (k != kind::APPLY_TESTER
          || n[0].getType().getDType().getNumConstructors() != 1)
      {
        return Node::null();
      }
      return nm->mkConst(true);
    case ProofRewriteRule::MACRO_DT_CONS_EQ:
    {
      if (k != kind::EQUAL)
      {
        return Node::null();
      }
      std::vector<Node> rew;
      if (utils::checkClash(n[0], n[1], rew, true))
      {
        return nm->mkConst(false);
      }
      if (rew.empty())
      {
        return Node::null();
      }
      Node r = nm->mkAnd(rew);
      return r == n ? Node::null() : r;
    }
    case ProofRewriteRule::DT_CONS_EQ:
    {
      if (k != kind::EQUAL || n[0].getKind() != kind::APPLY_CONSTRUCTOR
          || n[1].getKind() != kind::APPLY_CONSTRUCTOR
          || n[0].getOperator() != n[1].getOperator())
      {
        return Node::null();
      }
      std::vector<Node> eqs;
      for (size_t i = 0, nargs = n[0].getNumChildren(); i < nargs; ++i)
      {
        eqs.push_back(n[0][i].eqNode(n[1][i]));
      }
      return nm->mkAnd(eqs);
    }
    case ProofRewriteRule::DT_CONS_EQ_CLASH:
    {
      if (k != kind::EQUAL || n[0].getKind() != kind::APPLY_CONSTRUCTOR
          || n[1].getKind() != kind::APPLY_CONSTRUCTOR)
      {
        return Node::null();
      }
      std::vector<Node> rew;
      return utils::checkClash(n[0], n[1], rew, false) ? nm->mkConst(false)
                                                        : Node::null();
    }
    case ProofRewriteRule::DT_CYCLE:
      // Codatatype values may contain themselves: only an inductive value
      // cannot be a proper part of itself.
      if (k != kind::EQUAL || n[0] == n[1] || !n[0].getType().isDatatype()
          || n[0].getType().isCodatatype()
          || !occursBelowConstructors(n[0], n[1]))
      {
        return Node::null();
      }
      return nm->mkConst(false);
    case ProofRewriteRule::DT_COLLAPSE_UPDATER:
    {
      if (k != kind::APPLY_UPDATER || n[0].getKind() != kind::APPLY_CONSTRUCTOR)
      {
        return Node::null();
      }
      return rewriteUpdater(n).d_node;
    }
    case ProofRewriteRule::DT_UPDATER_ELIM:
      return k == kind::APPLY_UPDATER ? expandUpdater(n) : Node::null();
    case ProofRewriteRule::DT_MATCH_ELIM:
      return k == kind::MATCH ? expandMatch(n) : Node::null();
    default: break;
  }
  return Node::null();
}

}  // namespace tovra::internal::theory::datatypes
