#include "theory/engine/difficulty_manager.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/engine/relevance_manager.h"
#include "theory/theory_model.h"
#include "util/rational.h"

namespace tovra::internal::theory {

DifficultyManager::DifficultyManager(Env& env,
                                     RelevanceManager* rlv,
                                     Valuation val)
    : EnvObj(env),
      d_rlv(rlv),
      d_val(val),
      d_input(userContext()),
      d_inputList(userContext()),
      d_lemmas(userContext()),
      d_lemmaList(userContext()),
      d_dfmap(userContext())
{
}

void DifficultyManager::notifyInputAssertions(
    const std::vector<Node>& assertions)
{
  for (const Node& a : assertions)
  {
    if (!d_input.contains(a))
    {
      d_input.insert(a);
      d_inputList.push_back(a);
    }
  }
}

void DifficultyManager::notifyLemma(Node lemma, bool inFullEffortCheck)
{
  if (!d_lemmas.contains(lemma))
  {
    d_lemmas.insert(lemma);
    d_lemmaList.push_back(lemma);
  }
  options::DifficultyMode mode = options().smt.difficultyMode;
  if (mode != options::DifficultyMode::LemmaLiteralAll
      && !(mode == options::DifficultyMode::LemmaLiteral && inFullEffortCheck))
  {
    return;
  }
  std::vector<TNode> lits;
  if (lemma.getKind() == kind::IMPLIES)
  {
    // The premise stands for its negation, whose NOT the walk would open.
    lits.push_back(lemma[0]);
    lits.push_back(lemma[1]);
  }
  else if (lemma.getKind() == kind::OR)
  {
    lits.insert(lits.end(), lemma.begin(), lemma.end());
  }
  else
  {
    lits.push_back(lemma);
  }
  for (size_t i = 0; i < lits.size(); ++i)
  {
    TNode lit = lits[i];
    if (expr::isBooleanConnective(lit))
    {
      lits.insert(lits.end(), lit.begin(), lit.end());
      continue;
    }
    Node exp = d_rlv->getExplanationForRelevant(lit);
    if (!exp.isNull())
    {
      incrementDifficulty(exp);
    }
  }
}

void DifficultyManager::incrementDifficulty(TNode a, uint64_t amount)
{
  auto it = d_dfmap.find(a);
  uint64_t current = it == d_dfmap.end() ? 0 : it->second;
  d_dfmap[a] = current + amount;
}

uint64_t DifficultyManager::getCurrentDifficulty(const Node& n) const
{
  auto it = d_dfmap.find(n);
  return it == d_dfmap.end() ? 0 : it->second;
}

void DifficultyManager::getDifficultyMap(std::map<Node, Node>& dmap,
                                         bool includeLemmas) const
{
  NodeManager* nm = nodeManager();
  for (const auto& [f, count] : d_dfmap)
  {
    if (includeLemmas || d_input.contains(f))
    {
      dmap[f] = nm->mkConstInt(Rational(Integer(count)));
    }
  }
}

bool DifficultyManager::needsCandidateModel() const
{
  return options().smt.difficultyMode == options::DifficultyMode::ModelCheck;
}

void DifficultyManager::notifyCandidateModel(TheoryModel* m)
{
  for (const context::CDList<Node>* list : {&d_inputList, &d_lemmaList})
  {
    for (const Node& f : *list)
    {
      Node value = m->getValue(f);
      if (!value.isConst() || !value.getConst<bool>())
      {
        incrementDifficulty(f);
      }
    }
  }
}

}  // namespace tovra::internal::theory
