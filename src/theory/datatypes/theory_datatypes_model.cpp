// What the rest of the system asks of the datatypes solver at its own
// times: care pairs for theory combination, model values, and whether a
// tester literal already follows.
#include <map>
#include <unordered_map>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/node_trie.h"
#include "expr/node_trie_algorithm.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/datatypes/constructor_graph.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/theory_model.h"

namespace tovra::internal::theory::datatypes {

void TheoryDatatypes::computeCareGraph()
{
  std::map<TypeNode, std::map<Node, TNodeTrie>> index;
  std::map<Node, size_t> arity;
  for (size_t i = 0, n = d_functionApps.size(); i < n; ++i)
  {
    TNode f = d_functionApps[i];
    Node op = f.getOperator();
    TypeNode tn = f.getKind() == kind::APPLY_CONSTRUCTOR ? f.getType()
                                                         : f[0].getType();
    std::vector<TNode> reps;
    bool hasTrigger = false;
    for (TNode c : f)
    {
      reps.push_back(d_equalityEngine->getRepresentative(c));
      hasTrigger = hasTrigger
                   || d_equalityEngine->isTriggerTerm(c, THEORY_DATATYPES);
    }
    if (hasTrigger)
    {
      index[tn][op].addOrGetTerm(f, reps);
      arity[op] = reps.size();
    }
  }
  for (const auto& [tn, tries] : index)
  {
    for (const auto& [op, trie] : tries)
    {
      nodeTriePathPairProcess(&trie, arity[op], d_carePairCallback);
    }
  }
}

void TheoryDatatypes::computeRelevantTerms(std::set<Node>& termSet)
{
  for (eq::EqClassesIterator it(d_equalityEngine); !it.isFinished(); ++it)
  {
    Node r = *it;
    if (!r.getType().isDatatype())
    {
      continue;
    }
    EqcInfo* eqc = getOrMakeEqcInfo(r);
    if (eqc == nullptr || eqc->d_constructorTerm.get().isNull())
    {
      continue;
    }
    Node c = eqc->d_constructorTerm.get();
    if (termSet.find(c) != termSet.end())
    {
      continue;
    }
    bool relevant = false;
    bool replaced = false;
    for (eq::EqClassIterator ei(r, d_equalityEngine); !ei.isFinished(); ++ei)
    {
      Node n = *ei;
      if (termSet.find(n) == termSet.end())
      {
        continue;
      }
      if (n.getKind() == kind::APPLY_CONSTRUCTOR)
      {
        // A relevant constructor term serves instead.
        eqc->d_constructorTerm = n;
        replaced = true;
        break;
      }
      relevant = true;
    }
    if (!replaced && relevant)
    {
      termSet.insert(c);
      termSet.insert(c.begin(), c.end());
    }
  }
}

bool TheoryDatatypes::collectModelValues(TheoryModel* m,
                                         const std::set<Node>& termSet)
{
  std::map<Node, Node> cons;
  std::vector<Node> pending;
  for (eq::EqClassesIterator it(d_equalityEngine); !it.isFinished(); ++it)
  {
    Node r = *it;
    if (!r.getType().isDatatype())
    {
      continue;
    }
    EqcInfo* eqc = getOrMakeEqcInfo(r);
    if (eqc != nullptr && !eqc->d_constructorTerm.get().isNull())
    {
      cons[r] = eqc->d_constructorTerm.get();
    }
    else if (((eqc != nullptr && eqc->d_hasSelectors.get()) || hasTester(r))
             && termSet.find(r) != termSet.end())
    {
      pending.push_back(r);
    }
  }
  bool shareSel = options().datatypes.dtShareSel;
  for (const Node& r : pending)
  {
    TypeNode tn = r.getType();
    const DType& dt = tn.getDType();
    std::vector<bool> pcons;
    getPossibleCons(getOrMakeEqcInfo(r), r, pcons);
    // Prefer a constructor of infinitely many values: its value is fresh.
    int32_t chosen = -1;
    for (int pass = 0; pass < 2 && chosen == -1; ++pass)
    {
      for (size_t i = 0; i < pcons.size() && chosen == -1; ++i)
      {
        bool finite =
            d_env.isFiniteType(dt[i].getInstantiatedConstructorType(tn));
        if (pcons[i] && finite == (pass == 1))
        {
          chosen = static_cast<int32_t>(i);
        }
      }
    }
    if (chosen == -1)
    {
      continue;
    }
    Node v = utils::getInstCons(r, dt, static_cast<size_t>(chosen), shareSel);
    if (!m->assertEquality(r, v, true))
    {
      return false;
    }
    cons[r] = v;
  }
  // Codatatype values: the graph of the classes with constructor terms,
  // unrolled from each class until a class repeats on a path.
  ConstructorGraph g;
  std::unordered_map<Node, uint32_t> vertex;
  std::vector<std::pair<uint32_t, Node>> pendingArgs;
  auto vertexOf = [&](const Node& r) {
    auto it = vertex.find(r);
    if (it != vertex.end())
    {
      return it->second;
    }
    auto ct = cons.find(r);
    TypeNode tn = r.getType();
    uint32_t v;
    if (tn.isDatatype() && ct != cons.end() && !ct->second.isNull())
    {
      v = g.addApplication(ct->second.getOperator(), tn, tn.isCodatatype());
      pendingArgs.emplace_back(v, ct->second);
    }
    else
    {
      v = g.addLeaf(r);
    }
    vertex[r] = v;
    return v;
  };
  for (const auto& [r, c] : cons)
  {
    if (!r.getType().isCodatatype())
    {
      m->assertSkeleton(c);
      continue;
    }
    uint32_t root = vertexOf(r);
    while (!pendingArgs.empty())
    {
      auto [v, k] = pendingArgs.back();
      pendingArgs.pop_back();
      for (const Node& a : k)
      {
        g.addArgument(v, vertexOf(getRepresentative(a)));
      }
    }
    Node value = g.mkTerm(root);
    if (!m->assertEquality(r, value, true))
    {
      return false;
    }
    m->assertSkeleton(value);
  }
  return true;
}

std::pair<bool, Node> TheoryDatatypes::entailmentCheck(TNode lit)
{
  bool pol = lit.getKind() != kind::NOT;
  TNode atom = pol ? lit : lit[0];
  if (atom.getKind() != kind::APPLY_TESTER
      || !d_equalityEngine->hasTerm(atom[0]))
  {
    return {false, Node::null()};
  }
  TNode n = atom[0];
  Node r = d_equalityEngine->getRepresentative(n);
  EqcInfo* eqc = getOrMakeEqcInfo(r);
  int32_t li = getLabelIndex(eqc, r);
  int32_t ti = static_cast<int32_t>(utils::indexOf(atom.getOperator()));
  if (li == -1 || (li == ti) != pol)
  {
    return {false, Node::null()};
  }
  std::vector<TNode> exp;
  Node l;
  Node label;
  if (eqc != nullptr && !eqc->d_constructorTerm.get().isNull())
  {
    l = n.eqNode(eqc->d_constructorTerm.get());
  }
  else
  {
    label = getLabel(r);
    exp.push_back(label);
    l = n.eqNode(label[0]);
  }
  if (l[0] != l[1])
  {
    d_equalityEngine->explainLit(l, exp);
  }
  return {true, nodeManager()->mkAnd(exp)};
}

TrustNode TheoryDatatypes::ppRewrite(TNode n, std::vector<SkolemLemma>& lems)
{
  if (n.getKind() == kind::DT_SIZE)
  {
    Node k = SkolemManager::mkPurifySkolem(n);
    Node lem = nodeManager()->mkNode(kind::LEQ, d_zero, k);
    lems.emplace_back(TrustNode::mkTrustLemma(lem), k);
    return TrustNode::mkTrustRewrite(n, k);
  }
  Node ret = d_dtRewriter.expandDefinition(n);
  return ret.isNull() ? TrustNode::null() : TrustNode::mkTrustRewrite(n, ret);
}

TrustNode TheoryDatatypes::ppStaticRewrite(TNode n)
{
  if (n.getKind() != kind::EQUAL)
  {
    return TrustNode::null();
  }
  Node ret = d_dtRewriter.rewriteViaRule(ProofRewriteRule::MACRO_DT_CONS_EQ, n);
  return ret.isNull() || ret == n ? TrustNode::null()
                                  : TrustNode::mkTrustRewrite(n, ret);
}

}  // namespace tovra::internal::theory::datatypes
