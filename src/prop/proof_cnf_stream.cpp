#include "prop/proof_cnf_stream.h"

#include "expr/node_manager.h"
#include "proof/lazy_proof.h"
#include "prop/cnf_stream.h"
#include "prop/prop_proof_manager.h"
#include "smt/env.h"
#include "util/rational.h"

namespace tovra::internal::prop {

namespace {

bool isBooleanEquality(TNode n)
{
  return n.getKind() == kind::EQUAL && n[0].getType().isBoolean();
}

bool isConnective(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::IMPLIES:
    case kind::ITE: return true;
    default: return isBooleanEquality(n);
  }
}

}  // namespace

ProofCnfStream::ProofCnfStream(Env& env,
                               CnfStream& cnfStream,
                               PropPfManager* ppm)
    : EnvObj(env),
      d_cnf(cnfStream),
      // Until a top-level conversion says otherwise, clauses are lemma
      // clauses: those that ensureLiteral defines during the search must
      // reach the proof log as lemmas.
      d_input(false),
      d_propPm(ppm),
      d_proof(ppm->getCnfProof())
{
}

void ProofCnfStream::convertAndAssert(TNode node,
                                      bool negated,
                                      bool removable,
                                      bool input,
                                      ProofGenerator* pg)
{
  bool backupInput = d_input;
  d_cnf.setRemovable(removable);
  d_input = input;
  if (pg != nullptr)
  {
    Node fact = negated ? node.notNode() : Node(node);
    d_proof->addLazyStep(fact,
                         pg,
                         TrustId::NONE,
                         true,
                         "ProofCnfStream::convertAndAssert:cnf",
                         false);
  }
  convertAndAssert(node, negated);
  d_input = backupInput;
}

void ProofCnfStream::convertAndAssert(TNode node, bool negated)
{
  NodeManager* nm = nodeManager();
  // An explicit stack along the clause-level structure, parts pushed last
  // first so that they are asserted in order.
  std::vector<std::pair<TNode, bool>> stack{{node, negated}};
  while (!stack.empty())
  {
    auto [n, neg] = stack.back();
    stack.pop_back();
    Node nn = n.notNode();
    Kind k = n.getKind();
    if (k == kind::AND && !neg)
    {
      for (size_t i = n.getNumChildren(); i-- > 0;)
      {
        d_proof->addStep(
            n[i], ProofRule::AND_ELIM, {n}, {nm->mkConstInt(Rational(i))});
        stack.emplace_back(n[i], false);
      }
    }
    else if (k == kind::AND)
    {
      SatClause clause;
      std::vector<Node> lits;
      for (const Node& c : n)
      {
        clause.push_back(toCNF(c, true));
        lits.push_back(c.notNode());
      }
      assertClause(nn, clause, nm->mkOr(lits), ProofRule::NOT_AND, nn);
    }
    else if (k == kind::OR && !neg)
    {
      SatClause clause;
      for (const Node& c : n)
      {
        clause.push_back(toCNF(c, false));
      }
      // Registered whether or not the SAT solver keeps the clause.
      d_propPm->normalizeAndRegister(n, d_input, true);
      d_cnf.assertClause(n, clause);
    }
    else if (k == kind::OR)
    {
      for (size_t i = n.getNumChildren(); i-- > 0;)
      {
        d_proof->addStep(n[i].notNode(),
                         ProofRule::NOT_OR_ELIM,
                         {nn},
                         {nm->mkConstInt(Rational(i))});
        stack.emplace_back(n[i], true);
      }
    }
    else if (k == kind::NOT)
    {
      if (neg)
      {
        d_proof->addStep(n[0], ProofRule::NOT_NOT_ELIM, {nn}, {});
      }
      stack.emplace_back(n[0], !neg);
    }
    else if (k == kind::IMPLIES && neg)
    {
      d_proof->addStep(n[0], ProofRule::NOT_IMPLIES_ELIM1, {nn}, {});
      d_proof->addStep(n[1].notNode(), ProofRule::NOT_IMPLIES_ELIM2, {nn}, {});
      stack.emplace_back(n[1], true);
      stack.emplace_back(n[0], false);
    }
    else if (k == kind::IMPLIES)
    {
      SatLiteral la = toCNF(n[0]);
      SatLiteral lb = toCNF(n[1]);
      assertClause(n,
                   {~la, lb},
                   nm->mkNode(kind::OR, n[0].notNode(), n[1]),
                   ProofRule::IMPLIES_ELIM,
                   n);
    }
    else if (k == kind::XOR || isBooleanEquality(n))
    {
      SatLiteral la = toCNF(n[0]);
      SatLiteral lb = toCNF(n[1]);
      Node a = n[0];
      Node b = n[1];
      Node na = a.notNode();
      Node nb = b.notNode();
      bool isXor = k == kind::XOR;
      // The two clauses by polarity; XOR negated is EQUAL positive and
      // the other way round, with the rules of the formula's own kind.
      if (isXor != neg)
      {
        assertClause(neg ? nn : Node(n),
                     {~la, ~lb},
                     nm->mkNode(kind::OR, na, nb),
                     isXor ? ProofRule::XOR_ELIM2 : ProofRule::NOT_EQUIV_ELIM2,
                     neg ? nn : Node(n));
        assertClause(neg ? nn : Node(n),
                     {la, lb},
                     nm->mkNode(kind::OR, a, b),
                     isXor ? ProofRule::XOR_ELIM1 : ProofRule::NOT_EQUIV_ELIM1,
                     neg ? nn : Node(n));
      }
      else
      {
        assertClause(neg ? nn : Node(n),
                     {~la, lb},
                     nm->mkNode(kind::OR, na, b),
                     isXor ? ProofRule::NOT_XOR_ELIM2 : ProofRule::EQUIV_ELIM1,
                     neg ? nn : Node(n));
        assertClause(neg ? nn : Node(n),
                     {la, ~lb},
                     nm->mkNode(kind::OR, a, nb),
                     isXor ? ProofRule::NOT_XOR_ELIM1 : ProofRule::EQUIV_ELIM2,
                     neg ? nn : Node(n));
      }
    }
    else if (k == kind::ITE)
    {
      SatLiteral lc = toCNF(n[0]);
      SatLiteral lt = toCNF(n[1], neg);
      SatLiteral le = toCNF(n[2], neg);
      Node c = n[0];
      Node t = neg ? n[1].notNode() : Node(n[1]);
      Node e = neg ? n[2].notNode() : Node(n[2]);
      Node src = neg ? nn : Node(n);
      assertClause(src,
                   {~lc, lt},
                   nm->mkNode(kind::OR, c.notNode(), t),
                   neg ? ProofRule::NOT_ITE_ELIM1 : ProofRule::ITE_ELIM1,
                   src);
      assertClause(src,
                   {lc, le},
                   nm->mkNode(kind::OR, c, e),
                   neg ? ProofRule::NOT_ITE_ELIM2 : ProofRule::ITE_ELIM2,
                   src);
    }
    else
    {
      // An atom: the asserted fact is the clause itself.
      Node c = neg ? nn : Node(n);
      SatLiteral l = toCNF(n, neg);
      if (d_cnf.assertClause(c, l))
      {
        d_propPm->normalizeAndRegister(c, d_input, false);
      }
    }
  }
}

void ProofCnfStream::assertClause(TNode source,
                                  const SatClause& clause,
                                  const Node& clauseNode,
                                  ProofRule rule,
                                  const Node& premise)
{
  SatClause c(clause);
  if (d_cnf.assertClause(source, c))
  {
    d_proof->addStep(clauseNode, rule, {premise}, {});
    d_propPm->normalizeAndRegister(clauseNode, d_input, true);
  }
}

SatLiteral ProofCnfStream::lit(TNode n, const LocalLits& local)
{
  LocalLits::const_iterator it = local.find(n);
  return it != local.end() ? it->second : d_cnf.getLiteral(n);
}

SatLiteral ProofCnfStream::toCNF(TNode node, bool negated)
{
  // Children before parents, with an explicit stack. A NOT never gets a
  // literal of its own: it is the negation of its child's.
  LocalLits local;
  std::vector<std::pair<TNode, bool>> stack{{node, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (d_cnf.hasLiteral(cur) || local.count(cur) > 0)
    {
      continue;
    }
    if (!isConnective(cur))
    {
      local[cur] = d_cnf.convertAtom(cur);
      continue;
    }
    if (!expanded)
    {
      stack.emplace_back(cur, true);
      for (size_t i = cur.getNumChildren(); i-- > 0;)
      {
        stack.emplace_back(cur[i], false);
      }
      continue;
    }
    local[cur] = cur.getKind() == kind::NOT ? ~lit(cur[0], local)
                                            : handleConnective(cur, local);
  }
  SatLiteral l = lit(node, local);
  return negated ? ~l : l;
}

SatLiteral ProofCnfStream::handleConnective(TNode node, const LocalLits& local)
{
  NodeManager* nm = nodeManager();
  SatLiteral l = d_cnf.newLiteral(node, false, false, true);
  Node phi = node;
  Node nphi = node.notNode();
  Kind k = node.getKind();
  if (k == kind::AND || k == kind::OR)
  {
    bool isAnd = k == kind::AND;
    // The clauses tying l to each child, then the long one.
    SatClause longClause;
    std::vector<Node> longLits{isAnd ? phi : nphi};
    for (size_t i = 0, n = node.getNumChildren(); i < n; ++i)
    {
      SatLiteral lc = lit(node[i], local);
      Node c = node[i];
      if (isAnd)
      {
        assertDefinition(node,
                         {~l, lc},
                         nm->mkNode(kind::OR, nphi, c),
                         ProofRule::CNF_AND_POS,
                         {phi, nm->mkConstInt(Rational(i))});
      }
      else
      {
        assertDefinition(node,
                         {l, ~lc},
                         nm->mkNode(kind::OR, phi, c.notNode()),
                         ProofRule::CNF_OR_NEG,
                         {phi, nm->mkConstInt(Rational(i))});
      }
      longClause.push_back(isAnd ? ~lc : lc);
      longLits.push_back(isAnd ? c.notNode() : c);
    }
    longClause.push_back(isAnd ? l : ~l);
    assertDefinition(node,
                     longClause,
                     nm->mkNode(kind::OR, longLits),
                     isAnd ? ProofRule::CNF_AND_NEG : ProofRule::CNF_OR_POS,
                     {phi});
    return l;
  }
  std::vector<Node> args{phi};
  if (k == kind::ITE)
  {
    SatLiteral lc = lit(node[0], local);
    SatLiteral lt = lit(node[1], local);
    SatLiteral le = lit(node[2], local);
    Node c = node[0];
    Node t = node[1];
    Node e = node[2];
    assertDefinition(node,
                     {~l, lt, le},
                     nm->mkNode(kind::OR, nphi, t, e),
                     ProofRule::CNF_ITE_POS3,
                     args);
    assertDefinition(node,
                     {~l, ~lc, lt},
                     nm->mkNode(kind::OR, nphi, c.notNode(), t),
                     ProofRule::CNF_ITE_POS1,
                     args);
    assertDefinition(node,
                     {~l, lc, le},
                     nm->mkNode(kind::OR, nphi, c, e),
                     ProofRule::CNF_ITE_POS2,
                     args);
    assertDefinition(node,
                     {l, ~lt, ~le},
                     nm->mkNode(kind::OR, phi, t.notNode(), e.notNode()),
                     ProofRule::CNF_ITE_NEG3,
                     args);
    assertDefinition(node,
                     {l, ~lc, ~lt},
                     nm->mkNode(kind::OR, phi, c.notNode(), t.notNode()),
                     ProofRule::CNF_ITE_NEG1,
                     args);
    assertDefinition(node,
                     {l, lc, ~le},
                     nm->mkNode(kind::OR, phi, c, e.notNode()),
                     ProofRule::CNF_ITE_NEG2,
                     args);
    return l;
  }
  SatLiteral la = lit(node[0], local);
  SatLiteral lb = lit(node[1], local);
  Node a = node[0];
  Node b = node[1];
  Node na = a.notNode();
  Node nb = b.notNode();
  if (k == kind::XOR)
  {
    assertDefinition(node,
                     {la, lb, ~l},
                     nm->mkNode(kind::OR, nphi, a, b),
                     ProofRule::CNF_XOR_POS1,
                     args);
    assertDefinition(node,
                     {~la, ~lb, ~l},
                     nm->mkNode(kind::OR, nphi, na, nb),
                     ProofRule::CNF_XOR_POS2,
                     args);
    assertDefinition(node,
                     {la, ~lb, l},
                     nm->mkNode(kind::OR, phi, a, nb),
                     ProofRule::CNF_XOR_NEG2,
                     args);
    assertDefinition(node,
                     {~la, lb, l},
                     nm->mkNode(kind::OR, phi, na, b),
                     ProofRule::CNF_XOR_NEG1,
                     args);
  }
  else if (k == kind::IMPLIES)
  {
    assertDefinition(node,
                     {~l, ~la, lb},
                     nm->mkNode(kind::OR, nphi, na, b),
                     ProofRule::CNF_IMPLIES_POS,
                     args);
    assertDefinition(node,
                     {la, l},
                     nm->mkNode(kind::OR, phi, a),
                     ProofRule::CNF_IMPLIES_NEG1,
                     args);
    assertDefinition(node,
                     {~lb, l},
                     nm->mkNode(kind::OR, phi, nb),
                     ProofRule::CNF_IMPLIES_NEG2,
                     args);
  }
  else
  {
    assertDefinition(node,
                     {~la, lb, ~l},
                     nm->mkNode(kind::OR, nphi, na, b),
                     ProofRule::CNF_EQUIV_POS1,
                     args);
    assertDefinition(node,
                     {la, ~lb, ~l},
                     nm->mkNode(kind::OR, nphi, a, nb),
                     ProofRule::CNF_EQUIV_POS2,
                     args);
    assertDefinition(node,
                     {~la, ~lb, l},
                     nm->mkNode(kind::OR, phi, na, nb),
                     ProofRule::CNF_EQUIV_NEG2,
                     args);
    assertDefinition(node,
                     {la, lb, l},
                     nm->mkNode(kind::OR, phi, a, b),
                     ProofRule::CNF_EQUIV_NEG1,
                     args);
  }
  return l;
}

void ProofCnfStream::assertDefinition(TNode node,
                                      const SatClause& clause,
                                      const Node& clauseNode,
                                      ProofRule rule,
                                      const std::vector<Node>& args)
{
  // A definition stays whatever the lemma that introduced it: deleting it
  // would let the reused literal take any value.
  bool removable = d_cnf.isRemovable();
  d_cnf.setRemovable(false);
  SatClause c(clause);
  bool added = d_cnf.assertClause(node, c);
  d_cnf.setRemovable(removable);
  if (added)
  {
    d_proof->addStep(clauseNode, rule, {}, args);
    d_propPm->normalizeAndRegister(clauseNode, d_input, true);
  }
}

void ProofCnfStream::ensureLiteral(TNode n)
{
  if (d_cnf.hasLiteral(n))
  {
    d_cnf.ensureMappingForLiteral(n);
    return;
  }
  if (n.getKind() == kind::NOT)
  {
    n = n[0];
  }
  if (d_env.theoryOf(n) == theory::THEORY_BOOL
      && n.getMetaKind() != kind::metakind::VARIABLE)
  {
    d_cnf.setRemovable(false);
    toCNF(n, false);
    d_cnf.ensureMappingForLiteral(n);
  }
  else
  {
    d_cnf.convertAtom(n);
  }
}

}  // namespace tovra::internal::prop
