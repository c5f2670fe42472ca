#include "smt/env.h"

#include "expr/kind.h"
#include "options/output_tag.h"
#include "smt/pf_manager.h"
#include "theory/evaluator.h"
#include "theory/quantifiers/oracle_checker.h"
#include "theory/rewriter.h"
#include "theory/theory.h"
#include "theory/trust_substitutions.h"
#include "util/configuration.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/output.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace tovra::internal {

Env::Env(NodeManager* nm, const Options* opts)
    : d_nm(nm),
      d_proofManager(nullptr),
      d_proofNodeManager(nullptr),
      d_rewriter(std::make_unique<theory::Rewriter>(nm)),
      d_uninterpretedSortOwner(theory::THEORY_UF),
      d_boolTermSkolems(&d_userContext)
{
  if (opts != nullptr)
  {
    d_options.copyValues(*opts);
  }
  d_statisticsRegistry = std::make_unique<StatisticsRegistry>(
      d_options.base.statsInternal, d_options.base.statsAll, true);
  // The option's bounds keep the alphabet within 32 bits.
  uint32_t alphaCard =
      static_cast<uint32_t>(d_options.strings.stringsAlphaCard);
  d_evalRew = std::make_unique<theory::Evaluator>(d_rewriter.get(), alphaCard);
  d_eval = std::make_unique<theory::Evaluator>(nullptr, alphaCard);
  d_statisticsRegistry->registerTimer("global::totalTime", true).start();
  d_resourceManager =
      std::make_unique<ResourceManager>(*d_statisticsRegistry, d_options);
  d_rewriter->setResourceManager(d_resourceManager.get());
}

Env::~Env() {}

void Env::finishInit(smt::PfManager* pfm)
{
  if (pfm != nullptr)
  {
    d_proofManager = pfm;
    d_proofNodeManager = pfm->getProofNodeManager();
  }
  // Also for a proof node manager given directly, without a proof manager.
  if (d_proofNodeManager != nullptr)
  {
    d_rewriter->finishInit(*this);
  }
  d_topLevelSubs = std::make_unique<theory::TrustSubstitutionMap>(
      *this,
      &d_userContext,
      "TrustSubstitutionMap",
      TrustId::UNKNOWN_PREPROCESS_LEMMA,
      MethodId::SB_DEFAULT);
  if (d_options.quantifiers.oracles)
  {
    d_ocm = std::make_unique<theory::quantifiers::OracleChecker>(*this);
  }
  d_statisticsRegistry->setStatsAll(d_options.base.statsAll);
  d_statisticsRegistry->setStatsInternal(d_options.base.statsInternal);
}

void Env::shutdown()
{
  // The rewriter charges the resource manager, so it goes first.
  d_rewriter.reset();
  d_resourceManager.reset();
}

ProofLogger* Env::getProofLogger()
{
  return d_proofManager != nullptr ? d_proofManager->getProofLogger()
                                   : nullptr;
}

bool Env::isProofProducing() const { return d_proofNodeManager != nullptr; }

bool Env::isSatProofProducing() const
{
  return d_proofNodeManager != nullptr
         && d_options.smt.proofMode != options::ProofMode::PpOnly;
}

bool Env::isTheoryProofProducing() const
{
  return d_proofNodeManager != nullptr
         && (d_options.smt.proofMode == options::ProofMode::FullProof
             || d_options.smt.proofMode == options::ProofMode::FullProofStrict);
}

theory::Evaluator* Env::getEvaluator(bool useRewriter)
{
  return useRewriter ? d_evalRew.get() : d_eval.get();
}

theory::TrustSubstitutionMap& Env::getTopLevelSubstitutions()
{
  AlwaysAssert(d_topLevelSubs != nullptr)
      << "the top-level substitutions exist from finishInit on";
  return *d_topLevelSubs;
}

bool Env::isOutputOn(options::OutputTag tag) const
{
  return d_options.base.outputTags[static_cast<size_t>(tag)];
}

bool Env::isOutputOn(const std::string& tag) const
{
  return isOutputOn(options::stringToOutputTag(tag));
}

std::ostream& Env::output(options::OutputTag tag) const
{
  if (isOutputOn(tag))
  {
    return d_options.base.out;
  }
  return null_os;
}

std::ostream& Env::output(const std::string& tag) const
{
  return output(options::stringToOutputTag(tag));
}

bool Env::isVerboseOn(int64_t level) const
{
  return !Configuration::isMuzzledBuild()
         && d_options.base.verbosity >= level;
}

std::ostream& Env::verbose(int64_t level) const
{
  if (isVerboseOn(level))
  {
    return d_options.base.err;
  }
  return null_os;
}

std::ostream& Env::warning() const { return verbose(0); }

Node Env::evaluate(TNode n,
                   const std::vector<Node>& args,
                   const std::vector<Node>& vals,
                   bool useRewriter) const
{
  return evaluate(n, args, vals, std::unordered_map<Node, Node>(), useRewriter);
}

Node Env::evaluate(TNode n,
                   const std::vector<Node>& args,
                   const std::vector<Node>& vals,
                   const std::unordered_map<Node, Node>& visited,
                   bool useRewriter) const
{
  const theory::Evaluator& ev = useRewriter ? *d_evalRew : *d_eval;
  return ev.eval(n, args, vals, visited);
}

Node Env::rewriteViaMethod(TNode n, MethodId idr)
{
  switch (idr)
  {
    case MethodId::RW_REWRITE: return d_rewriter->rewrite(n);
    case MethodId::RW_EXT_REWRITE: return d_rewriter->extendedRewrite(n, false);
    case MethodId::RW_EXT_REWRITE_AGG:
      return d_rewriter->extendedRewrite(n, true);
    case MethodId::RW_REWRITE_EQ_EXT: return d_rewriter->rewriteEqualityExt(n);
    case MethodId::RW_EVALUATE: return evaluate(n, {}, {}, false);
    case MethodId::RW_IDENTITY: return n;
    default: break;
  }
  Unhandled() << "Env::rewriteViaMethod: no rewriter for " << toString(idr)
              << std::endl;
}

bool Env::isFiniteType(TypeNode tn) const
{
  return isFiniteCardinalityClass(tn.getCardinalityClass());
}

bool Env::isFiniteCardinalityClass(CardinalityClass cc) const
{
  return isCardinalityClassFinite(cc, d_options.quantifiers.finiteModelFind);
}

bool Env::isFirstClassType(TypeNode tn) const
{
  if (tn.isRegExp())
  {
    return d_options.strings.reFirstClass;
  }
  return tn.isFirstClass();
}

theory::TheoryId Env::theoryOf(TypeNode typeNode) const
{
  return theory::Theory::theoryOf(typeNode, d_uninterpretedSortOwner);
}

theory::TheoryId Env::theoryOf(TNode node) const
{
  theory::TheoryId tid = theory::Theory::theoryOf(
      node, d_options.theory.theoryofMode, d_uninterpretedSortOwner);
  // Boolean-term skolems stand for terms that UF reasons about.
  if (tid == theory::THEORY_BOOL && isBooleanTermSkolem(node))
  {
    return theory::THEORY_UF;
  }
  return tid;
}

void Env::registerBooleanTermSkolem(const Node& k)
{
  d_boolTermSkolems.insert(k);
}

bool Env::isBooleanTermSkolem(const Node& k) const
{
  return kind::metaKindOf(k.getKind()) == kind::metakind::VARIABLE
         && d_boolTermSkolems.contains(k);
}

void Env::declareSepHeap(TypeNode locT, TypeNode dataT)
{
  d_sepLocType = locT;
  d_sepDataType = dataT;
}

Node Env::getSharableFormula(const Node&) const
{
  throwNotYetSupported("sharing formulas with plug-ins");
}

}  // namespace tovra::internal
