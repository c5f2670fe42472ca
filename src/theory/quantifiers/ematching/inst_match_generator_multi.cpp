#include "theory/quantifiers/ematching/inst_match_generator_multi.h"

#include <algorithm>

#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

InstMatchGeneratorMulti::InstMatchGeneratorMulti(Env& env,
                                                 Trigger* tparent,
                                                 Node q,
                                                 std::vector<Node>& pats)
    : IMGenerator(env, tparent), d_quant(q)
{
  std::map<Node, std::vector<Node>> varContains;
  for (const Node& p : pats)
  {
    if (varContains.find(p) == varContains.end())
    {
      TermUtil::computeInstConstContainsForQuant(q, p, varContains[p]);
    }
  }
  for (const std::pair<const Node, std::vector<Node>>& vc : varContains)
  {
    for (const Node& v : vc.second)
    {
      size_t vn = TermUtil::getInstVarNum(v);
      d_patternVarNums[vc.first].push_back(vn);
      d_varPatterns[vn].push_back(vc.first);
    }
  }
  size_t np = pats.size();
  d_childTries.reserve(np);
  for (size_t i = 0; i < np; i++)
  {
    InstMatchGenerator* cimg =
        InstMatchGenerator::mkInstMatchGenerator(env, tparent, q, pats[i]);
    cimg->setActiveAdd(false);
    d_childGens.emplace_back(cimg);
    std::vector<size_t> unique;
    std::vector<size_t> shared;
    for (size_t v : d_patternVarNums[pats[i]])
    {
      (d_varPatterns[v].size() == 1 ? unique : shared).push_back(v);
    }
    auto order = std::make_unique<InstMatchTrie::ImtIndexOrder>();
    std::vector<bool> placed(shared.size(), false);
    size_t numPlaced = 0;
    size_t j = (i + np - 1) % np;
    while (j != i && numPlaced < shared.size())
    {
      const std::vector<size_t>& jvars = d_patternVarNums[pats[j]];
      std::vector<size_t> toPlace;
      for (size_t k = 0; k < shared.size(); k++)
      {
        if (!placed[k]
            && std::find(jvars.begin(), jvars.end(), shared[k]) != jvars.end())
        {
          placed[k] = true;
          numPlaced++;
          toPlace.push_back(shared[k]);
        }
      }
      std::sort(toPlace.begin(), toPlace.end());
      for (size_t v : toPlace)
      {
        order->d_order.push_back(static_cast<uint32_t>(v));
      }
      j = (j + np - 1) % np;
    }
    for (size_t v : unique)
    {
      order->d_order.push_back(static_cast<uint32_t>(v));
    }
    d_childTries.emplace_back(order.get());
    d_indexOrders[i] = std::move(order);
  }
}

InstMatchGeneratorMulti::~InstMatchGeneratorMulti() {}

void InstMatchGeneratorMulti::resetInstantiationRound()
{
  for (std::unique_ptr<InstMatchGenerator>& c : d_childGens)
  {
    c->resetInstantiationRound();
  }
}

bool InstMatchGeneratorMulti::reset(Node eqc)
{
  for (std::unique_ptr<InstMatchGenerator>& c : d_childGens)
  {
    c->reset(eqc);
  }
  return true;
}

uint64_t InstMatchGeneratorMulti::addInstantiations(InstMatch& m)
{
  uint64_t addedLemmas = 0;
  for (size_t i = 0, nc = d_childGens.size(); i < nc; i++)
  {
    while (d_childGens[i]->getNextMatch(m) > 0)
    {
      processNewMatch(m, i, addedLemmas);
      if (d_quantState.isInConflict())
      {
        return addedLemmas;
      }
      m.resetAll();
    }
  }
  return addedLemmas;
}

void InstMatchGeneratorMulti::processNewMatch(InstMatch& m,
                                              size_t fromChildIndex,
                                              uint64_t& addedLemmas)
{
  d_childTries[fromChildIndex].addInstMatch(d_quant, m.get());
  size_t nc = d_childGens.size();
  size_t c = (fromChildIndex + 1) % nc;
  processNewInstantiations(m,
                           addedLemmas,
                           d_childTries[c].getTrie(),
                           0,
                           c,
                           fromChildIndex,
                           true);
}

void InstMatchGeneratorMulti::sendMatch(InstMatch& m, uint64_t& addedLemmas)
{
  std::vector<Node> mc = m.get();
  if (sendInstantiation(mc))
  {
    addedLemmas++;
  }
}

void InstMatchGeneratorMulti::processNewInstantiations(InstMatch& m,
                                                       uint64_t& addedLemmas,
                                                       InstMatchTrie* tr,
                                                       size_t trieIndex,
                                                       size_t childIndex,
                                                       size_t endChildIndex,
                                                       bool modEq)
{
  if (childIndex == endChildIndex)
  {
    sendMatch(m, addedLemmas);
    return;
  }
  size_t nc = d_childGens.size();
  if (trieIndex == d_indexOrders[childIndex]->d_order.size())
  {
    size_t next = (childIndex + 1) % nc;
    while (next != endChildIndex && d_indexOrders[next]->d_order.empty())
    {
      next = (next + 1) % nc;
    }
    if (next == endChildIndex)
    {
      sendMatch(m, addedLemmas);
      return;
    }
    processNewInstantiations(m,
                             addedLemmas,
                             d_childTries[next].getTrie(),
                             0,
                             next,
                             endChildIndex,
                             modEq);
    return;
  }
  size_t v = d_indexOrders[childIndex]->d_order[trieIndex];
  Node n = m.get(v);
  if (n.isNull())
  {
    for (std::pair<const Node, InstMatchTrie>& d : tr->d_data)
    {
      if (!m.set(v, d.first))
      {
        continue;
      }
      processNewInstantiations(m,
                               addedLemmas,
                               &d.second,
                               trieIndex + 1,
                               childIndex,
                               endChildIndex,
                               modEq);
      m.reset(v);
      if (d_quantState.isInConflict())
      {
        break;
      }
    }
    return;
  }
  auto it = tr->d_data.find(n);
  if (it != tr->d_data.end())
  {
    processNewInstantiations(m,
                             addedLemmas,
                             &it->second,
                             trieIndex + 1,
                             childIndex,
                             endChildIndex,
                             modEq);
  }
  if (modEq && d_quantState.hasTerm(n))
  {
    for (std::pair<const Node, InstMatchTrie>& d : tr->d_data)
    {
      if (d.first == n || !d_quantState.areEqual(d.first, n))
      {
        continue;
      }
      processNewInstantiations(m,
                               addedLemmas,
                               &d.second,
                               trieIndex + 1,
                               childIndex,
                               endChildIndex,
                               true);
      if (d_quantState.isInConflict())
      {
        break;
      }
    }
  }
}

InferenceId InstMatchGeneratorMulti::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING_MT;
}

}  // namespace tovra::internal::theory::quantifiers::inst
