#include "theory/quantifiers/inst_match_trie.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace tovra::internal::theory::quantifiers {

namespace {

/**
 * Depth first over valid nodes, keys in order, with an explicit stack:
 * calls visit with each prefix as long as q has bound variables.
 */
template <class Trie, class Children, class Visit>
void forEachVector(const Trie* root, size_t nvars, Children children, Visit visit)
{
  std::vector<Node> prefix;
  // Each entry: a node, and the keys of its children still to visit.
  std::vector<std::pair<const Trie*, std::vector<std::pair<Node, const Trie*>>>>
      stack;
  auto open = [&](const Trie* t) {
    std::vector<std::pair<Node, const Trie*>> kids = children(t);
    std::reverse(kids.begin(), kids.end());
    stack.emplace_back(t, std::move(kids));
  };
  if (children(root).empty() && prefix.size() == nvars)
  {
    visit(prefix);
    return;
  }
  open(root);
  while (!stack.empty())
  {
    auto& top = stack.back();
    if (top.second.empty())
    {
      stack.pop_back();
      if (!prefix.empty())
      {
        prefix.pop_back();
      }
      continue;
    }
    auto [key, child] = top.second.back();
    top.second.pop_back();
    prefix.push_back(key);
    if (prefix.size() == nvars)
    {
      visit(prefix);
      prefix.pop_back();
      continue;
    }
    open(child);
  }
}

/** One line "  ( t1<sep>t2 ... )" per vector. */
void printVectors(std::ostream& out,
                  const std::vector<std::vector<Node>>& insts,
                  const char* sep)
{
  for (const std::vector<Node>& v : insts)
  {
    out << "  ( ";
    for (size_t i = 0; i < v.size(); ++i)
    {
      out << (i == 0 ? "" : sep) << v[i];
    }
    out << " )" << std::endl;
  }
}

}  // namespace

bool InstMatchTrie::addInstMatch(Node q,
                                 const std::vector<Node>& m,
                                 ImtIndexOrder* imtio,
                                 bool onlyExist,
                                 size_t index)
{
  size_t depth = imtio == nullptr ? q[0].getNumChildren()
                                  : imtio->d_order.size();
  InstMatchTrie* cur = this;
  for (size_t d = index; d < depth; ++d)
  {
    Node key = m[imtio == nullptr ? d : imtio->d_order[d]];
    auto it = cur->d_data.find(key);
    if (it == cur->d_data.end())
    {
      if (!onlyExist)
      {
        for (; d < depth; ++d)
        {
          cur = &cur->d_data[m[imtio == nullptr ? d : imtio->d_order[d]]];
        }
      }
      return true;
    }
    cur = &it->second;
  }
  return false;
}

bool InstMatchTrie::existsInstMatch(Node q,
                                    const std::vector<Node>& m,
                                    ImtIndexOrder* imtio,
                                    size_t index)
{
  return !addInstMatch(q, m, imtio, true, index);
}

void InstMatchTrie::getInstantiations(
    Node q, std::vector<std::vector<Node>>& insts) const
{
  forEachVector(
      this,
      q[0].getNumChildren(),
      [](const InstMatchTrie* t) {
        std::vector<std::pair<Node, const InstMatchTrie*>> kids;
        for (const auto& c : t->d_data)
        {
          kids.emplace_back(c.first, &c.second);
        }
        return kids;
      },
      [&](const std::vector<Node>& v) { insts.push_back(v); });
}

void InstMatchTrie::print(std::ostream& out, Node q) const
{
  std::vector<std::vector<Node>> insts;
  getInstantiations(q, insts);
  printVectors(out, insts, ", ");
}

bool CDInstMatchTrie::addInstMatch(context::Context* c,
                                   Node q,
                                   const std::vector<Node>& m,
                                   size_t index,
                                   bool onlyExist)
{
  size_t depth = q[0].getNumChildren();
  CDInstMatchTrie* cur = this;
  bool isNew = false;
  for (size_t d = index;; ++d)
  {
    bool wasValid = cur->d_valid.get();
    if (!wasValid)
    {
      if (onlyExist)
      {
        return true;
      }
      cur->d_valid = true;
      isNew = true;
    }
    if (d == depth)
    {
      return isNew;
    }
    auto it = cur->d_data.find(m[d]);
    if (it == cur->d_data.end())
    {
      if (onlyExist)
      {
        return true;
      }
      auto child = std::make_unique<CDInstMatchTrie>(c);
      CDInstMatchTrie* next = child.get();
      cur->d_data.emplace(m[d], std::move(child));
      cur = next;
      isNew = true;
      continue;
    }
    cur = it->second.get();
  }
}

bool CDInstMatchTrie::existsInstMatch(context::Context* c,
                                      Node q,
                                      const std::vector<Node>& m,
                                      size_t index)
{
  return !addInstMatch(c, q, m, index, true);
}

void CDInstMatchTrie::getInstantiations(
    Node q, std::vector<std::vector<Node>>& insts) const
{
  if (!d_valid.get())
  {
    return;
  }
  forEachVector(
      this,
      q[0].getNumChildren(),
      [](const CDInstMatchTrie* t) {
        std::vector<std::pair<Node, const CDInstMatchTrie*>> kids;
        for (const auto& c : t->d_data)
        {
          if (c.second->d_valid.get())
          {
            kids.emplace_back(c.first, c.second.get());
          }
        }
        return kids;
      },
      [&](const std::vector<Node>& v) { insts.push_back(v); });
}

void CDInstMatchTrie::print(std::ostream& out, Node q) const
{
  std::vector<std::vector<Node>> insts;
  getInstantiations(q, insts);
  printVectors(out, insts, " ");
}

bool InstMatchTrieOrdered::addInstMatch(Node q, const std::vector<Node>& m)
{
  return d_imt.addInstMatch(q, m, d_imtio);
}

bool InstMatchTrieOrdered::existsInstMatch(Node q, const std::vector<Node>& m)
{
  return d_imt.existsInstMatch(q, m, d_imtio);
}

}  // namespace tovra::internal::theory::quantifiers
