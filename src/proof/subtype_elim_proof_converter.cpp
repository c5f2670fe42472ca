#include "proof/subtype_elim_proof_converter.h"

#include <algorithm>
#include <unordered_map>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_utilities.h"
#include "util/rational.h"

namespace tovra::internal {

using theory::arith::castToReal;

SubtypeElimConverterCallback::SubtypeElimConverterCallback(Env& env)
    : EnvObj(env),
      d_nodeConverter(env.getNodeManager()),
      d_checker(env.getProofNodeManager() == nullptr
                    ? nullptr
                    : env.getProofNodeManager()->getChecker())
{
}

bool SubtypeElimConverterCallback::shouldConvert(std::shared_ptr<ProofNode> pn)
{
  for (const Node& a : pn->getArguments())
  {
    if (d_nodeConverter.convert(a) != a)
    {
      return true;
    }
  }
  return d_nodeConverter.convert(pn->getResult()) != pn->getResult();
}

Node SubtypeElimConverterCallback::convert(Node res,
                                           ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args,
                                           CDProof* cdp)
{
  std::vector<Node> cargs;
  for (const Node& a : args)
  {
    cargs.push_back(d_nodeConverter.convert(a));
  }
  Node conc = d_nodeConverter.convert(res);
  if (conc.getKind() == kind::EQUAL && conc[0] == conc[1])
  {
    cdp->addStep(conc, ProofRule::REFL, {}, {conc[0]});
    return conc;
  }
  if (std::find(children.begin(), children.end(), conc) != children.end())
  {
    // The premise's proof, already in cdp, proves it.
    return conc;
  }
  repairArguments(id, cargs);
  Node ruleConc;
  if (tryWith(id, children, cargs, conc, ruleConc, cdp))
  {
    return conc;
  }
  if (ruleConc.isNull())
  {
    return Node::null();
  }
  if (!repair(id, children, cargs, conc, ruleConc, cdp))
  {
    // Keeps any step a repair recorded for conc.
    cdp->addTrustedStep(conc, TrustId::SUBTYPE_ELIMINATION, children, {});
  }
  return conc;
}

void SubtypeElimConverterCallback::repairArguments(ProofRule id,
                                                   std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  if ((id == ProofRule::ARITH_MULT_POS || id == ProofRule::ARITH_MULT_NEG)
      && args.size() >= 2 && args[1].getNumChildren() >= 2)
  {
    Node mult = args[0];
    Node rel = args[1];
    bool multInt = mult.getType().isInteger();
    if (!multInt && rel[0].getType().isInteger())
    {
      args[1] = nm->mkNode(rel.getKind(),
                           castToReal(nm, rel[0]),
                           castToReal(nm, rel[1]));
    }
    else if (multInt
             && SubtypeElimNodeConverter::isRealTypeStrict(rel[0].getType()))
    {
      args[0] = castToReal(nm, mult);
    }
    return;
  }
  if (id != ProofRule::ARITH_MULT_SIGN || args.size() < 2)
  {
    return;
  }
  std::vector<Node> lits;
  if (args[0].getKind() == kind::AND)
  {
    lits.assign(args[0].begin(), args[0].end());
  }
  else
  {
    lits.push_back(args[0]);
  }
  // Each literal by the first child of its atom; a later one wins.
  std::unordered_map<Node, size_t> byFirstChild;
  for (size_t i = 0; i < lits.size(); ++i)
  {
    Node atom = lits[i].getKind() == kind::NOT ? lits[i][0] : lits[i];
    if (atom.getNumChildren() > 0)
    {
      byFirstChild[atom[0]] = i;
    }
  }
  bool changed = false;
  Node zero = nm->mkConstReal(Rational(0));
  for (const Node& factor : args[1])
  {
    if (factor.getKind() != kind::TO_REAL)
    {
      continue;
    }
    std::unordered_map<Node, size_t>::const_iterator it =
        byFirstChild.find(factor[0]);
    if (it == byFirstChild.end())
    {
      // A factor without a literal: the step is checked as it is.
      continue;
    }
    Node& lit = lits[it->second];
    bool neg = lit.getKind() == kind::NOT;
    Node atom = nm->mkNode((neg ? lit[0] : lit).getKind(), factor, zero);
    lit = neg ? atom.notNode() : atom;
    changed = true;
  }
  if (changed)
  {
    args[0] = nm->mkAnd(lits);
  }
}

bool SubtypeElimConverterCallback::tryWith(ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args,
                                           Node expected,
                                           Node& res,
                                           CDProof* cdp)
{
  res = d_checker == nullptr
            ? Node::null()
            : d_checker->checkDebug(id, children, args, Node::null(), "");
  if (res.isNull() || res != expected)
  {
    return false;
  }
  cdp->addStep(expected, id, children, args);
  return true;
}

bool SubtypeElimConverterCallback::repair(ProofRule id,
                                          const std::vector<Node>& children,
                                          const std::vector<Node>& args,
                                          const Node& conc,
                                          const Node& ruleConc,
                                          CDProof* cdp)
{
  NodeManager* nm = nodeManager();
  Node unused;
  switch (id)
  {
    case ProofRule::CONG:
    case ProofRule::NARY_CONG:
    {
      if (conc.getKind() != kind::EQUAL || ruleConc.getKind() != kind::EQUAL)
      {
        return false;
      }
      size_t n = conc[0].getNumChildren();
      if (conc[1].getNumChildren() != n || ruleConc[0].getNumChildren() != n
          || ruleConc[1].getNumChildren() != n)
      {
        return false;
      }
      std::vector<Node> premises;
      for (size_t i = 0; i < n; ++i)
      {
        Node tgt = conc[0][i].eqNode(conc[1][i]);
        if (!prove(ruleConc[0][i].eqNode(ruleConc[1][i]), tgt, cdp))
        {
          return false;
        }
        premises.push_back(tgt);
      }
      return tryWith(id, premises, args, conc, unused, cdp);
    }
    case ProofRule::MACRO_REWRITE:
    case ProofRule::MACRO_SR_EQ_INTRO:
    {
      if (args.empty())
      {
        return false;
      }
      std::vector<Node> pargs = args;
      pargs[0] = conc;
      return tryWith(
          ProofRule::MACRO_SR_PRED_INTRO, children, pargs, conc, unused, cdp);
    }
    case ProofRule::ARITH_SUM_UB:
    {
      std::vector<Node> premises;
      for (size_t i = 0, n = children.size(); i < n; ++i)
      {
        if (conc.getNumChildren() < 2 || conc[0].getNumChildren() <= i
            || conc[1].getNumChildren() <= i)
        {
          return false;
        }
        Node tgt = nm->mkNode(children[i].getKind(), conc[0][i], conc[1][i]);
        if (!prove(children[i], tgt, cdp))
        {
          return false;
        }
        premises.push_back(tgt);
      }
      return tryWith(ProofRule::ARITH_SUM_UB, premises, {}, conc, unused, cdp);
    }
    case ProofRule::ARITH_MULT_POS:
    case ProofRule::ARITH_MULT_NEG:
    {
      auto isImplOfPair = [](const Node& n) {
        return n.getKind() == kind::IMPLIES && n[0].getKind() == kind::AND
               && n[0].getNumChildren() == 2;
      };
      if (!isImplOfPair(conc) || !isImplOfPair(ruleConc) || args.empty())
      {
        return false;
      }
      for (size_t i = 0; i < 2; ++i)
      {
        if (!prove(conc[0][i], ruleConc[0][i], cdp))
        {
          return false;
        }
      }
      cdp->addStep(ruleConc, id, {}, {args[0], ruleConc[0][1]});
      cdp->addStep(ruleConc[0],
                   ProofRule::AND_INTRO,
                   {ruleConc[0][0], ruleConc[0][1]},
                   {});
      cdp->addStep(
          ruleConc[1], ProofRule::MODUS_PONENS, {ruleConc[0], ruleConc}, {});
      if (!prove(ruleConc[1], conc[1], cdp))
      {
        return false;
      }
      cdp->addStep(
          conc, ProofRule::SCOPE, {conc[1]}, {conc[0][0], conc[0][1]});
      return true;
    }
    default: break;
  }
  // Rewrite the rule's conclusion into conc under the places where they
  // differ, each trusted; the step stays recorded for the rule's
  // conclusion, and a trusted step follows for conc if this fails.
  std::vector<Node> eqs;
  expr::getConversionConditions(ruleConc, conc, eqs, false);
  TConvProofGenerator tcpg(d_env,
                           nullptr,
                           TConvPolicy::ONCE,
                           TConvCachePolicy::NEVER,
                           "SubtypeElimConvert",
                           nullptr,
                           true);
  for (const Node& eq : eqs)
  {
    tcpg.addRewriteStep(eq[0],
                        eq[1],
                        nullptr,
                        true,
                        TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
  }
  std::shared_ptr<ProofNode> pfn = tcpg.getProofForRewriting(ruleConc);
  Node eq = ruleConc.eqNode(conc);
  if (pfn != nullptr && pfn->getResult() == eq)
  {
    cdp->addProof(pfn);
    cdp->addStep(conc, ProofRule::EQ_RESOLVE, {ruleConc, eq}, {});
    cdp->addStep(ruleConc, id, children, args);
  }
  return false;
}

bool SubtypeElimConverterCallback::prove(const Node& src,
                                         const Node& tgt,
                                         CDProof* cdp)
{
  if (tgt == src)
  {
    return true;
  }
  if (tgt.getKind() == kind::EQUAL && tgt[0] == tgt[1])
  {
    cdp->addStep(tgt, ProofRule::REFL, {}, {tgt[0]});
    return true;
  }
  if (src.getNumChildren() != 2 || tgt.getNumChildren() != 2)
  {
    return false;
  }
  NodeManager* nm = nodeManager();
  Node x[2];
  Node e[2];
  for (size_t i = 0; i < 2; ++i)
  {
    x[i] = nm->mkNode(kind::TO_REAL, src[i]);
    e[i] = x[i].eqNode(tgt[i]);
    if (x[i] == tgt[i])
    {
      cdp->addStep(e[i], ProofRule::REFL, {}, {x[i]});
      continue;
    }
    Node ev = d_checker == nullptr
                  ? Node::null()
                  : d_checker->checkDebug(
                      ProofRule::EVALUATE, {}, {x[i]}, Node::null(), "");
    if (ev != e[i])
    {
      return false;
    }
    cdp->addStep(e[i], ProofRule::EVALUATE, {}, {x[i]});
  }
  Node n = nm->mkNode(src.getKind(), x[0], x[1]);
  if (tgt.getKind() == kind::EQUAL)
  {
    std::vector<Node> cargs;
    ProofRule cr = expr::getCongRule(x[0], cargs);
    cdp->addStep(n, cr, {src}, cargs);
    if (n != tgt)
    {
      std::vector<Node> chain;
      if (x[0] != tgt[0])
      {
        // The scratch store makes no symmetric steps by itself.
        Node back = tgt[0].eqNode(x[0]);
        cdp->addStep(back, ProofRule::SYMM, {e[0]}, {});
        chain.push_back(back);
      }
      chain.push_back(n);
      if (x[1] != tgt[1])
      {
        chain.push_back(e[1]);
      }
      cdp->addStep(tgt, ProofRule::TRANS, chain, {});
    }
    return true;
  }
  Node castEq = src.eqNode(n);
  cdp->addTrustedStep(castEq, TrustId::ARITH_PRED_CAST_TYPE, {}, {castEq});
  Node srcEq = castEq;
  if (n != tgt)
  {
    Node ntgt = n.eqNode(tgt);
    std::vector<Node> cargs;
    ProofRule cr = expr::getCongRule(n, cargs);
    cdp->addStep(ntgt, cr, {e[0], e[1]}, cargs);
    srcEq = src.eqNode(tgt);
    cdp->addStep(srcEq, ProofRule::TRANS, {castEq, ntgt}, {});
  }
  cdp->addStep(tgt, ProofRule::EQ_RESOLVE, {src, srcEq}, {});
  return true;
}

}  // namespace tovra::internal
