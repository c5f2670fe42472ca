#include "theory_search_driver.h"

#include "context/context.h"
#include "fake_engines.h"
#include "smt/env.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::test {

namespace {

bool isConnective(TNode f)
{
  switch (f.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::IMPLIES:
    case kind::XOR:
    case kind::ITE: return true;
    case kind::EQUAL: return f[0].getType().isBoolean();
    default: return false;
  }
}

}  // namespace

TheorySearchDriver::TheorySearchDriver(Env& env, TheoryEngine& te)
    : d_env(env),
      d_te(te),
      d_lemmasSeen(fakeEngines().d_assertedLemmas.size()),
      d_numLemmas(0),
      d_numFullChecks(0),
      d_baseLevel(env.getContext()->getLevel())
{
}

TheorySearchDriver::~TheorySearchDriver() { backtrackToBase(); }

void TheorySearchDriver::assertFormula(const Node& f)
{
  d_formulas.emplace_back(f, d_env.getUserContext()->getLevel());
  collectAtoms(f);
}

void TheorySearchDriver::collectAtoms(TNode f)
{
  std::vector<TNode> stack{f};
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (n.isConst())
    {
      continue;
    }
    if (isConnective(n))
    {
      stack.insert(stack.end(), n.begin(), n.end());
      continue;
    }
    if (d_atomSet.insert(n).second)
    {
      d_atoms.push_back(n);
      d_newAtoms.push_back(n);
    }
  }
}

int TheorySearchDriver::evaluate(TNode f) const
{
  if (f.isConst())
  {
    return f.getConst<bool>() ? 1 : 0;
  }
  if (!isConnective(f))
  {
    const auto& values = fakeEngines().d_satValues;
    auto it = values.find(f);
    return it == values.end() ? -1 : (it->second ? 1 : 0);
  }
  std::vector<int> vals;
  for (TNode c : f)
  {
    vals.push_back(evaluate(c));
  }
  switch (f.getKind())
  {
    case kind::NOT: return vals[0] < 0 ? -1 : 1 - vals[0];
    case kind::AND:
    {
      int res = 1;
      for (int v : vals)
      {
        if (v == 0)
        {
          return 0;
        }
        res = v < 0 ? -1 : res;
      }
      return res;
    }
    case kind::OR:
    {
      int res = 0;
      for (int v : vals)
      {
        if (v == 1)
        {
          return 1;
        }
        res = v < 0 ? -1 : res;
      }
      return res;
    }
    case kind::IMPLIES:
      if (vals[0] == 0 || vals[1] == 1)
      {
        return 1;
      }
      return vals[0] == 1 && vals[1] == 0 ? 0 : -1;
    case kind::ITE:
      if (vals[0] < 0)
      {
        return vals[1] == vals[2] ? vals[1] : -1;
      }
      return vals[0] == 1 ? vals[1] : vals[2];
    default:
      // EQUAL over Booleans and XOR.
      if (vals[0] < 0 || vals[1] < 0)
      {
        return -1;
      }
      return (vals[0] == vals[1]) == (f.getKind() == kind::EQUAL) ? 1 : 0;
  }
}

bool TheorySearchDriver::anyFalse() const
{
  for (const auto& [f, level] : d_formulas)
  {
    if (evaluate(f) == 0)
    {
      return true;
    }
  }
  return false;
}

bool TheorySearchDriver::absorbLemmas()
{
  const auto& lemmas = fakeEngines().d_assertedLemmas;
  size_t atoms = d_newAtoms.size();
  for (; d_lemmasSeen < lemmas.size(); ++d_lemmasSeen)
  {
    ++d_numLemmas;
    Node f = lemmas[d_lemmasSeen].d_node.getProven();
    d_formulas.emplace_back(f, d_env.getUserContext()->getLevel());
    collectAtoms(f);
  }
  return d_newAtoms.size() != atoms;
}

TheorySearchDriver::Answer TheorySearchDriver::solve()
{
  backtrackToBase();
  d_te.presolve();
  while (true)
  {
    for (const Node& atom : d_newAtoms)
    {
      fakeEngines().d_satLiterals.insert(atom);
      d_te.preRegister(atom);
    }
    d_newAtoms.clear();
    absorbLemmas();
    Status s = search();
    if (s == Status::RESTART)
    {
      backtrackToBase();
      continue;
    }
    if (s == Status::CONFLICT)
    {
      backtrackToBase();
    }
    d_te.postsolve(s == Status::SAT ? prop::SAT_VALUE_TRUE
                                    : prop::SAT_VALUE_FALSE);
    return s == Status::SAT ? Answer::SAT : Answer::UNSAT;
  }
}

TheorySearchDriver::Status TheorySearchDriver::search()
{
  if (d_te.isInConflict() || anyFalse())
  {
    return Status::CONFLICT;
  }
  Node next;
  for (const Node& atom : d_atoms)
  {
    if (fakeEngines().d_satValues.count(atom) == 0)
    {
      next = atom;
      break;
    }
  }
  if (next.isNull())
  {
    while (true)
    {
      ++d_numFullChecks;
      d_te.check(theory::Theory::EFFORT_FULL);
      bool newAtoms = absorbLemmas();
      if (d_te.isInConflict() || anyFalse())
      {
        return Status::CONFLICT;
      }
      if (newAtoms)
      {
        return Status::RESTART;
      }
      if (!d_te.needCheck())
      {
        return Status::SAT;
      }
    }
  }
  context::Context* sat = d_env.getContext();
  for (bool value : {true, false})
  {
    sat->push();
    fakeEngines().d_satValues[next] = value;
    d_trail.push_back(next);
    d_te.assertFact(value ? next : next.notNode());
    d_te.check(theory::Theory::EFFORT_STANDARD);
    Status s = absorbLemmas() ? Status::RESTART : search();
    if (s != Status::CONFLICT)
    {
      return s;
    }
    fakeEngines().d_satValues.erase(next);
    d_trail.pop_back();
    sat->pop();
  }
  return Status::CONFLICT;
}

void TheorySearchDriver::backtrackToBase()
{
  for (const Node& atom : d_trail)
  {
    fakeEngines().d_satValues.erase(atom);
  }
  d_trail.clear();
  d_env.getContext()->popto(d_baseLevel);
}

void TheorySearchDriver::push()
{
  backtrackToBase();
  d_env.getUserContext()->push();
  d_env.getContext()->push();
  d_baseLevel = d_env.getContext()->getLevel();
}

void TheorySearchDriver::pop()
{
  backtrackToBase();
  d_env.getContext()->pop();
  d_env.getUserContext()->pop();
  d_baseLevel = d_env.getContext()->getLevel();
  uint32_t level = d_env.getUserContext()->getLevel();
  std::vector<std::pair<Node, uint32_t>> kept;
  for (const auto& entry : d_formulas)
  {
    if (entry.second <= level)
    {
      kept.push_back(entry);
    }
  }
  d_formulas.swap(kept);
  // What was preregistered above this level is gone: all atoms again.
  d_atoms.clear();
  d_atomSet.clear();
  d_newAtoms.clear();
  for (const auto& [f, lvl] : d_formulas)
  {
    collectAtoms(f);
  }
}

}  // namespace tovra::internal::test
