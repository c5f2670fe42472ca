#include "bv_test_fixture.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "util/rational.h"

namespace tovra::internal::test {

namespace {

using V = RefValue;

V bv(uint32_t w, uint64_t v) { return V::bv(w, v); }
V boolean(bool b) { return V::boolean(b); }

bool msb(const V& v) { return (v.d_bits >> (v.d_width - 1)) & 1; }

V neg(const V& v) { return bv(v.d_width, ~v.d_bits + 1); }

V udiv(const V& a, const V& b)
{
  return b.d_bits == 0 ? bv(a.d_width, ~uint64_t{0})
                       : bv(a.d_width, a.d_bits / b.d_bits);
}

V urem(const V& a, const V& b)
{
  return b.d_bits == 0 ? a : bv(a.d_width, a.d_bits % b.d_bits);
}

V shl(const V& a, const V& b)
{
  return b.d_bits >= a.d_width ? bv(a.d_width, 0)
                               : bv(a.d_width, a.d_bits << b.d_bits);
}

V lshr(const V& a, const V& b)
{
  return b.d_bits >= a.d_width ? bv(a.d_width, 0)
                               : bv(a.d_width, a.d_bits >> b.d_bits);
}

V ashr(const V& a, const V& b)
{
  uint64_t amount = std::min<uint64_t>(b.d_bits, a.d_width - 1);
  int64_t s = a.toSigned() >> amount;
  if (b.d_bits >= a.d_width)
  {
    s = msb(a) ? -1 : 0;
  }
  return bv(a.d_width, static_cast<uint64_t>(s));
}

/** SMT-LIB bvsdiv, bvsrem and bvsmod over the unsigned operations. */
V sdiv(const V& s, const V& t)
{
  bool ms = msb(s), mt = msb(t);
  V as = ms ? neg(s) : s;
  V at = mt ? neg(t) : t;
  V q = udiv(as, at);
  return ms != mt ? neg(q) : q;
}

V srem(const V& s, const V& t)
{
  V as = msb(s) ? neg(s) : s;
  V at = msb(t) ? neg(t) : t;
  V r = urem(as, at);
  return msb(s) ? neg(r) : r;
}

V smod(const V& s, const V& t)
{
  bool ms = msb(s), mt = msb(t);
  V as = ms ? neg(s) : s;
  V at = mt ? neg(t) : t;
  V u = urem(as, at);
  if (u.d_bits == 0 || (!ms && !mt))
  {
    return u;
  }
  if (ms && !mt)
  {
    return bv(s.d_width, neg(u).d_bits + t.d_bits);
  }
  if (!ms && mt)
  {
    return bv(s.d_width, u.d_bits + t.d_bits);
  }
  return neg(u);
}

bool signedInRange(int64_t v, uint32_t w)
{
  int64_t lo = -(int64_t{1} << (w - 1));
  int64_t hi = (int64_t{1} << (w - 1)) - 1;
  return v >= lo && v <= hi;
}

V evalNode(TNode n, const std::vector<V>& c)
{
  Kind k = n.getKind();
  uint32_t w = n.getType().isBitVector() ? n.getType().getBitVectorSize() : 0;
  switch (k)
  {
    case kind::CONST_BOOLEAN: return boolean(n.getConst<bool>());
    case kind::CONST_BITVECTOR:
    {
      const BitVector& b = n.getConst<BitVector>();
      return bv(b.getSize(), b.getValue().getUnsigned64());
    }
    case kind::NOT: return boolean(!c[0].d_bool);
    case kind::AND:
      return boolean(std::all_of(
          c.begin(), c.end(), [](const V& v) { return v.d_bool; }));
    case kind::OR:
      return boolean(std::any_of(
          c.begin(), c.end(), [](const V& v) { return v.d_bool; }));
    case kind::XOR:
    {
      bool r = false;
      for (const V& v : c) r = r != v.d_bool;
      return boolean(r);
    }
    case kind::IMPLIES: return boolean(!c[0].d_bool || c[1].d_bool);
    case kind::EQUAL: return boolean(c[0] == c[1]);
    case kind::DISTINCT:
      for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
          if (c[i] == c[j]) return boolean(false);
      return boolean(true);
    case kind::ITE: return c[0].d_bool ? c[1] : c[2];
    case kind::BITVECTOR_ITE: return c[0].d_bits == 1 ? c[1] : c[2];
    case kind::BITVECTOR_BIT:
    {
      uint32_t i = n.getOperator().getConst<BitVectorBit>().d_bitIndex;
      return boolean((c[0].d_bits >> i) & 1);
    }
    case kind::BITVECTOR_FROM_BOOLS:
    {
      uint64_t r = 0;
      for (size_t i = 0; i < c.size(); ++i)
        if (c[i].d_bool) r |= uint64_t{1} << i;
      return bv(w, r);
    }
    case kind::BITVECTOR_CONCAT:
    {
      uint64_t r = 0;
      for (const V& v : c) r = (r << v.d_width) | v.d_bits;
      return bv(w, r);
    }
    case kind::BITVECTOR_EXTRACT:
    {
      uint32_t l = n.getOperator().getConst<BitVectorExtract>().d_low;
      return bv(w, c[0].d_bits >> l);
    }
    case kind::BITVECTOR_REPEAT:
    case kind::BITVECTOR_ZERO_EXTEND:
    {
      uint64_t r = 0;
      uint32_t copies = k == kind::BITVECTOR_REPEAT ? w / c[0].d_width : 1;
      for (uint32_t i = 0; i < copies; ++i) r = (r << c[0].d_width) | c[0].d_bits;
      return bv(w, r);
    }
    case kind::BITVECTOR_SIGN_EXTEND:
      return bv(w, static_cast<uint64_t>(c[0].toSigned()));
    case kind::BITVECTOR_ROTATE_LEFT:
    case kind::BITVECTOR_ROTATE_RIGHT:
    {
      uint32_t amount =
          k == kind::BITVECTOR_ROTATE_LEFT
              ? n.getOperator().getConst<BitVectorRotateLeft>().d_rotateLeftAmount
              : n.getOperator()
                    .getConst<BitVectorRotateRight>()
                    .d_rotateRightAmount;
      amount %= w;
      if (k == kind::BITVECTOR_ROTATE_RIGHT) amount = (w - amount) % w;
      if (amount == 0) return c[0];
      return bv(w, (c[0].d_bits << amount) | (c[0].d_bits >> (w - amount)));
    }
    case kind::BITVECTOR_NOT: return bv(w, ~c[0].d_bits);
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    {
      uint64_t r = c[0].d_bits;
      for (size_t i = 1; i < c.size(); ++i)
      {
        r = k == kind::BITVECTOR_AND  ? r & c[i].d_bits
            : k == kind::BITVECTOR_OR ? r | c[i].d_bits
                                      : r ^ c[i].d_bits;
      }
      return bv(w, r);
    }
    case kind::BITVECTOR_NAND: return bv(w, ~(c[0].d_bits & c[1].d_bits));
    case kind::BITVECTOR_NOR: return bv(w, ~(c[0].d_bits | c[1].d_bits));
    case kind::BITVECTOR_XNOR: return bv(w, ~(c[0].d_bits ^ c[1].d_bits));
    case kind::BITVECTOR_COMP: return bv(1, c[0] == c[1] ? 1 : 0);
    case kind::BITVECTOR_ADD:
    case kind::BITVECTOR_MULT:
    {
      uint64_t r = c[0].d_bits;
      for (size_t i = 1; i < c.size(); ++i)
      {
        r = k == kind::BITVECTOR_ADD ? r + c[i].d_bits : r * c[i].d_bits;
      }
      return bv(w, r);
    }
    case kind::BITVECTOR_SUB: return bv(w, c[0].d_bits - c[1].d_bits);
    case kind::BITVECTOR_NEG: return neg(c[0]);
    case kind::BITVECTOR_UDIV: return udiv(c[0], c[1]);
    case kind::BITVECTOR_UREM: return urem(c[0], c[1]);
    case kind::BITVECTOR_SDIV: return sdiv(c[0], c[1]);
    case kind::BITVECTOR_SREM: return srem(c[0], c[1]);
    case kind::BITVECTOR_SMOD: return smod(c[0], c[1]);
    case kind::BITVECTOR_SHL: return shl(c[0], c[1]);
    case kind::BITVECTOR_LSHR: return lshr(c[0], c[1]);
    case kind::BITVECTOR_ASHR: return ashr(c[0], c[1]);
    case kind::BITVECTOR_ULT: return boolean(c[0].d_bits < c[1].d_bits);
    case kind::BITVECTOR_ULE: return boolean(c[0].d_bits <= c[1].d_bits);
    case kind::BITVECTOR_UGT: return boolean(c[0].d_bits > c[1].d_bits);
    case kind::BITVECTOR_UGE: return boolean(c[0].d_bits >= c[1].d_bits);
    case kind::BITVECTOR_SLT:
      return boolean(c[0].toSigned() < c[1].toSigned());
    case kind::BITVECTOR_SLE:
      return boolean(c[0].toSigned() <= c[1].toSigned());
    case kind::BITVECTOR_SGT:
      return boolean(c[0].toSigned() > c[1].toSigned());
    case kind::BITVECTOR_SGE:
      return boolean(c[0].toSigned() >= c[1].toSigned());
    case kind::BITVECTOR_ULTBV: return bv(1, c[0].d_bits < c[1].d_bits);
    case kind::BITVECTOR_SLTBV:
      return bv(1, c[0].toSigned() < c[1].toSigned());
    case kind::BITVECTOR_REDAND:
      return bv(1, c[0].d_bits == V::mask(c[0].d_width));
    case kind::BITVECTOR_REDOR: return bv(1, c[0].d_bits != 0);
    case kind::BITVECTOR_NEGO:
      return boolean(c[0].d_bits == uint64_t{1} << (c[0].d_width - 1));
    case kind::BITVECTOR_UADDO:
      return boolean(c[0].d_bits + c[1].d_bits > V::mask(c[0].d_width));
    case kind::BITVECTOR_USUBO: return boolean(c[0].d_bits < c[1].d_bits);
    case kind::BITVECTOR_UMULO:
      return boolean(c[0].d_bits * c[1].d_bits > V::mask(c[0].d_width));
    case kind::BITVECTOR_SADDO:
      return boolean(!signedInRange(c[0].toSigned() + c[1].toSigned(),
                                    c[0].d_width));
    case kind::BITVECTOR_SSUBO:
      return boolean(!signedInRange(c[0].toSigned() - c[1].toSigned(),
                                    c[0].d_width));
    case kind::BITVECTOR_SMULO:
      return boolean(!signedInRange(c[0].toSigned() * c[1].toSigned(),
                                    c[0].d_width));
    case kind::BITVECTOR_SDIVO:
      return boolean(c[0].d_bits == uint64_t{1} << (c[0].d_width - 1)
                     && c[1].d_bits == V::mask(c[1].d_width));
    default:
      ADD_FAILURE() << "the reference evaluator does not know " << k;
      return V{};
  }
}

}  // namespace

RefValue refEvaluate(TNode t, const Assignment& env)
{
  std::unordered_map<TNode, V> values;
  std::vector<TNode> stack{t};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (values.count(cur) != 0)
    {
      stack.pop_back();
      continue;
    }
    auto it = env.find(cur);
    if (it != env.end())
    {
      values[cur] = it->second;
      stack.pop_back();
      continue;
    }
    bool ready = true;
    for (const TNode& ch : cur)
    {
      if (values.count(ch) == 0)
      {
        stack.push_back(ch);
        ready = false;
      }
    }
    if (!ready)
    {
      continue;
    }
    stack.pop_back();
    std::vector<V> cv;
    for (const TNode& ch : cur)
    {
      cv.push_back(values[ch]);
    }
    values[cur] = evalNode(cur, cv);
  }
  return values[t];
}

std::vector<Node> BvTest::freeVars(const std::vector<Node>& terms)
{
  std::vector<Node> vars;
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack(terms.begin(), terms.end());
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur.getMetaKind() == kind::metakind::VARIABLE)
    {
      vars.push_back(cur);
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  std::sort(vars.begin(), vars.end());
  return vars;
}

void BvTest::forAllAssignments(const std::vector<Node>& vars,
                               const std::function<void(const Assignment&)>& f)
{
  uint32_t bits = 0;
  for (const Node& v : vars)
  {
    bits += v.getType().isBitVector() ? v.getType().getBitVectorSize() : 1;
  }
  ASSERT_LE(bits, 20u) << "too many assignments to enumerate";
  for (uint64_t code = 0; code < (uint64_t{1} << bits); ++code)
  {
    Assignment env;
    uint64_t rest = code;
    for (const Node& v : vars)
    {
      if (v.getType().isBitVector())
      {
        uint32_t w = v.getType().getBitVectorSize();
        env[v] = RefValue::bv(w, rest);
        rest >>= w;
      }
      else
      {
        env[v] = RefValue::boolean(rest & 1);
        rest >>= 1;
      }
    }
    f(env);
  }
}

::testing::AssertionResult BvTest::equivalent(TNode a, TNode b)
{
  std::vector<Node> vars = freeVars({a, b});
  std::string failure;
  forAllAssignments(vars, [&](const Assignment& env) {
    if (!failure.empty())
    {
      return;
    }
    RefValue va = refEvaluate(a, env);
    RefValue vb = refEvaluate(b, env);
    if (!(va == vb))
    {
      std::stringstream ss;
      ss << a << " is " << va << " but " << b << " is " << vb << " when";
      for (const Node& v : vars)
      {
        ss << " " << v << "=" << env.at(v);
      }
      failure = ss.str();
    }
  });
  if (failure.empty())
  {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << failure;
}

}  // namespace tovra::internal::test
