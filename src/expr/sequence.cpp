#include "expr/sequence.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "options/io_utils.h"

namespace tovra::internal {

Sequence::Sequence(const TypeNode& t, const std::vector<Node>& s)
    : d_type(new TypeNode(t)), d_seq(s)
{
}

Sequence::Sequence(const Sequence& seq)
    : d_type(new TypeNode(seq.getType())), d_seq(seq.getVec())
{
}

Sequence::~Sequence() {}

Sequence& Sequence::operator=(const Sequence& y)
{
  if (this != &y)
  {
    d_type.reset(new TypeNode(y.getType()));
    d_seq = y.getVec();
  }
  return *this;
}

Sequence Sequence::withElements(std::vector<Node> elements) const
{
  return Sequence(getType(), elements);
}

int32_t Sequence::cmp(const Sequence& y) const
{
  if (getType() != y.getType())
  {
    return getType().getId() < y.getType().getId() ? -1 : 1;
  }
  if (size() != y.size())
  {
    return size() < y.size() ? -1 : 1;
  }
  for (size_t i = 0; i < size(); ++i)
  {
    if (d_seq[i] != y.d_seq[i])
    {
      return d_seq[i].getId() < y.d_seq[i].getId() ? -1 : 1;
    }
  }
  return 0;
}

Sequence Sequence::concat(const Sequence& other) const
{
  std::vector<Node> v(d_seq);
  v.insert(v.end(), other.d_seq.begin(), other.d_seq.end());
  return withElements(std::move(v));
}

bool Sequence::strncmp(const Sequence& y, size_t n) const
{
  size_t b = std::min(size(), y.size());
  if (n > b)
  {
    return size() == y.size() && d_seq == y.d_seq;
  }
  return std::equal(d_seq.begin(), d_seq.begin() + n, y.d_seq.begin());
}

bool Sequence::rstrncmp(const Sequence& y, size_t n) const
{
  size_t b = std::min(size(), y.size());
  if (n > b)
  {
    return size() == y.size() && d_seq == y.d_seq;
  }
  return std::equal(d_seq.end() - n, d_seq.end(), y.d_seq.end() - n);
}

bool Sequence::hasPrefix(const Sequence& y) const
{
  return y.size() <= size()
         && std::equal(y.d_seq.begin(), y.d_seq.end(), d_seq.begin());
}

bool Sequence::hasSuffix(const Sequence& y) const
{
  return y.size() <= size()
         && std::equal(y.d_seq.begin(), y.d_seq.end(), d_seq.end() - y.size());
}

size_t Sequence::find(const Sequence& y, size_t start) const
{
  if (size() < start + y.size())
  {
    return npos;
  }
  if (y.empty())
  {
    return start;
  }
  if (empty())
  {
    return npos;
  }
  auto it = std::search(
      d_seq.begin() + start, d_seq.end(), y.d_seq.begin(), y.d_seq.end());
  return it == d_seq.end() ? npos : static_cast<size_t>(it - d_seq.begin());
}

size_t Sequence::rfind(const Sequence& y, size_t start) const
{
  if (size() < start + y.size())
  {
    return npos;
  }
  if (y.empty())
  {
    return start;
  }
  if (empty())
  {
    return npos;
  }
  auto it = std::search(d_seq.rbegin() + start,
                        d_seq.rend(),
                        y.d_seq.rbegin(),
                        y.d_seq.rend());
  return it == d_seq.rend() ? npos : static_cast<size_t>(it - d_seq.rbegin());
}

size_t Sequence::overlap(const Sequence& y) const
{
  size_t i = std::min(size(), y.size());
  for (; i > 0; --i)
  {
    if (substr(size() - i).cmp(y.substr(0, i)) == 0)
    {
      return i;
    }
  }
  return 0;
}

size_t Sequence::roverlap(const Sequence& y) const
{
  size_t i = std::min(size(), y.size());
  for (; i > 0; --i)
  {
    if (substr(0, i).cmp(y.substr(y.size() - i)) == 0)
    {
      return i;
    }
  }
  return 0;
}

Sequence Sequence::update(size_t i, const Sequence& t) const
{
  if (i >= size())
  {
    return *this;
  }
  std::vector<Node> v(d_seq);
  size_t n = std::min(t.size(), size() - i);
  std::copy(t.d_seq.begin(), t.d_seq.begin() + n, v.begin() + i);
  return withElements(std::move(v));
}

Sequence Sequence::replace(const Sequence& s, const Sequence& t) const
{
  if (size() < s.size())
  {
    return *this;
  }
  if (s.empty())
  {
    return t.concat(*this);
  }
  if (empty())
  {
    return *this;
  }
  size_t a = find(s);
  if (a == npos)
  {
    return *this;
  }
  std::vector<Node> v(d_seq.begin(), d_seq.begin() + a);
  v.insert(v.end(), t.d_seq.begin(), t.d_seq.end());
  v.insert(v.end(), d_seq.begin() + a + s.size(), d_seq.end());
  return withElements(std::move(v));
}

Sequence Sequence::substr(size_t i) const
{
  return withElements(std::vector<Node>(d_seq.begin() + i, d_seq.end()));
}

Sequence Sequence::substr(size_t i, size_t j) const
{
  return withElements(
      std::vector<Node>(d_seq.begin() + i, d_seq.begin() + i + j));
}

bool Sequence::isRepeated() const
{
  return std::all_of(d_seq.begin(), d_seq.end(), [this](const Node& n) {
    return n == d_seq[0];
  });
}

std::ostream& operator<<(std::ostream& out, const Sequence& s)
{
  // Built apart, so the elements print with default settings.
  std::stringstream ss;
  if (s.empty())
  {
    ss << "(as seq.empty " << s.getType() << ")";
  }
  else
  {
    ss << "(seq.++";
    for (const Node& n : s.getVec())
    {
      ss << " " << n;
    }
    ss << ")";
  }
  return out << ss.str();
}

uint64_t SequenceHashFunction::operator()(const Sequence& s) const
{
  uint64_t h = 0xcbf29ce484222325ull;
  for (const Node& n : s.getVec())
  {
    h = (h ^ n.getId()) * 0x100000001b3ull;
  }
  return h;
}

}  // namespace tovra::internal
