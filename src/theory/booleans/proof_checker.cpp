#include "theory/booleans/proof_checker.h"

#include <algorithm>
#include <set>
#include <utility>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::booleans {

namespace {

/**
 * The literals that a pivot removes from the left and from the right
 * clause: (L, (not L)) for the polarity true, ((not L), L) otherwise.
 */
std::pair<Node, Node> pivotPair(const Node& pol, const Node& pivot)
{
  bool positive = pol.getKind() == kind::CONST_BOOLEAN && pol.getConst<bool>();
  Node neg = pivot.notNode();
  return positive ? std::make_pair(pivot, neg) : std::make_pair(neg, pivot);
}

/** An OR clause that is not itself the literal e counts by its children. */
std::vector<Node> literalsOf(const Node& clause, const Node& e)
{
  if (clause.getKind() == kind::OR && clause != e)
  {
    return std::vector<Node>(clause.begin(), clause.end());
  }
  return {clause};
}

std::set<Node> literalSet(const Node& clause)
{
  if (clause.getKind() == kind::OR)
  {
    return std::set<Node>(clause.begin(), clause.end());
  }
  return {clause};
}

bool isNotOf(const Node& n, Kind k)
{
  return n.getKind() == kind::NOT && n[0].getKind() == k;
}

/** The index argument of a step over a node with n children. */
bool getIndex(const std::vector<Node>& args, size_t pos, size_t n, uint32_t& i)
{
  return args.size() > pos && ProofRuleChecker::getUInt32(args[pos], i)
         && i < n;
}

}  // namespace

void BoolProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r : {ProofRule::SPLIT,
                      ProofRule::RESOLUTION,
                      ProofRule::CHAIN_RESOLUTION,
                      ProofRule::CHAIN_M_RESOLUTION,
                      ProofRule::FACTORING,
                      ProofRule::REORDERING})
  {
    pc->registerChecker(r, this);
  }
  for (uint32_t r = static_cast<uint32_t>(ProofRule::EQ_RESOLVE);
       r <= static_cast<uint32_t>(ProofRule::CNF_ITE_NEG3);
       ++r)
  {
    pc->registerChecker(static_cast<ProofRule>(r), this);
  }
  for (ProofRule r : {ProofRule::SAT_REFUTATION,
                      ProofRule::DRAT_REFUTATION,
                      ProofRule::SAT_EXTERNAL_PROVE})
  {
    pc->registerTrustedChecker(r, this, 1);
  }
}

Node BoolProofRuleChecker::checkInternal(ProofRule id,
                                         const std::vector<Node>& children,
                                         const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::SAT_REFUTATION:
    case ProofRule::DRAT_REFUTATION:
    case ProofRule::SAT_EXTERNAL_PROVE: return nm->mkConst(false);
    case ProofRule::SPLIT:
      if (args.empty())
      {
        return Node::null();
      }
      return nm->mkNode(kind::OR, args[0], args[0].notNode());
    case ProofRule::RESOLUTION: return checkResolution(children, args);
    case ProofRule::CHAIN_RESOLUTION: return checkChainResolution(children, args);
    case ProofRule::CHAIN_M_RESOLUTION:
      return checkChainMResolution(children, args);
    case ProofRule::FACTORING:
      return children.empty() ? Node::null() : checkFactoring(children[0]);
    case ProofRule::REORDERING:
      if (children.empty() || args.empty()
          || literalSet(children[0]) != literalSet(args[0]))
      {
        return Node::null();
      }
      return args[0];
    case ProofRule::EQ_RESOLVE:
    case ProofRule::MODUS_PONENS:
    {
      Kind k = id == ProofRule::EQ_RESOLVE ? kind::EQUAL : kind::IMPLIES;
      if (children.size() < 2 || children[1].getKind() != k
          || children[1][0] != children[0])
      {
        return Node::null();
      }
      return children[1][1];
    }
    case ProofRule::CONTRA:
      if (children.size() < 2 || children[1].getKind() != kind::NOT
          || children[1][0] != children[0])
      {
        return Node::null();
      }
      return nm->mkConst(false);
    case ProofRule::AND_INTRO:
      if (children.empty())
      {
        return Node::null();
      }
      return children.size() == 1 ? children[0]
                                  : nm->mkNode(kind::AND, children);
    case ProofRule::CNF_AND_POS:
    case ProofRule::CNF_AND_NEG:
    case ProofRule::CNF_OR_POS:
    case ProofRule::CNF_OR_NEG:
    case ProofRule::CNF_IMPLIES_POS:
    case ProofRule::CNF_IMPLIES_NEG1:
    case ProofRule::CNF_IMPLIES_NEG2:
    case ProofRule::CNF_EQUIV_POS1:
    case ProofRule::CNF_EQUIV_POS2:
    case ProofRule::CNF_EQUIV_NEG1:
    case ProofRule::CNF_EQUIV_NEG2:
    case ProofRule::CNF_XOR_POS1:
    case ProofRule::CNF_XOR_POS2:
    case ProofRule::CNF_XOR_NEG1:
    case ProofRule::CNF_XOR_NEG2:
    case ProofRule::CNF_ITE_POS1:
    case ProofRule::CNF_ITE_POS2:
    case ProofRule::CNF_ITE_POS3:
    case ProofRule::CNF_ITE_NEG1:
    case ProofRule::CNF_ITE_NEG2:
    case ProofRule::CNF_ITE_NEG3: return checkCnf(id, args);
    case ProofRule::NOT_NOT_ELIM:
    case ProofRule::AND_ELIM:
    case ProofRule::NOT_OR_ELIM:
    case ProofRule::IMPLIES_ELIM:
    case ProofRule::NOT_IMPLIES_ELIM1:
    case ProofRule::NOT_IMPLIES_ELIM2:
    case ProofRule::EQUIV_ELIM1:
    case ProofRule::EQUIV_ELIM2:
    case ProofRule::NOT_EQUIV_ELIM1:
    case ProofRule::NOT_EQUIV_ELIM2:
    case ProofRule::XOR_ELIM1:
    case ProofRule::XOR_ELIM2:
    case ProofRule::NOT_XOR_ELIM1:
    case ProofRule::NOT_XOR_ELIM2:
    case ProofRule::ITE_ELIM1:
    case ProofRule::ITE_ELIM2:
    case ProofRule::NOT_ITE_ELIM1:
    case ProofRule::NOT_ITE_ELIM2:
    case ProofRule::NOT_AND:
      return children.empty() ? Node::null()
                              : checkElimination(id, children[0], args);
    default: return Node::null();
  }
}

Node BoolProofRuleChecker::checkResolution(const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  if (children.size() < 2 || args.size() < 2)
  {
    return Node::null();
  }
  std::pair<Node, Node> pivots = pivotPair(args[0], args[1]);
  std::vector<Node> result;
  for (size_t i = 0; i < 2; ++i)
  {
    const Node& removed = i == 0 ? pivots.first : pivots.second;
    bool found = false;
    for (const Node& lit : literalsOf(children[i], removed))
    {
      // Only the first copy of the pivot goes.
      if (!found && lit == removed)
      {
        found = true;
        continue;
      }
      result.push_back(lit);
    }
  }
  return nodeManager()->mkOr(result);
}

Node BoolProofRuleChecker::checkChainResolution(
    const std::vector<Node>& children, const std::vector<Node>& args)
{
  if (args.size() < 2 || args[0].getNumChildren() != args[1].getNumChildren()
      || children.size() != args[0].getNumChildren() + 1 || children.size() < 2)
  {
    return Node::null();
  }
  const Node& pols = args[0];
  const Node& pivots = args[1];
  std::vector<Node> lhsClause =
      literalsOf(children[0], pivotPair(pols[0], pivots[0]).first);
  for (size_t i = 1, n = children.size(); i < n; ++i)
  {
    std::pair<Node, Node> pp = pivotPair(pols[i - 1], pivots[i - 1]);
    auto itlhs = std::find(lhsClause.begin(), lhsClause.end(), pp.first);
    AlwaysAssert(itlhs != lhsClause.end());
    lhsClause.erase(itlhs);
    std::vector<Node> rhsClause = literalsOf(children[i], pp.second);
    auto itrhs = std::find(rhsClause.begin(), rhsClause.end(), pp.second);
    AlwaysAssert(itrhs != rhsClause.end());
    lhsClause.insert(lhsClause.end(), rhsClause.begin(), itrhs);
    lhsClause.insert(lhsClause.end(), itrhs + 1, rhsClause.end());
  }
  return nodeManager()->mkOr(lhsClause);
}

Node BoolProofRuleChecker::checkChainMResolution(
    const std::vector<Node>& children, const std::vector<Node>& args)
{
  if (args.size() < 3 || args[1].getNumChildren() != args[2].getNumChildren()
      || children.size() != args[1].getNumChildren() + 1 || children.size() < 2)
  {
    return Node::null();
  }
  const Node& expected = args[0];
  const Node& pols = args[1];
  const Node& pivots = args[2];
  std::vector<Node> clause =
      literalsOf(children[0], pivotPair(pols[0], pivots[0]).first);
  for (size_t i = 1, n = children.size(); i < n; ++i)
  {
    std::pair<Node, Node> pp = pivotPair(pols[i - 1], pivots[i - 1]);
    clause.erase(std::remove(clause.begin(), clause.end(), pp.first),
                 clause.end());
    for (const Node& lit : literalsOf(children[i], pp.second))
    {
      if (lit != pp.second)
      {
        clause.push_back(lit);
      }
    }
  }
  std::set<Node> lits(clause.begin(), clause.end());
  bool matches;
  if (lits.empty())
  {
    matches = expected.getKind() == kind::CONST_BOOLEAN
              && !expected.getConst<bool>();
  }
  else if (lits.size() == 1)
  {
    matches = expected == *lits.begin();
  }
  else
  {
    matches = expected.getKind() == kind::OR
              && std::set<Node>(expected.begin(), expected.end()) == lits;
  }
  return matches ? expected : Node::null();
}

Node BoolProofRuleChecker::checkFactoring(const Node& clause)
{
  if (clause.getKind() != kind::OR)
  {
    return Node::null();
  }
  std::set<Node> seen;
  std::vector<Node> result;
  for (const Node& lit : clause)
  {
    if (seen.insert(lit).second)
    {
      result.push_back(lit);
    }
  }
  if (result.size() == clause.getNumChildren())
  {
    return Node::null();
  }
  return nodeManager()->mkOr(result);
}

Node BoolProofRuleChecker::checkCnf(ProofRule id, const std::vector<Node>& args)
{
  if (args.empty())
  {
    return Node::null();
  }
  NodeManager* nm = nodeManager();
  const Node& f = args[0];
  Kind k = f.getKind();
  Node nf = f.notNode();
  switch (id)
  {
    case ProofRule::CNF_AND_POS:
    case ProofRule::CNF_OR_NEG:
    {
      bool isAnd = id == ProofRule::CNF_AND_POS;
      uint32_t i;
      if (k != (isAnd ? kind::AND : kind::OR)
          || !getIndex(args, 1, f.getNumChildren(), i))
      {
        return Node::null();
      }
      return isAnd ? nm->mkNode(kind::OR, nf, f[i])
                   : nm->mkNode(kind::OR, f, f[i].notNode());
    }
    case ProofRule::CNF_AND_NEG:
    case ProofRule::CNF_OR_POS:
    {
      bool isAnd = id == ProofRule::CNF_AND_NEG;
      if (k != (isAnd ? kind::AND : kind::OR))
      {
        return Node::null();
      }
      std::vector<Node> lits{isAnd ? f : nf};
      for (const Node& c : f)
      {
        lits.push_back(isAnd ? c.notNode() : c);
      }
      return nm->mkNode(kind::OR, lits);
    }
    default: break;
  }
  // The binary and ternary connectives: which kind each rule reads, and
  // the literals of its clause after the first one.
  Kind expectedKind;
  switch (id)
  {
    case ProofRule::CNF_IMPLIES_POS:
    case ProofRule::CNF_IMPLIES_NEG1:
    case ProofRule::CNF_IMPLIES_NEG2: expectedKind = kind::IMPLIES; break;
    case ProofRule::CNF_EQUIV_POS1:
    case ProofRule::CNF_EQUIV_POS2:
    case ProofRule::CNF_EQUIV_NEG1:
    case ProofRule::CNF_EQUIV_NEG2: expectedKind = kind::EQUAL; break;
    case ProofRule::CNF_XOR_POS1:
    case ProofRule::CNF_XOR_POS2:
    case ProofRule::CNF_XOR_NEG1:
    case ProofRule::CNF_XOR_NEG2: expectedKind = kind::XOR; break;
    default: expectedKind = kind::ITE; break;
  }
  if (k != expectedKind)
  {
    return Node::null();
  }
  Node a = f[0];
  Node b = f[1];
  Node na = a.notNode();
  Node nb = b.notNode();
  switch (id)
  {
    case ProofRule::CNF_IMPLIES_POS: return nm->mkNode(kind::OR, {nf, na, b});
    case ProofRule::CNF_IMPLIES_NEG1: return nm->mkNode(kind::OR, f, a);
    case ProofRule::CNF_IMPLIES_NEG2: return nm->mkNode(kind::OR, f, nb);
    case ProofRule::CNF_EQUIV_POS1: return nm->mkNode(kind::OR, {nf, na, b});
    case ProofRule::CNF_EQUIV_POS2: return nm->mkNode(kind::OR, {nf, a, nb});
    case ProofRule::CNF_EQUIV_NEG1: return nm->mkNode(kind::OR, {f, a, b});
    case ProofRule::CNF_EQUIV_NEG2: return nm->mkNode(kind::OR, {f, na, nb});
    case ProofRule::CNF_XOR_POS1: return nm->mkNode(kind::OR, {nf, a, b});
    case ProofRule::CNF_XOR_POS2: return nm->mkNode(kind::OR, {nf, na, nb});
    case ProofRule::CNF_XOR_NEG1: return nm->mkNode(kind::OR, {f, na, b});
    case ProofRule::CNF_XOR_NEG2: return nm->mkNode(kind::OR, {f, a, nb});
    default: break;
  }
  // For an if-then-else a is the condition; the branches follow.
  Node t = f[1];
  Node e = f[2];
  switch (id)
  {
    case ProofRule::CNF_ITE_POS1: return nm->mkNode(kind::OR, {nf, na, t});
    case ProofRule::CNF_ITE_POS2: return nm->mkNode(kind::OR, {nf, a, e});
    case ProofRule::CNF_ITE_POS3: return nm->mkNode(kind::OR, {nf, t, e});
    case ProofRule::CNF_ITE_NEG1:
      return nm->mkNode(kind::OR, {f, na, t.notNode()});
    case ProofRule::CNF_ITE_NEG2:
      return nm->mkNode(kind::OR, {f, a, e.notNode()});
    default: return nm->mkNode(kind::OR, {f, t.notNode(), e.notNode()});
  }
}

Node BoolProofRuleChecker::checkElimination(ProofRule id,
                                            const Node& premise,
                                            const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  Kind k = premise.getKind();
  switch (id)
  {
    case ProofRule::NOT_NOT_ELIM:
      return isNotOf(premise, kind::NOT) ? premise[0][0] : Node::null();
    case ProofRule::AND_ELIM:
    {
      uint32_t i;
      if (k != kind::AND || !getIndex(args, 0, premise.getNumChildren(), i))
      {
        return Node::null();
      }
      return premise[i];
    }
    case ProofRule::NOT_OR_ELIM:
    {
      uint32_t i;
      if (!isNotOf(premise, kind::OR)
          || !getIndex(args, 0, premise[0].getNumChildren(), i))
      {
        return Node::null();
      }
      return premise[0][i].notNode();
    }
    case ProofRule::NOT_AND:
    {
      if (!isNotOf(premise, kind::AND))
      {
        return Node::null();
      }
      std::vector<Node> lits;
      for (const Node& c : premise[0])
      {
        lits.push_back(c.notNode());
      }
      return nm->mkNode(kind::OR, lits);
    }
    default: break;
  }
  // Rules over (op F1 F2 ...) or (not (op F1 F2 ...)).
  bool negated;
  Kind opKind;
  switch (id)
  {
    case ProofRule::IMPLIES_ELIM: negated = false; opKind = kind::IMPLIES; break;
    case ProofRule::NOT_IMPLIES_ELIM1:
    case ProofRule::NOT_IMPLIES_ELIM2:
      negated = true;
      opKind = kind::IMPLIES;
      break;
    case ProofRule::EQUIV_ELIM1:
    case ProofRule::EQUIV_ELIM2: negated = false; opKind = kind::EQUAL; break;
    case ProofRule::NOT_EQUIV_ELIM1:
    case ProofRule::NOT_EQUIV_ELIM2: negated = true; opKind = kind::EQUAL; break;
    case ProofRule::XOR_ELIM1:
    case ProofRule::XOR_ELIM2: negated = false; opKind = kind::XOR; break;
    case ProofRule::NOT_XOR_ELIM1:
    case ProofRule::NOT_XOR_ELIM2: negated = true; opKind = kind::XOR; break;
    case ProofRule::ITE_ELIM1:
    case ProofRule::ITE_ELIM2: negated = false; opKind = kind::ITE; break;
    default: negated = true; opKind = kind::ITE; break;
  }
  if (negated ? !isNotOf(premise, opKind) : k != opKind)
  {
    return Node::null();
  }
  Node f = negated ? premise[0] : premise;
  Node a = f[0];
  Node b = f[1];
  switch (id)
  {
    case ProofRule::IMPLIES_ELIM:
    case ProofRule::EQUIV_ELIM1:
    case ProofRule::NOT_XOR_ELIM2:
    case ProofRule::ITE_ELIM1: return nm->mkNode(kind::OR, a.notNode(), b);
    case ProofRule::NOT_IMPLIES_ELIM1: return a;
    case ProofRule::NOT_IMPLIES_ELIM2: return b.notNode();
    case ProofRule::EQUIV_ELIM2:
    case ProofRule::NOT_XOR_ELIM1: return nm->mkNode(kind::OR, a, b.notNode());
    case ProofRule::NOT_EQUIV_ELIM1:
    case ProofRule::XOR_ELIM1: return nm->mkNode(kind::OR, a, b);
    case ProofRule::NOT_EQUIV_ELIM2:
    case ProofRule::XOR_ELIM2:
    case ProofRule::NOT_ITE_ELIM1:
      return nm->mkNode(kind::OR, a.notNode(), b.notNode());
    case ProofRule::ITE_ELIM2: return nm->mkNode(kind::OR, a, f[2]);
    default: return nm->mkNode(kind::OR, a, f[2].notNode());
  }
}

}  // namespace tovra::internal::theory::booleans
