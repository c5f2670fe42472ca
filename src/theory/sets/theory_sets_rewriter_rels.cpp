// The rewrites of relation and table terms: evaluation on constant
// relations and the simplifications that hold for any argument.
#include <map>
#include <set>
#include <vector>

#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "theory/bags/bags_utils.h"
#include "theory/datatypes/tuple_utils.h"
#include "theory/sets/normal_form.h"
#include "theory/sets/rels_utils.h"
#include "theory/sets/theory_sets_rewriter.h"
#include "util/rational.h"

namespace tovra::internal::theory::sets {

using datatypes::TupleUtils;

namespace {

RewriteResponse done(const Node& n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

/** The constant of the tuples collected for the relation term n. */
Node toConstant(TNode n, const std::set<Node>& tuples)
{
  return NormalForm::elementsToSet(tuples, n.getType());
}

/** The result tuple of the relation term n over the given components. */
Node mkTuple(TNode n, const std::vector<Node>& components)
{
  return TupleUtils::constructTupleFromElements(
      n.getType().getSetElementType(), components, 0, components.size() - 1);
}

/**
 * The threshold of a join image when it is an integer constant from 0 to
 * 2147483647; -1 otherwise (such terms are left for registration to reject).
 */
int64_t joinImageThreshold(TNode k)
{
  if (k.getKind() != kind::CONST_INTEGER)
  {
    return -1;
  }
  const Integer& c = k.getConst<Rational>().getNumerator();
  if (c.sgn() < 0 || !c.fitsSignedInt())
  {
    return -1;
  }
  return c.getSignedInt();
}

/**
 * The relation of the tuples fn makes from those of the constant argument
 * of n; the empty relation from the empty set; n itself otherwise.
 */
template <typename Fn>
RewriteResponse mapTuples(TNode n, Fn fn)
{
  if (n[0].getKind() == kind::SET_EMPTY)
  {
    return done(n.getNodeManager()->mkConst(EmptySet(n.getType())));
  }
  if (!n[0].isConst())
  {
    return done(n);
  }
  std::set<Node> result;
  for (const Node& t : NormalForm::getElementsFromNormalConstant(n[0]))
  {
    result.insert(fn(t));
  }
  return done(toConstant(n, result));
}

}  // namespace

RewriteResponse TheorySetsRewriter::postRewriteRelations(TNode n)
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  Node emptyOfN = nm->mkConst(EmptySet(n.getType()));
  switch (k)
  {
    case kind::RELATION_JOIN:
    case kind::RELATION_PRODUCT:
    {
      if (n[0].getKind() == kind::SET_EMPTY
          || n[1].getKind() == kind::SET_EMPTY)
      {
        return done(emptyOfN);
      }
      if (!n[0].isConst() || !n[1].isConst())
      {
        break;
      }
      bool join = k == kind::RELATION_JOIN;
      std::set<Node> left = NormalForm::getElementsFromNormalConstant(n[0]);
      std::set<Node> right = NormalForm::getElementsFromNormalConstant(n[1]);
      std::set<Node> result;
      for (const Node& l : left)
      {
        std::vector<Node> lc = TupleUtils::getTupleElements(l);
        for (const Node& r : right)
        {
          std::vector<Node> rc = TupleUtils::getTupleElements(r);
          if (join && lc.back() != rc.front())
          {
            continue;
          }
          std::vector<Node> comps(lc.begin(), join ? lc.end() - 1 : lc.end());
          comps.insert(comps.end(), join ? rc.begin() + 1 : rc.begin(), rc.end());
          result.insert(mkTuple(n, comps));
        }
      }
      return done(toConstant(n, result));
    }
    case kind::RELATION_TRANSPOSE:
      if (n[0].getKind() == kind::RELATION_TRANSPOSE)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0][0]);
      }
      return mapTuples(n, [](const Node& t) {
        return TupleUtils::reverseTuple(t);
      });
    case kind::RELATION_TCLOSURE:
      if (n[0].getKind() == kind::SET_EMPTY)
      {
        return done(emptyOfN);
      }
      if (n[0].isConst())
      {
        return done(toConstant(
            n,
            RelsUtils::computeTC(
                NormalForm::getElementsFromNormalConstant(n[0]), n)));
      }
      if (n[0].getKind() == kind::RELATION_TCLOSURE)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      break;
    case kind::RELATION_JOIN_IMAGE: return postRewriteJoinImage(n);
    case kind::RELATION_IDEN:
      return mapTuples(n, [&n](const Node& t) {
        Node x = TupleUtils::nthElementOfTuple(t, 0);
        return RelsUtils::constructPair(n, x, x);
      });
    case kind::RELATION_TABLE_JOIN: return postRewriteTableJoin(n);
    default: break;
  }
  // Group, aggregate and project are left as they are until their
  // evaluations are built.
  return done(n);
}

RewriteResponse TheorySetsRewriter::postRewriteJoinImage(TNode n)
{
  int64_t threshold = joinImageThreshold(n[1]);
  if (threshold < 0)
  {
    return done(n);
  }
  NodeManager* nm = nodeManager();
  if (threshold == 0)
  {
    return done(nm->mkNullaryOperator(n.getType(), kind::SET_UNIVERSE));
  }
  if (n[0].getKind() == kind::SET_EMPTY)
  {
    return done(nm->mkConst(EmptySet(n.getType())));
  }
  if (!n[0].isConst())
  {
    return done(n);
  }
  // The distinct second components of each first component, in one pass.
  std::map<Node, std::set<Node>> images;
  for (const Node& t : NormalForm::getElementsFromNormalConstant(n[0]))
  {
    images[TupleUtils::nthElementOfTuple(t, 0)].insert(
        TupleUtils::nthElementOfTuple(t, 1));
  }
  std::set<Node> result;
  for (const auto& [x, ys] : images)
  {
    if (ys.size() >= static_cast<uint64_t>(threshold))
    {
      result.insert(mkTuple(n, {x}));
    }
  }
  return done(toConstant(n, result));
}

RewriteResponse TheorySetsRewriter::postRewriteTableJoin(TNode n)
{
  if (!n[0].isConst() || !n[1].isConst())
  {
    return done(n);
  }
  auto [leftCols, rightCols] = bags::BagsUtils::splitTableJoinIndices(n);
  TypeNode tupleType = n.getType().getSetElementType();
  std::set<Node> left = NormalForm::getElementsFromNormalConstant(n[0]);
  std::set<Node> right = NormalForm::getElementsFromNormalConstant(n[1]);
  std::set<Node> result;
  for (const Node& a : left)
  {
    for (const Node& b : right)
    {
      bool match = true;
      for (size_t j = 0; j < leftCols.size() && match; ++j)
      {
        match = TupleUtils::nthElementOfTuple(a, leftCols[j])
                == TupleUtils::nthElementOfTuple(b, rightCols[j]);
      }
      if (match)
      {
        result.insert(TupleUtils::concatTuples(tupleType, a, b));
      }
    }
  }
  return RewriteResponse(RewriteStatus::AGAIN_FULL, toConstant(n, result));
}

}  // namespace tovra::internal::theory::sets
