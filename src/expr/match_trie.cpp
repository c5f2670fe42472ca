#include "expr/match_trie.h"

#include <algorithm>
#include <unordered_map>

#include "expr/type_node.h"

namespace tovra::internal::expr {

namespace {

bool isVariable(TNode n) { return n.getMetaKind() == kind::metakind::VARIABLE; }

}  // namespace

void MatchTrie::addTerm(Node n)
{
  MatchTrie* curr = this;
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node c = stack.back();
    stack.pop_back();
    if (c.hasOperator())
    {
      curr = &curr->d_children[c.getOperator()][c.getNumChildren()];
      stack.insert(stack.end(), c.begin(), c.end());
      continue;
    }
    if (isVariable(c)
        && std::find(curr->d_vars.begin(), curr->d_vars.end(), c)
               == curr->d_vars.end())
    {
      curr->d_vars.push_back(c);
    }
    curr = &curr->d_children[c][0];
  }
  curr->d_data = n;
}

bool MatchTrie::getMatches(Node n, NotifyMatch* ntm)
{
  struct Frame
  {
    std::vector<Node> d_pending;
    MatchTrie* d_node;
    /** -1 while the head edge has not been tried. */
    int64_t d_index;
    bool d_bound;
  };
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::unordered_map<Node, Node> smap;
  std::vector<Frame> stack;
  stack.push_back(Frame{{n}, this, -1, false});
  while (!stack.empty())
  {
    Frame& f = stack.back();
    std::vector<Node> pending = f.d_pending;
    if (pending.empty())
    {
      if (!f.d_node->d_data.isNull()
          && !ntm->notify(n, f.d_node->d_data, vars, subs))
      {
        return false;
      }
      stack.pop_back();
      continue;
    }
    Node c = pending.back();
    pending.pop_back();
    MatchTrie* node = f.d_node;
    if (f.d_index == -1)
    {
      f.d_index = 0;
      if (isVariable(c))
      {
        // A variable of the term is matched by pattern variables only.
        continue;
      }
      Node head = c.hasOperator() ? c.getOperator() : c;
      unsigned nchildren = c.hasOperator() ? c.getNumChildren() : 0;
      auto it = node->d_children.find(head);
      if (it == node->d_children.end())
      {
        continue;
      }
      auto itc = it->second.find(nchildren);
      if (itc == it->second.end())
      {
        continue;
      }
      if (c.hasOperator())
      {
        pending.insert(pending.end(), c.begin(), c.end());
      }
      MatchTrie* child = &itc->second;
      stack.push_back(Frame{pending, child, -1, false});
      continue;
    }
    if (f.d_bound)
    {
      smap.erase(vars.back());
      vars.pop_back();
      subs.pop_back();
      f.d_bound = false;
    }
    if (f.d_index == static_cast<int64_t>(node->d_vars.size()))
    {
      stack.pop_back();
      continue;
    }
    Node v = node->d_vars[f.d_index];
    ++f.d_index;
    auto it = smap.find(v);
    bool goOn;
    if (it != smap.end())
    {
      goOn = it->second == c;
    }
    else
    {
      goOn = v.getType() == c.getType();
      if (goOn)
      {
        vars.push_back(v);
        subs.push_back(c);
        smap[v] = c;
        f.d_bound = true;
      }
    }
    if (goOn)
    {
      MatchTrie* child = &node->d_children[v][0];
      stack.push_back(Frame{pending, child, -1, false});
    }
  }
  return true;
}

void MatchTrie::clear()
{
  d_children.clear();
  d_vars.clear();
  d_data = Node::null();
}

}  // namespace tovra::internal::expr
