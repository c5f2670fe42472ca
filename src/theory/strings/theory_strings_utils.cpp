#include "theory/strings/theory_strings_utils.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/regexp_loop.h"
#include "expr/regexp_repeat.h"
#include "expr/sequence.h"
#include "theory/strings/word.h"
#include "util/exception.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings::utils {

Node mkAnd(NodeManager* nm, const std::vector<Node>& a)
{
  std::vector<Node> au;
  std::unordered_set<Node> seen;
  for (const Node& n : a)
  {
    if (seen.insert(n).second)
    {
      au.push_back(n);
    }
  }
  if (au.empty())
  {
    return nm->mkConst(true);
  }
  return au.size() == 1 ? au[0] : nm->mkNode(kind::AND, au);
}

void flattenOp(Kind k, Node n, std::vector<Node>& conj)
{
  auto addLeaf = [&conj](const Node& t) {
    if (std::find(conj.begin(), conj.end(), t) == conj.end())
    {
      conj.push_back(t);
    }
  };
  if (n.getKind() != k)
  {
    addLeaf(n);
    return;
  }
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (!visited.insert(t).second)
    {
      continue;
    }
    if (t.getKind() == k)
    {
      for (size_t i = t.getNumChildren(); i > 0; --i)
      {
        stack.push_back(t[i - 1]);
      }
    }
    else
    {
      addLeaf(t);
    }
  }
}

Node mkConcat(const std::vector<Node>& c, const TypeNode& tn)
{
  if (c.size() == 1)
  {
    return c[0];
  }
  NodeManager* nm = tn.getNodeManager();
  if (c.empty())
  {
    if (tn.isRegExp())
    {
      return NodeManager::mkNode(kind::STRING_TO_REGEXP,
                                 nm->mkConst(String()));
    }
    return Word::mkEmptyWord(tn);
  }
  return nm->mkNode(tn.isStringLike() ? kind::STRING_CONCAT
                                      : kind::REGEXP_CONCAT,
                    c);
}

Node mkPrefix(Node t, Node n)
{
  Node zero = t.getNodeManager()->mkConstInt(Rational(0));
  return NodeManager::mkNode(kind::STRING_SUBSTR, t, zero, n);
}

Node mkSuffix(Node t, Node n)
{
  Node len = NodeManager::mkNode(kind::STRING_LENGTH, t);
  return NodeManager::mkNode(
      kind::STRING_SUBSTR, t, n, NodeManager::mkNode(kind::SUB, len, n));
}

Node mkPrefixExceptLen(Node t, Node n)
{
  Node len = NodeManager::mkNode(kind::STRING_LENGTH, t);
  return mkPrefix(t, NodeManager::mkNode(kind::SUB, len, n));
}

Node mkSuffixOfLen(Node t, Node n)
{
  Node len = NodeManager::mkNode(kind::STRING_LENGTH, t);
  return NodeManager::mkNode(
      kind::STRING_SUBSTR, t, NodeManager::mkNode(kind::SUB, len, n), n);
}

Node mkUnit(const TypeNode& tn, Node n)
{
  return NodeManager::mkNode(
      tn.isString() ? kind::STRING_UNIT : kind::SEQ_UNIT, n);
}

Node mkSubstrChain(Node base,
                   const std::vector<Node>& ss,
                   const std::vector<Node>& ls)
{
  for (size_t i = 0, n = ss.size(); i < n; ++i)
  {
    base = NodeManager::mkNode(kind::STRING_SUBSTR, base, ss[i], ls[i]);
  }
  return base;
}

Node mkConcatForConstSequence(const Node& c)
{
  std::vector<Node> units;
  for (const Node& e : c.getConst<Sequence>().getVec())
  {
    units.push_back(NodeManager::mkNode(kind::SEQ_UNIT, e));
  }
  return mkConcat(units, c.getType());
}

Node mkCodeRange(Node t, uint32_t alphaCard)
{
  NodeManager* nm = t.getNodeManager();
  Node lo = NodeManager::mkNode(kind::GEQ, t, nm->mkConstInt(Rational(0)));
  Node hi = NodeManager::mkNode(
      kind::LT, t, nm->mkConstInt(Rational(static_cast<uint64_t>(alphaCard))));
  return NodeManager::mkNode(kind::AND, lo, hi);
}

Node mkForallInternal(NodeManager* nm, Node bvl, Node body)
{
  throwNotYetSupported("bounded quantifiers of the strings theory");
}

Node mkAbstractStringValueForLength(Node n, Node len, size_t id)
{
  if (len.getKind() != kind::CONST_INTEGER
      || len.getConst<Rational>().sgn() < 0)
  {
    return Node::null();
  }
  throwNotYetSupported("witnessed string values of a given length");
}

void getConcat(Node n, std::vector<Node>& c)
{
  Kind k = n.getKind();
  if (k == kind::STRING_CONCAT || k == kind::REGEXP_CONCAT)
  {
    c.insert(c.end(), n.begin(), n.end());
  }
  else
  {
    c.push_back(n);
  }
}

Node getConstantComponent(Node t)
{
  if (t.getKind() == kind::STRING_TO_REGEXP)
  {
    return t[0].isConst() ? t[0] : Node::null();
  }
  return t.isConst() ? t : Node::null();
}

Node getConstantEndpoint(Node e, bool isSuf)
{
  if (e.getKind() == kind::STRING_IN_REGEXP)
  {
    e = e[1];
  }
  Kind k = e.getKind();
  if (k == kind::STRING_CONCAT || k == kind::REGEXP_CONCAT)
  {
    return getConstantComponent(isSuf ? e[e.getNumChildren() - 1] : e[0]);
  }
  return getConstantComponent(e);
}

Node decomposeSubstrChain(Node s, std::vector<Node>& ss, std::vector<Node>& ls)
{
  while (s.getKind() == kind::STRING_SUBSTR)
  {
    ss.push_back(s[1]);
    ls.push_back(s[2]);
    s = s[0];
  }
  std::reverse(ss.begin(), ss.end());
  std::reverse(ls.begin(), ls.end());
  return s;
}

std::pair<bool, std::vector<Node>> collectEmptyEqs(Node x)
{
  bool allEmptyEqs = true;
  std::set<Node> others;
  // Whether eq is an equality with an empty side; the other side to others.
  auto collect = [&others](const Node& eq) {
    if (eq.getKind() != kind::EQUAL)
    {
      return false;
    }
    if (Word::isEmpty(eq[0]))
    {
      others.insert(eq[1]);
      return true;
    }
    if (Word::isEmpty(eq[1]))
    {
      others.insert(eq[0]);
      return true;
    }
    return false;
  };
  if (x.getKind() == kind::EQUAL)
  {
    allEmptyEqs = collect(x);
  }
  else if (x.getKind() == kind::AND)
  {
    for (const Node& c : x)
    {
      if (!collect(c))
      {
        allEmptyEqs = false;
      }
    }
  }
  return {allEmptyEqs && !others.empty(),
          std::vector<Node>(others.begin(), others.end())};
}

bool isConstantLike(Node n)
{
  return n.isConst() || n.getKind() == kind::SEQ_UNIT
         || n.getKind() == kind::STRING_UNIT;
}

TypeNode getOwnerStringType(Node n)
{
  Kind k = n.getKind();
  if (isStringKind(k))
  {
    return n.getNodeManager()->stringType();
  }
  switch (k)
  {
    case kind::STRING_LENGTH:
    case kind::STRING_CONTAINS:
    case kind::STRING_INDEXOF:
    case kind::STRING_INDEXOF_RE:
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX:
    case kind::SEQ_NTH: return n[0].getType();
    default: return n.getType();
  }
}

bool isStringKind(Kind k)
{
  switch (k)
  {
    case kind::STRING_LT:
    case kind::STRING_LEQ:
    case kind::STRING_ITOS:
    case kind::STRING_STOI:
    case kind::STRING_TO_CODE:
    case kind::STRING_FROM_CODE:
    case kind::STRING_TO_LOWER:
    case kind::STRING_TO_UPPER: return true;
    default: return false;
  }
}

uint32_t getDefaultAlphabetCardinality() { return 196608; }

bool isCharacterRange(TNode t)
{
  for (TNode b : t)
  {
    if (b.getKind() != kind::CONST_STRING || b.getConst<String>().size() != 1)
    {
      return false;
    }
  }
  return true;
}

bool isUnboundedWildcard(const std::vector<Node>& rs, size_t start)
{
  for (size_t i = start, n = rs.size(); i < n; ++i)
  {
    if (rs[i].getKind() == kind::REGEXP_STAR)
    {
      return rs[i][0].getKind() == kind::REGEXP_ALLCHAR;
    }
    if (rs[i].getKind() != kind::REGEXP_ALLCHAR)
    {
      return false;
    }
  }
  return false;
}

bool isSimpleRegExp(Node r)
{
  std::vector<Node> comps;
  getConcat(r, comps);
  for (const Node& c : comps)
  {
    Kind k = c.getKind();
    bool simple =
        k == kind::REGEXP_ALLCHAR
        || (k == kind::REGEXP_STAR && c[0].getKind() == kind::REGEXP_ALLCHAR)
        || (k == kind::STRING_TO_REGEXP && c[0].isConst());
    if (!simple)
    {
      return false;
    }
  }
  return true;
}

void getRegexpComponents(Node r, std::vector<Node>& result)
{
  // An explicit stack of concatenations, so deep nests cost no recursion.
  std::vector<std::pair<Node, size_t>> stack{{r, 0}};
  while (!stack.empty())
  {
    auto& [t, i] = stack.back();
    if (t.getKind() != kind::REGEXP_CONCAT)
    {
      Node c = t;
      stack.pop_back();
      if (c.getKind() == kind::STRING_TO_REGEXP && c[0].isConst())
      {
        for (size_t j = 0, n = Word::getLength(c[0]); j < n; ++j)
        {
          result.push_back(NodeManager::mkNode(kind::STRING_TO_REGEXP,
                                               Word::substr(c[0], j, 1)));
        }
      }
      else
      {
        result.push_back(c);
      }
      continue;
    }
    if (i == t.getNumChildren())
    {
      stack.pop_back();
      continue;
    }
    Node child = t[i++];
    stack.emplace_back(child, 0);
  }
}

bool isRegExpKind(Kind k)
{
  switch (k)
  {
    case kind::STRING_TO_REGEXP:
    case kind::REGEXP_CONCAT:
    case kind::REGEXP_UNION:
    case kind::REGEXP_INTER:
    case kind::REGEXP_STAR:
    case kind::REGEXP_PLUS:
    case kind::REGEXP_OPT:
    case kind::REGEXP_RANGE:
    case kind::REGEXP_COMPLEMENT:
    case kind::REGEXP_NONE:
    case kind::REGEXP_ALL:
    case kind::REGEXP_ALLCHAR:
    case kind::REGEXP_LOOP:
    case kind::REGEXP_RV: return true;
    default: return false;
  }
}

uint32_t getRepeatAmount(TNode node)
{
  return node.getOperator().getConst<RegExpRepeat>().d_repeatAmount;
}

uint32_t getLoopMinOccurrences(TNode node)
{
  return node.getOperator().getConst<RegExpLoop>().d_loopMinOcc;
}

uint32_t getLoopMaxOccurrences(TNode node)
{
  return node.getOperator().getConst<RegExpLoop>().d_loopMaxOcc;
}

void printConcat(std::ostream& out, const std::vector<Node>& n)
{
  for (size_t i = 0, size = n.size(); i < size; ++i)
  {
    out << (i == 0 ? "" : " ++ ") << n[i];
  }
}

}  // namespace tovra::internal::theory::strings::utils
