#include "preprocessing/passes/not_yet_supported_pass.h"

#include "util/exception.h"

namespace tovra::internal::preprocessing::passes {

NotYetSupportedPass::NotYetSupportedPass(
    PreprocessingPassContext* preprocContext, const std::string& name)
    : PreprocessingPass(preprocContext, name)
{
}

PreprocessingPassResult NotYetSupportedPass::applyInternal(AssertionPipeline*)
{
  throwNotYetSupported("preprocessing pass " + getName());
}

}  // namespace tovra::internal::preprocessing::passes
