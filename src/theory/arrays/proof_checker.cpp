#include "theory/arrays/proof_checker.h"

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "theory/arrays/skolem_cache.h"

namespace tovra::internal::theory::arrays {

namespace {

bool isDisequality(TNode n)
{
  return n.getKind() == kind::NOT && n[0].getKind() == kind::EQUAL;
}

/** A read of a write: (select (store a i e) j). */
bool isReadOfWrite(TNode t)
{
  return t.getKind() == kind::SELECT && t[0].getKind() == kind::STORE;
}

}  // namespace

void ArraysProofRuleChecker::registerTo(ProofChecker* pc)
{
  pc->registerChecker(ProofRule::ARRAYS_READ_OVER_WRITE, this);
  pc->registerChecker(ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA, this);
  pc->registerChecker(ProofRule::ARRAYS_READ_OVER_WRITE_1, this);
  pc->registerChecker(ProofRule::ARRAYS_EXT, this);
}

Node ArraysProofRuleChecker::checkInternal(ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  switch (id)
  {
    case ProofRule::ARRAYS_READ_OVER_WRITE:
    {
      if (children.size() != 1 || args.size() != 1
          || !isDisequality(children[0]) || !isReadOfWrite(args[0]))
      {
        return Node::null();
      }
      TNode i = children[0][0][0];
      TNode j = children[0][0][1];
      TNode t = args[0];
      if (t[0][1] != i || t[1] != j)
      {
        return Node::null();
      }
      return t.eqNode(NodeManager::mkNode(kind::SELECT, t[0][0], j));
    }
    case ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA:
    {
      if (children.size() != 1 || !args.empty()
          || !isDisequality(children[0]))
      {
        return Node::null();
      }
      TNode u = children[0][0][0];
      TNode v = children[0][0][1];
      // v reads the write's own array at the read index of u.
      if (!isReadOfWrite(u) || v.getKind() != kind::SELECT
          || v[0] != u[0][0] || v[1] != u[1])
      {
        return Node::null();
      }
      return u[0][1].eqNode(u[1]);
    }
    case ProofRule::ARRAYS_READ_OVER_WRITE_1:
    {
      if (!children.empty() || args.size() != 1 || !isReadOfWrite(args[0])
          || args[0][1] != args[0][0][1])
      {
        return Node::null();
      }
      return args[0].eqNode(args[0][0][2]);
    }
    case ProofRule::ARRAYS_EXT:
    {
      if (children.size() != 1 || !args.empty()
          || !isDisequality(children[0])
          || !children[0][0][0].getType().isArray())
      {
        return Node::null();
      }
      TNode a = children[0][0][0];
      TNode b = children[0][0][1];
      Node w = SkolemCache::getExtIndexSkolem(nodeManager(), children[0]);
      return NodeManager::mkNode(kind::SELECT, a, w)
          .eqNode(NodeManager::mkNode(kind::SELECT, b, w))
          .notNode();
    }
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::arrays
