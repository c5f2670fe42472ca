#include "theory/quantifiers/inst_match.h"

#include <algorithm>
#include <ostream>

#include "theory/quantifiers/ieval/inst_evaluator.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_registry.h"

namespace tovra::internal::theory::quantifiers {

InstMatch::InstMatch(Env& env, QuantifiersState& qs, TermRegistry& tr, Node q)
    : EnvObj(env), d_qs(qs), d_tr(tr), d_vals(q[0].getNumChildren()), d_quant(q)
{
}

void InstMatch::setEvaluatorMode(ieval::TermEvaluatorMode tev)
{
  d_ieval = d_tr.getEvaluator(d_quant, tev);
  if (d_ieval != nullptr)
  {
    d_ieval->resetAll(true);
  }
  d_pushed.clear();
}

bool InstMatch::set(size_t i, TNode n)
{
  if (!d_vals[i].isNull())
  {
    return d_qs.areEqual(d_vals[i], n);
  }
  if (d_ieval != nullptr)
  {
    if (!d_ieval->push(d_quant[0][i], n))
    {
      return false;
    }
    if (d_qs.isInConflict())
    {
      d_ieval->pop();
      return false;
    }
    d_pushed.push_back(i);
  }
  d_vals[i] = n;
  return true;
}

void InstMatch::reset(size_t i)
{
  if (d_ieval != nullptr)
  {
    auto it = std::find(d_pushed.begin(), d_pushed.end(), i);
    if (it != d_pushed.end())
    {
      // back to the level before slot i's push
      while (d_pushed.end() != it)
      {
        d_ieval->pop();
        d_vals[d_pushed.back()] = Node::null();
        d_pushed.pop_back();
      }
      return;
    }
  }
  d_vals[i] = Node::null();
}

void InstMatch::resetAll()
{
  for (Node& v : d_vals)
  {
    v = Node::null();
  }
  if (d_ieval != nullptr)
  {
    d_ieval->resetAll(true);
  }
  d_pushed.clear();
}

bool InstMatch::isComplete() const
{
  for (const Node& v : d_vals)
  {
    if (v.isNull())
    {
      return false;
    }
  }
  return true;
}

bool InstMatch::empty() const
{
  for (const Node& v : d_vals)
  {
    if (!v.isNull())
    {
      return false;
    }
  }
  return true;
}

void InstMatch::toStream(std::ostream& out) const
{
  out << "INST_MATCH( ";
  bool first = true;
  for (size_t i = 0, n = d_vals.size(); i < n; ++i)
  {
    if (d_vals[i].isNull())
    {
      continue;
    }
    out << (first ? "" : ", ") << i << " -> " << d_vals[i];
    first = false;
  }
  out << " )";
}

std::ostream& operator<<(std::ostream& out, const InstMatch& m)
{
  m.toStream(out);
  return out;
}

}  // namespace tovra::internal::theory::quantifiers
