#include "theory/uf/uf_proof_rule_checker.h"

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::uf {

namespace {

/** The sides of the premises, which must all be equalities. */
bool splitSides(const std::vector<Node>& children,
                std::vector<Node>& left,
                std::vector<Node>& right)
{
  for (const Node& eq : children)
  {
    if (eq.getKind() != kind::EQUAL)
    {
      return false;
    }
    left.push_back(eq[0]);
    right.push_back(eq[1]);
  }
  return true;
}

}  // namespace

void UfProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r : {ProofRule::REFL,
                      ProofRule::SYMM,
                      ProofRule::TRANS,
                      ProofRule::CONG,
                      ProofRule::NARY_CONG,
                      ProofRule::PAIRWISE_CONG,
                      ProofRule::TRUE_INTRO,
                      ProofRule::TRUE_ELIM,
                      ProofRule::FALSE_INTRO,
                      ProofRule::FALSE_ELIM,
                      ProofRule::HO_CONG,
                      ProofRule::HO_APP_ENCODE})
  {
    pc->registerChecker(r, this);
  }
}

Node UfProofRuleChecker::checkInternal(ProofRule id,
                                       const std::vector<Node>& children,
                                       const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::REFL:
      if (args.empty())
      {
        return Node::null();
      }
      return args[0].eqNode(args[0]);
    case ProofRule::SYMM:
    {
      if (children.empty())
      {
        return Node::null();
      }
      bool negated = children[0].getKind() == kind::NOT;
      Node eq = negated ? children[0][0] : children[0];
      if (eq.getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node flipped = eq[1].eqNode(eq[0]);
      return negated ? flipped.notNode() : flipped;
    }
    case ProofRule::TRANS:
    {
      if (children.empty())
      {
        return Node::null();
      }
      Node first;
      Node current;
      for (const Node& eq : children)
      {
        if (eq.getKind() != kind::EQUAL
            || (!current.isNull() && eq[0] != current))
        {
          return Node::null();
        }
        if (first.isNull())
        {
          first = eq[0];
        }
        current = eq[1];
      }
      return first.eqNode(current);
    }
    case ProofRule::CONG:
    case ProofRule::NARY_CONG:
    case ProofRule::PAIRWISE_CONG:
    {
      if (args.size() != 1)
      {
        return Node::null();
      }
      const Node& t = args[0];
      std::vector<Node> left;
      std::vector<Node> right;
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        left.push_back(t.getOperator());
        right.push_back(t.getOperator());
      }
      if (kind::isClosureKind(t.getKind()))
      {
        left.push_back(t[0]);
        right.push_back(t[0]);
      }
      if (!splitSides(children, left, right))
      {
        return Node::null();
      }
      return nm->mkNode(t.getKind(), left)
          .eqNode(nm->mkNode(t.getKind(), right));
    }
    case ProofRule::TRUE_INTRO:
      if (children.empty())
      {
        return Node::null();
      }
      return children[0].eqNode(nm->mkConst(true));
    case ProofRule::TRUE_ELIM:
      if (children.empty() || children[0].getKind() != kind::EQUAL
          || children[0][1] != nm->mkConst(true))
      {
        return Node::null();
      }
      return children[0][0];
    case ProofRule::FALSE_INTRO:
      if (children.empty() || children[0].getKind() != kind::NOT)
      {
        return Node::null();
      }
      return children[0][0].eqNode(nm->mkConst(false));
    case ProofRule::FALSE_ELIM:
      if (children.empty() || children[0].getKind() != kind::EQUAL
          || children[0][1] != nm->mkConst(false))
      {
        return Node::null();
      }
      return children[0][0].notNode();
    case ProofRule::HO_CONG:
    {
      Kind k = kind::HO_APPLY;
      if (args.size() == 1 && !getKind(args[0], k))
      {
        return Node::null();
      }
      std::vector<Node> left;
      std::vector<Node> right;
      if (!splitSides(children, left, right))
      {
        return Node::null();
      }
      return nm->mkNode(k, left).eqNode(nm->mkNode(k, right));
    }
    case ProofRule::HO_APP_ENCODE:
      if (args.empty() || args[0].getKind() != kind::APPLY_UF)
      {
        return Node::null();
      }
      return args[0].eqNode(TheoryUfRewriter::getHoApplyForApplyUf(args[0]));
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::uf
