#include "expr/nary_match_trie.h"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "expr/nary_term_util.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"

namespace tovra::internal::expr {

namespace {

/** The trie key of a symbol: its operator, or the symbol itself. */
Node keyOf(const Node& s)
{
  return s.isNull() || !s.hasOperator() ? s : s.getOperator();
}

/** Appends the keys of s after s itself: end-of-list, then the children. */
void pushChildren(const Node& s, std::vector<Node>& syms)
{
  if (s.isNull() || !s.hasOperator())
  {
    return;
  }
  if (NodeManager::isNAryKind(s.getKind()))
  {
    syms.push_back(Node::null());
  }
  for (size_t i = s.getNumChildren(); i > 0; --i)
  {
    syms.push_back(s[i - 1]);
  }
}

}  // namespace

NaryMatchFrame::NaryMatchFrame(const std::vector<Node>& syms,
                               const NaryMatchTrie* t)
    : d_syms(syms), d_trie(t), d_index(0), d_variant(0), d_boundVar(false)
{
}

void NaryMatchTrie::addTerm(Node n)
{
  NaryMatchTrie* curr = this;
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node t = stack.back();
    stack.pop_back();
    if (!t.isNull() && !t.hasOperator()
        && t.getMetaKind() == kind::metakind::VARIABLE
        && std::find(curr->d_vars.begin(), curr->d_vars.end(), t)
               == curr->d_vars.end())
    {
      curr->d_vars.push_back(t);
    }
    curr = &curr->d_children[keyOf(t)];
    pushChildren(t, stack);
  }
  curr->d_data = n;
}

bool NaryMatchTrie::getMatches(Node n, NotifyMatch* ntm) const
{
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::unordered_map<Node, Node> smap;
  std::vector<NaryMatchFrame> stack;
  stack.emplace_back(std::vector<Node>{n}, this);
  while (!stack.empty())
  {
    NaryMatchFrame& f = stack.back();
    std::vector<Node> syms = f.d_syms;
    const NaryMatchTrie* node = f.d_trie;
    if (syms.empty())
    {
      if (!node->d_data.isNull()
          && !ntm->notify(n, node->d_data, vars, subs))
      {
        return false;
      }
      stack.pop_back();
      continue;
    }
    if (f.d_boundVar)
    {
      smap.erase(vars.back());
      vars.pop_back();
      subs.pop_back();
      f.d_boundVar = false;
    }
    if (f.d_index == 0)
    {
      f.d_index = 1;
      Node s = syms.back();
      syms.pop_back();
      auto it = node->d_children.find(keyOf(s));
      if (it != node->d_children.end())
      {
        pushChildren(s, syms);
        stack.emplace_back(syms, &it->second);
      }
      continue;
    }
    bool success = false;
    Node var;
    size_t taken = 0;
    while (!success && f.d_index <= node->d_vars.size())
    {
      Node v = node->d_vars[f.d_index - 1];
      TypeNode vt = v.getType();
      Node value;
      if (isListVar(v))
      {
        size_t len = f.d_variant;
        ++f.d_variant;
        // A run ends at the end-of-list key, at a symbol of another type,
        // and when no symbol is left.
        bool fits = len <= syms.size();
        NodeBuilder run(nm, kind::SEXPR);
        for (size_t j = 0; fits && j < len; ++j)
        {
          const Node& s = syms[syms.size() - 1 - j];
          fits = !s.isNull() && vt.isComparableTo(s.getType());
          if (fits)
          {
            run << s;
          }
        }
        if (!fits)
        {
          ++f.d_index;
          f.d_variant = 0;
          continue;
        }
        value = run.constructNode();
        taken = len;
      }
      else
      {
        const Node& s = syms.back();
        ++f.d_index;
        if (s.isNull() || !vt.isComparableTo(s.getType()))
        {
          continue;
        }
        value = s;
        taken = 1;
      }
      auto it = smap.find(v);
      if (it != smap.end())
      {
        if (it->second != value)
        {
          continue;
        }
      }
      else
      {
        vars.push_back(v);
        subs.push_back(value);
        smap[v] = value;
        f.d_boundVar = true;
      }
      success = true;
      var = v;
    }
    if (!success)
    {
      stack.pop_back();
      continue;
    }
    syms.resize(syms.size() - taken);
    const NaryMatchTrie* child = &node->d_children.find(var)->second;
    stack.emplace_back(syms, child);
  }
  return true;
}

void NaryMatchTrie::clear()
{
  d_children.clear();
  d_vars.clear();
  d_data = Node::null();
}

std::string NaryMatchTrie::debugPrint() const
{
  std::stringstream ss;
  std::vector<std::tuple<const NaryMatchTrie*, size_t, Node>> stack;
  stack.emplace_back(this, 0, Node::null());
  while (!stack.empty())
  {
    auto [trie, depth, key] = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < depth; ++i)
    {
      ss << "  ";
    }
    if (depth == 0)
    {
      ss << ".";
    }
    else
    {
      ss << key;
    }
    if (!key.isNull() && isListVar(key))
    {
      ss << " [*]";
    }
    ss << std::endl;
    for (const auto& [k, child] : trie->d_children)
    {
      stack.emplace_back(&child, depth + 1, k);
    }
  }
  return ss.str();
}

}  // namespace tovra::internal::expr
