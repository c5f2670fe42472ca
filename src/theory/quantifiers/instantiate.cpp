#include "theory/quantifiers/instantiate.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/output_tag.h"
#include "theory/quantifiers/entailment_check.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::quantifiers {

Instantiate::Statistics::Statistics(StatisticsRegistry& sr)
    : d_instantiations(sr.registerInt("Instantiate::Instantiations_Total", true)),
      d_inst_duplicate(sr.registerInt("Instantiate::Duplicate_Inst", true)),
      d_inst_duplicate_eq(sr.registerInt("Instantiate::Duplicate_Inst_Eq", true)),
      d_inst_duplicate_ent(
          sr.registerInt("Instantiate::Duplicate_Inst_Entailed", true))
{
}

Instantiate::Instantiate(Env& env,
                         QuantifiersState&,
                         QuantifiersInferenceManager& qim,
                         QuantifiersRegistry& qr,
                         TermRegistry& tr)
    : QuantifiersUtil(env),
      d_statistics(statisticsRegistry()),
      d_qim(qim),
      d_qreg(qr),
      d_treg(tr),
      d_insts(userContext()),
      d_userTries(userContext()),
      d_localTries(context()),
      d_incremental(options().base.incremental)
{
}

Instantiate::~Instantiate() {}

bool Instantiate::reset(Theory::Effort)
{
  d_recordedInst.clear();
  d_instDebugTemp.clear();
  return true;
}

bool Instantiate::checkComplete(IncompleteId& incId)
{
  if (!d_recordedInst.empty())
  {
    incId = IncompleteId::QUANTIFIERS_RECORDED_INST;
    return false;
  }
  return true;
}

void Instantiate::addRewriter(InstantiationRewriter* ir)
{
  d_instRewrite.push_back(ir);
}

bool Instantiate::addInstantiation(
    Node q, std::vector<Node>& terms, InferenceId id, Node, bool doVts)
{
  d_qim.safePoint(Resource::QuantifierStep);
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    if (terms[i].isNull())
    {
      terms[i] = d_treg.getTermForType(q[0][i].getType());
    }
  }
  bool added = false;
  bool isLocal = options().quantifiers.instLocal && isLocalInstId(id);
  int64_t maxLevelOpt = options().quantifiers.instMaxLevel;
  do
  {
    if (options().quantifiers.instNoEntail)
    {
      EntailmentCheck::Subs subs;
      for (size_t i = 0, n = terms.size(); i < n; ++i)
      {
        subs[q[0][i]] = terms[i];
      }
      if (d_treg.getEntailmentCheck()->isEntailed(q[1], subs, false, true))
      {
        ++d_statistics.d_inst_duplicate_ent;
        break;
      }
    }
    if (maxLevelOpt != -1)
    {
      TermDb* tdb = d_treg.getTermDatabase();
      bool eligible = true;
      for (const Node& t : terms)
      {
        eligible = eligible && tdb->isTermEligibleForInstantiation(t, q);
      }
      if (!eligible)
      {
        break;
      }
    }
    if (!recordInstantiationInternal(q, terms, isLocal))
    {
      ++d_statistics.d_inst_duplicate_eq;
      break;
    }
    Node body = getInstantiation(q, terms, doVts);
    Node lem = NodeManager::mkNode(kind::IMPLIES, q, body);
    lem = rewrite(lem);
    if (!d_qim.addPendingLemma(
            lem,
            id,
            isLocal ? LemmaProperty::LOCAL : LemmaProperty::INPROCESS,
            nullptr,
            true))
    {
      ++d_statistics.d_inst_duplicate;
      break;
    }
    getOrMkInstLemmaList(q)->d_list.push_back(body);
    ++d_instDebugTemp[q];
    if (maxLevelOpt != -1)
    {
      uint64_t maxLevel = 0;
      for (const Node& t : terms)
      {
        uint64_t level;
        if (QuantAttributes::getInstantiationLevel(t, level))
        {
          maxLevel = std::max(maxLevel, level);
        }
        else
        {
          QuantAttributes::setInstantiationLevelAttr(t, 0);
        }
      }
      // The instance as it reaches the lemma: the rewritten body, which may
      // be a constant or an OR flattened into the lemma.
      QuantAttributes::setInstantiationLevelAttr(rewrite(body), maxLevel + 1);
    }
    ++d_statistics.d_instantiations;
    added = true;
  } while (false);
  d_treg.processInstantiation(q, terms);
  return added;
}

bool Instantiate::addInstantiationExpFail(Node q,
                                          std::vector<Node>& terms,
                                          std::vector<bool>& mask,
                                          InferenceId id,
                                          Node pfArg,
                                          bool doVts,
                                          bool expFull)
{
  if (addInstantiation(q, terms, id, pfArg, doVts))
  {
    return true;
  }
  size_t n = terms.size();
  mask.resize(n, true);
  if (n == 1)
  {
    return false;
  }
  std::vector<Node> vars(q[0].begin(), q[0].end());
  EntailmentCheck::Subs subs;
  for (size_t i = 0; i < n; ++i)
  {
    subs[vars[i]] = terms[i];
  }
  Node ref = rewrite(getInstantiation(q, vars, terms, doVts));
  bool noEntail = options().quantifiers.instNoEntail;
  for (size_t k = 0; k < n; ++k)
  {
    size_t i = n - 1 - k;
    Node prev = terms[i];
    terms[i] = vars[i];
    subs.erase(vars[i]);
    if (subs.empty())
    {
      break;
    }
    bool irrelevant =
        noEntail
        && d_treg.getEntailmentCheck()->isEntailed(q[1], subs, false, true);
    if (!irrelevant)
    {
      irrelevant = rewrite(getInstantiation(q, vars, terms, doVts)) == ref;
    }
    if (irrelevant)
    {
      mask[i] = false;
      continue;
    }
    subs[vars[i]] = prev;
    terms[i] = prev;
    if (!expFull)
    {
      break;
    }
  }
  return false;
}

void Instantiate::processInstantiationRep(Node q, std::vector<Node>& terms)
{
  FirstOrderModel* fm = d_treg.getModel();
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    terms[i] = fm->getInternalRepresentative(terms[i], q, i);
  }
}

void Instantiate::recordInstantiation(Node q,
                                      const std::vector<Node>& terms,
                                      bool doVts)
{
  getOrMkInstLemmaList(q);
  d_recordedInst[q].push_back(getInstantiation(q, terms, doVts));
}

Node Instantiate::getInstantiation(Node q,
                                   const std::vector<Node>& vars,
                                   const std::vector<Node>& terms,
                                   bool doVts)
{
  Node body = q[1].substitute(
      vars.begin(), vars.end(), terms.begin(), terms.end());
  for (InstantiationRewriter* ir : d_instRewrite)
  {
    TrustNode t = ir->rewriteInstantiation(q, terms, body, doVts);
    if (!t.isNull())
    {
      body = t.getNode();
    }
  }
  TrustNode tp = d_qreg.getPreprocess().preprocess(body, true);
  if (!tp.isNull())
  {
    body = tp.getNode();
  }
  return body;
}

Node Instantiate::getInstantiation(Node q,
                                   const std::vector<Node>& terms,
                                   bool doVts)
{
  std::vector<Node> vars(q[0].begin(), q[0].end());
  return getInstantiation(q, vars, terms, doVts);
}

bool Instantiate::isLocalInstId(InferenceId id)
{
  switch (id)
  {
    case InferenceId::QUANTIFIERS_INST_E_MATCHING:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_SIMPLE:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_MT:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_MTL:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_HO:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_VAR_GEN:
    case InferenceId::QUANTIFIERS_INST_E_MATCHING_RELATIONAL:
    case InferenceId::QUANTIFIERS_INST_CBQI_CONFLICT:
    case InferenceId::QUANTIFIERS_INST_CBQI_PROP: return true;
    default: return false;
  }
}

bool Instantiate::existsInstantiation(Node q, const std::vector<Node>& terms)
{
  if (!d_incremental)
  {
    auto it = d_plainTries.find(q);
    return it != d_plainTries.end() && it->second.existsInstMatch(q, terms);
  }
  auto it = d_userTries.find(q);
  return it != d_userTries.end()
         && (*it).second->existsInstMatch(userContext(), q, terms);
}

bool Instantiate::recordInstantiationInternal(Node q,
                                              const std::vector<Node>& terms,
                                              bool isLocal)
{
  if (!isLocal && !d_incremental)
  {
    return d_plainTries[q].addInstMatch(q, terms);
  }
  context::Context* c = isLocal ? context() : userContext();
  context::CDHashMap<Node, std::shared_ptr<CDInstMatchTrie>>& tries =
      isLocal ? d_localTries : d_userTries;
  auto it = tries.find(q);
  std::shared_ptr<CDInstMatchTrie> trie;
  if (it == tries.end())
  {
    trie = std::make_shared<CDInstMatchTrie>(c);
    tries.insert(q, trie);
  }
  else
  {
    trie = (*it).second;
  }
  return trie->addInstMatch(c, q, terms);
}

InstLemmaList* Instantiate::getOrMkInstLemmaList(Node q)
{
  auto it = d_insts.find(q);
  if (it != d_insts.end())
  {
    return (*it).second.get();
  }
  auto list = std::make_shared<InstLemmaList>(userContext());
  d_insts.insert(q, list);
  return list.get();
}

void Instantiate::getInstantiatedQuantifiedFormulas(
    std::vector<Node>& qs) const
{
  for (const auto& entry : d_insts)
  {
    qs.push_back(entry.first);
  }
}

void Instantiate::getInstantiationTermVectors(
    Node q, std::vector<std::vector<Node>>& tvecs)
{
  if (!d_incremental)
  {
    auto it = d_plainTries.find(q);
    if (it != d_plainTries.end())
    {
      it->second.getInstantiations(q, tvecs);
    }
    return;
  }
  auto it = d_userTries.find(q);
  if (it != d_userTries.end())
  {
    (*it).second->getInstantiations(q, tvecs);
  }
}

void Instantiate::getInstantiationTermVectors(
    std::map<Node, std::vector<std::vector<Node>>>& insts)
{
  if (!d_incremental)
  {
    for (const auto& entry : d_plainTries)
    {
      getInstantiationTermVectors(entry.first, insts[entry.first]);
    }
    return;
  }
  for (const auto& entry : d_userTries)
  {
    getInstantiationTermVectors(entry.first, insts[entry.first]);
  }
}

void Instantiate::getInstantiations(Node q, std::vector<Node>& insts)
{
  InstLemmaList* list = getOrMkInstLemmaList(q);
  insts.insert(insts.end(), list->d_list.begin(), list->d_list.end());
  auto it = d_recordedInst.find(q);
  if (it != d_recordedInst.end())
  {
    insts.insert(insts.end(), it->second.begin(), it->second.end());
  }
}

void Instantiate::notifyEndRound()
{
  if (!isOutputOn(options::OutputTag::Inst))
  {
    return;
  }
  bool req = !options().quantifiers.printInstFull;
  for (const std::pair<const Node, uint32_t>& c : d_instDebugTemp)
  {
    Node name;
    if (d_qreg.getNameForQuant(c.first, name, req))
    {
      output(options::OutputTag::Inst)
          << "(num-instantiations " << name << " " << c.second << ")"
          << std::endl;
    }
  }
}

}  // namespace tovra::internal::theory::quantifiers
