#include "theory/datatypes/constructor_graph.h"

#include <algorithm>
#include <map>
#include <utility>

#include "expr/codatatype_bound_variable.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "util/integer.h"

namespace tovra::internal::theory::datatypes {

uint32_t ConstructorGraph::addLeaf(TNode t)
{
  d_nodes.push_back(Vertex{t, TypeNode::null(), false, false, {}});
  d_block.push_back(static_cast<uint32_t>(d_block.size()));
  d_numBlocks = static_cast<uint32_t>(d_block.size());
  return d_block.back();
}

uint32_t ConstructorGraph::addApplication(TNode op,
                                          const TypeNode& type,
                                          bool isCodatatype)
{
  d_nodes.push_back(Vertex{op, type, true, isCodatatype, {}});
  d_block.push_back(static_cast<uint32_t>(d_block.size()));
  d_numBlocks = static_cast<uint32_t>(d_block.size());
  return d_block.back();
}

void ConstructorGraph::addArgument(uint32_t v, uint32_t arg)
{
  d_nodes[v].d_args.push_back(arg);
}

void ConstructorGraph::computeBisimulation()
{
  // Hopcroft's refinement: a block of nodes and an argument position
  // split every block into the nodes whose argument at that position lies
  // in it and the others; of a split block only the smaller half needs to
  // split further, unless the whole block was still waiting to.
  uint32_t n = static_cast<uint32_t>(d_nodes.size());
  size_t arity = 0;
  for (const Vertex& x : d_nodes)
  {
    arity = std::max(arity, x.d_args.size());
  }
  // Initial blocks: one per operator, one per leaf term.
  std::map<std::pair<bool, Node>, uint32_t> labels;
  std::vector<uint32_t> label(n);
  for (uint32_t v = 0; v < n; ++v)
  {
    auto key = std::make_pair(d_nodes[v].d_isApp, d_nodes[v].d_label);
    label[v] = labels.emplace(key, static_cast<uint32_t>(labels.size()))
                   .first->second;
  }
  struct Block
  {
    uint32_t d_begin;
    uint32_t d_end;
    uint32_t d_marked;
  };
  std::vector<uint32_t> elems(n);
  std::vector<uint32_t> loc(n);
  std::vector<Block> blocks(labels.size(), Block{0, 0, 0});
  for (uint32_t v = 0; v < n; ++v)
  {
    ++blocks[label[v]].d_end;
  }
  uint32_t start = 0;
  for (Block& b : blocks)
  {
    uint32_t size = b.d_end;
    b.d_begin = b.d_marked = start;
    b.d_end = start;
    start += size;
  }
  for (uint32_t v = 0; v < n; ++v)
  {
    Block& b = blocks[label[v]];
    elems[b.d_end] = v;
    loc[v] = b.d_end++;
    d_block[v] = label[v];
  }
  for (Block& b : blocks)
  {
    b.d_marked = b.d_begin;
  }
  // The nodes whose argument p is w, for each position p and node w.
  std::vector<std::vector<uint32_t>> predStart(arity);
  std::vector<std::vector<uint32_t>> preds(arity);
  for (size_t p = 0; p < arity; ++p)
  {
    std::vector<uint32_t>& st = predStart[p];
    st.assign(n + 1, 0);
    for (const Vertex& x : d_nodes)
    {
      if (p < x.d_args.size())
      {
        ++st[x.d_args[p] + 1];
      }
    }
    for (uint32_t w = 0; w < n; ++w)
    {
      st[w + 1] += st[w];
    }
    std::vector<uint32_t> fill(st.begin(), st.end() - 1);
    preds[p].resize(st[n]);
    for (uint32_t v = 0; v < n; ++v)
    {
      if (p < d_nodes[v].d_args.size())
      {
        preds[p][fill[d_nodes[v].d_args[p]]++] = v;
      }
    }
  }
  std::vector<std::pair<uint32_t, size_t>> work;
  std::vector<bool> waiting;
  auto enqueue = [&](uint32_t b, size_t p) {
    if (waiting.size() <= b * arity + p)
    {
      waiting.resize((b + 1) * arity, false);
    }
    if (!waiting[b * arity + p])
    {
      waiting[b * arity + p] = true;
      work.emplace_back(b, p);
    }
  };
  for (uint32_t b = 0; b < blocks.size(); ++b)
  {
    for (size_t p = 0; p < arity; ++p)
    {
      enqueue(b, p);
    }
  }
  std::vector<uint32_t> splitter;
  std::vector<uint32_t> touched;
  while (!work.empty())
  {
    auto [sb, p] = work.back();
    work.pop_back();
    waiting[sb * arity + p] = false;
    splitter.assign(elems.begin() + blocks[sb].d_begin,
                    elems.begin() + blocks[sb].d_end);
    for (uint32_t w : splitter)
    {
      for (uint32_t i = predStart[p][w]; i < predStart[p][w + 1]; ++i)
      {
        uint32_t v = preds[p][i];
        Block& b = blocks[d_block[v]];
        if (loc[v] < b.d_marked)
        {
          continue;
        }
        if (b.d_marked == b.d_begin)
        {
          touched.push_back(d_block[v]);
        }
        uint32_t other = elems[b.d_marked];
        std::swap(elems[loc[v]], elems[b.d_marked]);
        loc[other] = loc[v];
        loc[v] = b.d_marked++;
      }
    }
    for (uint32_t y : touched)
    {
      Block& b = blocks[y];
      if (b.d_marked == b.d_end)
      {
        b.d_marked = b.d_begin;
        continue;
      }
      // The marked nodes leave for a new block z.
      uint32_t z = static_cast<uint32_t>(blocks.size());
      Block nb{b.d_begin, b.d_marked, b.d_begin};
      b.d_begin = b.d_marked;
      blocks.push_back(nb);
      for (uint32_t i = nb.d_begin; i < nb.d_end; ++i)
      {
        d_block[elems[i]] = z;
      }
      bool smaller = nb.d_end - nb.d_begin
                     <= blocks[y].d_end - blocks[y].d_begin;
      for (size_t q = 0; q < arity; ++q)
      {
        bool yWaits = y * arity + q < waiting.size()
                      && waiting[y * arity + q];
        enqueue(yWaits || smaller ? z : y, q);
      }
    }
    touched.clear();
  }
  d_numBlocks = static_cast<uint32_t>(blocks.size());
  d_cyclic.clear();
  d_termCache.clear();
}

void ConstructorGraph::computeCyclicBlocks()
{
  // The quotient graph: the arguments of one node of each block.
  std::vector<uint32_t> rep(d_numBlocks, 0);
  for (uint32_t v = static_cast<uint32_t>(d_nodes.size()); v-- > 0;)
  {
    rep[d_block[v]] = v;
  }
  // Tarjan's strongly connected components, with an explicit stack.
  std::vector<int64_t> index(d_numBlocks, -1);
  std::vector<int64_t> low(d_numBlocks, 0);
  std::vector<bool> onStack(d_numBlocks, false);
  std::vector<uint32_t> sccStack;
  std::vector<std::pair<uint32_t, size_t>> calls;
  int64_t counter = 0;
  d_cyclic.assign(d_numBlocks, false);
  d_component.assign(d_numBlocks, 0);
  uint32_t numComponents = 0;
  for (uint32_t root = 0; root < d_numBlocks; ++root)
  {
    if (index[root] >= 0)
    {
      continue;
    }
    calls.emplace_back(root, 0);
    while (!calls.empty())
    {
      auto& [b, next] = calls.back();
      if (next == 0 && index[b] < 0)
      {
        index[b] = low[b] = counter++;
        sccStack.push_back(b);
        onStack[b] = true;
      }
      const std::vector<uint32_t>& args = d_nodes[rep[b]].d_args;
      if (next < args.size())
      {
        uint32_t w = d_block[args[next++]];
        if (w == b)
        {
          d_cyclic[b] = true;
        }
        if (index[w] < 0)
        {
          calls.emplace_back(w, 0);
        }
        else if (onStack[w])
        {
          low[b] = std::min(low[b], index[w]);
        }
        continue;
      }
      uint32_t done = b;
      calls.pop_back();
      if (!calls.empty())
      {
        uint32_t parent = calls.back().first;
        low[parent] = std::min(low[parent], low[done]);
      }
      if (low[done] == index[done])
      {
        size_t first = sccStack.size();
        do
        {
          --first;
          onStack[sccStack[first]] = false;
          d_component[sccStack[first]] = numComponents;
        } while (sccStack[first] != done);
        ++numComponents;
        if (sccStack.size() - first > 1)
        {
          for (size_t i = first; i < sccStack.size(); ++i)
          {
            d_cyclic[sccStack[i]] = true;
          }
        }
        sccStack.resize(first);
      }
    }
  }
  d_termCache.assign(d_numBlocks, Node::null());
}

Node ConstructorGraph::mkTerm(uint32_t root)
{
  if (d_cyclic.size() != d_numBlocks)
  {
    computeCyclicBlocks();
  }
  NodeManager* nm = d_nodes[root].d_label.getNodeManager();
  // The codatatype blocks on the current path, with the number of
  // codatatype applications above each, as a map and in path order.
  std::map<uint32_t, uint32_t> onPath;
  std::vector<std::pair<uint32_t, uint32_t>> path;
  uint32_t depth = 0;
  // The term of a block on a cycle depends on the path only through the
  // blocks of its component on it, and their distances: terms are shared
  // between equal such keys.
  std::map<std::vector<uint32_t>, Node> cyclicTerms;
  auto keyOf = [&](uint32_t b) {
    std::vector<uint32_t> key{b};
    for (const auto& [pb, entry] : path)
    {
      if (d_component[pb] == d_component[b])
      {
        key.push_back(pb);
        key.push_back(depth - entry);
      }
    }
    return key;
  };
  struct Frame
  {
    uint32_t d_vertex;
    size_t d_next;
    std::vector<Node> d_args;
    std::vector<uint32_t> d_key;
  };
  std::vector<Frame> stack;
  // The term of v when it needs no unrolling; null otherwise.
  auto immediate = [&](uint32_t v) -> Node {
    const Vertex& x = d_nodes[v];
    if (!x.d_isApp)
    {
      return x.d_label;
    }
    uint32_t b = d_block[v];
    auto it = onPath.find(b);
    if (x.d_isCodatatype && it != onPath.end())
    {
      return nm->mkConst(CodatatypeBoundVariable(
          x.d_type, Integer(static_cast<int64_t>(depth - it->second - 1))));
    }
    if (!d_cyclic[b])
    {
      return d_termCache[b];
    }
    auto ct = cyclicTerms.find(keyOf(b));
    return ct == cyclicTerms.end() ? Node::null() : ct->second;
  };
  auto enter = [&](uint32_t v) {
    uint32_t b = d_block[v];
    std::vector<uint32_t> key;
    if (d_cyclic[b])
    {
      key = keyOf(b);
    }
    if (d_nodes[v].d_isCodatatype)
    {
      onPath[b] = depth;
      path.emplace_back(b, depth);
      ++depth;
    }
    stack.push_back(Frame{v, 0, {}, std::move(key)});
  };
  Node result = immediate(root);
  if (!result.isNull())
  {
    return result;
  }
  enter(root);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    const Vertex& x = d_nodes[f.d_vertex];
    if (f.d_next < x.d_args.size())
    {
      uint32_t a = x.d_args[f.d_next++];
      Node t = immediate(a);
      if (t.isNull())
      {
        enter(a);
      }
      else
      {
        f.d_args.push_back(t);
      }
      continue;
    }
    NodeBuilder nb(nm, kind::APPLY_CONSTRUCTOR);
    nb << x.d_label;
    for (const Node& a : f.d_args)
    {
      nb << a;
    }
    Node t = nb.constructNode();
    uint32_t b = d_block[f.d_vertex];
    if (x.d_isCodatatype)
    {
      onPath.erase(b);
      path.pop_back();
      --depth;
    }
    if (d_cyclic[b])
    {
      cyclicTerms[std::move(f.d_key)] = t;
    }
    else
    {
      d_termCache[b] = t;
    }
    stack.pop_back();
    if (stack.empty())
    {
      result = t;
    }
    else
    {
      stack.back().d_args.push_back(t);
    }
  }
  return result;
}

}  // namespace tovra::internal::theory::datatypes
