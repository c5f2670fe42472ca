#include "theory/quantifiers/ematching/trigger.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/output_tag.h"
#include "options/options.h"
#include "theory/ee/equality_engine.h"
#include "theory/quantifiers/ematching/inst_match_generator.h"
#include "theory/quantifiers/ematching/inst_match_generator_multi.h"
#include "theory/quantifiers/ematching/inst_match_generator_simple.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/instantiate.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_util.h"
#include "theory/valuation.h"

namespace tovra::internal::theory::quantifiers::inst {

Trigger::Trigger(Env& env,
                 QuantifiersState& qs,
                 QuantifiersInferenceManager& qim,
                 QuantifiersRegistry& qr,
                 TermRegistry& tr,
                 Node q,
                 std::vector<Node>& nodes,
                 bool isUser)
    : EnvObj(env),
      d_qstate(qs),
      d_qim(qim),
      d_qreg(qr),
      d_treg(tr),
      d_quant(q),
      d_instMatch(env, qs, tr, q)
{
  d_instMatch.setEvaluatorMode(ieval::TermEvaluatorMode::NOT_ENTAILED);
  Valuation& val = qs.getValuation();
  for (const Node& n : nodes)
  {
    d_nodes.push_back(ensureGroundTermPreprocessed(val, n, d_groundTerms));
  }
  std::vector<Node> extNodes;
  for (const Node& n : d_nodes)
  {
    extNodes.push_back(qr.substituteInstConstantsToBoundVariables(n, q));
  }
  d_trNode = nodeManager()->mkNode(kind::SEXPR, extNodes);
  bool out = isOutputOn(options::OutputTag::Trigger);
  if (out)
  {
    output(options::OutputTag::Trigger)
        << (isUser ? "(user-trigger " : "(trigger ")
        << qr.getQuantAttributes().quantToString(q) << " " << d_trNode;
  }
  QuantifiersStatistics& stats = qs.getStats();
  const char* suffix = "";
  if (d_nodes.size() == 1)
  {
    if (TriggerTermInfo::isSimpleTrigger(d_nodes[0]))
    {
      d_mg = std::make_unique<InstMatchGeneratorSimple>(env, this, q, d_nodes[0]);
      ++stats.d_simple_triggers;
      suffix = " :simple";
    }
    else
    {
      d_mg.reset(InstMatchGenerator::mkInstMatchGenerator(env, this, q, d_nodes[0]));
      ++stats.d_triggers;
    }
  }
  else if (options().quantifiers.multiTriggerCache)
  {
    d_mg = std::make_unique<InstMatchGeneratorMulti>(env, this, q, d_nodes);
    ++stats.d_multi_triggers;
    suffix = " :multi-cache";
  }
  else
  {
    d_mg.reset(InstMatchGenerator::mkInstMatchGeneratorMulti(env, this, q, d_nodes));
    ++stats.d_multi_triggers;
    suffix = " :multi";
  }
  if (out)
  {
    output(options::OutputTag::Trigger) << suffix << ")" << std::endl;
  }
}

Trigger::~Trigger() {}

void Trigger::resetInstantiationRound() { d_mg->resetInstantiationRound(); }

void Trigger::reset(Node eqc) { d_mg->reset(eqc); }

Node Trigger::getInstPattern() const
{
  return nodeManager()->mkNode(kind::INST_PATTERN, d_nodes);
}

uint64_t Trigger::addInstantiations()
{
  uint64_t gtAddedLemmas = 0;
  if (!d_groundTerms.empty())
  {
    eq::EqualityEngine* ee = d_qstate.getEqualityEngine();
    for (const Node& gt : d_groundTerms)
    {
      if (!ee->hasTerm(gt) && !gt.getType().isBoolean())
      {
        Node k = SkolemManager::mkPurifySkolem(gt);
        Node eq = k.eqNode(gt);
        d_qim.addPendingLemma(eq, InferenceId::QUANTIFIERS_GT_PURIFY);
        gtAddedLemmas++;
      }
    }
  }
  return gtAddedLemmas + d_mg->addInstantiations(d_instMatch);
}

bool Trigger::sendInstantiation(std::vector<Node>& m)
{
  return d_qim.getInstantiate()->addInstantiation(
      d_quant, m, d_mg->getInferenceId(), d_trNode, false);
}

int Trigger::getActiveScore() { return d_mg->getActiveScore(); }

Node Trigger::ensureGroundTermPreprocessed(Valuation& val,
                                           Node n,
                                           std::vector<Node>& gts)
{
  NodeManager* nm = n.getNodeManager();
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur.getNumChildren() == 0 || cur.getKind() == kind::BOUND_VAR_LIST)
      {
        visited[cur] = cur;
      }
      else if (TermUtil::hasInstConstAttr(cur))
      {
        visited[cur] = Node::null();
        stack.push_back(cur);
        stack.insert(stack.end(), cur.begin(), cur.end());
      }
      else
      {
        Node pcur = val.getPreprocessedTerm(cur);
        visited[cur] = pcur;
        gts.push_back(pcur);
      }
    }
    else if (it->second.isNull())
    {
      std::vector<Node> children;
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        children.push_back(cur.getOperator());
      }
      bool changed = false;
      for (const Node& c : cur)
      {
        const Node& cr = visited[c];
        changed = changed || cr != c;
        children.push_back(cr);
      }
      it->second = changed ? nm->mkNode(cur.getKind(), children) : Node(cur);
    }
  }
  return visited[n];
}

}  // namespace tovra::internal::theory::quantifiers::inst
