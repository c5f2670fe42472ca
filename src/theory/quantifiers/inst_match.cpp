#include "theory/quantifiers/inst_match.h"

#include <ostream>

#include "theory/quantifiers/quantifiers_state.h"

namespace tovra::internal::theory::quantifiers {

InstMatch::InstMatch(Env& env, QuantifiersState& qs, TermRegistry&, Node q)
    : EnvObj(env), d_qs(qs), d_vals(q[0].getNumChildren()), d_quant(q)
{
}

bool InstMatch::set(size_t i, TNode n)
{
  if (!d_vals[i].isNull())
  {
    return d_qs.areEqual(d_vals[i], n);
  }
  d_vals[i] = n;
  return true;
}

void InstMatch::resetAll()
{
  for (Node& v : d_vals)
  {
    v = Node::null();
  }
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
