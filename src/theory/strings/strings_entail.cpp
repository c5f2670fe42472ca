#include "theory/strings/strings_entail.h"

#include "expr/node_manager.h"
#include "theory/rewriter.h"
#include "theory/strings/arith_entail.h"
#include "theory/strings/sequences_rewriter.h"
#include "theory/strings/word.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

StringsEntail::StringsEntail(Rewriter* r, ArithEntail& ae)
    : d_rr(r), d_arithEntail(ae), d_rewriter(nullptr)
{
}

bool StringsEntail::canConstantContainConcat(Node c,
                                             Node n,
                                             int& firstc,
                                             int& lastc)
{
  firstc = -1;
  lastc = -1;
  size_t pos = 0;
  for (size_t i = 0, size = n.getNumChildren(); i < size; ++i)
  {
    const Node& child = n[i];
    if (child.isConst())
    {
      firstc = firstc == -1 ? static_cast<int>(i) : firstc;
      lastc = static_cast<int>(i);
      size_t p = Word::find(c, child, pos);
      if (p == Word::npos)
      {
        return false;
      }
      pos = p + Word::getLength(child);
    }
    else if (child.getKind() == kind::STRING_ITOS
             && d_arithEntail.check(child[0]))
    {
      // A non-negative integer is written with at least one digit.
      const std::vector<uint32_t>& cps = c.getConst<String>().getVec();
      while (pos < cps.size() && !String::isDigit(cps[pos]))
      {
        ++pos;
      }
      if (pos == cps.size())
      {
        return false;
      }
      ++pos;
    }
  }
  return true;
}

bool StringsEntail::canConstantContainList(Node c,
                                           std::vector<Node>& l,
                                           int& firstc,
                                           int& lastc)
{
  firstc = -1;
  lastc = -1;
  size_t pos = 0;
  for (size_t i = 0, size = l.size(); i < size; ++i)
  {
    if (!l[i].isConst())
    {
      continue;
    }
    firstc = firstc == -1 ? static_cast<int>(i) : firstc;
    lastc = static_cast<int>(i);
    size_t p = Word::find(c, l[i], pos);
    if (p == Word::npos)
    {
      return false;
    }
    pos = p + Word::getLength(l[i]);
  }
  return true;
}

bool StringsEntail::checkNonEmpty(Node a)
{
  if (a.isConst())
  {
    return Word::getLength(a) != 0;
  }
  Node len = d_arithEntail.rewriteArith(
      NodeManager::mkNode(kind::STRING_LENGTH, a));
  return d_arithEntail.check(len, true);
}

bool StringsEntail::checkLengthOne(Node s, bool strict)
{
  if (s.isConst())
  {
    size_t n = Word::getLength(s);
    return strict ? n == 1 : n <= 1;
  }
  NodeManager* nm = s.getNodeManager();
  Node len = d_arithEntail.rewriteArith(
      NodeManager::mkNode(kind::STRING_LENGTH, s));
  if (!d_arithEntail.check(nm->mkConstInt(Rational(1)), len))
  {
    return false;
  }
  return !strict || d_arithEntail.check(len, true);
}

Node StringsEntail::checkContains(Node a, Node b)
{
  Node t = NodeManager::mkNode(kind::STRING_CONTAINS, a, b);
  if (d_rr != nullptr)
  {
    t = d_rr->rewrite(t);
  }
  else if (d_rewriter == nullptr)
  {
    return Node::null();
  }
  else
  {
    Node prev;
    do
    {
      prev = t;
      t = d_rewriter->rewriteContains(t);
    } while (t != prev && t.getKind() == kind::STRING_CONTAINS);
  }
  return t.isConst() ? t : Node::null();
}

Node StringsEntail::getStringOrEmpty(Node n)
{
  while (n.getKind() == kind::STRING_REPLACE)
  {
    if (Word::isEmpty(n[0]))
    {
      // Replacing in the empty word gives the replacement or the empty word.
      n = n[2];
      continue;
    }
    if (checkLengthOne(n[0]) && Word::isEmpty(n[2]))
    {
      return n[0];
    }
    return n;
  }
  if (n.getKind() == kind::STRING_SUBSTR && checkLengthOne(n[0]))
  {
    return n[0];
  }
  return n;
}

void StringsEntail::setSequencesRewriter(SequencesRewriter* rewriter)
{
  d_rewriter = rewriter;
}

}  // namespace tovra::internal::theory::strings
