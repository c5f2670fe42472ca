// The care graph of the UF theory: applications of one function (or one
// function type) are indexed by the representatives of their arguments, and
// pairs whose arguments might be equal give care pairs of their shared
// arguments, and in higher-order logic splits on function arguments.
#include <map>
#include <vector>

#include "expr/node_manager.h"
#include "expr/node_trie.h"
#include "expr/node_trie_algorithm.h"
#include "theory/logic_info.h"
#include "theory/ee/equality_engine.h"
#include "theory/uf/lambda_lift.h"
#include "theory/uf/theory_uf.h"

namespace tovra::internal::theory::uf {

void TheoryUF::computeCareGraph()
{
  bool ho = logicInfo().isHigherOrder();
  if (!ho && d_state.getSharedTerms().empty())
  {
    return;
  }
  // Applications by operator, and curried ones by the type of the function
  // applied; ordered by id, so the pairs come out in a fixed order.
  std::map<Node, TNodeTrie> opIndex;
  std::map<Node, size_t> arity;
  std::map<TypeNode, TNodeTrie> hoIndex;
  // The curried applications made here, which the tries do not keep alive.
  std::vector<Node> keep;
  for (TNode app : d_functionTerms)
  {
    std::vector<TNode> reps;
    bool relevant = false;
    for (TNode c : app)
    {
      reps.push_back(d_equalityEngine->getRepresentative(c));
      relevant = relevant || d_equalityEngine->isTriggerTerm(c, THEORY_UF)
                 || (ho && c.getType().isFunction());
    }
    if (!relevant)
    {
      continue;
    }
    switch (app.getKind())
    {
      case kind::APPLY_UF:
      {
        Node op = app.getOperator();
        opIndex[op].addOrGetTerm(app, reps);
        arity[op] = reps.size();
        if (ho && d_equalityEngine->hasTerm(op))
        {
          Node curr = op;
          for (TNode c : app)
          {
            Node happ = NodeManager::mkNode(kind::HO_APPLY, curr, c);
            hoIndex[curr.getType()].addOrGetTerm(happ, {curr, c});
            keep.push_back(happ);
            curr = happ;
          }
        }
        break;
      }
      case kind::HO_APPLY:
      case kind::BITVECTOR_UBV_TO_INT:
        hoIndex[app[0].getType()].addOrGetTerm(app, reps);
        break;
      default:
      {
        // INT_TO_BITVECTOR: its operator carries the width.
        Node op = app.getOperator();
        opIndex[op].addOrGetTerm(app, reps);
        arity[op] = reps.size();
        break;
      }
    }
  }
  for (const auto& [op, trie] : opIndex)
  {
    nodeTriePathPairProcess(&trie, arity[op], d_carePairCallback);
  }
  for (const auto& [tn, trie] : hoIndex)
  {
    // Curried applications have two keys; ubv_to_int, under its
    // bit-vector type, one.
    nodeTriePathPairProcess(&trie, tn.isFunction() ? 2 : 1, d_carePairCallback);
  }
}

bool TheoryUF::areCareDisequal(TNode x, TNode y)
{
  if (d_equalityEngine->hasTerm(x) && d_equalityEngine->hasTerm(y)
      && d_equalityEngine->areDisequal(x, y, false))
  {
    return true;
  }
  if (!d_equalityEngine->hasTerm(x) || !d_equalityEngine->hasTerm(y)
      || !d_equalityEngine->isTriggerTerm(x, THEORY_UF)
      || !d_equalityEngine->isTriggerTerm(y, THEORY_UF))
  {
    return false;
  }
  TNode xs = d_equalityEngine->getTriggerTermRepresentative(x, THEORY_UF);
  TNode ys = d_equalityEngine->getTriggerTermRepresentative(y, THEORY_UF);
  switch (d_valuation.getEqualityStatus(xs, ys))
  {
    case EQUALITY_FALSE_AND_PROPAGATED:
    case EQUALITY_FALSE: return true;
    case EQUALITY_FALSE_IN_MODEL:
      // A lifted lambda may still have to be compared.
      return !d_lambdaLift->isLambdaFunction(x)
             && !d_lambdaLift->isLambdaFunction(y);
    default: return false;
  }
}

void TheoryUF::processCarePairArgs(TNode a, TNode b)
{
  if (d_state.areEqual(a, b))
  {
    return;
  }
  addCarePairArgs(a, b);
  if (!logicInfo().isHigherOrder())
  {
    return;
  }
  for (uint32_t i = 0, n = a.getNumChildren(); i < n; ++i)
  {
    TNode x = a[i];
    TNode y = b[i];
    TypeNode tn = x.getType();
    if (!d_state.areEqual(x, y) && tn.isFunction() && tn == y.getType())
    {
      Node eq = x.eqNode(y);
      d_im.lemma(NodeManager::mkNode(kind::OR, eq, eq.notNode()),
                 InferenceId::UF_HO_CG_SPLIT,
                 LemmaProperty::NONE);
    }
  }
}

}  // namespace tovra::internal::theory::uf
