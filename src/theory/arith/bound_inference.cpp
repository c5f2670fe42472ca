#include "theory/arith/bound_inference.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "expr/node_manager.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/comparison.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith {

std::ostream& operator<<(std::ostream& os, const Bounds& b)
{
  return os << (b.lower_strict ? '(' : '[') << b.lower_value << " .. "
            << b.upper_value << (b.upper_strict ? ')' : ']');
}

BoundInference::BoundInference(Env& env) : EnvObj(env) {}

BoundInference::~BoundInference() {}

void BoundInference::reset() { d_bounds.clear(); }

Bounds& BoundInference::get_or_add(const Node& lhs) { return d_bounds[lhs]; }

Bounds BoundInference::get(const Node& lhs) const
{
  auto it = d_bounds.find(lhs);
  return it == d_bounds.end() ? Bounds() : it->second;
}

const BoundInference::BoundsMap& BoundInference::get() const
{
  return d_bounds;
}

bool BoundInference::add(const Node& n, bool onlyVariables)
{
  Node r = rewrite(n);
  if (r.getKind() == kind::CONST_BOOLEAN)
  {
    return false;
  }
  auto [p, k, c] = linear::Comparison::parseNormalForm(r).decompose(true);
  if ((onlyVariables && !p.isVariable()) || k == kind::DISTINCT)
  {
    return false;
  }
  Node lhs = p.getNode();
  Node value = c.getNode();
  if (lhs.getType().isInteger())
  {
    // Strict integer bounds become non-strict ones on the next integer.
    NodeManager* nm = nodeManager();
    const Rational& b = c.getValue();
    switch (k)
    {
      case kind::LT:
        value = nm->mkConstInt(Rational((b - Rational(1)).ceiling()));
        k = kind::LEQ;
        break;
      case kind::LEQ:
        value = nm->mkConstInt(Rational(b.floor()));
        break;
      case kind::GT:
        value = nm->mkConstInt(Rational((b + Rational(1)).floor()));
        k = kind::GEQ;
        break;
      case kind::GEQ:
        value = nm->mkConstInt(Rational(b.ceiling()));
        break;
      default: value = nm->mkConstInt(b); break;
    }
  }
  switch (k)
  {
    case kind::EQUAL:
      update_lower_bound(n, lhs, value, false);
      update_upper_bound(n, lhs, value, false);
      break;
    case kind::LEQ: update_upper_bound(n, lhs, value, false); break;
    case kind::LT: update_upper_bound(n, lhs, value, true); break;
    case kind::GT: update_lower_bound(n, lhs, value, true); break;
    case kind::GEQ: update_lower_bound(n, lhs, value, false); break;
    default: return false;
  }
  return true;
}

bool BoundInference::updateFixed(Bounds& b, const Node& lhs) const
{
  if (b.lower_strict || b.upper_strict || b.lower_value != b.upper_value)
  {
    return false;
  }
  b.upper_bound = rewrite(mkEquality(lhs, b.upper_value));
  b.lower_bound = b.upper_bound;
  return true;
}

void BoundInference::update_lower_bound(const Node& origin,
                                        const Node& lhs,
                                        const Node& value,
                                        bool strict)
{
  Bounds& b = get_or_add(lhs);
  NodeManager* nm = nodeManager();
  if (!b.lower_value.isNull()
      && b.lower_value.getConst<Rational>() >= value.getConst<Rational>())
  {
    // Only a strict bound at the very same value tightens the side.
    if (strict && b.lower_value == value)
    {
      b.lower_strict = true;
      b.lower_bound = rewrite(nm->mkNode(kind::GT, lhs, value));
      b.lower_origin = origin;
    }
    return;
  }
  b.lower_value = value;
  b.lower_strict = strict;
  b.lower_origin = origin;
  if (!updateFixed(b, lhs))
  {
    b.lower_bound =
        rewrite(nm->mkNode(strict ? kind::GT : kind::GEQ, lhs, value));
  }
}

void BoundInference::update_upper_bound(const Node& origin,
                                        const Node& lhs,
                                        const Node& value,
                                        bool strict)
{
  Bounds& b = get_or_add(lhs);
  NodeManager* nm = nodeManager();
  if (!b.upper_value.isNull()
      && b.upper_value.getConst<Rational>() <= value.getConst<Rational>())
  {
    if (strict && b.upper_value == value)
    {
      b.upper_strict = true;
      b.upper_bound = rewrite(nm->mkNode(kind::LT, lhs, value));
      b.upper_origin = origin;
    }
    return;
  }
  b.upper_value = value;
  b.upper_strict = strict;
  b.upper_origin = origin;
  if (!updateFixed(b, lhs))
  {
    b.upper_bound =
        rewrite(nm->mkNode(strict ? kind::LT : kind::LEQ, lhs, value));
  }
}

void BoundInference::replaceByOrigins(std::vector<Node>& conflict) const
{
  if (conflict.empty() || d_bounds.empty())
  {
    return;
  }
  // The entries in term order, and per bound literal the positions of the
  // entries that state it: each literal visits only the entries it matches.
  std::vector<const Bounds*> entries;
  std::unordered_map<Node, std::vector<size_t>> byLiteral;
  for (const auto& entry : d_bounds)
  {
    const Bounds& b = entry.second;
    size_t i = entries.size();
    entries.push_back(&b);
    if (!b.lower_bound.isNull())
    {
      byLiteral[b.lower_bound].push_back(i);
    }
    if (!b.upper_bound.isNull() && b.upper_bound != b.lower_bound)
    {
      byLiteral[b.upper_bound].push_back(i);
    }
  }
  std::vector<Node> appended;
  for (Node& x : conflict)
  {
    size_t from = 0;
    for (;;)
    {
      auto it = byLiteral.find(x);
      if (it == byLiteral.end())
      {
        break;
      }
      const std::vector<size_t>& positions = it->second;
      auto pos = std::lower_bound(positions.begin(), positions.end(), from);
      if (pos == positions.end())
      {
        break;
      }
      const Bounds& b = *entries[*pos];
      from = *pos + 1;
      if (x == b.lower_bound && x == b.upper_bound)
      {
        if (x != b.lower_origin && x != b.upper_origin)
        {
          x = b.lower_origin;
          appended.push_back(b.upper_origin);
        }
      }
      else if (x == b.lower_bound)
      {
        x = b.lower_origin;
      }
      else
      {
        x = b.upper_origin;
      }
    }
  }
  conflict.insert(conflict.end(), appended.begin(), appended.end());
}

std::ostream& operator<<(std::ostream& os, const BoundInference& bi)
{
  os << "Bounds:" << std::endl;
  for (const auto& [lhs, b] : bi.get())
  {
    os << "\t" << lhs << " -> " << b.lower_value << ".." << b.upper_value
       << std::endl;
  }
  return os;
}

}  // namespace tovra::internal::theory::arith
