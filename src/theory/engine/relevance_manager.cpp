#include "theory/engine/relevance_manager.h"

#include "expr/node_algorithm.h"
#include "options/options.h"
#include "theory/engine/theory_engine.h"
#include "theory/tctx_stack.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

RelevanceManager::RelevanceManager(Env& env, TheoryEngine* engine)
    : TheoryEngineModule(env, engine, "RelevanceManager"),
      d_engine(engine),
      d_inputs(userContext()),
      d_atomToInputs(userContext()),
      d_relevantSet(context()),
      d_inFullCheck(false),
      d_fullCheckFailed(false),
      d_computed(false),
      d_trackExplanations(false),
      d_splitTopLevelAnd(true),
      d_relevanceExp(context()),
      d_justifyCache(context())
{
  if (options().smt.produceDifficulty)
  {
    d_difficultyManager =
        std::make_unique<DifficultyManager>(env, this, Valuation(engine));
    // Difficulty is attributed to whole input assertions.
    d_trackExplanations = true;
    d_splitTopLevelAnd = false;
  }
}

RelevanceManager::~RelevanceManager() { d_difficultyManager.reset(); }

void RelevanceManager::notifyPreprocessedAssertions(
    const std::vector<Node>& assertions, bool isInput)
{
  std::vector<Node> work;
  for (const Node& a : assertions)
  {
    if (d_splitTopLevelAnd && a.getKind() == kind::AND)
    {
      work.insert(work.end(), a.begin(), a.end());
    }
    else
    {
      addInput(a);
    }
  }
  for (size_t i = 0; i < work.size(); ++i)
  {
    // Copied: appending may move the vector's storage.
    Node a = work[i];
    if (a.getKind() == kind::AND)
    {
      work.insert(work.end(), a.begin(), a.end());
    }
    else
    {
      addInput(a);
    }
  }
  if (isInput && d_difficultyManager != nullptr)
  {
    d_difficultyManager->notifyInputAssertions(assertions);
  }
}

void RelevanceManager::notifyPreprocessedAssertion(const Node& n, bool isInput)
{
  notifyPreprocessedAssertions({n}, isInput);
}

void RelevanceManager::addInput(const Node& input)
{
  d_inputs.push_back(input);
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{input};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (expr::isBooleanConnective(cur))
    {
      stack.insert(stack.end(), cur.begin(), cur.end());
      continue;
    }
    getInputListFor(cur, true)->push_back(input);
  }
}

RelevanceManager::NodeList* RelevanceManager::getInputListFor(TNode atom,
                                                              bool doCreate)
{
  auto it = d_atomToInputs.find(atom);
  if (it != d_atomToInputs.end())
  {
    return it->second.get();
  }
  if (!doCreate)
  {
    return nullptr;
  }
  auto list = std::make_shared<NodeList>(userContext());
  d_atomToInputs.insert(atom, list);
  return list.get();
}

void RelevanceManager::check(Theory::Effort effort)
{
  if (effort == Theory::EFFORT_FULL)
  {
    d_inFullCheck = true;
    d_fullCheckFailed = false;
  }
}

void RelevanceManager::postCheck(Theory::Effort effort)
{
  d_inFullCheck = false;
}

bool RelevanceManager::computeRelevance()
{
  if (d_fullCheckFailed)
  {
    d_computed = false;
    return false;
  }
  for (const Node& input : d_inputs)
  {
    if (!computeRelevanceFor(input))
    {
      d_computed = false;
      return false;
    }
  }
  d_computed = !d_fullCheckFailed;
  return d_computed;
}

bool RelevanceManager::computeRelevanceFor(TNode input)
{
  if (justify(input) == -1 && d_inFullCheck)
  {
    // Under a complete assignment every input must be true.
    d_fullCheckFailed = true;
    return false;
  }
  return true;
}

int32_t RelevanceManager::justify(TNode input)
{
  std::unordered_set<Occurrence, OccurrenceHash> undetermined;
  std::unordered_map<Occurrence, std::vector<int32_t>, OccurrenceHash>
      childValues;
  Valuation val(d_engine);
  TCtxStack stack(&d_polarityContext);
  stack.pushInitial(input);
  while (!stack.empty())
  {
    Occurrence x = stack.getCurrent();
    auto cached = d_justifyCache.find(x);
    if (cached != d_justifyCache.end()
        && (cached->second != 0 || undetermined.count(x) > 0))
    {
      stack.pop();
      continue;
    }
    auto started = childValues.find(x);
    if (started != childValues.end())
    {
      if (updateJustifyLastChild(x, started->second))
      {
        stack.pushChild(x.first, x.second, started->second.size());
      }
      else
      {
        stack.pop();
        if (d_justifyCache.find(x)->second == 0)
        {
          undetermined.insert(x);
        }
      }
      continue;
    }
    if (expr::isBooleanConnective(x.first))
    {
      childValues[x];
      stack.pushChild(x.first, x.second, 0);
      continue;
    }
    stack.pop();
    bool value;
    int32_t v = 0;
    if (val.hasSatValue(x.first, value))
    {
      bool hasPol, pol;
      PolarityTermContext::getFlags(x.second, hasPol, pol);
      if (!hasPol || pol == value)
      {
        d_relevantSet.insert(x.first);
        if (d_trackExplanations)
        {
          d_relevanceExp[x.first] = input;
        }
      }
      v = value ? 1 : -1;
    }
    d_justifyCache.insert(x, v);
    if (v == 0)
    {
      undetermined.insert(x);
    }
  }
  return d_justifyCache.find(Occurrence(input, d_polarityContext.initialValue()))
      ->second;
}

bool RelevanceManager::updateJustifyLastChild(const Occurrence& x,
                                              std::vector<int32_t>& childValues)
{
  TNode n = x.first;
  size_t index = childValues.size();
  Kind k = n.getKind();
  Assert(index < n.getNumChildren());
  uint32_t childPol = d_polarityContext.computeValue(n, x.second, index);
  int32_t v = d_justifyCache.find(Occurrence(n[index], childPol))->second;
  auto decide = [this, &x](int32_t value) {
    d_justifyCache.insert(x, value);
    return false;
  };
  switch (k)
  {
    case kind::NOT: return decide(-v);
    case kind::AND:
    case kind::OR:
    case kind::IMPLIES:
    {
      bool orLike = k == kind::OR || (k == kind::IMPLIES && index == 1);
      int32_t deciding = orLike ? 1 : -1;
      if (v == deciding)
      {
        return decide(k == kind::AND ? -1 : 1);
      }
      childValues.push_back(v);
      if (index + 1 < n.getNumChildren())
      {
        return true;
      }
      for (int32_t c : childValues)
      {
        if (c == 0)
        {
          return decide(0);
        }
      }
      return decide(k == kind::AND ? 1 : -1);
    }
    case kind::ITE:
    {
      if (v == 0)
      {
        return decide(0);
      }
      if (childValues.empty())
      {
        childValues.push_back(v);
        if (v == -1)
        {
          // Skips the then-branch: the else-branch is visited next.
          childValues.push_back(0);
        }
        return true;
      }
      return decide(v);
    }
    case kind::XOR:
    case kind::EQUAL:
    {
      if (v == 0)
      {
        return decide(0);
      }
      if (childValues.empty())
      {
        childValues.push_back(v);
        return true;
      }
      int32_t second = k == kind::XOR ? -v : v;
      return decide(second == childValues[0] ? 1 : -1);
    }
    default: break;
  }
  Unreachable() << "RelevanceManager: unexpected connective " << k;
}

bool RelevanceManager::isRelevant(TNode lit)
{
  if (!computeRelevance())
  {
    return true;
  }
  while (lit.getKind() == kind::NOT)
  {
    lit = lit[0];
  }
  return d_relevantSet.contains(lit);
}

Node RelevanceManager::getExplanationForRelevant(TNode lit)
{
  while (lit.getKind() == kind::NOT)
  {
    lit = lit[0];
  }
  auto it = d_relevanceExp.find(lit);
  if (it != d_relevanceExp.end())
  {
    return it->second;
  }
  NodeList* inputs = getInputListFor(lit, false);
  if (inputs == nullptr)
  {
    return Node::null();
  }
  for (const Node& input : *inputs)
  {
    computeRelevanceFor(input);
    it = d_relevanceExp.find(lit);
    if (it != d_relevanceExp.end())
    {
      return it->second;
    }
  }
  return Node::null();
}

std::unordered_set<TNode> RelevanceManager::getRelevantAssertions(
    bool& success)
{
  d_inFullCheck = true;
  d_fullCheckFailed = false;
  std::unordered_set<TNode> result;
  success = true;
  for (const Node& input : d_inputs)
  {
    if (!computeRelevanceFor(input))
    {
      success = false;
      break;
    }
  }
  if (success)
  {
    success = !d_fullCheckFailed;
  }
  d_computed = success;
  if (success)
  {
    result.insert(d_relevantSet.begin(), d_relevantSet.end());
  }
  d_inFullCheck = false;
  return result;
}

void RelevanceManager::notifyLemma(TNode lemma,
                                   InferenceId id,
                                   LemmaProperty p,
                                   const std::vector<Node>& skAsserts,
                                   const std::vector<Node>& sks)
{
  if (options().theory.relevanceFilter
      && isLemmaPropertyNeedsJustify(p))
  {
    notifyPreprocessedAssertion(lemma, false);
    notifyPreprocessedAssertions(skAsserts, false);
  }
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->notifyLemma(lemma, d_inFullCheck);
  }
}

bool RelevanceManager::needsCandidateModel()
{
  return d_difficultyManager != nullptr
         && d_difficultyManager->needsCandidateModel();
}

void RelevanceManager::notifyCandidateModel(TheoryModel* m)
{
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->notifyCandidateModel(m);
  }
}

void RelevanceManager::getDifficultyMap(std::map<Node, Node>& dmap,
                                        bool includeLemmas)
{
  if (d_difficultyManager != nullptr)
  {
    d_difficultyManager->getDifficultyMap(dmap, includeLemmas);
  }
}

}  // namespace tovra::internal::theory
