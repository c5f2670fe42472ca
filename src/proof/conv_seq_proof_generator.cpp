#include "proof/conv_seq_proof_generator.h"

#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

TConvSeqProofGenerator::TConvSeqProofGenerator(
    ProofNodeManager* pnm,
    const std::vector<ProofGenerator*>& ts,
    context::Context* c,
    std::string name)
    : d_pnm(pnm), d_tconvs(ts), d_converted(c), d_name(name)
{
  AlwaysAssert(!d_tconvs.empty())
      << "TConvSeqProofGenerator::TConvSeqProofGenerator: expecting "
         "non-empty sequence";
}

TConvSeqProofGenerator::~TConvSeqProofGenerator() {}

void TConvSeqProofGenerator::registerConvertedTerm(Node t, Node s, size_t index)
{
  if (t != s)
  {
    d_converted.insert(NodeIndexPair(t, index), s);
  }
}

std::shared_ptr<ProofNode> TConvSeqProofGenerator::getProofFor(Node f)
{
  return getSubsequenceProofFor(f, 0, d_tconvs.size() - 1);
}

std::shared_ptr<ProofNode> TConvSeqProofGenerator::getSubsequenceProofFor(
    Node f, size_t start, size_t end)
{
  if (f.getKind() != kind::EQUAL)
  {
    Unhandled() << "TConvSeqProofGenerator::getProofFor: " << identify()
                << ": fail, non-equality " << f;
  }
  std::vector<std::shared_ptr<ProofNode>> transChildren;
  Node cur = f[0];
  for (size_t i = start; i <= end; ++i)
  {
    auto it = d_converted.find(NodeIndexPair(cur, i));
    if (it == d_converted.end())
    {
      continue;
    }
    Node next = (*it).second;
    transChildren.push_back(d_tconvs[i]->getProofFor(cur.eqNode(next)));
    cur = next;
  }
  if (cur != f[1])
  {
    Unhandled() << "TConvSeqProofGenerator::getProofFor: " << identify()
                << ": failed, mismatch (see -t tconv-seq-pf-gen-debug for "
                   "details)"
                << std::endl
                << "                    source: " << f[0] << std::endl
                << "expected after conversions: " << f[1] << std::endl
                << "  actual after conversions: " << cur << std::endl;
  }
  return d_pnm->mkTrans(transChildren, f);
}

TrustNode TConvSeqProofGenerator::mkTrustRewriteSequence(
    const std::vector<Node>& cterms)
{
  if (cterms.front() == cterms.back())
  {
    return TrustNode::null();
  }
  ProofGenerator* pg = nullptr;
  for (size_t i = 0, n = d_tconvs.size(); i < n; ++i)
  {
    if (cterms[i] == cterms[i + 1])
    {
      continue;
    }
    if (pg != nullptr)
    {
      // Two conversions changed the term: this generator joins them.
      pg = this;
      for (size_t j = 0; j < n; ++j)
      {
        registerConvertedTerm(cterms[j], cterms[j + 1], j);
      }
      break;
    }
    pg = d_tconvs[i];
  }
  return TrustNode::mkTrustRewrite(cterms.front(), cterms.back(), pg);
}

std::string TConvSeqProofGenerator::identify() const { return d_name; }

}  // namespace tovra::internal
