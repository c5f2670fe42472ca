#include "theory/strings/regexp_entail.h"

#include <algorithm>
#include <unordered_set>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

struct RegExpEntailConstantBoundLowerId
{
};
struct RegExpEntailConstantBoundUpperId
{
};
/** A constant bound of the lengths a regular expression accepts, or null. */
using RegExpBoundLowerAttr =
    expr::Attribute<RegExpEntailConstantBoundLowerId, Node>;
using RegExpBoundUpperAttr =
    expr::Attribute<RegExpEntailConstantBoundUpperId, Node>;

/** The regular expression of all strings. */
bool isSigmaStar(const Node& r)
{
  return r.getKind() == kind::REGEXP_STAR
         && r[0].getKind() == kind::REGEXP_ALLCHAR;
}

/** The first code point of a constant string. */
uint32_t firstChar(const Node& n) { return n.getConst<String>().front(); }

}  // namespace

RegExpEntail::RegExpEntail(NodeManager* nm, Rewriter* r)
    : d_arithEntail(nm, r, false),
      d_zero(nm->mkConstInt(Rational(0))),
      d_one(nm->mkConstInt(Rational(1)))
{
}

bool RegExpEntail::isConstRegExp(TNode r)
{
  if (r.isNull())
  {
    return false;
  }
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{r};
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (!visited.insert(t).second)
    {
      continue;
    }
    Kind k = t.getKind();
    if (k == kind::STRING_TO_REGEXP)
    {
      if (!t[0].isConst())
      {
        return false;
      }
    }
    else if (k == kind::REGEXP_RANGE)
    {
      if (!utils::isCharacterRange(t))
      {
        return false;
      }
    }
    else if (k == kind::REGEXP_RV || !utils::isRegExpKind(k))
    {
      return false;
    }
    else
    {
      stack.insert(stack.end(), t.begin(), t.end());
    }
  }
  return true;
}

bool RegExpEntail::hasEpsilonNode(TNode node)
{
  if (node.isNull())
  {
    return false;
  }
  for (TNode c : node)
  {
    if (c.getKind() == kind::STRING_TO_REGEXP && Word::isEmpty(c[0]))
    {
      return true;
    }
  }
  return false;
}

Node RegExpEntail::getFixedLengthForRegexp(TNode n)
{
  if (n.isNull())
  {
    return Node::null();
  }
  NodeManager* nm = n.getNodeManager();
  // Sums and agreements of the children, bottom-up with an explicit stack.
  std::unordered_map<TNode, Node> fixed;
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [t, childrenDone] = stack.back();
    stack.pop_back();
    if (fixed.find(t) != fixed.end())
    {
      continue;
    }
    Kind k = t.getKind();
    bool composite = k == kind::REGEXP_UNION || k == kind::REGEXP_INTER
                     || k == kind::REGEXP_CONCAT;
    if (composite && !childrenDone)
    {
      stack.emplace_back(t, true);
      for (TNode c : t)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    Node res;
    if (k == kind::STRING_TO_REGEXP)
    {
      if (t[0].isConst())
      {
        res = nm->mkConstInt(Rational(Word::getLength(t[0])));
      }
    }
    else if (k == kind::REGEXP_RANGE || k == kind::REGEXP_ALLCHAR)
    {
      res = nm->mkConstInt(Rational(1));
    }
    else if (k == kind::REGEXP_CONCAT)
    {
      Rational sum(0);
      bool all = true;
      for (TNode c : t)
      {
        const Node& cl = fixed[c];
        if (cl.isNull())
        {
          all = false;
          break;
        }
        sum = sum + cl.getConst<Rational>();
      }
      if (all)
      {
        res = nm->mkConstInt(sum);
      }
    }
    else if (composite)
    {
      // A union or intersection: the one length all children share.
      for (TNode c : t)
      {
        const Node& cl = fixed[c];
        if (cl.isNull() || (!res.isNull() && cl != res))
        {
          res = Node::null();
          break;
        }
        res = cl;
      }
    }
    fixed[t] = res;
  }
  return fixed[n];
}

bool RegExpEntail::getConstantBoundCache(TNode n, bool isLower, Node& c)
{
  const expr::attr::AttributeManager* am =
      n.getNodeManager()->getAttributeManager();
  return isLower
             ? am->hasAttribute(n.getNodeValue(), RegExpBoundLowerAttr(), &c)
             : am->hasAttribute(n.getNodeValue(), RegExpBoundUpperAttr(), &c);
}

void RegExpEntail::setConstantBoundCache(TNode n, Node c, bool isLower)
{
  NodeManager* nm = n.getNodeManager();
  if (isLower)
  {
    nm->setAttribute(n, RegExpBoundLowerAttr(), c);
  }
  else
  {
    nm->setAttribute(n, RegExpBoundUpperAttr(), c);
  }
}

Node RegExpEntail::getConstantBoundLengthForRegexp(TNode n, bool isLower) const
{
  NodeManager* nm = n.getNodeManager();
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [t, childrenDone] = stack.back();
    stack.pop_back();
    Node cached;
    if (getConstantBoundCache(t, isLower, cached))
    {
      continue;
    }
    Kind k = t.getKind();
    bool composite = k == kind::REGEXP_UNION || k == kind::REGEXP_INTER
                     || k == kind::REGEXP_CONCAT;
    if (composite && !childrenDone)
    {
      stack.emplace_back(t, true);
      for (size_t i = t.getNumChildren(); i > 0; --i)
      {
        stack.emplace_back(t[i - 1], false);
      }
      continue;
    }
    Node res;
    if (k == kind::STRING_TO_REGEXP)
    {
      res = d_arithEntail.getConstantBoundLength(t[0], isLower);
    }
    else if (k == kind::REGEXP_RANGE || k == kind::REGEXP_ALLCHAR)
    {
      res = d_one;
    }
    else if (composite)
    {
      bool success = true;
      bool first = true;
      Rational acc;
      for (TNode c : t)
      {
        Node cb;
        getConstantBoundCache(c, isLower, cb);
        if (cb.isNull())
        {
          if (k == kind::REGEXP_INTER)
          {
            // A child without an upper bound does not bound the others.
            continue;
          }
          success = false;
          break;
        }
        const Rational& v = cb.getConst<Rational>();
        if (first)
        {
          acc = v;
          first = false;
        }
        else if (k == kind::REGEXP_CONCAT)
        {
          acc = acc + v;
        }
        else if ((k == kind::REGEXP_UNION) == isLower)
        {
          acc = std::min(acc, v);
        }
        else
        {
          acc = std::max(acc, v);
        }
      }
      if (success && !first)
      {
        res = nm->mkConstInt(acc);
      }
    }
    if (res.isNull() && isLower)
    {
      res = d_zero;
    }
    setConstantBoundCache(t, res, isLower);
  }
  Node c;
  getConstantBoundCache(n, isLower, c);
  return c;
}

Node RegExpEntail::simpleRegexpConsume(NodeManager* nm,
                                       std::vector<Node>& mss,
                                       std::vector<Node>& mrs,
                                       int dir)
{
  Node emp = nm->mkConst(String());
  TypeNode stype = nm->stringType();
  for (int t = 0; t < 2; ++t)
  {
    bool isRev = t == 0;
    if (dir < 0 || dir == t)
    {
      bool progress = true;
      while (progress && !mss.empty() && !mrs.empty())
      {
        progress = false;
        Node xc = mss.back();
        Node rc = mrs.back();
        if (rc.getKind() == kind::STRING_TO_REGEXP)
        {
          std::vector<Node> rcc;
          utils::getConcat(rc[0], rcc);
          Node c = isRev ? rcc.back() : rcc.front();
          Node rest;
          if (xc == c)
          {
            mss.pop_back();
            progress = true;
          }
          else if (c.isConst() && Word::getLength(c) == 0)
          {
            progress = true;
          }
          else if (xc.isConst() && c.isConst())
          {
            size_t index;
            rest = Word::splitConstant(xc, c, index, isRev);
            if (rest.isNull())
            {
              return nm->mkConst(false);
            }
            mss.pop_back();
            if (index == 0)
            {
              mss.push_back(rest);
              rest = Node::null();
            }
            progress = true;
          }
          if (progress)
          {
            std::vector<Node>::iterator pos =
                isRev ? rcc.end() - 1 : rcc.begin();
            if (rest.isNull())
            {
              rcc.erase(pos);
            }
            else
            {
              *pos = rest;
            }
            mrs.pop_back();
            if (!rcc.empty())
            {
              mrs.push_back(NodeManager::mkNode(
                  kind::STRING_TO_REGEXP, utils::mkConcat(rcc, stype)));
            }
          }
          continue;
        }
        if (!xc.isConst())
        {
          continue;
        }
        if (Word::isEmpty(xc))
        {
          mss.pop_back();
          progress = true;
          continue;
        }
        Kind k = rc.getKind();
        if (k == kind::REGEXP_RANGE || k == kind::REGEXP_ALLCHAR)
        {
          if (!isConstRegExp(rc))
          {
            break;
          }
          size_t lenX = Word::getLength(xc);
          Node ch = isRev ? Word::suffix(xc, 1) : Word::prefix(xc, 1);
          if (!testConstStringInRegExp(ch.getConst<String>(), rc))
          {
            return nm->mkConst(false);
          }
          mss.pop_back();
          if (lenX > 1)
          {
            mss.push_back(isRev ? Word::prefix(xc, lenX - 1)
                                : Word::suffix(xc, lenX - 1));
          }
          mrs.pop_back();
          progress = true;
        }
        else if (k == kind::REGEXP_UNION || k == kind::REGEXP_INTER)
        {
          Node result;
          bool valid = true;
          for (const Node& child : rc)
          {
            std::vector<Node> mssi{xc};
            std::vector<Node> mrsi;
            utils::getConcat(child, mrsi);
            Node res = simpleRegexpConsume(nm, mssi, mrsi, t);
            if (!res.isNull())
            {
              // The alternative cannot match here.
              if (k == kind::REGEXP_INTER)
              {
                return res;
              }
              continue;
            }
            if (!mrsi.empty())
            {
              valid = false;
              continue;
            }
            Node rest = mssi.empty() ? emp : mssi[0];
            if (result.isNull())
            {
              result = rest;
            }
            else if (rest != result)
            {
              valid = false;
            }
          }
          if (valid)
          {
            if (result.isNull())
            {
              return nm->mkConst(false);
            }
            mrs.pop_back();
            mss.pop_back();
            if (result != emp)
            {
              mss.push_back(result);
            }
            progress = true;
          }
        }
        else if (k == kind::REGEXP_STAR)
        {
          // The lists in the order they had before the passes.
          std::vector<Node> mssOrig = mss;
          std::vector<Node> mrsRest(mrs.begin(), mrs.end() - 1);
          if (!isRev)
          {
            std::reverse(mssOrig.begin(), mssOrig.end());
            std::reverse(mrsRest.begin(), mrsRest.end());
          }
          std::vector<Node> mssc = mssOrig;
          std::vector<Node> rcc;
          utils::getConcat(rc[0], rcc);
          Node res = simpleRegexpConsume(nm, mssc, rcc, t);
          if (!res.isNull())
          {
            // The body cannot match at this end: the star matches ε here.
            mrs.pop_back();
            progress = !mrs.empty();
          }
          else if (rcc.empty() && mrs.size() > 1)
          {
            std::vector<Node> msss = mssOrig;
            Node skip = simpleRegexpConsume(nm, msss, mrsRest, t);
            if (!skip.isNull())
            {
              // Skipping the star conflicts: it matches at least once.
              Node before = utils::mkConcat(mss, stype);
              if (!isRev)
              {
                std::reverse(mssc.begin(), mssc.end());
              }
              mss = mssc;
              progress = utils::mkConcat(mss, stype) != before;
            }
          }
        }
      }
    }
    if (dir != 0)
    {
      std::reverse(mss.begin(), mss.end());
      std::reverse(mrs.begin(), mrs.end());
    }
  }
  return Node::null();
}

bool RegExpEntail::regExpIncludes(Node r1,
                                  Node r2,
                                  std::map<std::pair<Node, Node>, bool>& cache)
{
  if (r1 == r2)
  {
    return true;
  }
  std::pair<Node, Node> key(r1, r2);
  auto it = cache.find(key);
  if (it != cache.end())
  {
    return it->second;
  }
  if (r2.getKind() == kind::STRING_TO_REGEXP)
  {
    bool ret = r2[0].isConst() && isConstRegExp(r1)
               && testConstStringInRegExp(r2[0].getConst<String>(), r1);
    cache[key] = ret;
    return ret;
  }
  bool ret = false;
  bool settled = false;
  if (r1.getKind() == kind::REGEXP_UNION)
  {
    settled = true;
    for (const Node& c : r1)
    {
      if (regExpIncludes(c, r2, cache))
      {
        ret = true;
        break;
      }
    }
  }
  if (r2.getKind() == kind::REGEXP_INTER && !ret)
  {
    settled = true;
    for (const Node& c : r2)
    {
      if (regExpIncludes(r1, c, cache))
      {
        ret = true;
        break;
      }
    }
  }
  Kind k1 = r1.getKind();
  if (k1 == kind::REGEXP_STAR)
  {
    settled = true;
    if (r1[0].getKind() == kind::REGEXP_ALLCHAR)
    {
      ret = true;
    }
    else
    {
      ret = regExpIncludes(r1[0], r2, cache)
            || (r2.getKind() == kind::REGEXP_STAR
                && regExpIncludes(r1[0], r2[0], cache));
    }
  }
  else if (k1 == kind::STRING_TO_REGEXP)
  {
    settled = true;
  }
  else if (k1 == kind::REGEXP_RANGE && utils::isCharacterRange(r1))
  {
    settled = true;
    if (r2.getKind() == kind::REGEXP_RANGE && utils::isCharacterRange(r2))
    {
      uint32_t lo1 = firstChar(r1[0]);
      uint32_t hi1 = firstChar(r1[1]);
      uint32_t lo2 = firstChar(r2[0]);
      uint32_t hi2 = firstChar(r2[1]);
      ret = lo1 <= lo2 && lo2 <= hi1 && lo1 <= hi2 && hi2 <= hi1;
    }
  }
  if (settled)
  {
    cache[key] = ret;
    return ret;
  }
  // Component by component; a question met again on the way answers false.
  cache[key] = false;
  std::vector<Node> c1, c2;
  utils::getRegexpComponents(r1, c1);
  utils::getRegexpComponents(r2, c2);
  std::vector<size_t> positions{0};
  for (const Node& y : c2)
  {
    std::vector<size_t> candidates;
    for (size_t p : positions)
    {
      if (p < c1.size())
      {
        candidates.push_back(p);
        if (p + 1 < c1.size() && isSigmaStar(c1[p]))
        {
          candidates.push_back(p + 1);
        }
      }
    }
    positions.clear();
    if (candidates.empty())
    {
      break;
    }
    for (size_t p : candidates)
    {
      auto add = [&positions](size_t q) {
        if (std::find(positions.begin(), positions.end(), q)
            == positions.end())
        {
          positions.push_back(q);
        }
      };
      if (regExpIncludes(c1[p], y, cache))
      {
        add(p + 1);
      }
      if (isSigmaStar(c1[p]) || utils::isUnboundedWildcard(c1, p))
      {
        add(p);
      }
    }
    if (positions.empty())
    {
      break;
    }
  }
  size_t n1 = c1.size();
  for (size_t p : positions)
  {
    if (p == n1 || (n1 > 0 && p == n1 - 1 && isSigmaStar(c1[n1 - 1])))
    {
      ret = true;
      break;
    }
  }
  cache[key] = ret;
  return ret;
}

bool RegExpEntail::regExpIncludes(Node r1, Node r2)
{
  std::map<std::pair<Node, Node>, bool> cache;
  return regExpIncludes(r1, r2, cache);
}

Node RegExpEntail::getGeneralizedConstRegExp(const Node& n)
{
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> comps;
  if (n.getKind() == kind::STRING_CONCAT)
  {
    comps.insert(comps.end(), n.begin(), n.end());
  }
  else
  {
    comps.push_back(n);
  }
  Node sigmaStar = NodeManager::mkNode(
      kind::REGEXP_STAR, NodeBuilder(nm, kind::REGEXP_ALLCHAR).constructNode());
  bool informative = false;
  std::vector<Node> res;
  for (const Node& c : comps)
  {
    if (c.isConst())
    {
      res.push_back(NodeManager::mkNode(kind::STRING_TO_REGEXP, c));
      informative = true;
    }
    else if (c.getKind() == kind::STRING_ITOS)
    {
      Node digit = NodeManager::mkNode(kind::REGEXP_RANGE,
                                       nm->mkConst(String("0")),
                                       nm->mkConst(String("9")));
      Node digits = NodeManager::mkNode(kind::REGEXP_STAR, digit);
      res.push_back(d_arithEntail.check(c[0])
                        ? NodeManager::mkNode(kind::REGEXP_CONCAT, digit, digits)
                        : digits);
      informative = true;
    }
    else
    {
      res.push_back(sigmaStar);
    }
  }
  if (!informative)
  {
    return Node::null();
  }
  return res.size() == 1 ? res[0] : nm->mkNode(kind::REGEXP_CONCAT, res);
}

}  // namespace tovra::internal::theory::strings
