#include "preprocessing/preprocessing_pass_registry.h"

#include <algorithm>
#include <memory>

#include "preprocessing/passes/apply_substs.h"
#include "preprocessing/passes/ite_removal.h"
#include "preprocessing/passes/ite_simp.h"
#include "preprocessing/passes/non_clausal_simp.h"
#include "preprocessing/passes/not_yet_supported_pass.h"
#include "preprocessing/passes/quantifiers_preprocess.h"
#include "preprocessing/passes/rewrite.h"
#include "preprocessing/passes/sort_infer.h"
#include "preprocessing/passes/static_learning.h"
#include "preprocessing/passes/static_rewrite.h"
#include "preprocessing/passes/theory_preprocess.h"
#include "util/fatal_stream.h"

namespace tovra::internal::preprocessing {

namespace {

template <class T>
PreprocessingPass* callCtor(PreprocessingPassContext* ppCtx)
{
  return new T(ppCtx);
}

/** The creator of a pass whose implementation does not exist yet. */
PreprocessingPassRegistry::PassCreator notYetSupported(const std::string& name)
{
  return [name](PreprocessingPassContext* ppCtx) -> PreprocessingPass* {
    return new passes::NotYetSupportedPass(ppCtx, name);
  };
}

template <class M>
bool ContainsKey(const M& map, const std::string& key)
{
  return map.find(key) != map.end();
}

}  // namespace

PreprocessingPassRegistry& PreprocessingPassRegistry::getInstance()
{
  // Built on the thread's first use; it lives as long as the thread.
  static thread_local PreprocessingPassRegistry s_registry;
  return s_registry;
}

PreprocessingPassRegistry::PreprocessingPassRegistry()
{
  using namespace passes;
  registerPassInfo("apply-substs", callCtor<ApplySubsts>);
  registerPassInfo("bv-gauss", notYetSupported("bv-gauss"));
  registerPassInfo("static-learning", callCtor<StaticLearning>);
  registerPassInfo("ite-simp", callCtor<ITESimp>);
  registerPassInfo("global-negate", notYetSupported("global-negate"));
  registerPassInfo("int-to-bv", notYetSupported("int-to-bv"));
  registerPassInfo("bv-to-int", notYetSupported("bv-to-int"));
  registerPassInfo("ff-bitsum", notYetSupported("ff-bitsum"));
  registerPassInfo("ff-disjunctive-bit", notYetSupported("ff-disjunctive-bit"));
  registerPassInfo("learned-rewrite", notYetSupported("learned-rewrite"));
  registerPassInfo("foreign-theory-rewrite",
                   notYetSupported("foreign-theory-rewrite"));
  registerPassInfo("synth-rr", notYetSupported("synth-rr"));
  registerPassInfo("real-to-int", notYetSupported("real-to-int"));
  registerPassInfo("sygus-infer", notYetSupported("sygus-infer"));
  registerPassInfo("bv-to-bool", notYetSupported("bv-to-bool"));
  registerPassInfo("bv-intro-pow2", notYetSupported("bv-intro-pow2"));
  registerPassInfo("sort-inference", callCtor<SortInferencePass>);
  registerPassInfo("sep-skolem-emp", notYetSupported("sep-skolem-emp"));
  registerPassInfo("rewrite", callCtor<Rewrite>);
  registerPassInfo("bv-eager-atoms", notYetSupported("bv-eager-atoms"));
  registerPassInfo("pseudo-boolean-processor",
                   notYetSupported("pseudo-boolean-processor"));
  registerPassInfo("unconstrained-simplifier",
                   notYetSupported("unconstrained-simplifier"));
  registerPassInfo("quantifiers-preprocess", callCtor<QuantifiersPreprocess>);
  registerPassInfo("ite-removal", callCtor<IteRemoval>);
  registerPassInfo("miplib-trick", notYetSupported("miplib-trick"));
  registerPassInfo("non-clausal-simp", callCtor<NonClausalSimp>);
  registerPassInfo("ackermann", notYetSupported("ackermann"));
  registerPassInfo("ext-rew-pre", notYetSupported("ext-rew-pre"));
  registerPassInfo("theory-preprocess", callCtor<TheoryPreprocess>);
  registerPassInfo("nl-ext-purify", notYetSupported("nl-ext-purify"));
  registerPassInfo("bool-to-bv", notYetSupported("bool-to-bv"));
  registerPassInfo("ho-elim", notYetSupported("ho-elim"));
  registerPassInfo("fun-def-fmf", notYetSupported("fun-def-fmf"));
  registerPassInfo("static-rewrite", callCtor<StaticRewrite>);
  registerPassInfo("strings-eager-pp", notYetSupported("strings-eager-pp"));
  registerPassInfo("normalize", notYetSupported("normalize"));
}

void PreprocessingPassRegistry::registerPassInfo(const std::string& name,
                                                 PassCreator ctor)
{
  AlwaysAssert(!ContainsKey(d_ppInfo, name));
  d_ppInfo[name] = std::move(ctor);
}

PreprocessingPass* PreprocessingPassRegistry::createPass(
    PreprocessingPassContext* ppCtx, const std::string& name)
{
  auto it = d_ppInfo.find(name);
  if (it == d_ppInfo.end())
  {
    throw std::bad_function_call();
  }
  return it->second(ppCtx);
}

std::vector<std::string> PreprocessingPassRegistry::getAvailablePasses() const
{
  std::vector<std::string> names;
  for (const auto& [name, ctor] : d_ppInfo)
  {
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool PreprocessingPassRegistry::hasPass(const std::string& name) const
{
  return ContainsKey(d_ppInfo, name);
}

}  // namespace tovra::internal::preprocessing
