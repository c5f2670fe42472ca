#include "theory/quantifiers/term_database.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "options/options.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database_proof.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers {

using options::TermDbMode;

TermDb::TermDb(Env& env, QuantifiersState& qs, QuantifiersRegistry& qr)
    : QuantifiersUtil(env),
      d_qstate(qs),
      d_qim(nullptr),
      d_qreg(qr),
      d_processed(context()),
      d_typeMap(context()),
      d_ops(context()),
      d_opMap(context()),
      d_inactive_map(context()),
      d_has_map(context())
{
  if (options().smt.produceProofs)
  {
    d_dcproof = std::make_shared<DeqCongProofGenerator>(env);
  }
}

TermDb::~TermDb() {}

void TermDb::finishInit(QuantifiersInferenceManager* qim) { d_qim = qim; }

void TermDb::registerQuantifier(Node q)
{
  for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
  {
    setTermInactive(d_qreg.getInstantiationConstant(q, i));
  }
}

void TermDb::addTerm(Node n)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!d_processed.insert(cur))
    {
      continue;
    }
    if (TermUtil::hasInstConstAttr(cur))
    {
      setTermInactive(cur);
    }
    else
    {
      getOrMkDbListForType(cur.getType())->d_list.push_back(cur);
      Node op = getMatchOperator(cur);
      if (!op.isNull())
      {
        getOrMkDbListForOp(op)->d_list.push_back(cur);
        addTermInternal(cur);
      }
    }
    if (!cur.isClosure())
    {
      // Reversed so that children are filed in order.
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        stack.push_back(cur[i - 1]);
      }
    }
  }
}

void TermDb::setTermInactive(Node n) { d_inactive_map[n] = true; }

bool TermDb::isTermActive(Node n) const
{
  return d_inactive_map.find(n) == d_inactive_map.end();
}

DbList* TermDb::getOrMkDbListForType(TypeNode tn)
{
  auto it = d_typeMap.find(tn);
  if (it != d_typeMap.end())
  {
    return (*it).second.get();
  }
  auto list = std::make_shared<DbList>(context());
  d_typeMap.insert(tn, list);
  return list.get();
}

DbList* TermDb::getOrMkDbListForOp(TNode op)
{
  auto it = d_opMap.find(op);
  if (it != d_opMap.end())
  {
    return (*it).second.get();
  }
  auto list = std::make_shared<DbList>(context());
  d_opMap.insert(op, list);
  d_ops.push_back(op);
  return list.get();
}

size_t TermDb::getNumOperators() const { return d_ops.size(); }

Node TermDb::getOperator(size_t i) const { return d_ops[i]; }

DbList* TermDb::getGroundTermList(TNode f) const
{
  auto it = d_opMap.find(f);
  return it == d_opMap.end() ? nullptr : (*it).second.get();
}

size_t TermDb::getNumGroundTerms(TNode f) const
{
  DbList* list = getGroundTermList(f);
  return list == nullptr ? 0 : list->d_list.size();
}

Node TermDb::getGroundTerm(TNode f, size_t i) const
{
  DbList* list = getGroundTermList(f);
  return list == nullptr ? Node::null() : list->d_list[i];
}

size_t TermDb::getNumTypeGroundTerms(TypeNode tn) const
{
  auto it = d_typeMap.find(tn);
  return it == d_typeMap.end() ? 0 : (*it).second->d_list.size();
}

Node TermDb::getTypeGroundTerm(TypeNode tn, size_t i) const
{
  auto it = d_typeMap.find(tn);
  return it == d_typeMap.end() ? Node::null() : (*it).second->d_list[i];
}

Node TermDb::getOrMakeTypeGroundTerm(TypeNode tn, bool reqVar)
{
  auto it = d_typeMap.find(tn);
  if (it != d_typeMap.end())
  {
    for (const Node& t : (*it).second->d_list)
    {
      if (!reqVar || t.getMetaKind() == kind::metakind::VARIABLE)
      {
        return t;
      }
    }
  }
  return getOrMakeTypeFreshVariable(tn);
}

Node TermDb::getOrMakeTypeFreshVariable(TypeNode tn)
{
  auto it = d_type_fv.find(tn);
  if (it != d_type_fv.end())
  {
    return it->second;
  }
  NodeManager* nm = nodeManager();
  Node k = nm->getSkolemManager()->mkSkolemFunction(
      SkolemId::GROUND_TERM, nm->mkConst(SortToTerm(tn)));
  if (options().quantifiers.instMaxLevel != -1)
  {
    QuantAttributes::setInstantiationLevelAttr(k, 0);
  }
  d_type_fv[tn] = k;
  return k;
}

Node TermDb::getMatchOperator(TNode n)
{
  switch (n.getKind())
  {
    case kind::HO_APPLY:
    case kind::BITVECTOR_UBV_TO_INT:
    case kind::INT_TO_BITVECTOR:
    case kind::SELECT:
    case kind::STORE:
    case kind::APPLY_SELECTOR:
    case kind::APPLY_TESTER:
    case kind::SEP_PTO:
    case kind::SET_UNION:
    case kind::SET_INTER:
    case kind::SET_MINUS:
    case kind::SET_SUBSET:
    case kind::SET_MEMBER:
    case kind::SET_SINGLETON:
    case kind::STRING_LENGTH:
    case kind::SEQ_NTH:
    {
      // Terms of one operator are filed apart by the type of their first
      // argument, under the first such term seen.
      Node op = n.getOperator();
      std::map<TypeNode, Node>& byType = d_par_op_map[op];
      TypeNode tn = n[0].getType();
      auto it = byType.find(tn);
      if (it != byType.end())
      {
        return it->second;
      }
      byType[tn] = n;
      return n;
    }
    case kind::APPLY_UF:
    case kind::APPLY_CONSTRUCTOR: return n.getOperator();
    default: return Node::null();
  }
}

bool TermDb::isMatchable(TNode n) { return !getMatchOperator(n).isNull(); }

bool TermDb::isTermEligibleForInstantiation(TNode n, TNode q)
{
  int64_t maxLevelOpt = options().quantifiers.instMaxLevel;
  if (maxLevelOpt != -1)
  {
    uint64_t level;
    if (!QuantAttributes::getInstantiationLevel(n, level))
    {
      return false;
    }
    int64_t qlevel =
        q.isNull() ? -1 : d_qreg.getQuantAttributes().getQuantInstLevel(q);
    uint32_t limit = static_cast<uint32_t>(qlevel >= 0 ? qlevel : maxLevelOpt);
    if (level > limit)
    {
      return false;
    }
  }
  return !TermUtil::hasInstConstAttr(n);
}

Node TermDb::getEligibleTermInEqc(TNode r)
{
  if (isTermEligibleForInstantiation(r, TNode::null()))
  {
    return r;
  }
  auto it = d_term_elig_eqc.find(r);
  if (it != d_term_elig_eqc.end())
  {
    return it->second;
  }
  Node h;
  eq::EqualityEngine* ee = d_qstate.getEqualityEngine();
  for (eq::EqClassIterator eqc(r, ee); !eqc.isFinished(); ++eqc)
  {
    Node t = *eqc;
    if (isTermEligibleForInstantiation(t, TNode::null()))
    {
      h = t;
      break;
    }
  }
  d_term_elig_eqc[r] = h;
  return h;
}

void TermDb::getOperatorsFor(TNode f, std::vector<TNode>& ops)
{
  ops.push_back(f);
}

bool TermDb::checkCongruentDisequal(TNode a, TNode b, std::vector<Node>&)
{
  return d_qstate.areDisequal(a, b);
}

bool TermDb::reset(Theory::Effort effort)
{
  d_op_computed.clear();
  d_arg_reps.clear();
  d_func_map_trie.clear();
  d_func_map_eqc_trie.clear();
  d_func_map_rel_dom.clear();
  if (options().quantifiers.termDbMode == TermDbMode::Relevant)
  {
    d_term_elig_eqc.clear();
    const LogicInfo& logic = d_qstate.getLogicInfo();
    for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
    {
      if (!logic.isTheoryEnabled(tid))
      {
        continue;
      }
      for (auto it = d_qstate.factsBegin(tid); it != d_qstate.factsEnd(tid);
           ++it)
      {
        setHasTerm((*it).d_assertion);
      }
    }
  }
  return finishResetInternal(effort);
}

void TermDb::eqNotifyMerge(TNode t1, TNode t2)
{
  if (options().quantifiers.termDbMode == TermDbMode::Relevant)
  {
    setHasTerm(t1);
    setHasTerm(t2);
  }
}

bool TermDb::hasTermCurrent(const Node& n, bool useMode) const
{
  if (!useMode)
  {
    return d_has_map.contains(n);
  }
  switch (options().quantifiers.termDbMode)
  {
    case TermDbMode::All: return true;
    case TermDbMode::Relevant: return d_has_map.contains(n);
    default: return false;
  }
}

void TermDb::setHasTerm(Node n)
{
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (d_has_map.insert(cur))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
  }
}

void TermDb::computeArgReps(TNode n)
{
  if (d_arg_reps.find(n) != d_arg_reps.end())
  {
    return;
  }
  eq::EqualityEngine* ee = d_qstate.getEqualityEngine();
  std::vector<TNode>& reps = d_arg_reps[n];
  for (const Node& c : n)
  {
    reps.push_back(ee->hasTerm(c) ? TNode(ee->getRepresentative(c)) : TNode(c));
  }
}

void TermDb::computeUfTerms(TNode f)
{
  if (!d_op_computed.emplace(f, true).second)
  {
    return;
  }
  std::vector<TNode> ops;
  getOperatorsFor(f, ops);
  NodeManager* nm = nodeManager();
  for (TNode op : ops)
  {
    DbList* list = getGroundTermList(op);
    if (list == nullptr)
    {
      continue;
    }
    for (const Node& n : list->d_list)
    {
      if (!hasTermCurrent(n) || !d_qstate.hasTerm(n) || !isTermActive(n))
      {
        continue;
      }
      computeArgReps(n);
      const std::vector<TNode>& reps = d_arg_reps[n];
      Node at = d_func_map_trie[f].addOrGetTerm(n, reps);
      if (at != n && d_qstate.areEqual(at, n))
      {
        // Every match through n is also found through at.
        setTermInactive(n);
        continue;
      }
      std::vector<Node> exp;
      if (checkCongruentDisequal(at, n, exp))
      {
        for (size_t k = 0, nc = at.getNumChildren(); k < nc; ++k)
        {
          if (at[k] != n[k])
          {
            exp.push_back(nm->mkNode(kind::EQUAL, at[k], n[k]));
          }
        }
        Node lem = nm->mkNode(
            kind::IMPLIES, nm->mkAnd(exp), nm->mkNode(kind::EQUAL, at, n));
        d_qim->addPendingLemma(lem,
                               InferenceId::QUANTIFIERS_TDB_DEQ_CONG,
                               LemmaProperty::NONE,
                               d_dcproof.get(),
                               true);
        d_qstate.notifyInConflict();
        return;
      }
      std::vector<std::vector<TNode>>& dom = d_func_map_rel_dom[f];
      dom.resize(reps.size());
      for (size_t i = 0, nr = reps.size(); i < nr; ++i)
      {
        if (std::find(dom[i].begin(), dom[i].end(), reps[i]) == dom[i].end())
        {
          dom[i].push_back(reps[i]);
        }
      }
    }
  }
}

void TermDb::computeUfEqcTerms(TNode f)
{
  if (d_func_map_eqc_trie.find(f) != d_func_map_eqc_trie.end())
  {
    return;
  }
  TNodeTrie& trie = d_func_map_eqc_trie[f];
  std::vector<TNode> ops;
  getOperatorsFor(f, ops);
  eq::EqualityEngine* ee = d_qstate.getEqualityEngine();
  for (TNode op : ops)
  {
    DbList* list = getOrMkDbListForOp(op);
    for (const Node& n : list->d_list)
    {
      if (!hasTermCurrent(n) || !isTermActive(n))
      {
        continue;
      }
      computeArgReps(n);
      TNode r = ee->hasTerm(n) ? TNode(ee->getRepresentative(n)) : TNode(n);
      trie.d_branches[r].addOrGetTerm(n, d_arg_reps[n]);
    }
  }
}

TNodeTrie* TermDb::getTermArgTrie(Node f)
{
  f = getOperatorRepresentative(f);
  computeUfTerms(f);
  auto it = d_func_map_trie.find(f);
  return it == d_func_map_trie.end() ? nullptr : &it->second;
}

TNodeTrie* TermDb::getTermArgTrie(Node eqc, Node f)
{
  f = getOperatorRepresentative(f);
  computeUfEqcTerms(f);
  auto it = d_func_map_eqc_trie.find(f);
  if (it == d_func_map_eqc_trie.end())
  {
    return nullptr;
  }
  if (eqc.isNull())
  {
    return &it->second;
  }
  auto itc = it->second.d_branches.find(eqc);
  return itc == it->second.d_branches.end() ? nullptr : &itc->second;
}

Node TermDb::getCongruentTerm(Node f, Node n)
{
  f = getOperatorRepresentative(f);
  computeUfTerms(f);
  auto it = d_func_map_trie.find(f);
  if (it == d_func_map_trie.end())
  {
    return Node::null();
  }
  computeArgReps(n);
  return it->second.existsTerm(d_arg_reps[n]);
}

Node TermDb::getCongruentTerm(Node f, const std::vector<TNode>& args)
{
  f = getOperatorRepresentative(f);
  computeUfTerms(f);
  return d_func_map_trie[f].existsTerm(args);
}

bool TermDb::inRelevantDomain(TNode f, size_t i, TNode r)
{
  Node fr = getOperatorRepresentative(f);
  computeUfTerms(fr);
  auto it = d_func_map_rel_dom.find(fr);
  if (it == d_func_map_rel_dom.end())
  {
    return false;
  }
  const std::vector<TNode>& dom = it->second[i];
  return std::find(dom.begin(), dom.end(), r) != dom.end();
}

}  // namespace tovra::internal::theory::quantifiers
