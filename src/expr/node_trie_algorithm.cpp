#include "expr/node_trie_algorithm.h"

#include <vector>

#include "util/fatal_stream.h"

namespace tovra::internal {

void nodeTriePathPairProcess(const TNodeTrie* t,
                             size_t arity,
                             NodeTriePathPairProcessCallback& callback)
{
  // A second node of null means the two paths still share their prefix.
  struct Entry
  {
    const TNodeTrie* d_first;
    const TNodeTrie* d_second;
    size_t d_depth;
  };
  std::vector<Entry> stack{{t, nullptr, 0}};
  while (!stack.empty())
  {
    Entry e = stack.back();
    stack.pop_back();
    const auto& first = e.d_first->d_branches;
    if (e.d_depth == arity)
    {
      if (e.d_second != nullptr)
      {
        AlwaysAssert(!first.empty() && !e.d_second->d_branches.empty())
            << "a path of the trie is shorter than " << arity << " keys";
        callback.processData(first.begin()->first,
                             e.d_second->d_branches.begin()->first);
      }
      continue;
    }
    if (e.d_second == nullptr)
    {
      if (e.d_depth + 1 < arity)
      {
        for (const auto& p : first)
        {
          stack.push_back({&p.second, nullptr, e.d_depth + 1});
        }
      }
      for (auto j = first.begin(); j != first.end(); ++j)
      {
        auto k = j;
        for (++k; k != first.end(); ++k)
        {
          if (callback.considerPath(j->first, k->first))
          {
            stack.push_back({&j->second, &k->second, e.d_depth + 1});
          }
        }
      }
      continue;
    }
    for (const auto& pj : first)
    {
      for (const auto& pk : e.d_second->d_branches)
      {
        if (callback.considerPath(pj.first, pk.first))
        {
          stack.push_back({&pj.second, &pk.second, e.d_depth + 1});
        }
      }
    }
  }
}

}  // namespace tovra::internal
