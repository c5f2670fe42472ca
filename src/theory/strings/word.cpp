#include "theory/strings/word.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "util/fatal_stream.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

bool isString(TNode x)
{
  if (x.getKind() == kind::CONST_STRING)
  {
    return true;
  }
  if (x.getKind() != kind::CONST_SEQUENCE)
  {
    Unimplemented() << "word operation on " << x;
  }
  return false;
}

const String& str(TNode x) { return x.getConst<String>(); }
const Sequence& seq(TNode x) { return x.getConst<Sequence>(); }

Node mkStr(TNode like, const String& s)
{
  return like.getNodeManager()->mkConst(s);
}

Node mkSeq(TNode like, const Sequence& s)
{
  return like.getNodeManager()->mkConst(s);
}

}  // namespace

Node Word::mkEmptyWord(const TypeNode& tn)
{
  NodeManager* nm = tn.getNodeManager();
  if (tn.isString())
  {
    return nm->mkConst(String());
  }
  if (tn.getKind() != kind::SEQUENCE_TYPE)
  {
    Unimplemented() << "empty word of type " << tn;
  }
  return nm->mkConst(Sequence(tn.getSequenceElementType(), {}));
}

Node Word::mkWordFlatten(const std::vector<Node>& xs)
{
  AlwaysAssert(!xs.empty());
  if (isString(xs[0]))
  {
    std::vector<uint32_t> vec;
    for (const Node& x : xs)
    {
      const std::vector<uint32_t>& v = str(x).getVec();
      vec.insert(vec.end(), v.begin(), v.end());
    }
    return mkStr(xs[0], String(vec));
  }
  std::vector<Node> vec;
  for (const Node& x : xs)
  {
    const std::vector<Node>& v = seq(x).getVec();
    vec.insert(vec.end(), v.begin(), v.end());
  }
  return mkSeq(xs[0], Sequence(seq(xs[0]).getType(), vec));
}

size_t Word::getLength(TNode x)
{
  switch (x.getKind())
  {
    case kind::CONST_STRING: return str(x).size();
    case kind::CONST_SEQUENCE: return seq(x).size();
    default: Unimplemented() << "Word::getLength on " << x; return 0;
  }
}

std::vector<Node> Word::getChars(TNode x)
{
  std::vector<Node> ret;
  if (isString(x))
  {
    for (uint32_t c : str(x).getVec())
    {
      ret.push_back(mkStr(x, String(std::vector<uint32_t>{c})));
    }
    return ret;
  }
  const Sequence& s = seq(x);
  for (const Node& e : s.getVec())
  {
    ret.push_back(mkSeq(x, Sequence(s.getType(), {e})));
  }
  return ret;
}

Node Word::getNth(TNode x, size_t n)
{
  AlwaysAssert(n < getLength(x));
  if (isString(x))
  {
    return x.getNodeManager()->mkConstInt(
        Rational(str(x).getVec()[n]));
  }
  return seq(x).nth(n);
}

bool Word::isEmpty(TNode x)
{
  if (x.getKind() == kind::CONST_STRING)
  {
    return str(x).empty();
  }
  if (x.getKind() == kind::CONST_SEQUENCE)
  {
    return seq(x).empty();
  }
  return false;
}

bool Word::strncmp(TNode x, TNode y, size_t n)
{
  return isString(x) ? str(x).strncmp(str(y), n) : seq(x).strncmp(seq(y), n);
}

bool Word::rstrncmp(TNode x, TNode y, size_t n)
{
  return isString(x) ? str(x).rstrncmp(str(y), n)
                     : seq(x).rstrncmp(seq(y), n);
}

size_t Word::find(TNode x, TNode y, size_t start)
{
  size_t lx = getLength(x);
  // The test of len(x) < start + len(y), without overflow.
  if (start > lx || lx - start < getLength(y))
  {
    return npos;
  }
  return isString(x) ? str(x).find(str(y), start) : seq(x).find(seq(y), start);
}

size_t Word::rfind(TNode x, TNode y, size_t start)
{
  size_t lx = getLength(x);
  if (start > lx || lx - start < getLength(y))
  {
    return npos;
  }
  return isString(x) ? str(x).rfind(str(y), start)
                     : seq(x).rfind(seq(y), start);
}

bool Word::hasPrefix(TNode x, TNode y)
{
  return isString(x) ? str(x).hasPrefix(str(y)) : seq(x).hasPrefix(seq(y));
}

bool Word::hasSuffix(TNode x, TNode y)
{
  return isString(x) ? str(x).hasSuffix(str(y)) : seq(x).hasSuffix(seq(y));
}

Node Word::update(TNode x, size_t i, TNode t)
{
  if (isString(x))
  {
    return mkStr(x, str(x).update(i, str(t)));
  }
  return mkSeq(x, seq(x).update(i, seq(t)));
}

Node Word::replace(TNode x, TNode s, TNode t)
{
  if (isString(x))
  {
    return mkStr(x, str(x).replace(str(s), str(t)));
  }
  return mkSeq(x, seq(x).replace(seq(s), seq(t)));
}

Node Word::substr(TNode x, size_t i)
{
  AlwaysAssert(i <= getLength(x));
  if (isString(x))
  {
    return mkStr(x, str(x).substr(i));
  }
  return mkSeq(x, seq(x).substr(i));
}

Node Word::substr(TNode x, size_t i, size_t j)
{
  size_t lx = getLength(x);
  AlwaysAssert(i <= lx && j <= lx - i);
  if (isString(x))
  {
    return mkStr(x, str(x).substr(i, j));
  }
  return mkSeq(x, seq(x).substr(i, j));
}

Node Word::prefix(TNode x, size_t n) { return substr(x, 0, n); }

Node Word::suffix(TNode x, size_t n)
{
  size_t lx = getLength(x);
  AlwaysAssert(n <= lx);
  return substr(x, lx - n, n);
}

bool Word::hasOverlap(TNode x, TNode y, bool rev)
{
  if (isEmpty(x))
  {
    return false;
  }
  if (find(x, y) != npos)
  {
    return true;
  }
  return rev ? roverlap(x, y) != 0 : overlap(x, y) != 0;
}

bool Word::hasBidirectionalOverlap(TNode x, TNode y)
{
  return hasOverlap(x, y, false) || hasOverlap(y, x, false);
}

size_t Word::overlap(TNode x, TNode y)
{
  return isString(x) ? str(x).overlap(str(y)) : seq(x).overlap(seq(y));
}

size_t Word::roverlap(TNode x, TNode y)
{
  return isString(x) ? str(x).roverlap(str(y)) : seq(x).roverlap(seq(y));
}

bool Word::isRepeated(TNode x)
{
  return isString(x) ? str(x).isRepeated() : seq(x).isRepeated();
}

Node Word::splitConstant(TNode x, TNode y, size_t& index, bool isRev)
{
  size_t a = getLength(x);
  size_t b = getLength(y);
  index = a <= b ? 1 : 0;
  size_t n = std::min(a, b);
  if (isRev ? !rstrncmp(x, y, n) : !strncmp(x, y, n))
  {
    return Node::null();
  }
  TNode w = index == 0 ? x : y;
  return isRev ? substr(w, 0, getLength(w) - n) : substr(w, n);
}

Node Word::reverse(TNode x)
{
  if (isString(x))
  {
    std::vector<uint32_t> v = str(x).getVec();
    std::reverse(v.begin(), v.end());
    return mkStr(x, String(v));
  }
  const Sequence& s = seq(x);
  std::vector<Node> v = s.getVec();
  std::reverse(v.begin(), v.end());
  return mkSeq(x, Sequence(s.getType(), v));
}

}  // namespace tovra::internal::theory::strings
