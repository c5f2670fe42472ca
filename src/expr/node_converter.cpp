#include "expr/node_converter.h"

#include "expr/kind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

NodeConverter::NodeConverter(NodeManager* nm, bool mapResultsToSelf)
    : d_nodeManager(nm), d_mapResultsToSelf(mapResultsToSelf)
{
}

Node NodeConverter::convert(Node n, bool preserveTypes)
{
  if (n.isNull())
  {
    return n;
  }
  // Every term on the stack is kept alive by its parent, or, for a
  // replacement, by d_preConvertCache.
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = d_convertCache.find(cur);
    if (it == d_convertCache.end())
    {
      d_convertCache[cur] = Node::null();
      Node curp = preConvert(cur);
      if (curp == cur)
      {
        curp = Node::null();
      }
      d_preConvertCache[cur] = curp;
      if (!curp.isNull())
      {
        AlwaysAssert(!preserveTypes
                     || cur.getType().isComparableTo(curp.getType()))
            << "Pre-converting " << cur << " to " << curp << " changes type";
        stack.push_back(cur);
        stack.push_back(curp);
        continue;
      }
      if (!shouldTraverse(cur))
      {
        addToCache(cur, cur);
        continue;
      }
      stack.push_back(cur);
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stack.push_back(cur.getOperator());
      }
      stack.insert(stack.end(), cur.begin(), cur.end());
      continue;
    }
    if (!it->second.isNull())
    {
      continue;
    }
    Node curp = d_preConvertCache[cur];
    if (!curp.isNull())
    {
      Node ret = d_convertCache[curp];
      AlwaysAssert(!ret.isNull())
          << "The replacements of " << cur << " lead back to it";
      addToCache(cur, ret);
      continue;
    }
    std::vector<Node> converted;
    bool changed = false;
    auto collect = [&](TNode c) {
      auto ic = d_convertCache.find(c);
      AlwaysAssert(ic != d_convertCache.end() && !ic->second.isNull())
          << "The replacements of " << c << " lead back to it";
      changed = changed || ic->second != c;
      converted.push_back(ic->second);
    };
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      collect(cur.getOperator());
    }
    for (TNode c : cur)
    {
      collect(c);
    }
    Node ret = cur;
    if (preserveTypes)
    {
      if (changed)
      {
        NodeBuilder nb(d_nodeManager, cur.getKind());
        nb.append(converted.begin(), converted.end());
        ret = nb.constructNode();
      }
      Node cret = postConvert(ret);
      if (!cret.isNull() && cret != ret)
      {
        AlwaysAssert(cret.getType().isComparableTo(ret.getType()))
            << "Converting " << ret << " to " << cret << " changes type";
        ret = cret;
      }
    }
    else
    {
      Node cret = postConvertUntyped(cur, converted, changed);
      if (!cret.isNull())
      {
        ret = cret;
      }
    }
    addToCache(cur, ret);
  }
  return d_convertCache[n];
}

TypeNode NodeConverter::convertType(TypeNode tn)
{
  if (tn.isNull())
  {
    return tn;
  }
  std::vector<TypeNode> stack{tn};
  while (!stack.empty())
  {
    TypeNode cur = stack.back();
    stack.pop_back();
    auto it = d_convertTypeCache.find(cur);
    if (it == d_convertTypeCache.end())
    {
      d_convertTypeCache[cur] = TypeNode::null();
      TypeNode curp = preConvertType(cur);
      if (curp == cur)
      {
        curp = TypeNode::null();
      }
      d_preConvertTypeCache[cur] = curp;
      if (!curp.isNull())
      {
        stack.push_back(cur);
        stack.push_back(curp);
      }
      else if (cur.getNumChildren() == 0)
      {
        TypeNode ret = postConvertType(cur);
        // A null result keeps the leaf, as for compound types.
        addToTypeCache(cur, ret.isNull() ? cur : ret);
      }
      else
      {
        stack.push_back(cur);
        stack.insert(stack.end(), cur.begin(), cur.end());
      }
      continue;
    }
    if (!it->second.isNull())
    {
      continue;
    }
    TypeNode curp = d_preConvertTypeCache[cur];
    if (!curp.isNull())
    {
      TypeNode ret = d_convertTypeCache[curp];
      AlwaysAssert(!ret.isNull())
          << "The replacements of " << cur << " lead back to it";
      addToTypeCache(cur, ret);
      continue;
    }
    NodeBuilder nb(d_nodeManager, cur.getKind());
    for (const TypeNode& c : cur)
    {
      TypeNode cc = d_convertTypeCache[c];
      AlwaysAssert(!cc.isNull())
          << "The replacements of " << c << " lead back to it";
      nb << cc;
    }
    TypeNode ret = nb.constructTypeNode();
    TypeNode cret = postConvertType(ret);
    if (!cret.isNull() && cret != ret)
    {
      ret = cret;
    }
    addToTypeCache(cur, ret);
  }
  return d_convertTypeCache[tn];
}

bool NodeConverter::shouldTraverse(Node) { return true; }

Node NodeConverter::preConvert(Node n) { return n; }

Node NodeConverter::postConvert(Node n) { return n; }

Node NodeConverter::postConvertUntyped(Node orig,
                                       const std::vector<Node>&,
                                       bool)
{
  return orig;
}

TypeNode NodeConverter::preConvertType(TypeNode tn) { return tn; }

TypeNode NodeConverter::postConvertType(TypeNode tn) { return tn; }

void NodeConverter::addToCache(TNode cur, TNode ret)
{
  d_convertCache[cur] = ret;
  if (d_mapResultsToSelf)
  {
    d_convertCache[ret] = ret;
  }
}

void NodeConverter::addToTypeCache(TypeNode cur, TypeNode ret)
{
  d_convertTypeCache[cur] = ret;
  if (d_mapResultsToSelf)
  {
    d_convertTypeCache[ret] = ret;
  }
}

}  // namespace tovra::internal
