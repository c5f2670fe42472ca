#include "api/api_checks.h"
#include "proof/proof_node.h"
#include "proof/proof_rewrite_rule.h"
#include "tovra/tovra_proof.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

Proof::Proof() : d_proofNode(), d_tm(nullptr) {}

Proof::Proof(TermManager* tm, const std::shared_ptr<internal::ProofNode> p)
    : d_proofNode(p), d_tm(tm)
{
}

Proof::~Proof() {}

bool Proof::isNull() const { return d_proofNode == nullptr; }

ProofRule Proof::getRule() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_proofNode == nullptr ? ProofRule::UNKNOWN : d_proofNode->getRule();
  TOVRA_API_TRY_CATCH_END;
}

ProofRewriteRule Proof::getRewriteRule() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  ProofRule rule = getRule();
  TOVRA_API_CHECK(rule == ProofRule::DSL_REWRITE
                  || rule == ProofRule::THEORY_REWRITE)
      << "expected `getRule()` to return `DSL_REWRITE` or `THEORY_REWRITE`, "
         "got "
      << rule << " instead.";
  ProofRewriteRule rewrite = ProofRewriteRule::NONE;
  const std::vector<internal::Node>& args = d_proofNode->getArguments();
  if (!args.empty())
  {
    internal::rewriter::getRewriteRule(args[0], rewrite);
  }
  return rewrite;
  TOVRA_API_TRY_CATCH_END;
}

Term Proof::getResult() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_proofNode == nullptr ? Term()
                                : Term(d_tm, d_proofNode->getResult());
  TOVRA_API_TRY_CATCH_END;
}

const std::vector<Proof> Proof::getChildren() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  std::vector<Proof> children;
  if (d_proofNode != nullptr)
  {
    for (const std::shared_ptr<internal::ProofNode>& p :
         d_proofNode->getChildren())
    {
      children.push_back(Proof(d_tm, p));
    }
  }
  return children;
  TOVRA_API_TRY_CATCH_END;
}

const std::vector<Term> Proof::getArguments() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  if (d_proofNode == nullptr)
  {
    return {};
  }
  return Term::nodeVectorToTerms(d_tm, d_proofNode->getArguments());
  TOVRA_API_TRY_CATCH_END;
}

bool Proof::operator==(const Proof& p) const
{
  return d_proofNode == p.d_proofNode;
}

bool Proof::operator!=(const Proof& p) const
{
  return d_proofNode != p.d_proofNode;
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Proof>::operator()(const tovra::Proof& p) const
{
  return p.d_proofNode == nullptr
             ? 0
             : std::hash<const void*>()(p.d_proofNode.get());
}

}  // namespace std
