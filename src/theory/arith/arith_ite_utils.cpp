#include "theory/arith/arith_ite_utils.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "preprocessing/util/ite_utilities.h"
#include "smt/env.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/substitutions.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith {

using linear::Polynomial;

namespace {

bool isArithIte(TNode n)
{
  return n.getKind() == kind::ITE && n.getType().isRealOrInt();
}

/** n's kind (and operator) over the given children. */
Node rebuild(NodeManager* nm, TNode n, const std::vector<Node>& children)
{
  NodeBuilder nb(nm, n.getKind());
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << n.getOperator();
  }
  for (const Node& c : children)
  {
    nb << c;
  }
  return nb.constructNode();
}

}  // namespace

ArithIteUtils::ArithIteUtils(
    Env& env,
    preprocessing::util::ContainsTermITEVisitor& containsVisitor,
    SubstitutionMap& subs)
    : EnvObj(env),
      d_containsVisitor(containsVisitor),
      d_substitutions(&subs),
      d_integerOne(1),
      d_substitutionCount(userContext(), 0),
      d_skolemConditions(userContext())
{
}

ArithIteUtils::~ArithIteUtils() {}

bool ArithIteUtils::containsTermITE(TNode n) const
{
  return d_containsVisitor.containsTermITE(n);
}

Node ArithIteUtils::reduceVariablesInItes(Node root)
{
  // Post-order with an explicit stack: a node is computed once the
  // children it reduces are; done holds this call's results, including
  // those the caches do not record.
  NodeManager* nm = nodeManager();
  std::unordered_map<Node, Node> done;
  auto cached = [&](const Node& n, Node& out) {
    auto it = d_reduceVarCache.find(n);
    if (it != d_reduceVarCache.end())
    {
      out = it->second.isNull() ? n : it->second;
      return true;
    }
    auto dit = done.find(n);
    if (dit != done.end())
    {
      out = dit->second;
      return true;
    }
    return false;
  };
  // Whether reducing n reduces its children first.
  auto reducesChildren = [&](const Node& n) {
    if (isArithIte(n))
    {
      return true;
    }
    return n.getNumChildren() > 0 && containsTermITE(n);
  };
  std::vector<std::pair<Node, bool>> stack{{root, false}};
  Node out;
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (cached(n, out))
    {
      stack.pop_back();
      continue;
    }
    if (!expanded && reducesChildren(n))
    {
      stack.back().second = true;
      for (size_t i = n.getNumChildren(); i-- > 0;)
      {
        stack.emplace_back(n[i], false);
      }
      continue;
    }
    stack.pop_back();
    auto child = [&](const Node& c) {
      Node r;
      cached(c, r);
      return r;
    };
    auto rebuildReduced = [&]() {
      std::vector<Node> children;
      for (const Node& c : n)
      {
        children.push_back(child(c));
      }
      return rebuild(nm, n, children);
    };
    TypeNode tn = n.getType();
    Node result;
    if (isArithIte(n))
    {
      Node rc = child(n[0]);
      auto vt = d_variablePart.find(n[1]);
      auto ve = d_variablePart.find(n[2]);
      if (vt != d_variablePart.end() && ve != d_variablePart.end()
          && vt->second == ve->second)
      {
        Node v = vt->second;
        Node cite = nm->mkNode(kind::ITE,
                               rc,
                               d_constantPart[n[1]],
                               d_constantPart[n[2]]);
        result = nm->mkNode(kind::ADD, v, cite);
        d_constantPart[n] = cite;
        d_variablePart[n] = v;
      }
      else
      {
        // An ITE over different variable parts acts as a variable.
        result = nm->mkNode(kind::ITE, rc, child(n[1]), child(n[2]));
        d_constantPart[n] = mkZero(tn);
        d_variablePart[n] = result;
      }
      d_reduceVarCache[n] = result;
    }
    else if (n.getKind() == kind::ITE)
    {
      if (!containsTermITE(n))
      {
        result = n;
        done[n] = n;
      }
      else
      {
        result = rebuildReduced();
        d_reduceVarCache[n] = result == n ? Node::null() : result;
      }
    }
    else if (tn.isRealOrInt() && Polynomial::isMember(n))
    {
      Node m = n;
      if (n.getNumChildren() > 0 && containsTermITE(n))
      {
        m = rewrite(rebuildReduced());
      }
      if (!Polynomial::isMember(m))
      {
        result = m;
        d_reduceVarCache[n] = m;
      }
      else
      {
        Polynomial p = Polynomial::parsePolynomial(m);
        if (p.isConstant())
        {
          d_constantPart[n] = m;
          d_variablePart[n] = mkZero(tn);
          result = m;
          done[n] = m;
        }
        else if (!p.containsConstant())
        {
          d_constantPart[n] = mkZero(tn);
          d_variablePart[n] = m;
          result = p.getNode();
          d_reduceVarCache[n] = result;
        }
        else
        {
          // The head constant may be an integer in a real sum; the
          // constant ITEs built from these parts need the sum's type.
          d_constantPart[n] = NodeManager::mkConstRealOrInt(
              tn, p.getHead().getConstant().getValue());
          d_variablePart[n] = p.getTail().getNode();
          result = m;
          d_reduceVarCache[n] = m;
        }
      }
    }
    else if (n.getNumChildren() == 0 || !containsTermITE(n))
    {
      result = n;
      done[n] = n;
    }
    else
    {
      result = rebuildReduced();
      d_reduceVarCache[n] = result;
    }
    done[n] = result;
  }
  cached(root, out);
  return out;
}

const Integer& ArithIteUtils::gcdIte(Node root)
{
  // Integral constants are recorded with their own value; a non-integral
  // constant or a term of any other shape counts as 1.
  auto value = [this](const Node& n) -> const Integer& {
    auto it = d_gcdCache.find(n);
    if (it != d_gcdCache.end())
    {
      return it->second;
    }
    if (n.isConst())
    {
      const Rational& r = n.getConst<Rational>();
      if (r.isIntegral())
      {
        return d_gcdCache[n] = r.getNumerator();
      }
    }
    return d_integerOne;
  };
  // Stages: 0 first visit, 1 then-branch known, 2 both branches known.
  std::vector<std::pair<Node, int>> stack{{root, 0}};
  while (!stack.empty())
  {
    auto& [n, stage] = stack.back();
    if (stage == 0)
    {
      if (d_gcdCache.count(n) > 0 || !isArithIte(n))
      {
        stack.pop_back();
        continue;
      }
      stage = 1;
      Node t = n[1];
      stack.emplace_back(t, 0);
      continue;
    }
    if (stage == 1)
    {
      const Integer& g1 = value(n[1]);
      if (g1.isOne())
      {
        // The else-branch cannot change a gcd of 1.
        d_gcdCache[n] = d_integerOne;
        stack.pop_back();
        continue;
      }
      stage = 2;
      Node e = n[2];
      stack.emplace_back(e, 0);
      continue;
    }
    Node cur = n;
    stack.pop_back();
    Integer g = value(cur[1]).gcd(value(cur[2]));
    d_gcdCache[cur] = g;
  }
  return value(root);
}

Node ArithIteUtils::reduceConstantIteByGCD(Node root)
{
  // The terms a node's reduction reads, each reduced before the node: the
  // condition of an ITE with gcd 1, the conditions of the whole ITE tree
  // of constants otherwise, and the children of any other node.
  auto dependencies = [this](const Node& n) {
    std::vector<Node> deps;
    if (isArithIte(n))
    {
      const Integer& g = gcdIte(n);
      if (g.isOne())
      {
        deps.push_back(n[0]);
      }
      else if (!g.isZero())
      {
        std::vector<TNode> skeleton{n};
        while (!skeleton.empty())
        {
          TNode cur = skeleton.back();
          skeleton.pop_back();
          if (cur.getKind() == kind::ITE)
          {
            deps.push_back(cur[0]);
            skeleton.push_back(cur[1]);
            skeleton.push_back(cur[2]);
          }
        }
      }
      return deps;
    }
    deps.insert(deps.end(), n.begin(), n.end());
    return deps;
  };
  std::vector<std::pair<Node, bool>> stack{{root, false}};
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (d_gcdReduceCache.count(n) > 0)
    {
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      for (const Node& d : dependencies(n))
      {
        if (d_gcdReduceCache.count(d) == 0)
        {
          stack.emplace_back(d, false);
        }
      }
      continue;
    }
    stack.pop_back();
    if (isArithIte(n))
    {
      d_gcdReduceCache[n] = reduceIteConstantIteByGCD(n);
      continue;
    }
    if (n.getNumChildren() > 0)
    {
      std::vector<Node> children;
      bool changed = false;
      for (const Node& c : n)
      {
        children.push_back(d_gcdReduceCache[c]);
        changed = changed || children.back() != c;
      }
      if (changed)
      {
        d_gcdReduceCache[n] = rebuild(nodeManager(), n, children);
        continue;
      }
    }
    d_gcdReduceCache[n] = n;
  }
  return d_gcdReduceCache[root];
}

Node ArithIteUtils::reduceIteConstantIteByGCD(Node n)
{
  NodeManager* nm = nodeManager();
  const Integer& g = gcdIte(n);
  Node result;
  if (g.isOne())
  {
    result = nm->mkNode(
        kind::ITE, reduceConstantIteByGCD(n[0]), n[1], n[2]);
  }
  else if (g.isZero())
  {
    result = mkZero(n.getType());
  }
  else
  {
    Rational g1(g);
    result = nm->mkNode(
        kind::MULT,
        NodeManager::mkConstRealOrInt(n.getType(), g1),
        reduceIteConstantIteByGCD_rec(n, g1.inverse()));
  }
  d_gcdReduceCache[n] = result;
  return result;
}

Node ArithIteUtils::reduceIteConstantIteByGCD_rec(Node root, const Rational& q)
{
  // Post-order over the ITE tree of constants, for this q only.
  NodeManager* nm = nodeManager();
  std::unordered_map<Node, Node> scaled;
  std::vector<std::pair<Node, bool>> stack{{root, false}};
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (scaled.count(n) > 0)
    {
      stack.pop_back();
      continue;
    }
    if (n.isConst())
    {
      stack.pop_back();
      scaled[n] = NodeManager::mkConstRealOrInt(
          n.getType(), n.getConst<Rational>() * q);
      continue;
    }
    if (!expanded)
    {
      stack.back().second = true;
      stack.emplace_back(n[1], false);
      stack.emplace_back(n[2], false);
      continue;
    }
    stack.pop_back();
    scaled[n] = nm->mkNode(
        kind::ITE, reduceConstantIteByGCD(n[0]), scaled[n[1]], scaled[n[2]]);
  }
  return scaled[root];
}

unsigned ArithIteUtils::getSubCount() const { return d_substitutionCount; }

void ArithIteUtils::addSubstitution(TNode x, TNode t)
{
  d_substitutionCount = d_substitutionCount + 1;
  d_substitutions->addSubstitution(x, t, true);
}

Node ArithIteUtils::applySubstitutions(TNode t)
{
  AlwaysAssert(!options().base.incremental);
  return d_substitutions->apply(t, nullptr, nullptr, nullptr);
}

Node ArithIteUtils::selectForCmp(Node n) const
{
  while (n.getKind() == kind::ITE && d_skolemConditions.contains(n[0]))
  {
    n = n[1];
  }
  return n;
}

void ArithIteUtils::learnSubstitutions(const std::vector<Node>& assertions)
{
  AlwaysAssert(!options().base.incremental);
  for (const Node& a : assertions)
  {
    collectAssertions(a);
  }
  bool solvedSomething;
  do
  {
    solvedSomething = false;
    std::vector<Node> remaining;
    for (const Node& b : d_binaryOrEqualities)
    {
      if (solveBinOr(b))
      {
        solvedSomething = true;
      }
      else
      {
        remaining.push_back(b);
      }
    }
    d_binaryOrEqualities = std::move(remaining);
  } while (solvedSomething && !d_binaryOrEqualities.empty());
  d_binaryOrEqualities.clear();
}

void ArithIteUtils::collectAssertions(TNode assertion)
{
  std::vector<TNode> stack{assertion};
  while (!stack.empty())
  {
    TNode a = stack.back();
    stack.pop_back();
    if (a.getKind() == kind::AND)
    {
      for (size_t i = a.getNumChildren(); i-- > 0;)
      {
        stack.push_back(a[i]);
      }
    }
    else if (a.getKind() == kind::OR && a.getNumChildren() == 2
             && a[0].getKind() == kind::EQUAL && a[1].getKind() == kind::EQUAL
             && a[0][0].getType().isInteger() && a[1][0].getType().isInteger())
    {
      d_binaryOrEqualities.push_back(a);
    }
  }
}

bool ArithIteUtils::solveBinOr(TNode binor)
{
  Node n = applySubstitutions(binor);
  if (n != binor)
  {
    n = rewrite(n);
    if (n.getKind() != kind::OR || n.getNumChildren() != 2
        || n[0].getKind() != kind::EQUAL || n[1].getKind() != kind::EQUAL)
    {
      return false;
    }
  }
  TNode l = n[0];
  TNode r = n[1];
  if (!l[0].getType().isInteger() || !r[0].getType().isInteger())
  {
    return false;
  }
  Node sel, otherL, otherR;
  if (l[0] == r[0])
  {
    sel = l[0], otherL = l[1], otherR = r[1];
  }
  else if (l[0] == r[1])
  {
    sel = l[0], otherL = l[1], otherR = r[0];
  }
  else if (l[1] == r[0])
  {
    sel = l[1], otherL = l[0], otherR = r[1];
  }
  else if (l[1] == r[1])
  {
    sel = l[1], otherL = l[0], otherR = r[0];
  }
  else
  {
    return false;
  }
  if (sel.getMetaKind() != kind::metakind::VARIABLE || sel.isSkolem())
  {
    return false;
  }
  // A value that mentions the variable would make the substitution cyclic.
  if (expr::hasSubterm(otherL, sel) || expr::hasSubterm(otherR, sel))
  {
    return false;
  }
  Node cmpL = selectForCmp(otherL);
  Node cmpR = selectForCmp(otherR);
  if (!Polynomial::isMember(cmpL) || !Polynomial::isMember(cmpR))
  {
    return false;
  }
  Polynomial diff = Polynomial::parsePolynomial(cmpL)
                    - Polynomial::parsePolynomial(cmpR);
  if (!diff.isConstant())
  {
    return false;
  }
  NodeManager* nm = nodeManager();
  Node k = SkolemManager::mkPurifySkolem(nm->mkNode(kind::EQUAL, sel, otherL));
  d_skolemConditions.insert_safe(k, true);
  addSubstitution(sel, nm->mkNode(kind::ITE, k, otherL, otherR));
  return true;
}

void ArithIteUtils::clear()
{
  d_reduceVarCache.clear();
  d_constantPart.clear();
  d_variablePart.clear();
}

}  // namespace tovra::internal::theory::arith
