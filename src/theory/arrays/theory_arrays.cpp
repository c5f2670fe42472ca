#include "theory/arrays/theory_arrays.h"

#include <sstream>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arrays/skolem_cache.h"
#include "theory/decision_manager.h"
#include "theory/output_channel.h"
#include "util/exception.h"

namespace tovra::internal::theory::arrays {

namespace {

/** The registration's reason of asserted facts in the private engines. */
constexpr uint32_t s_assertedReason = 1;

}  // namespace

uint64_t RowLemmaTypeHashFunction::operator()(const RowLemmaType& q) const
{
  return std::get<0>(q).getId() * 2654435769ULL
         + std::get<1>(q).getId() * 805306457ULL
         + std::get<2>(q).getId() * 1610612741ULL
         + std::get<3>(q).getId() * 134217727ULL;
}

size_t TheoryArrays::PairHash::operator()(
    const std::pair<TNode, TNode>& p) const
{
  return p.first.getId() * 2654435769ULL + p.second.getId();
}

TheoryArrays::TheoryArrays(Env& env,
                           OutputChannel& out,
                           Valuation valuation,
                           const std::string& name)
    : Theory(THEORY_ARRAYS, env, out, valuation),
      d_name(name),
      d_statRowLemmas(
          statisticsRegistry().registerInt(name + "number of Row lemmas", true)),
      d_statExtLemmas(
          statisticsRegistry().registerInt(name + "number of Ext lemmas", true)),
      d_statPropagations(statisticsRegistry().registerInt(
          name + "number of propagations", true)),
      d_statExplanations(statisticsRegistry().registerInt(
          name + "number of explanations", true)),
      d_statNonLinear(statisticsRegistry().registerInt(
          name + "number of calls to setNonLinear", true)),
      d_statSharedArraySplits(statisticsRegistry().registerInt(
          name + "number of shared array var splits", true)),
      d_statGetModelValSplits(statisticsRegistry().registerInt(
          name + "number of getModelVal splits", true)),
      d_statGetModelValConflicts(statisticsRegistry().registerInt(
          name + "number of getModelVal conflicts", true)),
      d_statSetModelValSplits(statisticsRegistry().registerInt(
          name + "number of setModelVal splits", true)),
      d_statSetModelValConflicts(statisticsRegistry().registerInt(
          name + "number of setModelVal conflicts", true)),
      d_ppEqualityEngine(env, userContext(), name + "pp", true),
      d_ppFacts(userContext()),
      d_arraysRewriter(env.getNodeManager(), env.getRewriter()),
      d_state(env, valuation),
      d_im(env, *this, d_state),
      d_mayEqualEngine(env, context(), name + "mayEqual", true),
      d_notify(*this),
      d_checker(env.getNodeManager()),
      d_arrayInfo(statisticsRegistry(), context(), name),
      d_mergeQueue(context()),
      d_mergeInProgress(false),
      d_rowQueue(context()),
      d_rowAlreadyAdded(userContext()),
      d_sharedArrayTerms(context()),
      d_sharedArrayTermList(context()),
      d_hasSharedNonArrayTerm(context(), false),
      d_nonConstIndexReads(context()),
      d_constIndexReads(context()),
      d_readTableContext(new context::Context()),
      d_contextPopper(context(), d_readTableContext),
      d_decisionRequests(context()),
      d_keepAlive(context()),
      d_defaultValues(context()),
      d_readBucketContext(new context::Context()),
      d_arrayMergeList(context()),
      d_decisionStrategy(
          std::make_unique<TheoryArraysDecisionStrategy>(env, this)),
      d_decisionStrategyRegistered(false)
{
  NodeManager* nm = nodeManager();
  d_true = nm->mkConst(true);
  d_false = nm->mkConst(false);
  d_ppEqualityEngine.addFunctionKind(kind::SELECT);
  d_ppEqualityEngine.addFunctionKind(kind::STORE);
  d_theoryState = &d_state;
  d_inferManager = &d_im;
}

TheoryArrays::~TheoryArrays()
{
  for (ReadList* l : d_readBucketLists)
  {
    l->deleteObject();
  }
  delete d_readBucketContext;
  for (auto& entry : d_readsByIndexValue)
  {
    entry.second->deleteObject();
  }
  delete d_readTableContext;
}

bool TheoryArrays::needsEqualityEngine(EeSetupInfo& esi)
{
  esi.d_notify = &d_notify;
  esi.d_name = d_name + "ee";
  esi.d_wantsNewClass = true;
  esi.d_wantsMerge = true;
  return true;
}

void TheoryArrays::finishInit()
{
  d_equalityEngine->addFunctionKind(kind::SELECT);
}

void TheoryArrays::presolve()
{
  DecisionManager* dm = d_im.getDecisionManager();
  if (d_decisionStrategyRegistered || dm == nullptr)
  {
    return;
  }
  dm->registerStrategy(DecisionManager::STRATEGY_ARRAYS,
                       d_decisionStrategy.get(),
                       DecisionManager::SCOPE_CONTEXT_INDEPENDENT);
  d_decisionStrategyRegistered = true;
}

TrustNode TheoryArrays::explain(TNode literal)
{
  return d_im.explainLit(literal);
}

void TheoryArrays::preRegisterTerm(TNode n)
{
  preRegisterTermInternal(n);
  if (n.getKind() == kind::SELECT && n.getType().isBoolean())
  {
    d_state.addEqualityEngineTriggerPredicate(n);
  }
}

void TheoryArrays::preRegisterTermInternal(TNode n)
{
  if (d_state.isInConflict())
  {
    return;
  }
  if (n.getKind() == kind::EQUAL)
  {
    d_state.addEqualityEngineTriggerPredicate(n);
    return;
  }
  TypeNode type = n.getType();
  if (type.isArray())
  {
    if (type.getArrayIndexType().isArray())
    {
      std::stringstream ss;
      ss << "Arrays cannot be indexed by array types, offending array type is "
         << type;
      throw LogicException(ss.str());
    }
    d_mayEqualEngine.addTerm(n);
  }
  if (d_equalityEngine->hasTerm(n))
  {
    return;
  }
  d_equalityEngine->addTerm(n);
  switch (n.getKind())
  {
    case kind::SELECT:
    {
      TNode store = d_equalityEngine->getRepresentative(n[0]);
      d_mayEqualEngine.addTerm(store);
      d_arrayInfo.addIndex(store, n[1]);
      fileRead(n);
      checkRowForIndex(n[1], store);
      break;
    }
    case kind::STORE:
    {
      TNode base = d_equalityEngine->getRepresentative(n[0]);
      if (n.isConst())
      {
        d_mayEqualEngine.addTerm(n);
        // A constant base was registered with its default value.
        auto it = d_defaultValues.find(base);
        if (it != d_defaultValues.end())
        {
          d_defaultValues.insert(n, (*it).second);
        }
      }
      else
      {
        d_mayEqualEngine.assertEquality(
            keep(n.eqNode(base)), true, d_true, s_assertedReason);
      }
      Node r = NodeManager::mkNode(kind::SELECT, n, n[1]);
      if (!d_equalityEngine->hasTerm(r))
      {
        preRegisterTermInternal(r);
      }
      d_im.assertInference(r.eqNode(n[2]),
                           true,
                           InferenceId::ARRAYS_READ_OVER_WRITE_1,
                           d_true,
                           ProofRule::ARRAYS_READ_OVER_WRITE_1);
      d_arrayInfo.addStore(n, n);
      d_arrayInfo.addInStore(base, n);
      d_arrayInfo.setModelRep(n, n);
      if (options().arrays.arraysWeakEquiv)
      {
        d_arrayInfo.setWeakEquivPointer(n, n[0]);
        d_arrayInfo.setWeakEquivIndex(n, n[1]);
      }
      checkStore(n);
      break;
    }
    case kind::STORE_ALL:
    {
      Node d = n.getConst<ArrayStoreAll>().getValue();
      if (!d.isConst())
      {
        throw LogicException(
            "Array theory solver does not yet support non-constant default "
            "values for arrays");
      }
      d_arrayInfo.setConstArr(n, n);
      d_defaultValues.insert(n, d);
      setNonLinear(n);
      break;
    }
    default: break;
  }
}

void TheoryArrays::syncReadTableContext()
{
  while (d_readTableContext->getLevel() < context()->getLevel())
  {
    d_readTableContext->push();
  }
}

TheoryArrays::ReadList* TheoryArrays::readsOfValue(TNode v, bool make)
{
  auto it = d_readsByIndexValue.find(v);
  if (it != d_readsByIndexValue.end())
  {
    return it->second;
  }
  if (!make)
  {
    return nullptr;
  }
  ReadList* l = new ReadList(d_readTableContext);
  d_readsByIndexValue.emplace(v, l);
  return l;
}

void TheoryArrays::fileRead(TNode r)
{
  syncReadTableContext();
  TNode c = d_equalityEngine->getRepresentative(r[1]);
  if (!options().arrays.arraysWeakEquiv && c.isConst())
  {
    readsOfValue(c, true)->push_back(r);
    d_constIndexReads.push_back(r);
  }
  else
  {
    d_nonConstIndexReads.push_back(r);
  }
}

bool TheoryArrays::preNotifyFact(
    TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal)
{
  if (isPrereg || isInternal)
  {
    return false;
  }
  if (atom.getKind() == kind::EQUAL)
  {
    for (TNode side : atom)
    {
      if (!d_equalityEngine->hasTerm(side))
      {
        d_equalityEngine->addTerm(side);
      }
    }
  }
  return false;
}

void TheoryArrays::notifyFact(TNode atom, bool pol, TNode fact, bool isInternal)
{
  if (atom.getKind() != kind::EQUAL || pol || isInternal)
  {
    return;
  }
  TNode a = fact[0][0];
  TNode b = fact[0][1];
  if (!a.getType().isArray() || d_state.isInConflict())
  {
    return;
  }
  Node k = getSkolem(fact);
  Node ak = NodeManager::mkNode(kind::SELECT, a, k);
  Node bk = NodeManager::mkNode(kind::SELECT, b, k);
  Node eq = ak.eqNode(bk);
  if (options().arrays.arraysProp > 0 && d_equalityEngine->hasTerm(ak)
      && d_equalityEngine->hasTerm(bk))
  {
    d_im.assertInference(
        eq, false, InferenceId::ARRAYS_EXT, fact, ProofRule::ARRAYS_EXT);
    ++d_statPropagations;
  }
  d_im.arrayLemma(
      eq.notNode(), InferenceId::ARRAYS_EXT, fact, ProofRule::ARRAYS_EXT);
  ++d_statExtLemmas;
}

void TheoryArrays::conflict(TNode a, TNode b)
{
  d_im.conflictEqConstantMerge(a, b);
}

Node TheoryArrays::getSkolem(TNode deq)
{
  Node k = SkolemCache::getExtIndexSkolem(nodeManager(), deq);
  preRegisterTermInternal(k);
  return k;
}

void TheoryArrays::setNonLinear(TNode a)
{
  if (options().arrays.arraysWeakEquiv || d_arrayInfo.isNonLinear(a))
  {
    return;
  }
  // A depth-first walk down the bases of the writes of each marked class,
  // on an explicit stack: chains of writes can be as long as the input.
  struct Frame
  {
    TNode d_array;
    size_t d_next;
  };
  std::vector<Frame> stack;
  auto mark = [this, &stack](TNode x) {
    d_arrayInfo.setNonLinear(x);
    ++d_statNonLinear;
    stack.push_back(Frame{x, 0});
  };
  mark(a);
  while (!stack.empty())
  {
    TNode x = stack.back().d_array;
    const CTNodeList* stores = d_arrayInfo.getStores(x);
    if (stack.back().d_next < stores->size())
    {
      TNode base = (*stores)[stack.back().d_next++][0];
      if (!d_arrayInfo.isNonLinear(base))
      {
        mark(base);
      }
      continue;
    }
    stack.pop_back();
    const CTNodeList* indices = d_arrayInfo.getIndices(x);
    const CTNodeList* inStores = d_arrayInfo.getInStores(x);
    for (size_t k = 0; k < indices->size(); ++k)
    {
      TNode j = (*indices)[k];
      for (size_t l = 0; l < inStores->size(); ++l)
      {
        TNode s = (*inStores)[l];
        queueRowLemma(RowLemmaType(s, s[0], s[1], j));
      }
    }
  }
}

void TheoryArrays::mergeArrays(TNode a, TNode b)
{
  if (d_mergeInProgress)
  {
    d_mergeQueue.push(a.eqNode(b));
    return;
  }
  // Cleared on every exit, also when a merge throws: otherwise every later
  // merge would only be queued and never handled.
  struct InProgress
  {
    explicit InProgress(bool& flag) : d_flag(flag) { d_flag = true; }
    ~InProgress() { d_flag = false; }
    bool& d_flag;
  } inProgress(d_mergeInProgress);
  bool optimizeLinear = options().arrays.arraysOptimizeLinear;
  bool weak = options().arrays.arraysWeakEquiv;
  Node x = a;
  Node y = b;
  for (;;)
  {
    mergeArrayClasses(x, y, optimizeLinear, weak);
    if (d_state.isInConflict() || d_mergeQueue.empty())
    {
      break;
    }
    Node e = d_mergeQueue.front();
    d_mergeQueue.pop();
    x = e[0];
    y = e[1];
  }
}

void TheoryArrays::mergeArrayClasses(TNode x,
                                     TNode b,
                                     bool optimizeLinear,
                                     bool weak)
{
  Node a = d_equalityEngine->getRepresentative(x);
  if (optimizeLinear && !weak)
  {
    if (d_arrayInfo.isNonLinear(a))
    {
      setNonLinear(b);
    }
    else if (d_arrayInfo.isNonLinear(b))
    {
      setNonLinear(a);
    }
    else if (d_arrayInfo.getStores(a)->size() > 0
             && d_arrayInfo.getStores(b)->size() > 0)
    {
      setNonLinear(a);
      setNonLinear(b);
    }
  }
  TNode ca = d_arrayInfo.getConstArr(a);
  TNode cb = d_arrayInfo.getConstArr(b);
  if (ca.isNull() && !cb.isNull())
  {
    d_arrayInfo.setConstArr(a, cb);
  }
  else if (!ca.isNull() && !cb.isNull() && ca != cb)
  {
    d_im.conflictEqConstantMerge(ca, cb);
  }
  TNode ma = mayEqualRepresentative(a);
  TNode mb = mayEqualRepresentative(b);
  auto ita = d_defaultValues.find(ma);
  auto itb = d_defaultValues.find(mb);
  Node d;
  if (ita != d_defaultValues.end())
  {
    d = (*ita).second;
    if ((itb != d_defaultValues.end() && (*itb).second != d)
        || (ma.isConst() && mb.isConst() && ma != mb))
    {
      throw LogicException(
          "Array theory solver does not yet support write-chains connecting "
          "two different constant arrays");
    }
  }
  else if (itb != d_defaultValues.end())
  {
    d = (*itb).second;
  }
  d_mayEqualEngine.assertEquality(
      keep(a.eqNode(b)), true, d_true, s_assertedReason);
  if (!d.isNull())
  {
    d_defaultValues.insert(mayEqualRepresentative(a), d);
  }
  checkRowLemmas(a, b);
  checkRowLemmas(b, a);
  d_arrayInfo.mergeInfo(a, b);
  if (weak)
  {
    d_arrayMergeList.push_back(a.eqNode(b));
  }
}

TNode TheoryArrays::mayEqualRepresentative(TNode a)
{
  if (!d_mayEqualEngine.hasTerm(a))
  {
    d_mayEqualEngine.addTerm(a);
  }
  return d_mayEqualEngine.getRepresentative(a);
}

TNode TheoryArrays::keep(const Node& n)
{
  d_keepAlive.push_back(n);
  return n;
}

bool TheoryArrays::NotifyClass::eqNotifyTriggerPredicate(TNode predicate,
                                                         bool value)
{
  return d_arrays.d_im.propagateLit(value ? Node(predicate)
                                          : predicate.notNode());
}

bool TheoryArrays::NotifyClass::eqNotifyTriggerTermEquality(TheoryId tag,
                                                            TNode t1,
                                                            TNode t2,
                                                            bool value)
{
  Node eq = t1.eqNode(t2);
  return d_arrays.d_im.propagateLit(value ? eq : eq.notNode());
}

void TheoryArrays::NotifyClass::eqNotifyConstantTermMerge(TNode t1, TNode t2)
{
  d_arrays.conflict(t1, t2);
}

void TheoryArrays::NotifyClass::eqNotifyNewClass(TNode t)
{
  d_arrays.preRegisterTermInternal(t);
}

void TheoryArrays::NotifyClass::eqNotifyMerge(TNode t1, TNode t2)
{
  if (t1.getType().isArray())
  {
    d_arrays.mergeArrays(t1, t2);
  }
}

TheoryArrays::ContextPopper::ContextPopper(context::Context* satContext,
                                           context::Context* toPop)
    : context::ContextNotifyObj(satContext, false),
      d_satContext(satContext),
      d_toPop(toPop)
{
}

void TheoryArrays::ContextPopper::contextNotifyPop()
{
  if (d_satContext->getLevel() < d_toPop->getLevel())
  {
    d_toPop->pop();
  }
}

}  // namespace tovra::internal::theory::arrays
