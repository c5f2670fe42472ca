#include "theory/uf/cardinality_extension.h"

#include "util/exception.h"

namespace tovra::internal::theory::uf {

namespace {

[[noreturn]] void notYetSupported()
{
  throwNotYetSupported("finite model finding over uninterpreted sorts");
}

}  // namespace

CardinalityExtension::CardinalityExtension(Env& env,
                                           TheoryState&,
                                           TheoryInferenceManager&,
                                           TheoryUF&)
    : EnvObj(env)
{
}

void CardinalityExtension::preRegisterTerm(TNode) { notYetSupported(); }

void CardinalityExtension::assertNode(Node, bool) { notYetSupported(); }

void CardinalityExtension::check(Theory::Effort) { notYetSupported(); }

void CardinalityExtension::presolve() { notYetSupported(); }

void CardinalityExtension::newEqClass(TNode) { notYetSupported(); }

void CardinalityExtension::merge(TNode, TNode) { notYetSupported(); }

void CardinalityExtension::assertDisequal(TNode, TNode, TNode)
{
  notYetSupported();
}

}  // namespace tovra::internal::theory::uf
