#include "expr/subs.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

/** The position of the first occurrence of t in list, or list.size(). */
size_t indexOf(const std::vector<Node>& list, TNode t)
{
  return std::find(list.begin(), list.end(), t) - list.begin();
}

/** n with the terms of from replaced by those of to at the same place. */
Node substitute(const Node& n,
                const std::vector<Node>& from,
                const std::vector<Node>& to)
{
  if (from.empty())
  {
    return n;
  }
  Node::SubstitutionCache cache;
  return n.substitute(from.begin(), from.end(), to.begin(), to.end(), cache);
}

}  // namespace

bool Subs::contains(Node v) const
{
  return indexOf(d_domain, v) < d_domain.size();
}

Node Subs::getSubs(Node v) const
{
  size_t i = indexOf(d_domain, v);
  return i < d_domain.size() ? d_range[i] : Node::null();
}

std::optional<Node> Subs::find(TNode v) const
{
  size_t i = indexOf(d_domain, v);
  if (i < d_domain.size())
  {
    return d_range[i];
  }
  return std::nullopt;
}

void Subs::add(Node v)
{
  Node s = NodeManager::mkDummySkolem("sk", v.getType());
  add(v, s);
}

void Subs::add(const Node& v, const Node& s)
{
  d_domain.push_back(v);
  d_range.push_back(s);
}

void Subs::add(const std::vector<Node>& vs)
{
  for (const Node& v : vs)
  {
    add(v);
  }
}

void Subs::add(const std::vector<Node>& vs, const std::vector<Node>& ss)
{
  AlwaysAssert(ss.size() >= vs.size())
      << "a substitution of " << vs.size() << " terms given only "
      << ss.size() << " substitutes";
  for (size_t i = 0; i < vs.size(); ++i)
  {
    add(vs[i], ss[i]);
  }
}

void Subs::addEquality(Node eq)
{
  AlwaysAssert(eq.getNumChildren() >= 2)
      << "an equality to substitute needs two sides, got " << eq;
  add(eq[0], eq[1]);
}

void Subs::append(Subs& s)
{
  // Indexed, so that appending a substitution to itself terminates.
  size_t n = s.size();
  for (size_t i = 0; i < n; ++i)
  {
    add(s.d_domain[i], s.d_range[i]);
  }
}

Node Subs::apply(const Node& n) const
{
  return substitute(n, d_domain, d_range);
}

Node Subs::rapply(Node n) const { return substitute(n, d_range, d_domain); }

void Subs::applyToRange(Subs& s) const
{
  if (empty())
  {
    return;
  }
  for (Node& r : s.d_range)
  {
    r = apply(r);
  }
}

void Subs::rapplyToRange(Subs& s) const
{
  if (empty())
  {
    return;
  }
  for (Node& r : s.d_range)
  {
    r = rapply(r);
  }
}

Node Subs::getEquality(size_t i) const
{
  AlwaysAssert(i < d_domain.size())
      << "no pair " << i << " in a substitution of " << d_domain.size();
  return d_domain[i].eqNode(d_range[i]);
}

std::map<Node, Node> Subs::toMap() const
{
  std::map<Node, Node> m;
  for (size_t i = 0; i < d_domain.size(); ++i)
  {
    m[d_domain[i]] = d_range[i];
  }
  return m;
}

std::string Subs::toString() const
{
  std::stringstream ss;
  ss << "[";
  for (size_t i = 0; i < d_domain.size(); ++i)
  {
    if (i > 0)
    {
      ss << " ";
    }
    ss << d_domain[i] << " -> " << d_range[i];
  }
  ss << "]";
  return ss.str();
}

void Subs::clear()
{
  d_domain.clear();
  d_range.clear();
}

std::ostream& operator<<(std::ostream& out, const Subs& s)
{
  return out << s.toString();
}

}  // namespace tovra::internal
