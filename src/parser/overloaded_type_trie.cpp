#include "parser/overloaded_type_trie.h"

namespace tovra::internal::parser {

namespace {

/** Splits the sort of a symbol into argument sorts and range sort. */
Sort splitSort(const Sort& s, std::vector<Sort>& args)
{
  if (s.isFunction())
  {
    args = s.getFunctionDomainSorts();
    return s.getFunctionCodomainSort();
  }
  if (s.isDatatypeConstructor())
  {
    args = s.getDatatypeConstructorDomainSorts();
    return s.getDatatypeConstructorCodomainSort();
  }
  if (s.isDatatypeSelector())
  {
    args.push_back(s.getDatatypeSelectorDomainSort());
    return s.getDatatypeSelectorCodomainSort();
  }
  return s;
}

}  // namespace

OverloadedTypeTrie::OverloadedTypeTrie(context::Context* c,
                                       bool allowRangeVariants)
    : d_activeOverloads(c), d_allowRangeVariants(allowRangeVariants)
{
}

OverloadedTypeTrie::~OverloadedTypeTrie()
{
}

bool OverloadedTypeTrie::bind(const std::string& name,
                              const Term& prev,
                              const Term& t)
{
  // Decide before marking anything: a refused binding must leave the
  // previous symbol as it was, visible and resolvable by its bare name.
  bool prevActive = d_activeOverloads.contains(prev);
  if ((!prevActive && clashesWithActive(name, prev)) ||
      clashesWithActive(name, t) || sameSlot(prev, t))
  {
    return false;
  }
  if (!prevActive)
  {
    markOverloaded(name, prev);
  }
  return markOverloaded(name, t);
}

bool OverloadedTypeTrie::sameSlot(const Term& a, const Term& b) const
{
  std::vector<Sort> argsA;
  std::vector<Sort> argsB;
  Sort rangeA = splitSort(a.getSort(), argsA);
  Sort rangeB = splitSort(b.getSort(), argsB);
  if (argsA != argsB)
  {
    return false;
  }
  return rangeA == rangeB || (!d_allowRangeVariants && !argsA.empty());
}

bool OverloadedTypeTrie::clashesWithActive(const std::string& name,
                                           const Term& t) const
{
  auto it = d_tries.find(name);
  if (it == d_tries.end())
  {
    return false;
  }
  std::vector<Sort> args;
  Sort range = splitSort(t.getSort(), args);
  const TypeArgTrie* node = it->second.get();
  for (const Sort& a : args)
  {
    auto cit = node->d_byArgSort.find(a);
    if (cit == node->d_byArgSort.end())
    {
      return false;
    }
    node = cit->second.get();
  }
  if (d_allowRangeVariants || args.empty())
  {
    auto rit = node->d_byRangeSort.find(range);
    return rit != node->d_byRangeSort.end() &&
           d_activeOverloads.contains(rit->second);
  }
  return !getOverloadedFunctionAt(node, false).isNull();
}

bool OverloadedTypeTrie::markOverloaded(const std::string& name, const Term& t)
{
  std::vector<Sort> args;
  Sort range = splitSort(t.getSort(), args);
  std::unique_ptr<TypeArgTrie>& root = d_tries[name];
  if (root == nullptr)
  {
    root = std::make_unique<TypeArgTrie>();
  }
  TypeArgTrie* node = root.get();
  for (const Sort& a : args)
  {
    std::unique_ptr<TypeArgTrie>& child = node->d_byArgSort[a];
    if (child == nullptr)
    {
      child = std::make_unique<TypeArgTrie>();
    }
    node = child.get();
  }
  if (d_allowRangeVariants || args.empty())
  {
    auto it = node->d_byRangeSort.find(range);
    if (it != node->d_byRangeSort.end() &&
        d_activeOverloads.contains(it->second))
    {
      return false;
    }
  }
  else if (!getOverloadedFunctionAt(node, false).isNull())
  {
    return false;
  }
  d_activeOverloads.insert(t);
  node->d_byRangeSort[range] = t;
  return true;
}

bool OverloadedTypeTrie::isOverloadedFunction(const Term& t) const
{
  return d_activeOverloads.contains(t);
}

Term OverloadedTypeTrie::getOverloadedFunctionAt(const TypeArgTrie* node,
                                                 bool unique) const
{
  Term found;
  for (const auto& entry : node->d_byRangeSort)
  {
    if (!d_activeOverloads.contains(entry.second))
    {
      continue;
    }
    if (!unique)
    {
      return entry.second;
    }
    if (!found.isNull())
    {
      return d_nullTerm;
    }
    found = entry.second;
  }
  return found;
}

Term OverloadedTypeTrie::getOverloadedConstantForType(const std::string& name,
                                                      const Sort& s) const
{
  auto it = d_tries.find(name);
  if (it == d_tries.end())
  {
    return d_nullTerm;
  }
  auto rit = it->second->d_byRangeSort.find(s);
  if (rit != it->second->d_byRangeSort.end() &&
      d_activeOverloads.contains(rit->second))
  {
    return rit->second;
  }
  return d_nullTerm;
}

Term OverloadedTypeTrie::getOverloadedFunctionForTypes(
    const std::string& name, const std::vector<Sort>& argTypes) const
{
  auto it = d_tries.find(name);
  if (it == d_tries.end())
  {
    return d_nullTerm;
  }
  const TypeArgTrie* node = it->second.get();
  for (const Sort& a : argTypes)
  {
    auto cit = node->d_byArgSort.find(a);
    if (cit == node->d_byArgSort.end())
    {
      return d_nullTerm;
    }
    node = cit->second.get();
  }
  return getOverloadedFunctionAt(node, true);
}

}  // namespace tovra::internal::parser
