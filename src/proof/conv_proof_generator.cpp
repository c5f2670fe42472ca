#include "proof/conv_proof_generator.h"

#include <ostream>
#include <sstream>
#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_rule_checker.h"
#include "proof/proof_step_buffer.h"
#include "theory/tctx_node.h"
#include "theory/tctx_stack.h"
#include "theory/term_context.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

std::ostream& operator<<(std::ostream& out, TConvPolicy tcpol)
{
  switch (tcpol)
  {
    case TConvPolicy::FIXPOINT: return out << "FIXPOINT";
    case TConvPolicy::ONCE: return out << "ONCE";
  }
  return out << "TConvPolicy:unknown";
}

std::ostream& operator<<(std::ostream& out, TConvCachePolicy tcpol)
{
  switch (tcpol)
  {
    case TConvCachePolicy::STATIC: return out << "STATIC";
    case TConvCachePolicy::DYNAMIC: return out << "DYNAMIC";
    case TConvCachePolicy::NEVER: return out << "NEVER";
  }
  return out << "TConvCachePolicy:unknown";
}

TConvProofGenerator::TConvProofGenerator(Env& env,
                                         context::Context* c,
                                         TConvPolicy pol,
                                         TConvCachePolicy cpol,
                                         std::string name,
                                         TermContext* tccb,
                                         bool rewriteOps)
    : EnvObj(env),
      d_proof(env, nullptr, c, name + "::LazyCDProof", true, true),
      d_preRewriteMap(c != nullptr ? c : &d_context),
      d_postRewriteMap(c != nullptr ? c : &d_context),
      d_policy(pol),
      d_cpolicy(cpol),
      d_name(name),
      d_tcontext(tccb),
      d_rewriteOps(rewriteOps)
{
}

TConvProofGenerator::~TConvProofGenerator() {}

void TConvProofGenerator::addRewriteStep(Node t,
                                         Node s,
                                         ProofGenerator* pg,
                                         bool isPre,
                                         TrustId trustId,
                                         bool isClosed,
                                         uint32_t tctx)
{
  Node eq = registerRewriteStep(t, s, tctx, isPre);
  if (!eq.isNull())
  {
    d_proof.addLazyStep(
        eq, pg, trustId, isClosed, "LazyCDProof::addLazyStep", false);
  }
}

void TConvProofGenerator::addRewriteStep(
    Node t, Node s, const ProofStep& ps, bool isPre, uint32_t tctx)
{
  Node eq = registerRewriteStep(t, s, tctx, isPre);
  if (!eq.isNull())
  {
    d_proof.addStep(eq, ps, false, CDPOverwrite::ASSUME_ONLY);
  }
}

void TConvProofGenerator::addRewriteStep(Node t,
                                         Node s,
                                         ProofRule id,
                                         const std::vector<Node>& children,
                                         const std::vector<Node>& args,
                                         bool isPre,
                                         uint32_t tctx)
{
  Node eq = registerRewriteStep(t, s, tctx, isPre);
  if (!eq.isNull())
  {
    d_proof.addStep(eq, id, children, args, false, CDPOverwrite::ASSUME_ONLY);
  }
}

void TConvProofGenerator::addTheoryRewriteStep(
    Node t, Node s, ProofRewriteRule id, bool isPre, uint32_t tctx)
{
  addRewriteStep(t,
                 s,
                 ProofRule::THEORY_REWRITE,
                 {},
                 {rewriter::mkRewriteRuleNode(nodeManager(), id), t.eqNode(s)},
                 isPre,
                 tctx);
}

bool TConvProofGenerator::hasRewriteStep(Node t,
                                         uint32_t tctx,
                                         bool isPre) const
{
  return !getRewriteStep(t, tctx, isPre).isNull();
}

Node TConvProofGenerator::getRewriteStep(Node t,
                                         uint32_t tctx,
                                         bool isPre) const
{
  Node key = d_tcontext == nullptr ? t : TCtxNode::computeNodeHash(t, tctx);
  return getRewriteStepInternal(key, isPre);
}

Node TConvProofGenerator::registerRewriteStep(Node t,
                                              Node s,
                                              uint32_t tctx,
                                              bool isPre)
{
  if (t == s)
  {
    return Node::null();
  }
  Node key = d_tcontext == nullptr ? t : TCtxNode::computeNodeHash(t, tctx);
  if (!getRewriteStepInternal(key, isPre).isNull())
  {
    return Node::null();
  }
  NodeNodeMap& rm = isPre ? d_preRewriteMap : d_postRewriteMap;
  rm.insert(key, s);
  if (d_cpolicy == TConvCachePolicy::DYNAMIC)
  {
    d_cache.clear();
  }
  return t.eqNode(s);
}

Node TConvProofGenerator::getRewriteStepInternal(Node key, bool isPre) const
{
  const NodeNodeMap& rm = isPre ? d_preRewriteMap : d_postRewriteMap;
  NodeNodeMap::const_iterator it = rm.find(key);
  return it == rm.end() ? Node::null() : (*it).second;
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofFor(Node f)
{
  if (f.getKind() != kind::EQUAL)
  {
    Unhandled() << "TConvProofGenerator::getProofFor: " << identify()
                << ": fail, non-equality " << f;
  }
  LazyCDProof lpf(d_env, &d_proof, nullptr, d_name + "::LazyCDProof");
  if (f[0] == f[1])
  {
    lpf.addStep(f, ProofRule::REFL, {}, {f[0]});
  }
  else
  {
    Node conc = getProofForRewriting(f[0], lpf, d_tcontext);
    if (conc != f)
    {
      Unhandled() << "TConvProofGenerator::getProofFor: " << toStringDebug()
                  << ": failed, mismatch"
                  << " (see -t tconv-pf-gen-debug for details)" << std::endl
                  << "                   source: " << f[0] << std::endl
                  << "     requested conclusion: " << f[1] << std::endl
                  << "conclusion from generator: " << conc[1] << std::endl;
    }
  }
  return lpf.getProofFor(f);
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofForRewriting(Node t)
{
  LazyCDProof lpf(d_env, &d_proof, nullptr, d_name + "::LazyCDProofRew");
  Node conc = getProofForRewriting(t, lpf, d_tcontext);
  if (conc[1] == t)
  {
    lpf.addStep(conc, ProofRule::REFL, {}, {t});
  }
  return lpf.getProofFor(conc);
}

Node TConvProofGenerator::getProofForRewriting(Node t,
                                               LazyCDProof& pf,
                                               TermContext* tc)
{
  NodeManager* nm = nodeManager();
  // final: the converted form of each key; null while its conversion is
  // under way. pending: an intermediate form the final one depends on.
  std::unordered_map<Node, Node> final;
  std::unordered_map<Node, Node> pending;
  auto keyOf = [tc](const Node& n, uint32_t v) {
    return tc == nullptr ? n : TCtxNode::computeNodeHash(n, v);
  };
  // A form that is missing or under way when it must be done means that the
  // steps lead back to a term whose conversion is in progress: they would
  // never end.
  auto finalOf = [&final, &t, this](const Node& key, const Node& n) {
    std::unordered_map<Node, Node>::const_iterator it = final.find(key);
    if (it == final.end() || it->second.isNull())
    {
      std::stringstream ss;
      ss << "TConvProofGenerator::getProofFor: " << identify()
         << ": the rewrite steps are cyclic at " << n << " while converting "
         << t;
      throw Exception(ss.str());
    }
    return it->second;
  };
  std::vector<std::pair<Node, uint32_t>> plain;
  std::unique_ptr<TCtxStack> ctxStack;
  if (tc != nullptr)
  {
    ctxStack = std::make_unique<TCtxStack>(tc);
    ctxStack->pushInitial(t);
  }
  else
  {
    plain.emplace_back(t, 0);
  }
  auto push = [&](const Node& n, uint32_t v) {
    if (tc != nullptr)
    {
      ctxStack->push(n, v);
    }
    else
    {
      plain.emplace_back(n, v);
    }
  };
  Node initialKey = keyOf(t, tc == nullptr ? 0 : tc->initialValue());
  while (tc != nullptr ? !ctxStack->empty() : !plain.empty())
  {
    std::pair<Node, uint32_t> top =
        tc != nullptr ? ctxStack->getCurrent() : plain.back();
    if (tc != nullptr)
    {
      ctxStack->pop();
    }
    else
    {
      plain.pop_back();
    }
    const Node& cur = top.first;
    uint32_t val = top.second;
    Node key = keyOf(cur, val);
    std::map<Node, std::shared_ptr<ProofNode>>::const_iterator itc =
        d_cache.find(key);
    if (itc != d_cache.end())
    {
      final[key] = itc->second->getResult()[1];
      pf.addProof(itc->second, CDPOverwrite::ASSUME_ONLY, false);
      continue;
    }
    std::unordered_map<Node, Node>::iterator itf = final.find(key);
    if (itf == final.end())
    {
      final[key] = Node::null();
      Node r = getRewriteStepInternal(key, true);
      if (!r.isNull())
      {
        if (d_policy == TConvPolicy::FIXPOINT)
        {
          pending[key] = r;
          push(cur, val);
          push(r, val);
        }
        else
        {
          final[key] = r;
          doCache(key, cur, r, pf);
        }
        continue;
      }
      push(cur, val);
      bool rewriteOp = d_rewriteOps && cur.getKind() == kind::APPLY_UF;
      if (tc != nullptr)
      {
        if (rewriteOp)
        {
          ctxStack->pushOp(cur, val);
        }
        ctxStack->pushChildren(cur, val);
      }
      else
      {
        if (rewriteOp)
        {
          plain.emplace_back(cur.getOperator(), 0);
        }
        for (const Node& c : cur)
        {
          plain.emplace_back(c, 0);
        }
      }
      continue;
    }
    if (!itf->second.isNull())
    {
      continue;
    }
    std::unordered_map<Node, Node>::const_iterator itp = pending.find(key);
    if (itp != pending.end())
    {
      Node r = itp->second;
      Node f = finalOf(keyOf(r, val), r);
      if (f != r)
      {
        pf.addStep(cur.eqNode(f),
                   ProofRule::TRANS,
                   {cur.eqNode(r), r.eqNode(f)},
                   {},
                   false,
                   CDPOverwrite::ASSUME_ONLY);
      }
      final[key] = f;
      doCache(key, cur, f, pf);
      continue;
    }
    // Rebuild cur from the converted forms of its children.
    std::vector<Node> children;
    bool changed = false;
    if (d_rewriteOps && cur.getKind() == kind::APPLY_UF)
    {
      Node op = cur.getOperator();
      Node fop = finalOf(
          keyOf(op, tc == nullptr ? 0 : tc->computeValueOp(cur, val)), op);
      changed = fop != op;
      children.push_back(fop);
    }
    else if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(cur.getOperator());
    }
    for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
    {
      Node fc = finalOf(
          keyOf(cur[i], tc == nullptr ? 0 : tc->computeValue(cur, val, i)),
          cur[i]);
      changed = changed || fc != cur[i];
      children.push_back(fc);
    }
    Node ret = cur;
    Node retKey = key;
    if (changed)
    {
      NodeBuilder nb(nm, cur.getKind());
      for (const Node& c : children)
      {
        nb << c;
      }
      ret = nb.constructNode();
      pending[key] = ret;
      retKey = keyOf(ret, val);
      std::vector<Node> premises;
      std::vector<Node> args;
      ProofRule congRule;
      if (cur.getKind() == kind::APPLY_UF && children[0] != cur.getOperator())
      {
        congRule = ProofRule::HO_CONG;
        args.push_back(ProofRuleChecker::mkKindNode(nm, kind::APPLY_UF));
        premises.push_back(cur.getOperator().eqNode(children[0]));
      }
      else
      {
        congRule = expr::getCongRule(cur, args);
      }
      for (size_t i = cur.isClosure() ? 1 : 0, n = cur.getNumChildren(); i < n;
           ++i)
      {
        if (cur[i] == ret[i])
        {
          pf.addStep(cur[i].eqNode(cur[i]),
                     ProofRule::REFL,
                     {},
                     {cur[i]},
                     false,
                     CDPOverwrite::ASSUME_ONLY);
        }
        premises.push_back(cur[i].eqNode(ret[i]));
      }
      pf.addStep(cur.eqNode(ret),
                 congRule,
                 premises,
                 args,
                 false,
                 CDPOverwrite::ASSUME_ONLY);
    }
    Node q = getRewriteStepInternal(retKey, false);
    if (!q.isNull() && d_policy == TConvPolicy::FIXPOINT)
    {
      pending[retKey] = q;
      if (ret != cur)
      {
        push(cur, val);
      }
      push(ret, val);
      push(q, val);
      continue;
    }
    if (!q.isNull() && changed)
    {
      pf.addStep(cur.eqNode(q),
                 ProofRule::TRANS,
                 {cur.eqNode(ret), ret.eqNode(q)},
                 {},
                 false,
                 CDPOverwrite::ASSUME_ONLY);
    }
    Node fin = q.isNull() ? ret : q;
    final[key] = fin;
    doCache(key, cur, fin, pf);
  }
  return t.eqNode(finalOf(initialKey, t));
}

void TConvProofGenerator::doCache(Node key, Node t, Node r, LazyCDProof& pf)
{
  if (d_cpolicy != TConvCachePolicy::NEVER)
  {
    d_cache[key] = pf.getProofFor(t.eqNode(r));
  }
}

std::string TConvProofGenerator::identify() const { return d_name; }

std::string TConvProofGenerator::toStringDebug() const
{
  std::stringstream ss;
  ss << identify() << " (policy=" << d_policy
     << ", cache policy=" << d_cpolicy;
  if (d_tcontext != nullptr)
  {
    ss << ", term-context-sensitive";
  }
  ss << ")";
  return ss.str();
}

}  // namespace tovra::internal
