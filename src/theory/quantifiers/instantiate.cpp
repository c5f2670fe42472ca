#include "theory/quantifiers/instantiate.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/output_tag.h"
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
      d_userTriesQuants(userContext()),
      d_userTriesQuantSet(userContext()),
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
  int64_t maxLevelOpt = options().quantifiers.instMaxLevel;
  do
  {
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
    if (!recordInstantiationInternal(q, terms))
    {
      ++d_statistics.d_inst_duplicate_eq;
      break;
    }
    Node body = getInstantiation(q, terms, doVts);
    Node lem = NodeManager::mkNode(kind::IMPLIES, q, body);
    lem = rewrite(lem);
    if (!d_qim.addPendingLemma(
            lem, id, LemmaProperty::INPROCESS, nullptr, true))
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

bool Instantiate::existsInstantiation(Node q, const std::vector<Node>& terms)
{
  NodeManager* nm = nodeManager();
  if (!d_incremental)
  {
    auto it = d_plainTries.find(q);
    return it != d_plainTries.end()
           && it->second.count(nm->mkNode(kind::SEXPR, terms)) > 0;
  }
  std::vector<Node> key{q};
  key.insert(key.end(), terms.begin(), terms.end());
  return d_userTries.contains(nm->mkNode(kind::SEXPR, key));
}

bool Instantiate::recordInstantiationInternal(Node q,
                                              const std::vector<Node>& terms)
{
  NodeManager* nm = nodeManager();
  if (!d_incremental)
  {
    return d_plainTries[q].insert(nm->mkNode(kind::SEXPR, terms)).second;
  }
  std::vector<Node> key{q};
  key.insert(key.end(), terms.begin(), terms.end());
  if (!d_userTries.insert(nm->mkNode(kind::SEXPR, key)))
  {
    return false;
  }
  if (d_userTriesQuantSet.insert(q))
  {
    d_userTriesQuants.push_back(q);
  }
  return true;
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
      for (const Node& v : it->second)
      {
        tvecs.emplace_back(v.begin(), v.end());
      }
    }
    return;
  }
  for (const Node& v : d_userTries)
  {
    if (v[0] == q)
    {
      tvecs.emplace_back(v.begin() + 1, v.end());
    }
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
  for (const Node& q : d_userTriesQuants)
  {
    getInstantiationTermVectors(q, insts[q]);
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
