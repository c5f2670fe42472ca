#include "proof/proof_ensure_closed.h"

#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>

#include "options/options.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {

void ensureClosedWrtInternal(const Options& opts,
                             Node proven,
                             ProofGenerator* pg,
                             ProofNode* pnp,
                             const std::vector<Node>& assumps,
                             const char* c,
                             const char* ctx,
                             bool reqGen)
{
  if (!opts.smt.produceProofs
      || opts.proof.proofCheck != options::ProofCheckMode::Eager)
  {
    return;
  }
  std::stringstream hint;
  hint << ", use -t " << c << " for details"
       << ", use -t dump-proof-error for details on proof";
  std::stringstream origin;
  if (pnp != nullptr)
  {
    origin << "ProofNode in context " << ctx;
  }
  else
  {
    origin << "ProofGenerator: " << (pg == nullptr ? "null" : pg->identify())
           << " in context " << ctx;
  }
  std::shared_ptr<ProofNode> pn;
  if (pnp == nullptr)
  {
    if (pg == nullptr)
    {
      if (reqGen)
      {
        Unreachable() << "...ensureClosed: no generator in context " << ctx
                      << hint.str();
      }
      return;
    }
    pn = pg->getProofFor(proven);
    if (pn == nullptr)
    {
      AlwaysAssert(false) << "...ensureClosed: null proof from "
                          << origin.str() << hint.str();
    }
    pnp = pn.get();
  }
  std::vector<Node> fassumps;
  expr::getFreeAssumptions(pnp, fassumps);
  std::unordered_set<Node> allowed(assumps.begin(), assumps.end());
  bool isClosed = true;
  for (const Node& a : fassumps)
  {
    isClosed = isClosed && allowed.count(a) > 0;
  }
  AlwaysAssert(isClosed) << "...ensureClosed: open proof from "
                         << origin.str() << hint.str();
}

}  // namespace

void pfgEnsureClosed(const Options& opts,
                     Node proven,
                     ProofGenerator* pg,
                     const char* c,
                     const char* ctx,
                     bool reqGen)
{
  ensureClosedWrtInternal(opts, proven, pg, nullptr, {}, c, ctx, reqGen);
}

void pfgEnsureClosedWrt(const Options& opts,
                        Node proven,
                        ProofGenerator* pg,
                        const std::vector<Node>& assumps,
                        const char* c,
                        const char* ctx,
                        bool reqGen)
{
  ensureClosedWrtInternal(opts, proven, pg, nullptr, assumps, c, ctx, reqGen);
}

void pfnEnsureClosed(const Options& opts,
                     ProofNode* pn,
                     const char* c,
                     const char* ctx)
{
  ensureClosedWrtInternal(opts, Node::null(), nullptr, pn, {}, c, ctx, false);
}

void pfnEnsureClosedWrt(const Options& opts,
                        ProofNode* pn,
                        const std::vector<Node>& assumps,
                        const char* c,
                        const char* ctx)
{
  ensureClosedWrtInternal(
      opts, Node::null(), nullptr, pn, assumps, c, ctx, false);
}

}  // namespace tovra::internal
