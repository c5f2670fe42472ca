#include "theory/arith/arith_poly_norm.h"

#include <algorithm>
#include <unordered_map>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith {

namespace {

struct ArithPolyNormTag
{
};
/** The normal-form term of a term; a normal form is its own. */
using ArithPolyNormAttr = expr::Attribute<ArithPolyNormTag, Node>;

/** The value of a numeric constant: rational or bit-vector. */
Rational constValue(TNode n)
{
  if (n.getKind() == kind::CONST_BITVECTOR)
  {
    return Rational(n.getConst<BitVector>().getValue());
  }
  return n.getConst<Rational>();
}

bool isPolyOperator(Kind k)
{
  switch (k)
  {
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::SUB:
    case kind::NEG:
    case kind::TO_REAL:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_NEG:
    case kind::BITVECTOR_ADD:
    case kind::BITVECTOR_SUB: return true;
    default: return false;
  }
}

/** Whether n is a real division by a constant other than zero. */
bool isDivByConst(TNode n)
{
  Kind k = n.getKind();
  return (k == kind::DIVISION || k == kind::DIVISION_TOTAL) && n[1].isConst()
         && !n[1].getConst<Rational>().isZero();
}

bool isArithEquality(TNode eq)
{
  return eq[0].getType().isRealOrInt() && eq[1].getType().isRealOrInt();
}

/** The non-negative remainder of c's numerator modulo 2^w, as an integer. */
Integer modPow2(const Rational& c, uint32_t w)
{
  return c.getNumerator().euclidianDivideRemainder(Integer(1).multiplyByPow2(w));
}

}  // namespace

void PolyNorm::addMonomial(TNode x, const Rational& c, bool isNeg)
{
  if (c.isZero())
  {
    return;
  }
  auto it = d_polyNorm.find(x);
  if (it == d_polyNorm.end())
  {
    d_polyNorm.emplace(x, isNeg ? -c : c);
    return;
  }
  it->second += isNeg ? -c : c;
  if (it->second.isZero())
  {
    d_polyNorm.erase(it);
  }
}

void PolyNorm::multiplyMonomial(TNode x, const Rational& c)
{
  Assert(!c.isZero());
  if (x.isNull())
  {
    for (auto& m : d_polyNorm)
    {
      m.second *= c;
    }
    return;
  }
  std::map<Node, Rational> ptmp;
  ptmp.swap(d_polyNorm);
  for (const auto& m : ptmp)
  {
    d_polyNorm.emplace(multMonoVar(m.first, x), m.second * c);
  }
}

void PolyNorm::mulCoeffs(const Rational& c)
{
  if (c.isZero())
  {
    d_polyNorm.clear();
    return;
  }
  for (auto& m : d_polyNorm)
  {
    m.second *= c;
  }
}

void PolyNorm::modCoeffs(const Rational& m)
{
  Integer mi = m.getNumerator();
  for (auto it = d_polyNorm.begin(); it != d_polyNorm.end();)
  {
    Integer r = it->second.getNumerator().euclidianDivideRemainder(mi);
    if (r.isZero())
    {
      it = d_polyNorm.erase(it);
      continue;
    }
    it->second = Rational(r);
    ++it;
  }
}

void PolyNorm::add(const PolyNorm& p)
{
  for (const auto& m : p.d_polyNorm)
  {
    addMonomial(m.first, m.second);
  }
}

void PolyNorm::subtract(const PolyNorm& p)
{
  for (const auto& m : p.d_polyNorm)
  {
    addMonomial(m.first, m.second, true);
  }
}

void PolyNorm::multiply(const PolyNorm& p)
{
  if (p.d_polyNorm.size() == 1)
  {
    const auto& m = *p.d_polyNorm.begin();
    multiplyMonomial(m.first, m.second);
    return;
  }
  PolyNorm ptmp = *this;
  clear();
  for (const auto& m : p.d_polyNorm)
  {
    PolyNorm pp = ptmp;
    pp.multiplyMonomial(m.first, m.second);
    add(pp);
  }
}

void PolyNorm::clear() { d_polyNorm.clear(); }

bool PolyNorm::empty() const { return d_polyNorm.empty(); }

bool PolyNorm::isEqual(const PolyNorm& p) const
{
  return d_polyNorm == p.d_polyNorm;
}

bool PolyNorm::isConstant(Rational& c) const
{
  if (d_polyNorm.empty())
  {
    c = Rational(0);
    return true;
  }
  if (d_polyNorm.size() == 1 && d_polyNorm.begin()->first.isNull())
  {
    c = d_polyNorm.begin()->second;
    return true;
  }
  return false;
}

bool PolyNorm::isEqualMod(const PolyNorm& p, Rational& c) const
{
  if (d_polyNorm.size() != p.d_polyNorm.size())
  {
    return false;
  }
  c = Rational(1);
  bool first = true;
  for (const auto& m : d_polyNorm)
  {
    auto it = p.d_polyNorm.find(m.first);
    if (it == p.d_polyNorm.end())
    {
      return false;
    }
    Rational ratio = m.second / it->second;
    if (first)
    {
      c = ratio;
      first = false;
    }
    else if (ratio != c)
    {
      return false;
    }
  }
  return true;
}

Node PolyNorm::toNode(const TypeNode& tn) const
{
  NodeManager* nm = tn.getNodeManager();
  Kind sumKind;
  Kind multKind;
  Node one;
  uint32_t width = 0;
  if (tn.isRealOrInt())
  {
    one = NodeManager::mkConstRealOrInt(tn, Rational(1));
    sumKind = kind::ADD;
    multKind = kind::MULT;
  }
  else if (tn.isBitVector())
  {
    width = tn.getBitVectorSize();
    one = bv::utils::mkOne(nm, width);
    sumKind = kind::BITVECTOR_ADD;
    multKind = kind::BITVECTOR_MULT;
  }
  else
  {
    return Node::null();
  }
  std::vector<Node> sum;
  for (const auto& m : d_polyNorm)
  {
    Node coeff = width == 0 ? NodeManager::mkConstRealOrInt(tn, m.second)
                            : nm->mkConst(BitVector(width, modPow2(m.second, width)));
    if (m.first.isNull())
    {
      sum.push_back(coeff);
      continue;
    }
    Node mono = m.first.getKind() == kind::SEXPR
                    ? nm->mkNode(multKind,
                                 std::vector<Node>(m.first.begin(), m.first.end()))
                    : m.first;
    sum.push_back(coeff == one ? mono : nm->mkNode(multKind, coeff, mono));
  }
  if (sum.empty())
  {
    return width == 0 ? NodeManager::mkConstRealOrInt(tn, Rational(0))
                      : bv::utils::mkZero(nm, width);
  }
  if (sum.size() == 1)
  {
    return sum[0];
  }
  std::sort(sum.begin(), sum.end());
  return nm->mkNode(sumKind, sum);
}

PolyNorm PolyNorm::mkPolyNorm(TNode n)
{
  std::unordered_map<TNode, PolyNorm> visited;
  std::vector<TNode> visit{n};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    auto it = visited.find(cur);
    Kind k = cur.getKind();
    if (it == visited.end())
    {
      if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER
          || k == kind::CONST_BITVECTOR)
      {
        visited[cur].addMonomial(Node::null(), constValue(cur));
        visit.pop_back();
      }
      else if (isPolyOperator(k))
      {
        visited[cur];
        visit.insert(visit.end(), cur.begin(), cur.end());
      }
      else if (isDivByConst(cur))
      {
        visited[cur];
        visit.push_back(cur[0]);
      }
      else
      {
        visited[cur].addMonomial(cur, Rational(1));
        visit.pop_back();
      }
      continue;
    }
    visit.pop_back();
    if (!it->second.empty())
    {
      continue;
    }
    PolyNorm& ret = it->second;
    if (isPolyOperator(k))
    {
      for (uint32_t i = 0, nc = cur.getNumChildren(); i < nc; i++)
      {
        const PolyNorm& pc = visited[cur[i]];
        if (((k == kind::SUB || k == kind::BITVECTOR_SUB) && i == 1)
            || k == kind::NEG || k == kind::BITVECTOR_NEG)
        {
          ret.subtract(pc);
        }
        else if (i > 0
                 && (k == kind::MULT || k == kind::NONLINEAR_MULT
                     || k == kind::BITVECTOR_MULT))
        {
          ret.multiply(pc);
        }
        else
        {
          ret.add(pc);
        }
      }
    }
    else if (k == kind::DIVISION || k == kind::DIVISION_TOTAL)
    {
      ret.add(visited[cur[0]]);
      ret.multiplyMonomial(Node::null(),
                           cur[1].getConst<Rational>().inverse());
    }
    else if (k != kind::CONST_RATIONAL && k != kind::CONST_INTEGER
             && k != kind::CONST_BITVECTOR)
    {
      Unhandled() << "Unhandled polynomial operation " << cur;
    }
  }
  return visited[n];
}

PolyNorm PolyNorm::mkDiff(TNode a, TNode b)
{
  PolyNorm pa = mkPolyNorm(a);
  pa.subtract(mkPolyNorm(b));
  return pa;
}

Node PolyNorm::multMonoVar(TNode m1, TNode m2)
{
  std::vector<TNode> vars = getMonoVars(m1);
  std::vector<TNode> vars2 = getMonoVars(m2);
  vars.insert(vars.end(), vars2.begin(), vars2.end());
  if (vars.empty())
  {
    return Node::null();
  }
  if (vars.size() == 1)
  {
    return vars[0];
  }
  std::sort(vars.begin(), vars.end());
  return vars[0].getNodeManager()->mkNode(kind::SEXPR, vars);
}

std::vector<TNode> PolyNorm::getMonoVars(TNode n)
{
  if (n.isNull())
  {
    return {};
  }
  if (n.getKind() == kind::SEXPR)
  {
    return std::vector<TNode>(n.begin(), n.end());
  }
  return {n};
}

bool PolyNorm::isArithPolyNorm(TNode a, TNode b)
{
  if (a == b)
  {
    return true;
  }
  PolyNorm pa = mkPolyNorm(a);
  PolyNorm pb = mkPolyNorm(b);
  return areEqualPolyNormTyped(a.getType(), pa, pb);
}

bool PolyNorm::areEqualPolyNormTyped(const TypeNode& tn,
                                     PolyNorm& pa,
                                     PolyNorm& pb)
{
  if (tn.isBitVector())
  {
    Rational m(Integer(1).multiplyByPow2(tn.getBitVectorSize()));
    pa.modCoeffs(m);
    pb.modCoeffs(m);
  }
  return pa.isEqual(pb);
}

bool PolyNorm::isArithPolyNormRel(TNode a, TNode b, Rational& ca, Rational& cb)
{
  if (a == b)
  {
    return true;
  }
  Kind k = a.getKind();
  if (k != b.getKind())
  {
    return false;
  }
  TypeNode bvType;
  if (k == kind::EQUAL)
  {
    // Integer and real sides are compared by value: they count as one
    // arithmetic type here.
    if (isArithEquality(a))
    {
      if (!isArithEquality(b))
      {
        return false;
      }
    }
    else
    {
      TypeNode ta = a[0].getType().leastUpperBound(a[1].getType());
      TypeNode tb = b[0].getType().leastUpperBound(b[1].getType());
      TypeNode t = ta.isNull() || tb.isNull() ? TypeNode::null()
                                               : ta.leastUpperBound(tb);
      if (t.isNull() || !t.isBitVector())
      {
        return false;
      }
      bvType = t;
    }
  }
  else if (k != kind::LT && k != kind::LEQ && k != kind::GT && k != kind::GEQ)
  {
    return false;
  }
  PolyNorm pa = mkDiff(a[0], a[1]);
  PolyNorm pb = mkDiff(b[0], b[1]);
  if (!bvType.isNull())
  {
    uint32_t w = bvType.getBitVectorSize();
    ca = Rational(1);
    cb = Rational(1);
    for (const auto& m : pa.d_polyNorm)
    {
      auto it = pb.d_polyNorm.find(m.first);
      if (it == pb.d_polyNorm.end())
      {
        return false;
      }
      bool oddA = m.second.getNumerator().testBit(0);
      bool oddB = it->second.getNumerator().testBit(0);
      if (oddA != oddB)
      {
        return false;
      }
      if (!oddA)
      {
        continue;
      }
      Integer x = modPow2(m.second, w);
      Integer y = modPow2(it->second, w);
      if (x != y)
      {
        ca = Rational(y);
        cb = Rational(x);
      }
      break;
    }
    pa.mulCoeffs(ca);
    pb.mulCoeffs(cb);
    return areEqualPolyNormTyped(bvType, pa, pb);
  }
  ca = pb.empty() ? Rational(1) : pb.d_polyNorm.begin()->second;
  cb = pa.empty() ? Rational(1) : pa.d_polyNorm.begin()->second;
  pa.mulCoeffs(ca);
  pb.mulCoeffs(cb);
  if (!pa.isEqual(pb))
  {
    return false;
  }
  return k == kind::EQUAL || ca.sgn() == cb.sgn();
}

Node PolyNorm::getArithPolyNormRelPremise(TNode a,
                                          TNode b,
                                          const Rational& ca,
                                          const Rational& cb)
{
  NodeManager* nm = a.getNodeManager();
  Node lhs;
  Node rhs;
  if (a[0].getType().isBitVector())
  {
    uint32_t wa = a[0].getType().getBitVectorSize();
    uint32_t wb = b[0].getType().getBitVectorSize();
    Node cca = nm->mkConst(BitVector(wa, modPow2(ca, wa)));
    Node ccb = nm->mkConst(BitVector(wb, modPow2(cb, wb)));
    lhs = nm->mkNode(kind::BITVECTOR_MULT,
                     cca,
                     nm->mkNode(kind::BITVECTOR_SUB, a[0], a[1]));
    rhs = nm->mkNode(kind::BITVECTOR_MULT,
                     ccb,
                     nm->mkNode(kind::BITVECTOR_SUB, b[0], b[1]));
    return lhs.eqNode(rhs);
  }
  Node diffa = nm->mkNode(kind::SUB, a[0], a[1]);
  Node diffb = nm->mkNode(kind::SUB, b[0], b[1]);
  Node cca;
  Node ccb;
  if (diffa.getType().isInteger() && diffb.getType().isInteger())
  {
    cca = nm->mkConstInt(ca);
    ccb = nm->mkConstInt(cb);
  }
  else
  {
    cca = nm->mkConstReal(ca);
    ccb = nm->mkConstReal(cb);
    if (diffa.getType().isInteger())
    {
      diffa = nm->mkNode(kind::TO_REAL, diffa);
    }
    if (diffb.getType().isInteger())
    {
      diffb = nm->mkNode(kind::TO_REAL, diffb);
    }
  }
  lhs = nm->mkNode(kind::MULT, cca, diffa);
  rhs = nm->mkNode(kind::MULT, ccb, diffb);
  return lhs.eqNode(rhs);
}

Node PolyNorm::getPolyNorm(Node n)
{
  Node cached = n.getAttribute(ArithPolyNormAttr());
  if (!cached.isNull())
  {
    return cached;
  }
  NodeManager* nm = n.getNodeManager();
  Node r = mkPolyNorm(n).toNode(n.getType());
  if (r.isNull())
  {
    nm->setAttribute(n, ArithPolyNormAttr(), n);
    return n;
  }
  nm->setAttribute(n, ArithPolyNormAttr(), r);
  if (r != n)
  {
    nm->setAttribute(r, ArithPolyNormAttr(), r);
  }
  return r;
}

}  // namespace tovra::internal::theory::arith
