#include "theory/quantifiers/index_trie.h"

#include <algorithm>

namespace tovra::internal::theory::quantifiers {

IndexTrie::IndexTrie(bool ignoreFullySpecified)
    : d_ignoreFullySpecified(ignoreFullySpecified), d_root(new Node_())
{
}

IndexTrie::~IndexTrie() { freeRec(d_root); }

void IndexTrie::add(const std::vector<bool>& mask,
                    const std::vector<Node>& values)
{
  size_t cnt = static_cast<size_t>(std::count(mask.begin(), mask.end(), true));
  if (d_ignoreFullySpecified && cnt == mask.size())
  {
    return;
  }
  d_root = addRec(d_root, 0, cnt, mask, values);
}

IndexTrie::Node_* IndexTrie::addRec(Node_* n,
                                    size_t index,
                                    size_t cnt,
                                    const std::vector<bool>& mask,
                                    const std::vector<Node>& values)
{
  // Depth is the vector's length, a number of bound variables.
  if (n == nullptr)
  {
    return nullptr;
  }
  if (cnt == 0)
  {
    freeRec(n);
    return nullptr;
  }
  if (mask[index])
  {
    for (std::pair<Node, Node_*>& c : n->d_children)
    {
      if (c.first == values[index])
      {
        c.second = addRec(c.second, index + 1, cnt - 1, mask, values);
        return n;
      }
    }
    Node_* child = addRec(new Node_(), index + 1, cnt - 1, mask, values);
    n->d_children.emplace_back(values[index], child);
    return n;
  }
  Node_* blank = n->d_blank == nullptr ? new Node_() : n->d_blank;
  n->d_blank = addRec(blank, index + 1, cnt, mask, values);
  return n;
}

bool IndexTrie::find(const std::vector<Node>& members,
                     uint64_t& nonBlankLength) const
{
  return findRec(d_root, 0, members, nonBlankLength);
}

bool IndexTrie::findRec(const Node_* n,
                        size_t index,
                        const std::vector<Node>& members,
                        uint64_t& nonBlankLength) const
{
  if (n == nullptr || index >= members.size())
  {
    return true;
  }
  if (n->d_blank != nullptr
      && findRec(n->d_blank, index + 1, members, nonBlankLength))
  {
    return true;
  }
  if (members[index].isNull())
  {
    return false;
  }
  nonBlankLength = index + 1;
  for (const std::pair<Node, Node_*>& c : n->d_children)
  {
    if (c.first == members[index]
        && findRec(c.second, index + 1, members, nonBlankLength))
    {
      return true;
    }
  }
  return false;
}

void IndexTrie::freeRec(Node_* n)
{
  if (n == nullptr)
  {
    return;
  }
  for (std::pair<Node, Node_*>& c : n->d_children)
  {
    freeRec(c.second);
  }
  freeRec(n->d_blank);
  delete n;
}

}  // namespace tovra::internal::theory::quantifiers
