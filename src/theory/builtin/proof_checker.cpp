#include "theory/builtin/proof_checker.h"

#include "expr/aci_norm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "proof/proof_checker.h"
#include "proof/proof_rewrite_rule.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/substitutions.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::theory::builtin {

BuiltinProofRuleChecker::BuiltinProofRuleChecker(NodeManager* nm,
                                                 Rewriter* rr,
                                                 Env& env)
    : ProofRuleChecker(nm), d_rewriter(rr), d_env(env), d_rdb(nullptr)
{
}

void BuiltinProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r : {ProofRule::ASSUME,
                      ProofRule::SCOPE,
                      ProofRule::SUBS,
                      ProofRule::EVALUATE,
                      ProofRule::DISTINCT_VALUES,
                      ProofRule::ACI_NORM,
                      ProofRule::ABSORB,
                      ProofRule::ITE_EQ,
                      ProofRule::ENCODE_EQ_INTRO,
                      ProofRule::DSL_REWRITE,
                      ProofRule::THEORY_REWRITE})
  {
    pc->registerChecker(r, this);
  }
  for (ProofRule r : {ProofRule::MACRO_REWRITE,
                      ProofRule::MACRO_SR_EQ_INTRO,
                      ProofRule::MACRO_SR_PRED_INTRO,
                      ProofRule::MACRO_SR_PRED_ELIM,
                      ProofRule::MACRO_SR_PRED_TRANSFORM,
                      ProofRule::TRUST_THEORY_REWRITE})
  {
    pc->registerTrustedChecker(r, this, 4);
  }
  pc->registerTrustedChecker(ProofRule::TRUST, this, 1);
  pc->registerChecker(ProofRule::LFSC_RULE, this);
  pc->registerChecker(ProofRule::ALETHE_RULE, this);
  d_rdb = pc->getRewriteDatabase();
}

bool BuiltinProofRuleChecker::getSubstitutionForLit(const Node& exp,
                                                    Node& var,
                                                    Node& subs,
                                                    MethodId ids)
{
  NodeManager* nm = exp.getNodeManager();
  switch (ids)
  {
    case MethodId::SB_FORMULA:
      var = exp;
      subs = nm->mkConst(true);
      return true;
    case MethodId::SB_LITERAL:
    {
      bool pol = exp.getKind() != kind::NOT;
      var = pol ? exp : exp[0];
      subs = nm->mkConst(pol);
      return true;
    }
    case MethodId::SB_DEFAULT:
      if (exp.getKind() != kind::EQUAL)
      {
        return false;
      }
      var = exp[0];
      subs = exp[1];
      return true;
    default: return false;
  }
}

bool BuiltinProofRuleChecker::getSubstitutionFor(const Node& exp,
                                                 std::vector<Node>& vars,
                                                 std::vector<Node>& subs,
                                                 std::vector<Node>& from,
                                                 MethodId ids)
{
  if (exp.getKind() == kind::AND && ids == MethodId::SB_DEFAULT)
  {
    for (const Node& conj : exp)
    {
      Node var;
      Node sub;
      if (!getSubstitutionForLit(conj, var, sub, ids))
      {
        return false;
      }
      vars.push_back(var);
      subs.push_back(sub);
      from.push_back(conj);
    }
    return true;
  }
  Node var;
  Node sub;
  bool ret = getSubstitutionForLit(exp, var, sub, ids);
  vars.push_back(var);
  subs.push_back(sub);
  from.push_back(exp);
  return ret;
}

Node BuiltinProofRuleChecker::applySubstitution(const Node& n,
                                                const Node& exp,
                                                MethodId ids,
                                                MethodId ida)
{
  return applySubstitution(n, std::vector<Node>{exp}, ids, ida);
}

Node BuiltinProofRuleChecker::applySubstitution(const Node& n,
                                                const std::vector<Node>& exps,
                                                MethodId ids,
                                                MethodId ida)
{
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::vector<Node> from;
  for (const Node& exp : exps)
  {
    if (exp.isNull() || !getSubstitutionFor(exp, vars, subs, from, ids))
    {
      return Node::null();
    }
  }
  if (ida == MethodId::SBA_FIXPOINT)
  {
    SubstitutionMap sm(nullptr, true);
    for (size_t i = 0, k = vars.size(); i < k; ++i)
    {
      sm.addSubstitution(vars[i], subs[i], true);
    }
    return sm.apply(n, nullptr, nullptr, nullptr);
  }
  if (ida == MethodId::SBA_SIMUL)
  {
    return n.substitute(vars.begin(), vars.end(), subs.begin(), subs.end());
  }
  Node ret = n;
  for (size_t i = vars.size(); i > 0; --i)
  {
    ret = ret.substitute(TNode(vars[i - 1]), TNode(subs[i - 1]));
  }
  return ret;
}

Node BuiltinProofRuleChecker::applySubstitutionRewrite(
    const Node& n,
    const std::vector<Node>& exps,
    MethodId ids,
    MethodId ida,
    MethodId idr)
{
  Node nks = applySubstitution(n, exps, ids, ida);
  if (nks.isNull())
  {
    return nks;
  }
  return d_env.rewriteViaMethod(nks, idr);
}

Node BuiltinProofRuleChecker::getEncodeEqIntro(NodeManager*, const Node&)
{
  // The encoding is the one of the rewrite-rule database's converter.
  throwNotYetSupported("the rewrite-rule database encoding of terms");
}

bool BuiltinProofRuleChecker::getTheoryId(TNode n, TheoryId& tid)
{
  uint32_t v;
  if (!getUInt32(n, v))
  {
    return false;
  }
  tid = static_cast<TheoryId>(v);
  return true;
}

Node BuiltinProofRuleChecker::mkTheoryIdNode(NodeManager* nm, TheoryId tid)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(tid)));
}

Node BuiltinProofRuleChecker::rewriteOriginalForm(const Node& n)
{
  return d_rewriter->rewrite(SkolemManager::getOriginalForm(n));
}

Node BuiltinProofRuleChecker::checkInternal(ProofRule id,
                                            const std::vector<Node>& children,
                                            const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  MethodId ids = MethodId::SB_DEFAULT;
  MethodId ida = MethodId::SBA_SEQUENTIAL;
  MethodId idr = MethodId::RW_REWRITE;
  switch (id)
  {
    case ProofRule::ASSUME: return args.empty() ? Node::null() : args[0];
    case ProofRule::SCOPE:
    {
      if (children.empty())
      {
        return Node::null();
      }
      const Node& f = children[0];
      if (args.empty())
      {
        return f;
      }
      Node a = args.size() == 1 ? args[0] : nm->mkNode(kind::AND, args);
      if (f.getKind() == kind::CONST_BOOLEAN && !f.getConst<bool>())
      {
        return a.notNode();
      }
      return a.impNode(f);
    }
    case ProofRule::SUBS:
    {
      if (args.empty() || !getMethodIds(args, ids, ida, idr, 1))
      {
        return Node::null();
      }
      Node res = applySubstitution(args[0], children, ids, ida);
      return res.isNull() ? res : args[0].eqNode(res);
    }
    case ProofRule::MACRO_REWRITE:
    {
      if (args.empty() || (args.size() == 2 && !getMethodId(args[1], idr)))
      {
        return Node::null();
      }
      Node res = d_env.rewriteViaMethod(args[0], idr);
      return res.isNull() ? res : args[0].eqNode(res);
    }
    case ProofRule::EVALUATE:
    {
      if (args.empty())
      {
        return Node::null();
      }
      Node res = d_env.rewriteViaMethod(args[0], MethodId::RW_EVALUATE);
      return res.isNull() ? res : args[0].eqNode(res);
    }
    case ProofRule::DISTINCT_VALUES:
      if (args.size() < 2 || !args[0].isConst() || !args[1].isConst()
          || args[0] == args[1])
      {
        return Node::null();
      }
      return args[0].eqNode(args[1]).notNode();
    case ProofRule::ACI_NORM:
    {
      if (args.empty() || args[0].getKind() != kind::EQUAL
          || !expr::isACINorm(args[0][0], args[0][1]))
      {
        return Node::null();
      }
      return args[0];
    }
    case ProofRule::ABSORB:
    {
      if (args.empty() || args[0].getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node a = args[0][0];
      Node zero = expr::getZeroElement(
          nodeManager(), a.getKind(), a.getType(false));
      if (zero.isNull() || zero != args[0][1] || !expr::isAbsorb(a, zero))
      {
        return Node::null();
      }
      return args[0];
    }
    case ProofRule::MACRO_SR_EQ_INTRO:
    {
      if (args.empty() || !getMethodIds(args, ids, ida, idr, 1))
      {
        return Node::null();
      }
      Node res = applySubstitutionRewrite(args[0], children, ids, ida, idr);
      return res.isNull() ? res : args[0].eqNode(res);
    }
    case ProofRule::MACRO_SR_PRED_INTRO:
    {
      if (args.empty() || !getMethodIds(args, ids, ida, idr, 1))
      {
        return Node::null();
      }
      Node res = applySubstitutionRewrite(args[0], children, ids, ida, idr);
      if (res.isNull() || rewriteOriginalForm(res) != nm->mkConst(true))
      {
        return Node::null();
      }
      return args[0];
    }
    case ProofRule::MACRO_SR_PRED_ELIM:
    {
      if (children.empty() || !getMethodIds(args, ids, ida, idr, 0))
      {
        return Node::null();
      }
      std::vector<Node> exps(children.begin() + 1, children.end());
      return applySubstitutionRewrite(children[0], exps, ids, ida, idr);
    }
    case ProofRule::MACRO_SR_PRED_TRANSFORM:
    {
      if (children.empty() || args.empty()
          || !getMethodIds(args, ids, ida, idr, 1))
      {
        return Node::null();
      }
      std::vector<Node> exps(children.begin() + 1, children.end());
      Node src = applySubstitutionRewrite(children[0], exps, ids, ida, idr);
      Node tgt = applySubstitutionRewrite(args[0], exps, ids, ida, idr);
      if (src.isNull() || tgt.isNull())
      {
        return Node::null();
      }
      if (src == tgt)
      {
        return args[0];
      }
      Node srcr = rewriteOriginalForm(src);
      Node tgtr = rewriteOriginalForm(tgt);
      return !srcr.isNull() && srcr == tgtr ? args[0] : Node::null();
    }
    case ProofRule::ENCODE_EQ_INTRO:
      if (args.empty())
      {
        return Node::null();
      }
      return args[0].eqNode(getEncodeEqIntro(nm, args[0]));
    case ProofRule::DSL_REWRITE:
    {
      uint32_t ruleId;
      if (args.empty() || !getUInt32(args[0], ruleId))
      {
        return Node::null();
      }
      // The rule's variables, conditions and conclusion are in the
      // rewrite-rule database.
      throwNotYetSupported("checking DSL_REWRITE steps");
    }
    case ProofRule::THEORY_REWRITE:
    {
      uint32_t ruleId;
      if (args.size() < 2 || !getUInt32(args[0], ruleId)
          || args[1].getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node res = d_rewriter->rewriteViaRule(static_cast<ProofRewriteRule>(ruleId),
                                            args[1][0]);
      return !res.isNull() && res == args[1][1] ? args[1] : Node::null();
    }
    case ProofRule::ITE_EQ:
    {
      if (args.empty() || args[0].getKind() != kind::ITE)
      {
        return Node::null();
      }
      // The defining axiom of an if-then-else term t = (ite c x y).
      const Node& t = args[0];
      return nm->mkNode(kind::ITE, t[0], t.eqNode(t[1]), t.eqNode(t[2]));
    }
    case ProofRule::TRUST:
    case ProofRule::LFSC_RULE:
    case ProofRule::ALETHE_RULE:
      return args.size() < 2 ? Node::null() : args[1];
    case ProofRule::TRUST_THEORY_REWRITE:
      return args.empty() ? Node::null() : args[0];
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::builtin
