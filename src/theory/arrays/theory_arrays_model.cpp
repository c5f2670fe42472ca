// Theory combination and models for the arrays solver: the care graph
// offers pairs of shared arrays and pairs of read indices whose values may
// meet, and each array class gets a value built from its reads over a
// default that the arrays of one may-equal class share.
#include <map>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "theory/arrays/theory_arrays.h"
#include "theory/theory_model.h"
#include "theory/type_set.h"
#include "theory/ee/equality_engine_iterator.h"

namespace tovra::internal::theory::arrays {

void TheoryArrays::notifySharedTerm(TNode t)
{
  if (t.getType().isArray())
  {
    if (d_sharedArrayTerms.insert(t))
    {
      d_sharedArrayTermList.push_back(t);
    }
  }
  else
  {
    d_hasSharedNonArrayTerm.set(true);
  }
}

void TheoryArrays::computeCareGraph()
{
  for (size_t k = 0; k < d_sharedArrayTermList.size(); ++k)
  {
    TNode a = d_sharedArrayTermList[k];
    for (size_t l = k + 1; l < d_sharedArrayTermList.size(); ++l)
    {
      TNode b = d_sharedArrayTermList[l];
      if (a.getType() == b.getType()
          && getEqualityStatus(a, b) == EQUALITY_UNKNOWN)
      {
        addCarePair(a, b);
        ++d_statSharedArraySplits;
        return;
      }
    }
  }
  if (!d_hasSharedNonArrayTerm.get())
  {
    return;
  }
  // Reads meet only reads whose index has the same value; the additions
  // of this call vanish with one pop.
  syncReadTableContext();
  d_readTableContext->push();
  for (size_t k = 0; k < d_nonConstIndexReads.size(); ++k)
  {
    TNode r1 = d_nonConstIndexReads[k];
    TNode x = r1[1];
    if (!d_equalityEngine->isTriggerTerm(x, THEORY_ARRAYS))
    {
      continue;
    }
    Node v = d_equalityEngine->getTriggerTermRepresentative(x, THEORY_ARRAYS);
    if (!v.isConst())
    {
      v = d_valuation.getCandidateModelValue(v);
    }
    if (v.isNull())
    {
      for (size_t l = 0; l < d_nonConstIndexReads.size(); ++l)
      {
        checkPair(r1, d_nonConstIndexReads[l]);
      }
      for (size_t l = 0; l < d_constIndexReads.size(); ++l)
      {
        checkPair(r1, d_constIndexReads[l]);
      }
      continue;
    }
    ReadList* same = readsOfValue(v, true);
    for (size_t l = 0; l < same->size(); ++l)
    {
      checkPair(r1, (*same)[l]);
    }
    same->push_back(r1);
  }
  d_readTableContext->pop();
}

void TheoryArrays::checkPair(TNode r1, TNode r2)
{
  TNode x = r1[1];
  TNode y = r2[1];
  eq::EqualityEngine* ee = d_equalityEngine;
  if (ee->hasTerm(x) && ee->hasTerm(y)
      && (ee->areEqual(x, y) || ee->areDisequal(x, y, false)))
  {
    return;
  }
  if (ee->areEqual(r1, r2))
  {
    return;
  }
  if (r1[0] != r2[0])
  {
    if (r1[0].getType() != r2[0].getType()
        || ee->areDisequal(r1[0], r2[0], false)
        || mayEqualRepresentative(r1[0]) != mayEqualRepresentative(r2[0]))
    {
      return;
    }
  }
  if (!ee->isTriggerTerm(y, THEORY_ARRAYS))
  {
    return;
  }
  TNode xs = ee->getTriggerTermRepresentative(x, THEORY_ARRAYS);
  TNode ys = ee->getTriggerTermRepresentative(y, THEORY_ARRAYS);
  EqualityStatus status = d_valuation.getEqualityStatus(xs, ys);
  if (status == EQUALITY_FALSE || status == EQUALITY_FALSE_IN_MODEL)
  {
    return;
  }
  addCarePair(xs, ys);
}

void TheoryArrays::computeRelevantTerms(std::set<Node>& termSet)
{
  eq::EqualityEngine* ee = d_equalityEngine;
  for (eq::EqClassesIterator it(ee); !it.isFinished(); ++it)
  {
    Node rep = *it;
    if (!rep.getType().isArray())
    {
      continue;
    }
    for (eq::EqClassIterator m(rep, ee); !m.isFinished(); ++m)
    {
      Node n = *m;
      if (n.getKind() == kind::STORE && termSet.count(n) != 0)
      {
        termSet.insert(NodeManager::mkNode(kind::SELECT, n, n[1]));
      }
    }
  }
  // Reads carried through writes in both directions, to a fixed point.
  bool changed = true;
  while (changed)
  {
    changed = false;
    auto consider = [&](TNode s, TNode n) {
      if (termSet.count(s) == 0 || ee->areEqual(s[1], n[1]))
      {
        return;
      }
      for (const Node& read : {NodeManager::mkNode(kind::SELECT, s, n[1]),
                               NodeManager::mkNode(kind::SELECT, s[0], n[1])})
      {
        if (termSet.count(read) == 0 && ee->hasTerm(read))
        {
          termSet.insert(read);
          changed = true;
        }
      }
    };
    for (eq::EqClassesIterator it(ee); !it.isFinished(); ++it)
    {
      for (eq::EqClassIterator m(*it, ee); !m.isFinished(); ++m)
      {
        Node n = *m;
        if (n.getKind() != kind::SELECT || termSet.count(n) == 0)
        {
          continue;
        }
        Node e = ee->getRepresentative(n[0]);
        for (eq::EqClassIterator s(e, ee); !s.isFinished(); ++s)
        {
          if ((*s).getKind() == kind::STORE)
          {
            consider(*s, n);
          }
        }
        const CTNodeList* inStores = d_arrayInfo.getInStores(e);
        for (size_t k = 0; k < inStores->size(); ++k)
        {
          consider((*inStores)[k], n);
        }
      }
    }
  }
}

bool TheoryArrays::collectModelValues(TheoryModel* m,
                                      const std::set<Node>& termSet)
{
  eq::EqualityEngine* ee = d_equalityEngine;
  std::vector<Node> arrays;
  for (eq::EqClassesIterator it(ee); !it.isFinished(); ++it)
  {
    Node rep = *it;
    if (!rep.getType().isArray())
    {
      continue;
    }
    for (eq::EqClassIterator m2(rep, ee); !m2.isFinished(); ++m2)
    {
      Node n = *m2;
      if (termSet.count(n) != 0 && n.getKind() != kind::STORE)
      {
        arrays.push_back(n);
        break;
      }
    }
  }
  std::map<Node, std::vector<Node>> reads;
  for (const Node& r : termSet)
  {
    if (r.getKind() == kind::SELECT && ee->hasTerm(r[0]))
    {
      reads[ee->getRepresentative(r[0])].push_back(r);
    }
  }
  TypeSet usedDefaults;
  for (const Node& a : arrays)
  {
    Node n = ee->getRepresentative(a);
    auto it = d_defaultValues.find(mayEqualRepresentative(n));
    if (it != d_defaultValues.end())
    {
      usedDefaults.add(n.getType().getArrayConstituentType(), (*it).second);
    }
  }
  std::map<Node, Node> givenDefaults;
  for (const Node& a : arrays)
  {
    Node n = ee->getRepresentative(a);
    Node p = mayEqualRepresentative(n);
    TypeNode elementType = n.getType().getArrayConstituentType();
    Node d;
    auto it = d_defaultValues.find(p);
    if (it != d_defaultValues.end())
    {
      d = (*it).second;
    }
    else if (givenDefaults.count(p) != 0)
    {
      d = givenDefaults[p];
    }
    else
    {
      d = usedDefaults.nextTypeEnum(elementType);
      if (d.isNull())
      {
        // The element type has no value left: reuse the first one used.
        d = *usedDefaults.getSet(elementType)->begin();
      }
      givenDefaults[p] = d;
    }
    Node v = nodeManager()->mkConst(ArrayStoreAll(n.getType(), d));
    for (const Node& r : reads[n])
    {
      v = NodeManager::mkNode(kind::STORE, v, r[1], r);
    }
    if (!m->assertEquality(a, v, true))
    {
      return false;
    }
    if (!a.isConst())
    {
      m->assertSkeleton(v);
    }
  }
  return true;
}

}  // namespace tovra::internal::theory::arrays
