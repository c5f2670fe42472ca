#include "theory/quantifiers/ieval/inst_evaluator.h"

#include <set>

#include "theory/quantifiers/index_trie.h"

namespace tovra::internal::theory::quantifiers::ieval {

InstEvaluator::InstEvaluator(Env& env,
                             QuantifiersState& qs,
                             TermDb& tdb,
                             TermEvaluatorMode tev,
                             bool doLearning,
                             bool trackAssignedQuant)
    : EnvObj(env),
      d_doLearning(doLearning),
      d_trackAssignedQuant(trackAssignedQuant),
      d_state(env, &d_context, qs, tdb),
      d_varMap(&d_context),
      d_quants(&d_context),
      d_vars(&d_context)
{
  d_state.setEvaluatorMode(tev);
}

InstEvaluator::~InstEvaluator() {}

void InstEvaluator::setEvaluatorMode(TermEvaluatorMode tev)
{
  d_state.setEvaluatorMode(tev);
}

void InstEvaluator::watch(Node q) { watch(q, q[1]); }

void InstEvaluator::watch(Node q, Node body)
{
  std::vector<Node> vars(q[0].begin(), q[0].end());
  d_quants.push_back(q);
  for (const Node& v : vars)
  {
    d_vars.push_back(v);
  }
  d_state.watch(q, vars, body);
}

bool InstEvaluator::initialize()
{
  if (d_state.hasInitialized())
  {
    return !d_state.isFinished();
  }
  d_context.push();
  if (d_doLearning)
  {
    d_itrie = std::make_unique<IndexTrie>(true);
  }
  if (d_state.initialize())
  {
    return true;
  }
  learnFailure();
  return false;
}

bool InstEvaluator::push(TNode v, TNode s)
{
  std::vector<Node> assignedQuants;
  return pushInternal(v, s, assignedQuants);
}

bool InstEvaluator::push(TNode v, TNode s, std::vector<Node>& assignedQuants)
{
  return pushInternal(v, s, assignedQuants);
}

bool InstEvaluator::pushInternal(TNode v,
                                 TNode s,
                                 std::vector<Node>& assignedQuants)
{
  if (!initialize())
  {
    return false;
  }
  d_context.push();
  Node r = d_state.evaluate(s);
  d_varMap.insert(v, r);
  if (checkLearnedFailure())
  {
    d_context.pop();
    return false;
  }
  if (d_state.assignVar(v, r, assignedQuants, d_trackAssignedQuant))
  {
    return true;
  }
  learnFailure();
  d_context.pop();
  return false;
}

void InstEvaluator::pop() { d_context.pop(); }

size_t InstEvaluator::getNumPushed() const
{
  uint32_t level = d_context.getLevel();
  return level <= 1 ? 0 : level - 1;
}

void InstEvaluator::resetAll(bool keepInit)
{
  if (d_state.hasInitialized())
  {
    d_context.popto(keepInit ? 1 : 0);
  }
}

bool InstEvaluator::checkLearnedFailure() const
{
  if (!d_doLearning || d_itrie == nullptr)
  {
    return false;
  }
  uint64_t nonBlankLength = 0;
  return d_itrie->find(getCurrentTerms(), nonBlankLength);
}

void InstEvaluator::learnFailure()
{
  if (!d_doLearning || d_itrie == nullptr)
  {
    return;
  }
  std::set<Node> processed;
  for (const Node& q : d_quants)
  {
    d_state.getFailureExp(q, processed);
  }
  std::vector<Node> terms = getCurrentTerms();
  std::vector<bool> mask;
  for (const Node& v : d_vars)
  {
    mask.push_back(processed.find(v) != processed.end());
  }
  d_itrie->add(mask, terms);
}

std::vector<Node> InstEvaluator::getCurrentTerms() const
{
  std::vector<Node> terms;
  for (const Node& v : d_vars)
  {
    auto it = d_varMap.find(v);
    terms.push_back(it == d_varMap.end() ? Node::null() : it->second);
  }
  return terms;
}

std::vector<Node> InstEvaluator::getInstantiationFor(Node q) const
{
  std::vector<Node> terms;
  for (const Node& v : q[0])
  {
    auto it = d_varMap.find(v);
    terms.push_back(it == d_varMap.end() ? v : it->second);
  }
  return terms;
}

}  // namespace tovra::internal::theory::quantifiers::ieval
