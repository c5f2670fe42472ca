// Preprocessing by the arrays solver: equalities and disequalities of the
// input are recorded in a private equality engine of the user context, an
// equation of a chain of writes with the array it writes into becomes one
// fact per write, and reads and writes pass writes at indices known to
// differ.
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/arrays/theory_arrays.h"
#include "util/exception.h"

namespace tovra::internal::theory::arrays {

bool TheoryArrays::ppDisequal(TNode a, TNode b)
{
  if (d_ppEqualityEngine.hasTerm(a) && d_ppEqualityEngine.hasTerm(b)
      && d_ppEqualityEngine.areDisequal(a, b, false))
  {
    return true;
  }
  return rewrite(a.eqNode(b)) == d_false;
}

Node TheoryArrays::solveWrite(TNode term)
{
  TNode left = term[0];
  TNode right = term[1];
  if (left.getKind() != kind::STORE && right.getKind() != kind::STORE)
  {
    return term;
  }
  auto countWrites = [](TNode t, TNode& base) {
    size_t n = 0;
    for (base = t; base.getKind() == kind::STORE; base = base[0])
    {
      ++n;
    }
    return n;
  };
  TNode leftBase;
  TNode rightBase;
  size_t nl = countWrites(left, leftBase);
  size_t nr = countWrites(right, rightBase);
  if (nr > nl)
  {
    std::swap(left, right);
    std::swap(leftBase, rightBase);
    std::swap(nl, nr);
  }
  if (nr > 0 || leftBase != right)
  {
    return term;
  }
  // The writes from the outermost in: each holds at its index unless a
  // write further out is at the same index.
  std::vector<TNode> writes;
  for (TNode w = left; w.getKind() == kind::STORE; w = w[0])
  {
    writes.push_back(w);
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> conjuncts;
  for (size_t p = 0; p < writes.size(); ++p)
  {
    TNode ip = writes[p][1];
    std::vector<Node> hyps;
    for (size_t q = 0; q < p; ++q)
    {
      TNode iq = writes[q][1];
      if (!ppDisequal(ip, iq))
      {
        hyps.push_back(ip.eqNode(iq).notNode());
      }
    }
    Node conc = NodeManager::mkNode(kind::SELECT, leftBase, ip)
                    .eqNode(writes[p][2]);
    if (hyps.empty())
    {
      conjuncts.push_back(conc);
    }
    else
    {
      Node h = hyps.size() == 1 ? hyps[0] : nm->mkNode(kind::AND, hyps);
      conjuncts.push_back(NodeManager::mkNode(kind::IMPLIES, h, conc));
    }
  }
  return conjuncts.size() == 1 ? conjuncts[0]
                               : nm->mkNode(kind::AND, conjuncts);
}

TrustNode TheoryArrays::ppRewrite(TNode term, std::vector<SkolemLemma>&)
{
  Kind k = term.getKind();
  if ((k == kind::EQ_RANGE || k == kind::STORE_ALL)
      && !options().arrays.arraysExp)
  {
    throw LogicException(std::string("Term of kind `") + kind::toString(k)
                         + "` not supported in default mode, enable the "
                           "option arrays-exp.");
  }
  Node expanded = d_arraysRewriter.expandDefinition(term);
  if (!expanded.isNull())
  {
    return TrustNode::mkTrustRewrite(term, expanded, nullptr);
  }
  d_ppEqualityEngine.addTerm(term);
  Node ret;
  switch (k)
  {
    case kind::EQUAL: ret = solveWrite(term); break;
    case kind::SELECT:
      if (term[0].getKind() == kind::STORE
          && ppDisequal(term[0][1], term[1]))
      {
        ret = NodeManager::mkNode(kind::SELECT, term[0][0], term[1]);
      }
      break;
    case kind::STORE:
      if (term[0].getKind() == kind::STORE && term[1] < term[0][1]
          && ppDisequal(term[1], term[0][1]))
      {
        Node inner =
            NodeManager::mkNode(kind::STORE, term[0][0], term[1], term[2]);
        ret = NodeManager::mkNode(kind::STORE, inner, term[0][1], term[0][2]);
      }
      break;
    default: break;
  }
  if (ret.isNull() || ret == term)
  {
    return TrustNode::null();
  }
  return TrustNode::mkTrustRewrite(term, ret, nullptr);
}

PreprocessAssertStatus TheoryArrays::ppAssert(TrustNode tin,
                                              TrustSubstitutionMap& outSubs)
{
  Node in = tin.getNode();
  switch (in.getKind())
  {
    case kind::NOT:
      d_ppFacts.push_back(in);
      if (in[0].getKind() == kind::EQUAL)
      {
        d_ppEqualityEngine.assertEquality(in[0], false, in);
      }
      return PreprocessAssertStatus::UNSOLVED;
    case kind::EQUAL:
      d_ppFacts.push_back(in);
      d_ppEqualityEngine.assertEquality(in, true, in);
      return Theory::ppAssert(tin, outSubs);
    default: return PreprocessAssertStatus::UNSOLVED;
  }
}

}  // namespace tovra::internal::theory::arrays
