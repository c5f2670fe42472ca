#include "theory/rewriter.h"

#include <array>
#include <deque>
#include <utility>

#include "expr/attribute.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "proof/method_id.h"
#include "proof/trust_id.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/rational.h"
#include "util/resource_manager.h"

namespace tovra::internal::theory {

namespace {

/** The tag of the pre-rewrite (pre) or post-rewrite cache of a theory. */
template <bool pre, TheoryId tid>
struct RewriteCacheTag
{
};

/** The cache attributes of one theory, and the operations on them. */
template <TheoryId tid>
struct RewriteAttibute
{
  using PreRewrite = expr::Attribute<RewriteCacheTag<true, tid>, Node>;
  using PostRewrite = expr::Attribute<RewriteCacheTag<false, tid>, Node>;

  /** Null when not cached; an entry holding null means n itself. */
  template <class Attr>
  static Node get(TNode n)
  {
    Node r;
    if (!n.getNodeManager()->getAttributeManager()->hasAttribute(
            n.getNodeValue(), Attr(), &r))
    {
      return Node::null();
    }
    return r.isNull() ? Node(n) : r;
  }
  template <class Attr>
  static void set(TNode n, TNode r)
  {
    n.getNodeManager()->setAttribute(n, Attr(), r == n ? Node::null() : Node(r));
  }

  static Node getPreRewriteCache(TNode n) { return get<PreRewrite>(n); }
  static Node getPostRewriteCache(TNode n) { return get<PostRewrite>(n); }
  static void setPreRewriteCache(TNode n, TNode r) { set<PreRewrite>(n, r); }
  static void setPostRewriteCache(TNode n, TNode r) { set<PostRewrite>(n, r); }
};

/** The cache operations of every theory, indexed by TheoryId. */
struct CacheOps
{
  Node (*d_getPre)(TNode);
  Node (*d_getPost)(TNode);
  void (*d_setPre)(TNode, TNode);
  void (*d_setPost)(TNode, TNode);
};

template <size_t... I>
constexpr std::array<CacheOps, sizeof...(I)> makeCacheOps(
    std::index_sequence<I...>)
{
  return {{CacheOps{
      &RewriteAttibute<static_cast<TheoryId>(I)>::getPreRewriteCache,
      &RewriteAttibute<static_cast<TheoryId>(I)>::getPostRewriteCache,
      &RewriteAttibute<static_cast<TheoryId>(I)>::setPreRewriteCache,
      &RewriteAttibute<static_cast<TheoryId>(I)>::setPostRewriteCache}...}};
}

constexpr std::array<CacheOps, THEORY_SAT_SOLVER> s_cacheOps =
    makeCacheOps(std::make_index_sequence<THEORY_SAT_SOLVER>());

const CacheOps& cacheOps(TheoryId tid)
{
  if (tid >= THEORY_SAT_SOLVER)
  {
    Unreachable() << "no rewrite cache for theory " << tid;
  }
  return s_cacheOps[tid];
}

/**
 * The theory of a term for rewriting: the owner of its kind, and for an
 * equality the owner of the sort of its sides, builtin sorts going to UF.
 */
TheoryId theoryOf(TNode node)
{
  if (node.getKind() != kind::EQUAL)
  {
    return kindToTheoryId(node.getKind());
  }
  TypeNode tn = node[0].getType();
  TheoryId tid = tn.getKind() == kind::TYPE_CONSTANT
                     ? typeConstantToTheoryId(tn.getConst<TypeConstant>())
                     : kindToTheoryId(tn.getKind());
  return tid == THEORY_BUILTIN ? THEORY_UF : tid;
}

#ifndef NDEBUG
/** The longest chain of full rewrites that debug builds accept. */
constexpr uint64_t s_maxFullRewrites = 1000000;
#endif

}  // namespace

/** One frame of the explicit stack of rewriteTo. */
struct RewriteStackElement
{
  RewriteStackElement(TNode node, TheoryId tid)
      : d_current(node),
        d_cacheKey(node),
        d_theory(tid),
        d_cacheTheory(tid),
        d_nextChild(0),
        d_awaitsFullRewrite(false),
        d_builder(node.getNodeManager())
  {
  }

  /** The term as rewritten so far. */
  Node d_current;
  /** The input term, then the pre-rewritten term: the key of the caches. */
  Node d_cacheKey;
  /** The theory whose rewriter handles d_current. */
  TheoryId d_theory;
  /** The theory the frame was pushed with; its caches get the results. */
  TheoryId d_cacheTheory;
  /** The next child to rewrite; 0 also means not pre-rewritten yet. */
  uint32_t d_nextChild;
  /**
   * Whether the frame above rewrites this frame's post-rewrite result in
   * full; its result is then this frame's result.
   */
  bool d_awaitsFullRewrite;
  /** The post-rewrite cache entry found on the last visit, maybe null. */
  Node d_cachedPost;
  /** How many full rewrites of results led to this frame. */
  uint64_t d_fullRewrites = 0;
  /** The kind, the operator and the rewritten children. */
  NodeBuilder d_builder;
};

Rewriter::Rewriter(NodeManager* nm)
    : d_nodeManager(nm), d_resourceManager(nullptr), d_rewriterTable()
{
}

Rewriter::~Rewriter() {}

void Rewriter::registerTheoryRewriter(TheoryId tid, TheoryRewriter* trp)
{
  AlwaysAssert(tid < THEORY_SAT_SOLVER) << "no theory " << tid;
  if (trp == nullptr)
  {
    d_ownedNoOpRewriters.push_back(
        std::make_unique<NoOpTheoryRewriter>(d_nodeManager, tid));
    trp = d_ownedNoOpRewriters.back().get();
  }
  d_rewriterTable[tid] = trp;
}

TheoryRewriter* Rewriter::getTheoryRewriter(TheoryId tid) const
{
  return tid < THEORY_SAT_SOLVER ? d_rewriterTable[tid] : nullptr;
}

TheoryRewriter* Rewriter::getRegisteredRewriter(TheoryId tid) const
{
  TheoryRewriter* tr = getTheoryRewriter(tid);
  if (tr == nullptr)
  {
    throwNotYetSupported(std::string("rewriting of ") + toString(tid)
                         + " terms");
  }
  return tr;
}

Node Rewriter::rewrite(TNode node)
{
  if (node.getNumChildren() == 0)
  {
    return node;
  }
  return rewriteTo(theoryOf(node), node, nullptr);
}

Node Rewriter::extendedRewrite(TNode, bool)
{
  throwNotYetSupported("extended rewriting");
}

Node Rewriter::rewriteEqualityExt(TNode node)
{
  return getRegisteredRewriter(theoryOf(node))->rewriteEqualityExt(node);
}

Node Rewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  TheoryRewriter* tr = getTheoryRewriter(theoryOf(n));
  return tr == nullptr ? Node::null() : tr->rewriteViaRule(id, n);
}

ProofRewriteRule Rewriter::findRule(const Node& a,
                                    const Node& b,
                                    TheoryRewriteCtx ctx)
{
  TheoryRewriter* tr = getTheoryRewriter(theoryOf(a));
  return tr == nullptr ? ProofRewriteRule::NONE : tr->findRule(a, b, ctx);
}

TrustNode Rewriter::rewriteWithProof(TNode node, bool isExtEq)
{
  if (isExtEq)
  {
    return getRegisteredRewriter(theoryOf(node))
        ->rewriteEqualityExtWithProof(node);
  }
  Node ret = rewriteTo(theoryOf(node), node, d_rewriteProofGenerator.get());
  return TrustNode::mkTrustRewrite(node, ret, d_rewriteProofGenerator.get());
}

void Rewriter::finishInit(Env& env)
{
  if (d_rewriteProofGenerator == nullptr)
  {
    d_rewriteProofGenerator =
        std::make_unique<TConvProofGenerator>(env,
                                              nullptr,
                                              TConvPolicy::FIXPOINT,
                                              TConvCachePolicy::STATIC,
                                              "Rewriter::TConvProofGenerator",
                                              nullptr,
                                              false);
  }
}

bool Rewriter::hasRewrittenWithProofs(TNode n) const
{
  return d_provenRewrites.find(n.getId()) != d_provenRewrites.end();
}

bool Rewriter::usable(TNode n, TConvProofGenerator* tcpg) const
{
  return tcpg == nullptr || hasRewrittenWithProofs(n);
}

Node Rewriter::rewriteTo(TheoryId tid, Node node, TConvProofGenerator* tcpg)
{
  Node cached = getPostRewriteCache(tid, node);
  if (!cached.isNull() && usable(node, tcpg))
  {
    return cached;
  }
  // A deque keeps the frames in place while it grows.
  std::deque<RewriteStackElement> stack;
  stack.emplace_back(node, tid);
  for (;;)
  {
    if (d_resourceManager != nullptr)
    {
      d_resourceManager->spendResource(Resource::RewriteStep);
    }
    RewriteStackElement& rse = stack.back();
    if (rse.d_nextChild == 0)
    {
      Node cachedPre = getPreRewriteCache(rse.d_theory, rse.d_current);
      if (!cachedPre.isNull() && usable(rse.d_current, tcpg))
      {
        rse.d_current = cachedPre;
        rse.d_theory = theoryOf(cachedPre);
      }
      else
      {
        for (;;)
        {
          Kind k = rse.d_current.getKind();
          RewriteResponse response =
              preRewrite(rse.d_theory, rse.d_current, tcpg);
          rse.d_current = response.d_node;
          rse.d_theory = theoryOf(rse.d_current);
          if ((response.d_status == RewriteStatus::DONE
               && rse.d_current.getKind() == k)
              || rse.d_current.getNumChildren() == 0)
          {
            break;
          }
        }
        setPreRewriteCache(rse.d_cacheTheory, rse.d_cacheKey, rse.d_current);
      }
    }
    rse.d_cacheKey = rse.d_current;
    rse.d_cachedPost = getPostRewriteCache(rse.d_theory, rse.d_current);
    if (!rse.d_cachedPost.isNull() && usable(rse.d_current, tcpg))
    {
      rse.d_current = rse.d_cachedPost;
      rse.d_theory = theoryOf(rse.d_current);
    }
    else
    {
      uint32_t ci = rse.d_nextChild++;
      uint32_t nc = rse.d_current.getNumChildren();
      if (ci == 0 && nc > 0)
      {
        rse.d_builder << rse.d_current.getKind();
        if (rse.d_current.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          // The operator is copied, not rewritten.
          rse.d_builder << rse.d_current.getOperator();
        }
      }
      if (ci < nc)
      {
        Node child = rse.d_current[ci];
        TheoryId ctid = theoryOf(child);
        stack.emplace_back(child, ctid);
        continue;
      }
      if (nc > 0)
      {
        rse.d_current = rse.d_builder.constructNode();
        rse.d_theory = theoryOf(rse.d_current);
      }
      if (postRewriteFrame(rse, stack, tcpg))
      {
        // A frame for the full rewrite of the result was pushed.
        continue;
      }
      finishFrame(rse, tcpg);
    }
    // Hand the result down; a frame waiting for a full rewrite takes it
    // as its own result and is finished too.
    for (;;)
    {
      if (stack.size() == 1)
      {
        return stack.back().d_current;
      }
      Node result = stack.back().d_current;
      stack.pop_back();
      RewriteStackElement& below = stack.back();
      if (!below.d_awaitsFullRewrite)
      {
        below.d_builder << result;
        break;
      }
      below.d_awaitsFullRewrite = false;
      below.d_current = result;
      finishFrame(below, tcpg);
    }
  }
}

bool Rewriter::postRewriteFrame(RewriteStackElement& rse,
                                std::deque<RewriteStackElement>& stack,
                                TConvProofGenerator* tcpg)
{
  for (;;)
  {
    Kind k = rse.d_current.getKind();
    RewriteResponse response = postRewrite(rse.d_theory, rse.d_current, tcpg);
    TheoryId ntid = theoryOf(response.d_node);
    if (ntid != rse.d_theory || response.d_status == RewriteStatus::AGAIN_FULL)
    {
      // A change of theory or a full rewrite starts over on the result,
      // on the same stack so that long chains of them need no native one.
      Node cached = getPostRewriteCache(ntid, response.d_node);
      if (!cached.isNull() && usable(response.d_node, tcpg))
      {
        rse.d_current = cached;
        return false;
      }
      rse.d_awaitsFullRewrite = true;
      uint64_t fullRewrites = rse.d_fullRewrites + 1;
      stack.emplace_back(response.d_node, ntid);
      stack.back().d_fullRewrites = fullRewrites;
#ifndef NDEBUG
      // Each full rewrite must make progress; a chain this long is a
      // theory rewriter that loops.
      AlwaysAssert(fullRewrites < s_maxFullRewrites)
          << "rewriting does not terminate on " << response.d_node;
#endif
      return true;
    }
    rse.d_current = response.d_node;
    if ((response.d_status == RewriteStatus::DONE
         && rse.d_current.getKind() == k)
        || rse.d_current.getNumChildren() == 0)
    {
      return false;
    }
  }
}

void Rewriter::finishFrame(RewriteStackElement& rse, TConvProofGenerator* tcpg)
{
  if (tcpg != nullptr)
  {
    d_provenRewrites.insert(rse.d_cacheKey.getId());
    // A result once cached is never replaced by a different one computed
    // with proofs: the difference is a trusted step.
    const Node& cachedPost = rse.d_cachedPost;
    if (!cachedPost.isNull() && cachedPost != rse.d_current)
    {
      Node eq = rse.d_current.eqNode(cachedPost);
      tcpg->addRewriteStep(
          rse.d_current,
          cachedPost,
          ProofRule::TRUST,
          {},
          {mkTrustId(d_nodeManager, TrustId::REWRITE_NO_ELABORATE), eq},
          false);
      rse.d_current = cachedPost;
    }
  }
  setPostRewriteCache(rse.d_cacheTheory, rse.d_cacheKey, rse.d_current);
  // The result is its own normal form: rewriting it again, as the next
  // preprocessing pass does, is answered by the cache instead of running
  // the theory rewriters a second time. Proofs keep their own bookkeeping.
  if (tcpg == nullptr && rse.d_current != rse.d_cacheKey)
  {
    TheoryId rtid = theoryOf(rse.d_current);
    if (getPostRewriteCache(rtid, rse.d_current).isNull())
    {
      setPostRewriteCache(rtid, rse.d_current, rse.d_current);
    }
  }
}

RewriteResponse Rewriter::preRewrite(TheoryId tid,
                                     TNode n,
                                     TConvProofGenerator* tcpg)
{
  TheoryRewriter* tr = getRegisteredRewriter(tid);
  if (tcpg == nullptr)
  {
    return tr->preRewrite(n);
  }
  return processTrustRewriteResponse(
      tid, tr->preRewriteWithProof(n), true, tcpg);
}

RewriteResponse Rewriter::postRewrite(TheoryId tid,
                                      TNode n,
                                      TConvProofGenerator* tcpg)
{
  TheoryRewriter* tr = getRegisteredRewriter(tid);
  if (tcpg == nullptr)
  {
    return tr->postRewrite(n);
  }
  return processTrustRewriteResponse(
      tid, tr->postRewriteWithProof(n), false, tcpg);
}

RewriteResponse Rewriter::processTrustRewriteResponse(
    TheoryId tid,
    const TrustRewriteResponse& tresponse,
    bool isPre,
    TConvProofGenerator* tcpg)
{
  const TrustNode& trn = tresponse.d_node;
  Node proven = trn.getProven();
  if (proven[0] != proven[1])
  {
    ProofGenerator* pg = trn.getGenerator();
    if (pg != nullptr)
    {
      tcpg->addRewriteStep(
          proven[0], proven[1], pg, isPre, TrustId::NONE, false, 0);
    }
    else
    {
      MethodId mid = isPre ? MethodId::RW_REWRITE_THEORY_PRE
                           : MethodId::RW_REWRITE_THEORY_POST;
      // The theory travels as the integer constant of its identifier.
      Node tidn = d_nodeManager->mkConstInt(Rational(static_cast<uint32_t>(tid)));
      tcpg->addRewriteStep(proven[0],
                           proven[1],
                           ProofRule::TRUST_THEORY_REWRITE,
                           {},
                           {proven, tidn, mkMethodId(d_nodeManager, mid)},
                           isPre,
                           0);
    }
  }
  return RewriteResponse(tresponse.d_status, trn.getNode());
}

Node Rewriter::getPreRewriteCache(TheoryId tid, TNode n)
{
  return cacheOps(tid).d_getPre(n);
}

Node Rewriter::getPostRewriteCache(TheoryId tid, TNode n)
{
  return cacheOps(tid).d_getPost(n);
}

void Rewriter::setPreRewriteCache(TheoryId tid, TNode n, TNode r)
{
  cacheOps(tid).d_setPre(n, r);
}

void Rewriter::setPostRewriteCache(TheoryId tid, TNode n, TNode r)
{
  cacheOps(tid).d_setPost(n, r);
}

}  // namespace tovra::internal::theory
