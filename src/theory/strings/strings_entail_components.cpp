// Component containment and constant endpoint stripping of the string
// entailment: both compare a component list l1 (a term x) with a list l2
// (a term y whose containment in x is in question) and may cut l1, so that
// before ++ l1 ++ after always equals l1 as it was given.
#include "expr/node_manager.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/strings_entail.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/strings/word.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

int StringsEntail::componentContains(std::vector<Node>& l1,
                                     std::vector<Node>& l2,
                                     std::vector<Node>& nb,
                                     std::vector<Node>& ne,
                                     bool computeRemainder,
                                     int remainderDir)
{
  return componentContainsInternal(
      false, l1, l2, nb, ne, computeRemainder, remainderDir);
}

int StringsEntail::componentContainsExt(std::vector<Node>& l1,
                                        std::vector<Node>& l2,
                                        std::vector<Node>& nb,
                                        std::vector<Node>& ne,
                                        bool computeRemainder,
                                        int remainderDir)
{
  return componentContainsInternal(
      true, l1, l2, nb, ne, computeRemainder, remainderDir);
}

int StringsEntail::componentContainsInternal(bool isExt,
                                             std::vector<Node>& n1,
                                             std::vector<Node>& n2,
                                             std::vector<Node>& nb,
                                             std::vector<Node>& ne,
                                             bool computeRemainder,
                                             int remainderDir)
{
  size_t k = n2.size();
  if (k == 1)
  {
    for (size_t i = 0; i < n1.size(); ++i)
    {
      Node n1rb, n1re;
      if (!componentContainsBase(
              isExt, n1[i], n2[0], n1rb, n1re, 0, computeRemainder))
      {
        continue;
      }
      if (computeRemainder)
      {
        n1[i] = n2[0];
        if (remainderDir != -1)
        {
          if (!n1re.isNull())
          {
            ne.push_back(n1re);
          }
          ne.insert(ne.end(), n1.begin() + i + 1, n1.end());
          n1.erase(n1.begin() + i + 1, n1.end());
        }
        else if (!n1re.isNull())
        {
          n1[i] = NodeManager::mkNode(kind::STRING_CONCAT, n1[i], n1re);
        }
        if (remainderDir != 1)
        {
          nb.insert(nb.end(), n1.begin(), n1.begin() + i);
          if (!n1rb.isNull())
          {
            nb.push_back(n1rb);
          }
          n1.erase(n1.begin(), n1.begin() + i);
        }
        else if (!n1rb.isNull())
        {
          n1[i] = NodeManager::mkNode(kind::STRING_CONCAT, n1rb, n1[i]);
        }
      }
      return static_cast<int>(i);
    }
    return -1;
  }
  if (n1.size() < k)
  {
    return -1;
  }
  for (size_t i = 0; i + k <= n1.size(); ++i)
  {
    Node n1rbFirst, n1reFirst;
    if (!componentContainsBase(isExt,
                               n1[i],
                               n2[0],
                               n1rbFirst,
                               n1reFirst,
                               1,
                               computeRemainder && remainderDir != 1))
    {
      continue;
    }
    bool matched = true;
    for (size_t j = 1; j + 1 < k; ++j)
    {
      if (n1[i + j] != n2[j])
      {
        matched = false;
        break;
      }
    }
    Node n1rbLast, n1reLast;
    if (!matched
        || !componentContainsBase(isExt,
                                  n1[i + k - 1],
                                  n2[k - 1],
                                  n1rbLast,
                                  n1reLast,
                                  -1,
                                  computeRemainder && remainderDir != -1))
    {
      continue;
    }
    if (computeRemainder)
    {
      if (remainderDir != -1)
      {
        if (!n1reLast.isNull())
        {
          ne.push_back(n1reLast);
        }
        ne.insert(ne.end(), n1.begin() + i + k, n1.end());
        n1.erase(n1.begin() + i + k, n1.end());
        n1[i + k - 1] = n2[k - 1];
      }
      if (remainderDir != 1)
      {
        n1[i] = n2[0];
        nb.insert(nb.end(), n1.begin(), n1.begin() + i);
        if (!n1rbFirst.isNull())
        {
          nb.push_back(n1rbFirst);
        }
        n1.erase(n1.begin(), n1.begin() + i);
      }
    }
    return static_cast<int>(i);
  }
  return -1;
}

bool StringsEntail::componentContainsBase(bool isExt,
                                          Node n1,
                                          Node n2,
                                          Node& n1rb,
                                          Node& n1re,
                                          int dir,
                                          bool computeRemainder)
{
  if (n1 == n2)
  {
    return true;
  }
  if (n1.isConst() && n2.isConst())
  {
    size_t len1 = Word::getLength(n1);
    size_t len2 = Word::getLength(n2);
    if (len1 <= len2)
    {
      return false;
    }
    if (dir == 1)
    {
      if (Word::suffix(n1, len2) != n2)
      {
        return false;
      }
      if (computeRemainder)
      {
        n1rb = Word::prefix(n1, len1 - len2);
      }
      return true;
    }
    if (dir == -1)
    {
      if (Word::prefix(n1, len2) != n2)
      {
        return false;
      }
      if (computeRemainder)
      {
        n1re = Word::suffix(n1, len1 - len2);
      }
      return true;
    }
    size_t p = Word::find(n1, n2);
    if (p == Word::npos)
    {
      return false;
    }
    if (computeRemainder)
    {
      if (p > 0)
      {
        n1rb = Word::prefix(n1, p);
      }
      if (len1 > p + len2)
      {
        n1re = Word::suffix(n1, len1 - (p + len2));
      }
    }
    return true;
  }
  if (!isExt || computeRemainder)
  {
    return false;
  }
  if (n2.getKind() == kind::STRING_SUBSTR && n2[0] == n1)
  {
    if (dir == -1)
    {
      if (n2[1].isConst() && n2[1].getConst<Rational>().isZero())
      {
        return true;
      }
    }
    else if (dir == 1)
    {
      Node end = NodeManager::mkNode(kind::ADD, n2[1], n2[2]);
      if (d_arithEntail.check(end,
                              NodeManager::mkNode(kind::STRING_LENGTH, n1)))
      {
        return true;
      }
    }
    else
    {
      return true;
    }
  }
  if (dir == 0 && n1.getKind() == kind::STRING_REPLACE)
  {
    Node ctnFirst = checkContains(n1[0], n2);
    if (!ctnFirst.isNull() && ctnFirst.getConst<bool>())
    {
      Node ctnThird = checkContains(n1[2], n2);
      return !ctnThird.isNull() && ctnThird.getConst<bool>();
    }
  }
  return false;
}

bool StringsEntail::stripConstantEndpoints(std::vector<Node>& n1,
                                           std::vector<Node>& n2,
                                           std::vector<Node>& nb,
                                           std::vector<Node>& ne,
                                           int dir)
{
  bool changed = false;
  // The start pass (r = 0) and then the end pass (r = 1).
  for (int r = 0; r < 2; ++r)
  {
    bool isStart = r == 0;
    if ((isStart && dir == -1) || (!isStart && dir == 1))
    {
      continue;
    }
    size_t index0 = isStart ? 0 : n1.size() - 1;
    size_t index1 = isStart ? 0 : n2.size() - 1;
    Node c = n1[index0];
    if (Word::isEmpty(c))
    {
      return false;
    }
    std::vector<Node> starts, lengths;
    Node base = utils::decomposeSubstrChain(c, starts, lengths);
    bool chained = !starts.empty();
    bool remove = false;
    const Node& t = n2[index1];
    if (base.isConst())
    {
      size_t lenS = Word::getLength(base);
      size_t keep = lenS;
      if (t.isConst())
      {
        size_t p = isStart ? Word::find(base, t) : Word::rfind(base, t);
        if (p == Word::npos)
        {
          if (n1.size() == 1)
          {
            remove = true;
          }
          else if (!chained)
          {
            keep = isStart ? Word::overlap(base, t) : Word::overlap(t, base);
          }
        }
        else if (!chained)
        {
          keep = lenS - p;
        }
      }
      if (keep < lenS)
      {
        changed = true;
        if (keep == 0)
        {
          remove = true;
        }
        else if (isStart)
        {
          nb.push_back(Word::prefix(base, lenS - keep));
          n1[index0] = Word::suffix(base, keep);
        }
        else
        {
          ne.push_back(Word::suffix(base, lenS - keep));
          n1[index0] = Word::prefix(base, keep);
        }
      }
    }
    else if (base.getKind() == kind::STRING_ITOS && t.isConst())
    {
      const String& ts = t.getConst<String>();
      if (n1.size() == 1)
      {
        remove = !ts.isNumber();
      }
      else if (!ts.empty())
      {
        remove = !String::isDigit(isStart ? ts.front() : ts.back());
      }
    }
    if (remove)
    {
      if (isStart)
      {
        nb.push_back(n1[index0]);
        n1.erase(n1.begin());
      }
      else
      {
        ne.push_back(n1[index0]);
        n1.pop_back();
      }
      if (n1.empty())
      {
        return true;
      }
      changed = true;
    }
  }
  return changed;
}

}  // namespace tovra::internal::theory::strings
