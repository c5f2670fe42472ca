#include "theory/substitution_minimize.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory {

namespace {

bool isVariable(TNode n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

/** The value of vars[i] at the first i where it is v, or null. */
Node lookup(TNode v,
            const std::vector<Node>& vars,
            const std::vector<Node>& subs)
{
  auto it = std::find(vars.begin(), vars.end(), v);
  return it == vars.end() ? Node::null() : subs[it - vars.begin()];
}

bool isZeroBv(TNode n)
{
  return n.getKind() == kind::CONST_BITVECTOR
         && n.getConst<BitVector>().getValue().sgn() == 0;
}

bool isOnesBv(TNode n)
{
  if (n.getKind() != kind::CONST_BITVECTOR)
  {
    return false;
  }
  const BitVector& bv = n.getConst<BitVector>();
  return bv == BitVector::mkOnes(bv.getSize());
}

bool isEmptyWord(TNode n)
{
  if (n.getKind() == kind::CONST_STRING)
  {
    return n.getConst<String>().size() == 0;
  }
  return n.getKind() == kind::CONST_SEQUENCE
         && n.getConst<Sequence>().size() == 0;
}

bool isRational(TNode n, int sign)
{
  return n.getKind() == kind::CONST_RATIONAL
                 || n.getKind() == kind::CONST_INTEGER
             ? n.getConst<Rational>().sgn() == sign
             : false;
}

}  // namespace

SubstitutionMinimize::SubstitutionMinimize(Env& env) : EnvObj(env) {}

bool SubstitutionMinimize::find(Node t,
                                Node target,
                                const std::vector<Node>& vars,
                                const std::vector<Node>& subs,
                                std::vector<Node>& reqVars)
{
  return findInternal(t, target, vars, subs, reqVars);
}

bool SubstitutionMinimize::findWithImplied(Node t,
                                           const std::vector<Node>& vars,
                                           const std::vector<Node>& subs,
                                           std::vector<Node>& reqVars,
                                           std::vector<Node>& impliedVars)
{
  NodeManager* nm = nodeManager();
  if (!findInternal(t, nm->mkConst(true), vars, subs, reqVars))
  {
    return false;
  }
  if (reqVars.empty())
  {
    return true;
  }
  std::vector<Node> conj;
  getConjuncts(t, conj);
  std::vector<Node> reqSubs;
  for (const Node& v : reqVars)
  {
    reqSubs.push_back(lookup(v, vars, subs));
  }
  std::unordered_map<Node, std::unordered_set<Node>> syms;
  std::vector<Node> finalVars;
  for (const Node& v : vars)
  {
    auto pos = std::find(reqVars.begin(), reqVars.end(), v);
    if (pos == reqVars.end())
    {
      continue;
    }
    size_t index = pos - reqVars.begin();
    Node kept = reqSubs[index];
    reqSubs[index] = v;
    bool implied = false;
    for (const Node& c : conj)
    {
      auto it = syms.find(c);
      if (it == syms.end())
      {
        it = syms.emplace(c, std::unordered_set<Node>()).first;
        expr::getSymbols(c, it->second);
      }
      if (it->second.count(v) == 0)
      {
        continue;
      }
      Node s = rewrite(c.substitute(
          reqVars.begin(), reqVars.end(), reqSubs.begin(), reqSubs.end()));
      std::vector<Node> sconj;
      getConjuncts(s, sconj);
      for (const Node& e : sconj)
      {
        if (e.getKind() == kind::EQUAL
            && ((e[0] == v && e[1].isConst()) || (e[1] == v && e[0].isConst())))
        {
          implied = true;
          break;
        }
      }
      if (implied)
      {
        break;
      }
    }
    if (implied)
    {
      // Its entry stays v: no later variable is implied through its value.
      impliedVars.push_back(v);
    }
    else
    {
      reqSubs[index] = kept;
      finalVars.push_back(v);
    }
  }
  reqVars = finalVars;
  return true;
}

bool SubstitutionMinimize::findInternal(Node t,
                                        Node target,
                                        const std::vector<Node>& vars,
                                        const std::vector<Node>& subs,
                                        std::vector<Node>& reqVars)
{
  std::unordered_map<TNode, Node> value;
  std::vector<TNode> stack{t};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = value.find(cur);
    if (it == value.end())
    {
      if (isVariable(cur))
      {
        Node s = lookup(cur, vars, subs);
        value[cur] = s.isNull() ? Node(cur) : s;
        continue;
      }
      value[cur] = Node::null();
      stack.push_back(cur);
      if (cur.getKind() == kind::APPLY_UF)
      {
        stack.push_back(cur.getOperator());
      }
      stack.insert(stack.end(), cur.begin(), cur.end());
    }
    else if (it->second.isNull())
    {
      if (cur.getNumChildren() == 0)
      {
        it->second = cur;
        continue;
      }
      NodeBuilder nb(nodeManager(), cur.getKind());
      if (cur.getKind() == kind::APPLY_UF)
      {
        nb << value[cur.getOperator()];
      }
      else if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << cur.getOperator();
      }
      for (TNode c : cur)
      {
        nb << value[c];
      }
      value[cur] = rewrite(nb.constructNode());
    }
  }
  if (value[t] != target)
  {
    // No justification: every variable of t counts as needed.
    for (const auto& [n, v] : value)
    {
      if (isVariable(n))
      {
        reqVars.push_back(n);
      }
    }
    return false;
  }
  std::unordered_set<TNode> visited;
  std::unordered_set<Node> needed;
  stack.push_back(t);
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    Node v = value[cur];
    if (v != cur)
    {
      if (isVariable(cur))
      {
        needed.insert(cur);
      }
      else if (cur.getKind() == kind::ITE && value[cur[0]].isConst())
      {
        stack.push_back(cur[0]);
        stack.push_back(value[cur[0]].getConst<bool>() ? cur[1] : cur[2]);
        continue;
      }
    }
    if (cur.getNumChildren() == 0)
    {
      continue;
    }
    if (cur.getKind() == kind::APPLY_UF
        && value[cur.getOperator()].getKind() == kind::LAMBDA)
    {
      Node lam = value[cur.getOperator()];
      stack.push_back(cur.getOperator());
      Node body = lam[1];
      for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
      {
        Node s = body.substitute(lam[0][i], value[cur[i]]);
        if (s != body)
        {
          body = rewrite(s);
          stack.push_back(cur[i]);
        }
      }
      continue;
    }
    if (cur.getNumChildren() >= 2)
    {
      bool justified = false;
      int64_t candidate = -1;
      for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
      {
        if (!isSingularArg(value[cur[i]], cur.getKind(), i))
        {
          continue;
        }
        if (visited.count(cur[i]) > 0)
        {
          justified = true;
          break;
        }
        if (candidate < 0)
        {
          candidate = i;
        }
      }
      if (justified)
      {
        continue;
      }
      if (candidate >= 0)
      {
        stack.push_back(cur[candidate]);
        continue;
      }
    }
    if (cur.getKind() == kind::APPLY_UF)
    {
      stack.push_back(cur.getOperator());
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  reqVars.insert(reqVars.end(), needed.begin(), needed.end());
  return true;
}

bool SubstitutionMinimize::isSingularArg(Node n, Kind k, unsigned arg)
{
  if (n.isNull() || !n.isConst())
  {
    return false;
  }
  switch (k)
  {
    case kind::AND: return n.getKind() == kind::CONST_BOOLEAN && !n.getConst<bool>();
    case kind::OR: return n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>();
    case kind::IMPLIES:
      return n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>() == (arg == 1);
    case kind::MULT: return isRational(n, 0);
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL: return arg == 0 && isRational(n, 0);
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_MULT: return isZeroBv(n);
    // A zero divisor gives all ones whatever the dividend; a zero dividend
    // fixes nothing, since (bvudiv 0 0) is all ones.
    case kind::BITVECTOR_UDIV: return arg == 1 && isZeroBv(n);
    case kind::BITVECTOR_UREM:
    case kind::BITVECTOR_SHL:
    case kind::BITVECTOR_LSHR:
    case kind::BITVECTOR_ASHR: return arg == 0 && isZeroBv(n);
    case kind::BITVECTOR_OR: return isOnesBv(n);
    case kind::STRING_SUBSTR:
      return (arg == 0 && isEmptyWord(n)) || (arg == 1 && isRational(n, -1))
             || (arg == 2 && (isRational(n, 0) || isRational(n, -1)));
    case kind::STRING_CONTAINS: return arg == 1 && isEmptyWord(n);
    case kind::STRING_INDEXOF: return arg == 2 && isRational(n, -1);
    default: return false;
  }
}

void getConjuncts(Node n, std::vector<Node>& conj)
{
  if (n.getKind() == kind::AND)
  {
    conj.insert(conj.end(), n.begin(), n.end());
  }
  else
  {
    conj.push_back(n);
  }
}

}  // namespace tovra::internal::theory
