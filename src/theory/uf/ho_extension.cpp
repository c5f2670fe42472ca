#include "theory/uf/ho_extension.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

namespace {

[[noreturn]] void notYetSupported()
{
  throwNotYetSupported("higher-order reasoning");
}

}  // namespace

HoExtension::HoExtension(Env& env,
                         TheoryState&,
                         TheoryInferenceManager&,
                         LambdaLift&)
    : EnvObj(env)
{
}

TrustNode HoExtension::ppRewrite(Node, std::vector<SkolemLemma>&)
{
  notYetSupported();
}

uint32_t HoExtension::applyExtensionality(TNode) { notYetSupported(); }

uint32_t HoExtension::check() { notYetSupported(); }

bool HoExtension::collectModelInfoHo(TheoryModel*, const std::set<Node>&)
{
  notYetSupported();
}

void HoExtension::computeRelevantTerms(std::set<Node>&) { notYetSupported(); }

}  // namespace tovra::internal::theory::uf
