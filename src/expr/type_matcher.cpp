#include "expr/type_matcher.h"

#include <utility>

#include "expr/dtype.h"

namespace tovra::internal {

TypeMatcher::TypeMatcher(const TypeNode& dt) { addTypesFromDatatype(dt); }

void TypeMatcher::addTypesFromDatatype(const TypeNode& dt)
{
  std::vector<TypeNode> params = dt.isInstantiated()
                                     ? dt.getInstantiatedParamTypes()
                                     : dt.getDType().getParameters();
  size_t first = d_types.size();
  addTypes(params);
  for (size_t i = 0; i < params.size(); ++i)
  {
    if (dt.isParameterInstantiatedDatatype(i))
    {
      d_match[first + i] = d_types[first + i];
    }
  }
}

void TypeMatcher::addTypes(const std::vector<TypeNode>& types)
{
  for (const TypeNode& t : types)
  {
    addType(t);
  }
}

void TypeMatcher::addType(const TypeNode& t)
{
  d_types.push_back(t);
  d_match.push_back(TypeNode::null());
}

bool TypeMatcher::doMatching(const TypeNode& pattern, const TypeNode& tn)
{
  // Pairs still to match, with an explicit stack: types may be deep. They
  // are taken in the order of a left-to-right walk, so that a mismatch
  // leaves the same bindings behind as a recursive walk would.
  std::vector<std::pair<TypeNode, TypeNode>> stack{{pattern, tn}};
  while (!stack.empty())
  {
    auto [p, t] = std::move(stack.back());
    stack.pop_back();
    bool isVar = false;
    for (size_t k = 0; k < d_types.size(); ++k)
    {
      if (d_types[k] == p)
      {
        isVar = true;
        if (d_match[k].isNull())
        {
          d_match[k] = t;
        }
        else if (d_match[k] != t)
        {
          return false;
        }
        break;
      }
    }
    if (isVar || p == t)
    {
      continue;
    }
    uint32_t n = p.getNumChildren();
    if (p.getKind() != t.getKind() || n != t.getNumChildren() || n == 0)
    {
      return false;
    }
    for (uint32_t i = n; i > 0; --i)
    {
      stack.emplace_back(p[i - 1], t[i - 1]);
    }
  }
  return true;
}

void TypeMatcher::getTypes(std::vector<TypeNode>& types) const
{
  types = d_types;
}

void TypeMatcher::getMatches(std::vector<TypeNode>& types) const
{
  types.clear();
  for (size_t i = 0; i < d_types.size(); ++i)
  {
    types.push_back(d_match[i].isNull() ? d_types[i] : d_match[i]);
  }
}

}  // namespace tovra::internal
