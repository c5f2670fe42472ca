#include "theory/uf/diamonds_proof_generator.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace tovra::internal {

namespace {

bool isEqualityPair(TNode conj)
{
  return conj.getKind() == kind::AND && conj.getNumChildren() == 2
         && conj[0].getKind() == kind::EQUAL
         && conj[1].getKind() == kind::EQUAL;
}

/**
 * The outer ends of a chain (p = q) and (r = s) through a shared middle
 * term, tried in a fixed order; false when the equalities share nothing.
 */
bool chainEnds(TNode p, TNode q, TNode r, TNode s, Node& first, Node& last)
{
  if (p == r)
  {
    first = q;
    last = s;
  }
  else if (p == s)
  {
    first = q;
    last = r;
  }
  else if (q == r)
  {
    first = p;
    last = s;
  }
  else if (q == s)
  {
    first = p;
    last = r;
  }
  else
  {
    return false;
  }
  return true;
}

}  // namespace

DiamondsProofGenerator::DiamondsProofGenerator(Env& env) : EnvObj(env) {}

Node DiamondsProofGenerator::diamondLemma(TNode t)
{
  if (t.getKind() != kind::OR || t.getNumChildren() != 2
      || !isEqualityPair(t[0]) || !isEqualityPair(t[1]))
  {
    return Node::null();
  }
  TNode c1 = t[0];
  TNode c2 = t[1];
  Node a, d, e, h;
  if (!chainEnds(c1[0][0], c1[0][1], c1[1][0], c1[1][1], a, d)
      || !chainEnds(c2[0][0], c2[0][1], c2[1][0], c2[1][1], e, h))
  {
    return Node::null();
  }
  if ((a == e && d == h) || (a == h && d == e))
  {
    NodeManager* nm = t.getNodeManager();
    return nm->mkNode(kind::IMPLIES, t, nm->mkNode(kind::EQUAL, a, d));
  }
  return Node::null();
}

void DiamondsProofGenerator::ppStaticLearn(TNode n,
                                           std::vector<TrustNode>& learned)
{
  std::vector<TNode> work{n};
  std::unordered_set<TNode> processed;
  while (!work.empty())
  {
    TNode t = work.back();
    if (kind::isClosureKind(t.getKind()))
    {
      processed.insert(t);
      work.pop_back();
      continue;
    }
    bool pushed = false;
    for (TNode c : t)
    {
      if (processed.find(c) == processed.end())
      {
        work.push_back(c);
        pushed = true;
      }
    }
    if (pushed)
    {
      continue;
    }
    work.pop_back();
    if (!processed.insert(t).second)
    {
      continue;
    }
    Node lemma = diamondLemma(t);
    if (!lemma.isNull())
    {
      learned.push_back(TrustNode::mkTrustLemma(lemma, this));
    }
  }
}

std::shared_ptr<ProofNode> DiamondsProofGenerator::getProofFor(Node fact)
{
  NodeManager* nm = fact.getNodeManager();
  Node ant = fact[0];
  Node conc = fact[1];
  Node first = conc[0];
  CDProof proof(d_env, nullptr, "CDProof", true);
  std::vector<Node> implications;
  for (const Node& disjunct : ant)
  {
    Node imp = nm->mkNode(kind::IMPLIES, disjunct, conc);
    implications.push_back(imp);
    const Node q[2] = {disjunct[0], disjunct[1]};
    int found = -1;
    for (int i = 0; i < 4 && found < 0; ++i)
    {
      if (q[i / 2][i % 2] == first)
      {
        found = i;
      }
    }
    if (found < 0)
    {
      proof.addTrustedStep(imp, TrustId::DIAMONDS, {}, {});
      continue;
    }
    const Node& qk = q[found / 2];
    const Node& qo = q[1 - found / 2];
    Node middle = qk[1 - found % 2];
    Node premise1 = nm->mkNode(kind::EQUAL, first, middle);
    Node premise2 = qo[0] == middle ? nm->mkNode(kind::EQUAL, qo[0], qo[1])
                                    : nm->mkNode(kind::EQUAL, qo[1], qo[0]);
    CDProof chain(d_env, nullptr, "CDProof", true);
    chain.addStep(conc, ProofRule::TRANS, {premise1, premise2}, {});
    std::vector<Node> assumptions{disjunct[0], disjunct[1]};
    std::shared_ptr<ProofNode> scoped =
        d_env.getProofNodeManager()->mkScope(
            chain.getProofFor(conc), assumptions, true, false);
    proof.addProof(scoped, CDPOverwrite::ASSUME_ONLY);
  }
  Node conj = nm->mkAnd(implications);
  proof.addStep(conj, ProofRule::AND_INTRO, implications, {});
  Node equiv = nm->mkNode(kind::EQUAL, conj, fact);
  proof.addTrustedStep(equiv, TrustId::DIAMONDS, {}, {});
  proof.addStep(fact, ProofRule::EQ_RESOLVE, {conj, equiv}, {});
  return proof.getProofFor(fact);
}

std::string DiamondsProofGenerator::identify() const
{
  return "DiamondsProofGenerator";
}

}  // namespace tovra::internal
