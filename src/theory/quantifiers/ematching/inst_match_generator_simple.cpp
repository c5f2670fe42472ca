#include "theory/quantifiers/ematching/inst_match_generator_simple.h"

#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

InstMatchGeneratorSimple::InstMatchGeneratorSimple(Env& env,
                                                   Trigger* tparent,
                                                   Node q,
                                                   Node pat)
    : IMGenerator(env, tparent), d_quant(q), d_matchTerm(pat)
{
  if (d_matchTerm.getKind() == kind::NOT)
  {
    d_matchTerm = d_matchTerm[0];
    d_positive = false;
  }
  if (d_matchTerm.getKind() == kind::EQUAL)
  {
    d_eqTerm = d_matchTerm[1];
    d_matchTerm = d_matchTerm[0];
  }
  for (size_t i = 0, nc = d_matchTerm.getNumChildren(); i < nc; i++)
  {
    Node a = d_matchTerm[i];
    if (a.getKind() == kind::INST_CONSTANT)
    {
      d_argVarNum[i] = TermUtil::getInstConstAttr(a) == q
                           ? static_cast<int32_t>(TermUtil::getInstVarNum(a))
                           : -1;
    }
  }
  d_matchOp = d_termRegistry.getTermDatabase()->getMatchOperator(d_matchTerm);
}

uint64_t InstMatchGeneratorSimple::addInstantiations(InstMatch& m)
{
  uint64_t addedLemmas = 0;
  TermDb* tdb = d_termRegistry.getTermDatabase();
  TNodeTrie* tat = nullptr;
  if (d_eqTerm.isNull())
  {
    tat = tdb->getTermArgTrie(d_matchOp);
  }
  else if (d_positive)
  {
    Node r = d_quantState.getRepresentative(d_eqTerm);
    tat = tdb->getTermArgTrie(r, d_matchOp);
  }
  else
  {
    // every class but that of the equated term
    TNodeTrie* all = tdb->getTermArgTrie(Node::null(), d_matchOp);
    if (all != nullptr && !d_quantState.isInConflict())
    {
      Node r = d_quantState.getRepresentative(d_eqTerm);
      for (std::pair<const TNode, TNodeTrie>& t : all->d_branches)
      {
        if (t.first == r)
        {
          continue;
        }
        m.resetAll();
        addInstantiations(m, addedLemmas, 0, &t.second);
        if (d_quantState.isInConflict())
        {
          break;
        }
      }
    }
    return addedLemmas;
  }
  if (tat != nullptr && !d_quantState.isInConflict())
  {
    m.resetAll();
    addInstantiations(m, addedLemmas, 0, tat);
  }
  return addedLemmas;
}

namespace {

/** One level of the index walk: the node and the key to resume from. */
struct SimpleFrame
{
  TNodeTrie* d_node;
  size_t d_argIndex;
  std::map<TNode, TNodeTrie>::iterator d_it;
  /** The slot this level bound, to clear before the next key; -1: none. */
  int64_t d_bound = -1;
};

}  // namespace

void InstMatchGeneratorSimple::addInstantiations(InstMatch& m,
                                                 uint64_t& addedLemmas,
                                                 size_t argIndex,
                                                 TNodeTrie* tat)
{
  // the index is as deep as the pattern's arity, which may be large: walk it
  // with an explicit stack
  size_t nargs = d_matchTerm.getNumChildren();
  std::vector<SimpleFrame> stack;
  auto enter = [&](TNodeTrie* node, size_t k) {
    if (k == nargs)
    {
      if (node->d_branches.empty())
      {
        return;
      }
      TNode t = node->d_branches.begin()->first;
      std::vector<Node> terms(d_quant[0].getNumChildren());
      for (const std::pair<const size_t, int32_t>& vn : d_argVarNum)
      {
        if (vn.second >= 0)
        {
          terms[vn.second] = t[vn.first];
        }
      }
      if (sendInstantiation(terms))
      {
        addedLemmas++;
      }
      return;
    }
    auto itv = d_argVarNum.find(k);
    if (itv != d_argVarNum.end() && itv->second != -1)
    {
      stack.push_back(SimpleFrame{node, k, node->d_branches.begin()});
      return;
    }
    Node r = d_quantState.getRepresentative(d_matchTerm[k]);
    auto it = node->d_branches.find(r);
    if (it != node->d_branches.end())
    {
      // a ground level binds nothing: one key to follow
      stack.push_back(SimpleFrame{node, k, it});
      stack.back().d_bound = -2;
    }
  };
  enter(tat, argIndex);
  while (!stack.empty())
  {
    SimpleFrame& f = stack.back();
    if (f.d_bound == -2)
    {
      // a ground level follows its one key
      TNodeTrie* child = &f.d_it->second;
      size_t k = f.d_argIndex;
      stack.pop_back();
      enter(child, k + 1);
      continue;
    }
    if (f.d_bound >= 0)
    {
      m.reset(static_cast<size_t>(f.d_bound));
      f.d_bound = -1;
    }
    if (d_quantState.isInConflict() || f.d_it == f.d_node->d_branches.end())
    {
      stack.pop_back();
      continue;
    }
    size_t v = static_cast<size_t>(d_argVarNum[f.d_argIndex]);
    TNode s = f.d_it->first;
    TNodeTrie* child = &f.d_it->second;
    ++f.d_it;
    bool wasEmpty = m.get(v).isNull();
    if (!m.set(v, s))
    {
      continue;
    }
    if (wasEmpty)
    {
      f.d_bound = static_cast<int64_t>(v);
    }
    if (d_quantState.isInConflict())
    {
      continue;
    }
    size_t k = f.d_argIndex;
    enter(child, k + 1);
  }
}

int InstMatchGeneratorSimple::getActiveScore()
{
  TermDb* tdb = d_termRegistry.getTermDatabase();
  return static_cast<int>(
      tdb->getNumGroundTerms(tdb->getMatchOperator(d_matchTerm)));
}

InferenceId InstMatchGeneratorSimple::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING_SIMPLE;
}

}  // namespace tovra::internal::theory::quantifiers::inst
