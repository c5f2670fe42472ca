// Read-over-write lemmas of the arrays solver: the candidates made when
// reads, writes and merges meet, their propagation, the index splits
// offered to the SAT solver, the full-effort check that sends the queued
// lemmas or runs the weak-equivalence pass, and the decision strategy.
#include <set>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/arrays/theory_arrays.h"
#include "theory/output_channel.h"

namespace tovra::internal::theory::arrays {

namespace {

/**
 * Calls f on each element of the list that get() returns, by position,
 * fetching the list and its length again after each call: the calls can
 * append to it, or give a term its first record.
 */
template <class Get, class F>
void forEachLive(Get get, F f)
{
  for (size_t k = 0; k < get()->size(); ++k)
  {
    f((*get())[k]);
  }
}

}  // namespace

void TheoryArrays::checkRowForIndex(TNode i, TNode a)
{
  if (options().arrays.arraysWeakEquiv)
  {
    return;
  }
  TNode c = d_arrayInfo.getConstArr(a);
  if (!c.isNull())
  {
    Node d = c.getConst<ArrayStoreAll>().getValue();
    Node r = NodeManager::mkNode(kind::SELECT, c, i);
    if (!d_equalityEngine->hasTerm(r))
    {
      preRegisterTermInternal(r);
    }
    d_im.assertInference(r.eqNode(d),
                         true,
                         InferenceId::ARRAYS_CONST_ARRAY_DEFAULT,
                         d_true,
                         ProofRule::TRUST);
  }
  auto queueWith = [this, i](TNode s) {
    if (s[1] != i)
    {
      queueRowLemma(RowLemmaType(s, s[0], s[1], i));
    }
  };
  forEachLive([this, a]() { return d_arrayInfo.getStores(a); }, queueWith);
  if (options().arrays.arraysOptimizeLinear && !d_arrayInfo.isNonLinear(a))
  {
    return;
  }
  forEachLive([this, a]() { return d_arrayInfo.getInStores(a); }, queueWith);
}

void TheoryArrays::checkStore(TNode a)
{
  if (options().arrays.arraysWeakEquiv)
  {
    return;
  }
  TNode b = a[0];
  TNode i = a[1];
  TNode r = d_equalityEngine->getRepresentative(b);
  if (options().arrays.arraysOptimizeLinear && !d_arrayInfo.isNonLinear(r))
  {
    return;
  }
  forEachLive([this, r]() { return d_arrayInfo.getIndices(r); },
              [this, a, b, i](TNode j) {
                if (j != i)
                {
                  queueRowLemma(RowLemmaType(a, b, i, j));
                }
              });
}

void TheoryArrays::checkRowLemmas(TNode a, TNode b)
{
  if (options().arrays.arraysWeakEquiv)
  {
    return;
  }
  auto indices = [this, a]() { return d_arrayInfo.getIndices(a); };
  TNode c = d_arrayInfo.getConstArr(b);
  if (!c.isNull())
  {
    // Registering the read asserts the constant array's value there.
    forEachLive(indices, [this, c](TNode i) {
      Node r = NodeManager::mkNode(kind::SELECT, c, i);
      if (!d_equalityEngine->hasTerm(r))
      {
        preRegisterTermInternal(r);
      }
    });
  }
  auto queueAll = [this, indices](auto stores) {
    forEachLive(indices, [this, stores](TNode i) {
      forEachLive(stores, [this, i](TNode s) {
        queueRowLemma(RowLemmaType(s, s[0], s[1], i));
      });
    });
  };
  queueAll([this, b]() { return d_arrayInfo.getStores(b); });
  if (options().arrays.arraysOptimizeLinear && !d_arrayInfo.isNonLinear(b))
  {
    return;
  }
  queueAll([this, b]() { return d_arrayInfo.getInStores(b); });
}

void TheoryArrays::queueRowLemma(const RowLemmaType& lem)
{
  auto [a, b, i, j] = lem;
  if (d_state.isInConflict() || d_rowAlreadyAdded.contains(lem)
      || d_equalityEngine->areEqual(a, b) || d_equalityEngine->areEqual(i, j))
  {
    return;
  }
  Node aj = NodeManager::mkNode(kind::SELECT, a, j);
  Node bj = NodeManager::mkNode(kind::SELECT, b, j);
  bool ajExists = d_equalityEngine->hasTerm(aj);
  bool bjExists = d_equalityEngine->hasTerm(bj);
  bool bothExist = ajExists && bjExists;
  if (options().arrays.arraysProp > 0)
  {
    propagateRowLemma(lem);
  }
  if (options().arrays.arraysEagerIndex && !bothExist
      && !d_equalityEngine->areDisequal(i, j, false))
  {
    Node l = d_valuation.ensureLiteral(i.eqNode(j));
    d_out.preferPhase(l, true);
    d_decisionRequests.push(l);
  }
  if (!bothExist && !options().arrays.arraysEagerLemmas)
  {
    d_rowQueue.push(lem);
    return;
  }
  if (!assertRowTautologies(aj, ajExists, bj, bjExists, i, j))
  {
    sendRowLemma(lem);
  }
}

void TheoryArrays::propagateRowLemma(const RowLemmaType& lem)
{
  auto [a, b, i, j] = lem;
  if (d_equalityEngine->areEqual(a, b) || d_equalityEngine->areEqual(i, j))
  {
    return;
  }
  Node aj = NodeManager::mkNode(kind::SELECT, a, j);
  Node bj = NodeManager::mkNode(kind::SELECT, b, j);
  bool ajExists = d_equalityEngine->hasTerm(aj);
  bool bjExists = d_equalityEngine->hasTerm(bj);
  int64_t prop = options().arrays.arraysProp;
  if (prop <= 0)
  {
    return;
  }
  bool indicesDisequal = d_equalityEngine->areDisequal(i, j, true);
  if ((ajExists && bjExists) || prop != 1)
  {
    if (indicesDisequal)
    {
      TNode reason = i.isConst() && j.isConst()
                         ? TNode(d_true)
                         : keep(i.eqNode(j).notNode());
      if (!d_equalityEngine->hasTerm(aj))
      {
        preRegisterTermInternal(aj);
      }
      if (!d_equalityEngine->hasTerm(bj))
      {
        preRegisterTermInternal(bj);
      }
      d_im.assertInference(aj.eqNode(bj),
                           true,
                           InferenceId::ARRAYS_READ_OVER_WRITE,
                           reason,
                           ProofRule::ARRAYS_READ_OVER_WRITE);
      ++d_statPropagations;
      return;
    }
  }
  if (ajExists && bjExists && d_equalityEngine->areDisequal(aj, bj, true))
  {
    TNode reason = aj.isConst() && bj.isConst()
                       ? TNode(d_true)
                       : keep(aj.eqNode(bj).notNode());
    d_im.assertInference(i.eqNode(j),
                         true,
                         InferenceId::ARRAYS_READ_OVER_WRITE_CONTRA,
                         reason,
                         ProofRule::ARRAYS_READ_OVER_WRITE_CONTRA);
    ++d_statPropagations;
  }
}

bool TheoryArrays::assertRowTautologies(
    TNode aj, bool ajExists, TNode bj, bool bjExists, TNode i, TNode j)
{
  Node aj2 = rewrite(aj);
  Node bj2 = rewrite(bj);
  auto rewriteFact = [this](TNode read, bool exists, const Node& read2) {
    if (read2 == read)
    {
      return;
    }
    if (!exists)
    {
      preRegisterTermInternal(read);
    }
    if (!d_equalityEngine->hasTerm(read2))
    {
      preRegisterTermInternal(read2);
    }
    assertTautology(read.eqNode(read2));
  };
  rewriteFact(aj, ajExists, aj2);
  rewriteFact(bj, bjExists, bj2);
  if (aj2 == bj2)
  {
    return true;
  }
  Node e1 = aj2.eqNode(bj2);
  if (rewrite(e1) == d_true)
  {
    for (const Node& read : {aj2, bj2})
    {
      if (!d_equalityEngine->hasTerm(read))
      {
        preRegisterTermInternal(read);
      }
    }
    assertTautology(e1);
    return true;
  }
  Node e2 = i.eqNode(j);
  if (rewrite(e2) == d_true)
  {
    assertTautology(e2);
    return true;
  }
  return false;
}

void TheoryArrays::assertTautology(TNode atom)
{
  d_im.assertInference(atom,
                       true,
                       InferenceId::ARRAYS_EQ_TAUTOLOGY,
                       d_true,
                       ProofRule::MACRO_SR_PRED_INTRO);
}

void TheoryArrays::sendRowLemma(const RowLemmaType& lem)
{
  auto [a, b, i, j] = lem;
  d_rowAlreadyAdded.insert(lem);
  Node aj = NodeManager::mkNode(kind::SELECT, a, j);
  Node bj = NodeManager::mkNode(kind::SELECT, b, j);
  d_im.arrayLemma(aj.eqNode(bj),
                  InferenceId::ARRAYS_READ_OVER_WRITE,
                  i.eqNode(j).notNode(),
                  ProofRule::ARRAYS_READ_OVER_WRITE);
  ++d_statRowLemmas;
}

bool TheoryArrays::dischargeLemmas()
{
  bool lemmasAdded = false;
  for (size_t n = d_rowQueue.size(); n > 0; --n)
  {
    RowLemmaType lem = d_rowQueue.front();
    d_rowQueue.pop();
    if (d_rowAlreadyAdded.contains(lem))
    {
      continue;
    }
    auto [a, b, i, j] = lem;
    Node aj = NodeManager::mkNode(kind::SELECT, a, j);
    Node bj = NodeManager::mkNode(kind::SELECT, b, j);
    bool ajExists = d_equalityEngine->hasTerm(aj);
    bool bjExists = d_equalityEngine->hasTerm(bj);
    if (!d_equalityEngine->hasTerm(i) || !d_equalityEngine->hasTerm(j)
        || d_equalityEngine->areEqual(i, j) || !d_equalityEngine->hasTerm(a)
        || !d_equalityEngine->hasTerm(b) || d_equalityEngine->areEqual(a, b)
        || (ajExists && bjExists && d_equalityEngine->areEqual(aj, bj)))
    {
      continue;
    }
    if (options().arrays.arraysProp > 0)
    {
      propagateRowLemma(lem);
      if (d_state.isInConflict())
      {
        return true;
      }
    }
    if (assertRowTautologies(aj, ajExists, bj, bjExists, i, j))
    {
      continue;
    }
    sendRowLemma(lem);
    lemmasAdded = true;
    if (options().arrays.arraysReduceSharing)
    {
      return true;
    }
  }
  return lemmasAdded;
}

void TheoryArrays::postCheck(Effort level)
{
  bool eagerLemmas = options().arrays.arraysEagerLemmas;
  bool weak = options().arrays.arraysWeakEquiv;
  if (level != EFFORT_FULL && !eagerLemmas)
  {
    return;
  }
  if (!d_state.isInConflict() && weak)
  {
    weakEquivalenceCheck();
  }
  if (level == EFFORT_FULL && !eagerLemmas && !weak)
  {
    bool sent = false;
    while (!sent && !d_rowQueue.empty() && !d_state.isInConflict())
    {
      sent = dischargeLemmas();
    }
  }
}

void TheoryArrays::weakEquivalenceCheck()
{
  for (size_t k = 0; k < d_arrayMergeList.size(); ++k)
  {
    TNode e = d_arrayMergeList[k];
    weakEquivMakeRep(e[1]);
    if (weakEquivGetRep(e[0]) == e[1])
    {
      weakEquivAddSecondary(e[0], e[1], e);
    }
    else
    {
      d_arrayInfo.setWeakEquivPointer(e[1], e[0]);
      d_arrayInfo.setWeakEquivIndex(e[1], TNode());
    }
  }
  d_readBucketContext->push();
  for (size_t k = 0; k < d_nonConstIndexReads.size(); ++k)
  {
    TNode r = d_nonConstIndexReads[k];
    std::pair<TNode, TNode> key(mayEqualRepresentative(r[0]),
                                d_equalityEngine->getRepresentative(r[1]));
    auto it = d_readBuckets.find(key);
    ReadList* bucket;
    if (it == d_readBuckets.end())
    {
      bucket = new ReadList(d_readBucketContext);
      d_readBucketLists.push_back(bucket);
      d_readBuckets.emplace(key, bucket);
    }
    else
    {
      bucket = it->second;
    }
    for (size_t l = 0; l < bucket->size(); ++l)
    {
      TNode r2 = (*bucket)[l];
      if (d_equalityEngine->areEqual(r, r2)
          || weakEquivGetRepIndex(r[0], r[1])
                 != weakEquivGetRepIndex(r2[0], r[1]))
      {
        continue;
      }
      // The two reads are equal unless some condition of their agreement
      // fails.
      std::vector<TNode> conds{
          keep(rewrite(r).eqNode(rewrite(r2)).notNode())};
      if (r[1] != r2[1])
      {
        d_equalityEngine->explainEquality(r[1], r2[1], true, conds);
      }
      weakEquivBuildCond(r[0], r[1], conds);
      weakEquivBuildCond(r2[0], r[1], conds);
      Node lem = mkAnd(conds, true, 0);
      d_out.lemma(lem, InferenceId::NONE, LemmaProperty::SEND_ATOMS);
      d_readBucketContext->pop();
      return;
    }
    bucket->push_back(r);
  }
  d_readBucketContext->pop();
}

Node TheoryArrays::mkAnd(const std::vector<TNode>& lits,
                         bool invert,
                         size_t start)
{
  NodeManager* nm = nodeManager();
  std::set<Node> all;
  for (size_t k = start; k < lits.size(); ++k)
  {
    TNode lit = lits[k];
    if (lit == d_true)
    {
      continue;
    }
    if (lit.getKind() != kind::AND)
    {
      all.insert(lit);
      continue;
    }
    for (TNode child : lit)
    {
      if (child != d_true)
      {
        all.insert(child);
      }
    }
  }
  if (all.empty())
  {
    return invert ? d_false : d_true;
  }
  if (all.size() == 1)
  {
    return invert ? all.begin()->negate() : *all.begin();
  }
  std::vector<Node> children;
  for (const Node& x : all)
  {
    children.push_back(invert ? x.negate() : x);
  }
  return nm->mkNode(invert ? kind::OR : kind::AND, children);
}

Node TheoryArrays::getNextDecisionRequest()
{
  if (d_decisionRequests.empty())
  {
    return Node::null();
  }
  Node l = d_decisionRequests.front();
  d_decisionRequests.pop();
  return l;
}

TheoryArrays::TheoryArraysDecisionStrategy::TheoryArraysDecisionStrategy(
    Env& env, TheoryArrays* arrays)
    : DecisionStrategy(env), d_arrays(arrays)
{
}

Node TheoryArrays::TheoryArraysDecisionStrategy::getNextDecisionRequest()
{
  return d_arrays->getNextDecisionRequest();
}

}  // namespace tovra::internal::theory::arrays
