#include "theory/bv/macro_rewrite_elaborator.h"

#include <memory>

#include "expr/aci_norm.h"
#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/bv/theory_bv_rewrite_rules.h"
#include "theory/bv/theory_bv_utils.h"
#include "util/bitvector.h"

namespace tovra::internal::theory::bv {

namespace {

/** The generator whose steps the reconstruction proves later. */
std::unique_ptr<TConvProofGenerator> mkConvGenerator(Env& env)
{
  return std::make_unique<TConvProofGenerator>(env,
                                               nullptr,
                                               TConvPolicy::FIXPOINT,
                                               TConvCachePolicy::NEVER,
                                               "TConvProofGenerator");
}

/** Registers t to s, justified by a trusted step. */
void addConvStep(TConvProofGenerator& tcg, Node t, Node s, bool isPre = false)
{
  tcg.addRewriteStep(
      t, s, nullptr, isPre, TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
}

/**
 * Adds to cdp the generator's proof of t = t' for t' the converted form
 * of t; returns that equality.
 */
Node addConvProof(CDProof* cdp, TConvProofGenerator& tcg, Node t)
{
  std::shared_ptr<ProofNode> pf = tcg.getProofForRewriting(t);
  cdp->addProof(pf, CDPOverwrite::ASSUME_ONLY, false);
  return pf->getResult();
}

}  // namespace

MacroRewriteElaborator::MacroRewriteElaborator(Env& env) : EnvObj(env) {}

MacroRewriteElaborator::~MacroRewriteElaborator() {}

bool MacroRewriteElaborator::ensureProofFor(CDProof* cdp,
                                            ProofRewriteRule id,
                                            const Node& eq)
{
  switch (id)
  {
    case ProofRewriteRule::MACRO_BV_EXTRACT_CONCAT:
      return ensureProofForExtractConcat(cdp, eq);
    case ProofRewriteRule::MACRO_BV_OR_SIMPLIFY:
    case ProofRewriteRule::MACRO_BV_AND_SIMPLIFY:
    case ProofRewriteRule::MACRO_BV_XOR_SIMPLIFY:
      return ensureProofForSimplify(cdp, eq);
    case ProofRewriteRule::MACRO_BV_AND_OR_XOR_CONCAT_PULLUP:
      return ensureProofForAndOrXorConcatPullup(cdp, eq);
    case ProofRewriteRule::MACRO_BV_MULT_SLT_MULT:
      return ensureProofForMultSltMult(cdp, eq);
    case ProofRewriteRule::MACRO_BV_CONCAT_EXTRACT_MERGE:
    case ProofRewriteRule::MACRO_BV_CONCAT_CONSTANT_MERGE:
      return ensureProofForConcatMerge(cdp, id, eq);
    default: return false;
  }
}

bool MacroRewriteElaborator::ensureProofForSimplify(CDProof* cdp,
                                                    const Node& eq)
{
  NodeManager* nm = nodeManager();
  Node t = eq[0];
  Node s = eq[1];
  Kind k = t.getKind();
  std::vector<Node> consts;
  std::vector<Node> others;
  for (const Node& c : t)
  {
    (c.isConst() ? consts : others).push_back(c);
  }
  if (consts.size() < 2 || others.empty())
  {
    if (k != kind::BITVECTOR_XOR || !s.isConst())
    {
      return false;
    }
    // x xor x xor ... is a constant: through the form with the zero.
    std::vector<Node> children(t.begin(), t.end());
    children.push_back(expr::getNullTerminator(nm, k, s.getType()));
    Node t1 = nm->mkNode(k, children);
    addAciStep(cdp, t.eqNode(t1));
    addSimpleTrustedStep(cdp, t1.eqNode(s));
    addClosingStep(cdp, eq, {t.eqNode(t1), t1.eqNode(s)});
    return true;
  }
  Node c = nm->mkNode(k, consts);
  std::vector<Node> children{c};
  children.insert(children.end(), others.begin(), others.end());
  Node t1 = nm->mkNode(k, children);
  addAciStep(cdp, t.eqNode(t1));
  Node v = evaluate(c, {}, {}, true);
  addSimpleTrustedStep(cdp, c.eqNode(v));
  Node e1 = proveCong(cdp, t1, {c.eqNode(v)});
  if (e1.isNull())
  {
    return false;
  }
  std::vector<Node> chain{t.eqNode(t1), e1};
  Node t2 = e1[1];
  if (t2 != s)
  {
    addSimpleTrustedStep(cdp, t2.eqNode(s));
    chain.push_back(t2.eqNode(s));
  }
  addClosingStep(cdp, eq, chain);
  return true;
}

bool MacroRewriteElaborator::ensureProofForExtractConcat(CDProof* cdp,
                                                         const Node& eq)
{
  NodeManager* nm = nodeManager();
  Node t = eq[0];
  Node s = eq[1];
  Node c = t[0];
  // The children of the concatenation bracketed to the left.
  Node b = c[0];
  for (size_t i = 1, n = c.getNumChildren(); i < n; ++i)
  {
    b = nm->mkNode(kind::BITVECTOR_CONCAT, b, c[i]);
  }
  addAciStep(cdp, c.eqNode(b));
  Node e1 = proveCong(cdp, t, {c.eqNode(b)});
  if (e1.isNull())
  {
    return false;
  }
  Node t1 = e1[1];
  std::unique_ptr<TConvProofGenerator> tcg = mkConvGenerator(d_env);
  Node u = t1;
  while (u.getKind() == kind::BITVECTOR_EXTRACT
         && u[0].getKind() == kind::BITVECTOR_CONCAT)
  {
    Node u1 = RewriteRule<RewriteRuleId::ExtractConcat>::apply(u);
    addConvStep(*tcg, u, u1, true);
    if (u1.getKind() == kind::BITVECTOR_CONCAT)
    {
      // On with the slice of the more significant part.
      u = u1[0];
    }
    else if (u1.getKind() == kind::BITVECTOR_EXTRACT)
    {
      u = u1;
    }
    else
    {
      break;
    }
  }
  Node e2 = addConvProof(cdp, *tcg, t1);
  std::vector<Node> chain{e1, e2};
  Node t2 = e2[1];
  if (t2 != s)
  {
    if (!expr::isACINorm(t2, s))
    {
      return false;
    }
    addAciStep(cdp, t2.eqNode(s));
    chain.push_back(t2.eqNode(s));
  }
  addClosingStep(cdp, eq, chain);
  return true;
}

bool MacroRewriteElaborator::ensureProofForAndOrXorConcatPullup(
    CDProof* cdp, const Node& eq)
{
  NodeManager* nm = nodeManager();
  Node t = eq[0];
  Node s = eq[1];
  // Each concatenation child with an inner constant, split around the
  // first one.
  std::vector<std::pair<Node, Node>> splits;
  for (const Node& x : t)
  {
    if (x.getKind() != kind::BITVECTOR_CONCAT)
    {
      continue;
    }
    size_t n = x.getNumChildren();
    for (size_t i = 1; i + 1 < n; ++i)
    {
      if (!x[i].isConst())
      {
        continue;
      }
      std::vector<Node> low(x.begin(), x.begin() + i);
      std::vector<Node> high(x.begin() + i + 1, x.end());
      Node p = utils::mkConcat(low);
      Node q = utils::mkConcat(high);
      splits.emplace_back(x, nm->mkNode(kind::BITVECTOR_CONCAT, {p, x[i], q}));
      break;
    }
  }
  if (splits.empty())
  {
    return false;
  }
  std::unique_ptr<TConvProofGenerator> tcg = mkConvGenerator(d_env);
  for (const std::pair<Node, Node>& split : splits)
  {
    addConvStep(*tcg, split.first, split.second);
  }
  Node e1 = addConvProof(cdp, *tcg, t);
  Node e2 = e1[1].eqNode(s);
  addSimpleTrustedStep(cdp, e2);
  addClosingStep(cdp, eq, {e1, e2});
  return true;
}

bool MacroRewriteElaborator::ensureProofForMultSltMult(CDProof* cdp,
                                                       const Node& eq)
{
  NodeManager* nm = nodeManager();
  Node t = eq[0];
  Node s = eq[1];
  std::unique_ptr<TConvProofGenerator> tcg = mkConvGenerator(d_env);
  Node remembered;
  for (size_t j = 0; j < 2; ++j)
  {
    Node product = t[j];
    Kind k = product.getKind();
    // Concatenations with a leading zero are written as zero-extensions.
    Node a[2];
    for (size_t i = 0; i < 2; ++i)
    {
      Node f = product[i];
      a[i] = f;
      if (f.getKind() == kind::BITVECTOR_CONCAT
          && f[0] == utils::mkZero(nm, utils::getSize(f[0])))
      {
        uint32_t width = utils::getSize(f[0]);
        Node op = nm->mkConst(BitVectorZeroExtend(width));
        a[i] = nm->mkNode(op, {f[1]});
        addConvStep(*tcg, f, a[i]);
      }
    }
    bool commute = false;
    if (j == 0)
    {
      Kind k2 = a[1].getKind();
      commute = k2 == kind::BITVECTOR_ZERO_EXTEND
                || (k2 == kind::BITVECTOR_SIGN_EXTEND
                    && a[1][0].getKind() == kind::BITVECTOR_ADD);
      remembered = commute ? a[0] : a[1];
    }
    else
    {
      commute = a[0] == remembered;
    }
    if (commute)
    {
      addConvStep(
          *tcg, nm->mkNode(k, a[0], a[1]), nm->mkNode(k, a[1], a[0]));
    }
  }
  Node e1 = addConvProof(cdp, *tcg, t);
  Node e2 = e1[1].eqNode(s);
  addSimpleTrustedStep(cdp, e2);
  addClosingStep(cdp, eq, {e1, e2});
  return true;
}

bool MacroRewriteElaborator::ensureProofForConcatMerge(CDProof* cdp,
                                                       ProofRewriteRule id,
                                                       const Node& eq)
{
  NodeManager* nm = nodeManager();
  Node t = eq[0];
  Node s = eq[1];
  bool constants = id == ProofRewriteRule::MACRO_BV_CONCAT_CONSTANT_MERGE;
  std::unique_ptr<TConvProofGenerator> tcg = mkConvGenerator(d_env);
  std::vector<Node> group;
  Kind groupKind = kind::UNDEFINED_KIND;
  Node merged;
  std::vector<Node> children;
  std::vector<Node> visit(t.begin(), t.end());
  // The null node closes the last group.
  visit.push_back(Node::null());
  for (const Node& x : visit)
  {
    bool sameKind = !group.empty() && !x.isNull() && x.getKind() == groupKind;
    if (sameKind && constants && groupKind == kind::CONST_BITVECTOR)
    {
      group.push_back(x);
      continue;
    }
    if (sameKind && !constants && groupKind == kind::BITVECTOR_EXTRACT)
    {
      Node m1 = nm->mkNode(kind::BITVECTOR_CONCAT, merged, x);
      Node r = RewriteRule<RewriteRuleId::ConcatExtractMerge>::run<true>(m1);
      if (r != m1)
      {
        addConvStep(*tcg, m1, r);
        group[0] = nm->mkNode(kind::BITVECTOR_CONCAT, group[0], x);
        merged = r;
        continue;
      }
    }
    if (!group.empty())
    {
      Node term = group[0];
      if (group.size() > 1)
      {
        term = nm->mkNode(kind::BITVECTOR_CONCAT, group);
        tcg->addRewriteStep(term,
                            evaluate(term, {}, {}, true),
                            ProofRule::EVALUATE,
                            {},
                            {term});
      }
      children.push_back(term);
      group.clear();
    }
    if (!x.isNull())
    {
      group.push_back(x);
      merged = x;
      groupKind = x.getKind();
    }
  }
  Node t1 = utils::mkConcat(children);
  addAciStep(cdp, t.eqNode(t1));
  Node e2 = addConvProof(cdp, *tcg, t1);
  if (e2[1] != s)
  {
    return false;
  }
  addClosingStep(cdp, eq, {t.eqNode(t1), e2});
  return true;
}

Node MacroRewriteElaborator::proveCong(CDProof* cdp,
                                       const Node& n,
                                       const std::vector<Node>& premises)
{
  std::vector<Node> args;
  ProofRule rule = expr::getCongRule(n, args);
  std::vector<Node> cpremises = premises;
  cpremises.resize(n.getNumChildren());
  for (size_t i = 0, size = cpremises.size(); i < size; ++i)
  {
    if (cpremises[i].isNull())
    {
      cpremises[i] = n[i].eqNode(n[i]);
      cdp->addStep(cpremises[i], ProofRule::REFL, {}, {n[i]});
    }
  }
  ProofChecker* pc = d_env.getProofNodeManager()->getChecker();
  Node conclusion =
      pc->checkDebug(rule, cpremises, args, Node::null(), "");
  if (!conclusion.isNull())
  {
    cdp->addStep(conclusion, rule, cpremises, args);
  }
  return conclusion;
}

void MacroRewriteElaborator::addAciStep(CDProof* cdp, const Node& eq)
{
  cdp->addStep(eq, ProofRule::ACI_NORM, {}, {eq});
}

void MacroRewriteElaborator::addSimpleTrustedStep(CDProof* cdp,
                                                  const Node& fact)
{
  cdp->addTrustedStep(fact, TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE, {}, {});
}

void MacroRewriteElaborator::addClosingStep(CDProof* cdp,
                                            const Node& eq,
                                            const std::vector<Node>& chain)
{
  cdp->addStep(eq, ProofRule::TRANS, chain, {});
}

}  // namespace tovra::internal::theory::bv
