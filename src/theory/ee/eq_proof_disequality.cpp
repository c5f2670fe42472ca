// The expansions of transitivity records that conclude a disequality.
#include <sstream>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node_algorithm.h"
#include "theory/ee/eq_proof.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::eq {

namespace {

bool isFalse(const Node& n)
{
  return n.getKind() == kind::CONST_BOOLEAN && !n.getConst<bool>();
}

bool isBoolConst(const Node& n) { return n.getKind() == kind::CONST_BOOLEAN; }

/** "[p1, p2, ...]". */
std::string printList(const std::vector<Node>& ns)
{
  std::stringstream ss;
  ss << "[";
  for (size_t i = 0, n = ns.size(); i < n; ++i)
  {
    ss << (i == 0 ? "" : ", ") << ns[i];
  }
  ss << "]";
  return ss.str();
}

/** Adds a TRANS step for eq over premises ordered into a chain, if many. */
void addChain(CDProof* p,
              const Node& eq,
              std::vector<Node>& premises,
              const std::unordered_set<Node>& assumptions)
{
  if (premises.size() > 1 && assumptions.count(eq) == 0)
  {
    EqProof::buildTransitivityChain(eq, premises);
    addCheckedStep(p, eq, ProofRule::TRANS, premises, {}, true);
  }
}

}  // namespace

bool EqProof::expandTransitivityForDisequalities(
    Node c,
    std::vector<Node>& premises,
    CDProof* p,
    std::unordered_set<Node>& assumptions)
{
  if (c.getKind() != kind::EQUAL)
  {
    return false;
  }
  NodeManager* nm = c.getNodeManager();
  // The disequality premise: the last one equating an equality with false.
  size_t j = premises.size();
  for (size_t i = 0, n = premises.size(); i < n; ++i)
  {
    const Node& q = premises[i];
    if (q.getKind() == kind::EQUAL
        && ((isFalse(q[0]) && q[1].getKind() == kind::EQUAL)
            || (isFalse(q[1]) && q[0].getKind() == kind::EQUAL)))
    {
      j = i;
    }
  }
  if (j == premises.size())
  {
    return false;
  }
  Node diseq = premises[j];
  std::vector<Node> others;
  for (size_t i = 0, n = premises.size(); i < n; ++i)
  {
    if (i != j)
    {
      others.push_back(premises[i]);
    }
  }
  cleanReflPremises(others);
  if (isBoolConst(c[0]) == isBoolConst(c[1]))
  {
    // A conflict such as (= false true): the equality of the disequality
    // premise holds by the other premises.
    Node e = isFalse(diseq[1]) ? diseq[0] : diseq[1];
    addChain(p, e, others, assumptions);
    Node et = e.eqNode(nm->mkConst(true));
    addCheckedStep(p, et, ProofRule::TRUE_INTRO, {e}, {}, true);
    std::vector<Node> chain{diseq, et};
    buildTransitivityChain(c, chain);
    addCheckedStep(p, c, ProofRule::TRANS, chain, {}, true);
    return true;
  }
  // Normalised copies; nothing is changed before the shape is known.
  Node normDiseq = isFalse(diseq[0]) ? diseq[1].eqNode(diseq[0]) : diseq;
  if (!isBoolConst(c[1]))
  {
    c = c[1].eqNode(c[0]);
  }
  Node e = normDiseq[0];
  if (c[0].getKind() != kind::EQUAL)
  {
    return false;
  }
  Node t1 = e[0];
  Node t2 = e[1];
  Node t3 = c[0][0];
  Node t4 = c[0][1];
  std::vector<Node> a{t1};
  std::vector<Node> b{t2};
  bool crossed = false;
  Node remaining;
  int matched = -1;
  for (int s = 0; s < 2; ++s)
  {
    const Node& ts = s == 0 ? t1 : t2;
    int partner = ts == t3 ? 0 : (ts == t4 ? 1 : -1);
    if (partner < 0)
    {
      continue;
    }
    std::vector<Node>& mine = s == 0 ? a : b;
    std::vector<Node>& theirs = s == 0 ? b : a;
    mine.push_back(partner == 0 ? t3 : t4);
    theirs.push_back(partner == 0 ? t4 : t3);
    crossed = s != partner;
    matched = s;
  }
  if (matched >= 0)
  {
    const std::vector<Node>& w = matched == 0 ? a : b;
    const std::vector<Node>& wo = matched == 0 ? b : a;
    remaining = wo[0].eqNode(wo[1]);
    addCheckedStep(p, w[0].eqNode(w[1]), ProofRule::REFL, {}, {w[0]}, false);
  }
  else if (others.size() == 2)
  {
    for (int s = 0; s < 2; ++s)
    {
      const Node& ts = s == 0 ? t1 : t2;
      std::vector<Node>& mine = s == 0 ? a : b;
      for (const Node& q : others)
      {
        if (q.getKind() != kind::EQUAL)
        {
          continue;
        }
        if (ts == q[0])
        {
          mine.push_back(q[1]);
        }
        else if (ts == q[1])
        {
          mine.push_back(q[0]);
        }
      }
    }
    // A term without a partner: not the shape of this expansion.
    if (a.size() < 2 || b.size() < 2)
    {
      return false;
    }
    crossed = t2 != t4;
  }
  else
  {
    a.push_back(t3);
    b.push_back(t4);
    bool found = false;
    for (int attempt = 0; attempt < 2 && !found; ++attempt)
    {
      if (attempt == 1)
      {
        a[1] = t4;
        b[1] = t3;
        crossed = true;
      }
      std::vector<Node> chainA = others;
      Node subA = a[0].eqNode(a[1]);
      if (!buildTransitivityChain(subA, chainA))
      {
        continue;
      }
      found = true;
      std::vector<Node> chainB = others;
      Node subB = b[0].eqNode(b[1]);
      if (!buildTransitivityChain(subB, chainB))
      {
        Unreachable() << "Found sub " << subA << " but not other sub " << subB
                      << ".\nDisequality: " << normDiseq
                      << "\nExpansion premises: " << printList(others)
                      << "\nConclusion: " << c << std::endl;
      }
      addChain(p, subA, chainA, assumptions);
      addChain(p, subB, chainB, assumptions);
    }
    // Found by the first or the second pairing: none is left to try.
    size_t i = found ? 0 : 1;
    AlwaysAssert(i == 0)
        << "Couldn't find sub at all for substituting BOTH terms in "
           "disequality.\nDisequality: "
        << normDiseq << "\nExpansion premises: " << printList(others)
        << "\nConclusion: " << c << std::endl;
  }
  if (!remaining.isNull() && others.size() > 1)
  {
    addChain(p, remaining, others, assumptions);
  }
  premises = {normDiseq};
  Node u1 = a[1];
  Node u2 = b[1];
  Node u12 = u1.eqNode(u2);
  std::vector<Node> subs{u1.eqNode(t1), u2.eqNode(t2)};
  Node f = u12.eqNode(e);
  std::vector<Node> args;
  ProofRule rule = expr::getCongRule(u12, args);
  addCheckedStep(p, f, rule, subs, args, true);
  premises = {f, normDiseq};
  Node target = crossed ? u12.eqNode(c[1]) : c;
  if (assumptions.count(target) == 0)
  {
    addCheckedStep(p, target, ProofRule::TRANS, premises, {}, true);
  }
  if (crossed)
  {
    addCheckedStep(
        p, c, ProofRule::MACRO_SR_PRED_TRANSFORM, {target}, {c}, true);
  }
  return true;
}

bool EqProof::expandTransitivityForTheoryDisequalities(
    Node c, std::vector<Node>& premises, CDProof* p)
{
  if (c.getKind() != kind::EQUAL || !isFalse(c[1])
      || c[0].getKind() != kind::EQUAL)
  {
    return false;
  }
  Node e = c[0];
  std::vector<Node> subs;
  std::vector<Node> consts;
  for (const Node& term : e)
  {
    for (const Node& q : premises)
    {
      if (q.getKind() != kind::EQUAL)
      {
        continue;
      }
      Node k = q[0] == term && q[1].isConst()
                   ? q[1]
                   : (q[1] == term && q[0].isConst() ? q[0] : Node::null());
      if (!k.isNull())
      {
        subs.push_back(term.eqNode(k));
        consts.push_back(k);
        break;
      }
    }
  }
  // One constant for each side of the equality.
  if (subs.size() != 2)
  {
    return false;
  }
  Node k = consts[0].eqNode(consts[1]);
  Node kf = k.eqNode(c[1]);
  addCheckedStep(p, kf, ProofRule::MACRO_SR_PRED_INTRO, {}, {kf}, false);
  std::vector<Node> args;
  ProofRule rule = expr::getCongRule(e, args);
  Node ek = e.eqNode(k);
  addCheckedStep(p, ek, rule, subs, args, true);
  addCheckedStep(p, c, ProofRule::TRANS, {ek, kf}, {}, true);
  return true;
}

}  // namespace tovra::internal::theory::eq
