// The closedness checks: quiet unless proofs are produced and checked
// eagerly, and then fatal with a message naming where the proof came from.
#include <gtest/gtest.h>

#include "options/options.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_generator.h"
#include "proof_test_fixture.h"

namespace tovra::internal::test {
namespace {

/** Answers d_pf for every fact. */
class FixedGenerator : public ProofGenerator
{
 public:
  explicit FixedGenerator(std::shared_ptr<ProofNode> pf) : d_pf(pf) {}
  std::shared_ptr<ProofNode> getProofFor(Node) override { return d_pf; }
  std::string identify() const override { return "FixedGenerator"; }

 private:
  std::shared_ptr<ProofNode> d_pf;
};

class ProofEnsureClosedTest : public ProofTest
{
 protected:
  ProofEnsureClosedTest()
  {
    d_opts.write_smt().produceProofs = true;
    d_opts.write_proof().proofCheck = options::ProofCheckMode::Eager;
    // a => a, closed; a alone is open.
    std::vector<Node> assumps{d_a};
    d_closed = d_pnm->mkScope(assume(d_a), assumps);
  }

  Options d_opts;
  std::shared_ptr<ProofNode> d_closed;
};

TEST_F(ProofEnsureClosedTest, ClosedProofsAndAllowedAssumptionsPass)
{
  pfnEnsureClosed(d_opts, d_closed.get(), "tag", "ctx");
  pfnEnsureClosedWrt(d_opts, assume(d_a).get(), {d_b, d_a}, "tag", "ctx");
  FixedGenerator gen(d_closed);
  pfgEnsureClosed(d_opts, d_a.impNode(d_a), &gen, "tag", "ctx");
  // No generator, none required: nothing is asked.
  pfgEnsureClosed(d_opts, d_a, nullptr, "tag", "ctx", false);
}

TEST_F(ProofEnsureClosedTest, OpenProofsPassUnlessCheckedEagerly)
{
  // Without proofs in the eager mode, then with proofs in the lazy mode.
  for (bool proofs : {false, true})
  {
    d_opts.write_smt().produceProofs = proofs;
    d_opts.write_proof().proofCheck = proofs ? options::ProofCheckMode::Lazy
                                             : options::ProofCheckMode::Eager;
    pfnEnsureClosed(d_opts, assume(d_a).get(), "tag", "ctx");
    pfgEnsureClosed(d_opts, d_a, nullptr, "tag", "ctx");
  }
}

using ProofEnsureClosedDeathTest = ProofEnsureClosedTest;

TEST_F(ProofEnsureClosedDeathTest, OpenProofsStopTheProgram)
{
  std::shared_ptr<ProofNode> open = assume(d_a);
  EXPECT_DEATH(
      pfnEnsureClosedWrt(d_opts, open.get(), {d_b}, "tag", "the context"),
      "isClosed\n\\.\\.\\.ensureClosed: open proof from ProofNode in context "
      "the context, use -t tag for details, use -t dump-proof-error for "
      "details on proof");
  FixedGenerator gen(open);
  EXPECT_DEATH(pfgEnsureClosed(d_opts, d_a, &gen, "tag", "ctx"),
               "open proof from ProofGenerator: FixedGenerator in context ctx");
  FixedGenerator none(nullptr);
  EXPECT_DEATH(pfgEnsureClosed(d_opts, d_a, &none, "tag", "ctx"),
               "null proof from ProofGenerator: FixedGenerator in context ctx");
  EXPECT_DEATH(pfgEnsureClosed(d_opts, d_a, nullptr, "tag", "ctx"),
               "Unreachable code reached .*no generator in context ctx, use "
               "-t tag");
}

}  // namespace
}  // namespace tovra::internal::test
