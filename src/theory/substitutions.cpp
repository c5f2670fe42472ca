#include "theory/substitutions.h"

#include "util/exception.h"

namespace tovra::internal::theory {

SubstitutionMap::SubstitutionMap(context::Context* context, bool compress)
    : d_context(context != nullptr ? context : &d_privateContext),
      d_compress(compress)
{
}

void SubstitutionMap::addSubstitution(TNode, TNode, bool)
{
  throwNotYetSupported("substitution maps");
}

void SubstitutionMap::addSubstitutions(SubstitutionMap&, bool)
{
  throwNotYetSupported("substitution maps");
}

void SubstitutionMap::eraseSubstitution(TNode, bool)
{
  throwNotYetSupported("substitution maps");
}

bool SubstitutionMap::hasSubstitution(TNode) const
{
  throwNotYetSupported("substitution maps");
}

std::unordered_map<Node, Node> SubstitutionMap::getSubstitutions() const
{
  throwNotYetSupported("substitution maps");
}

Node SubstitutionMap::apply(TNode,
                            Rewriter*,
                            std::set<TNode>*,
                            const ShouldTraverseCallback*)
{
  throwNotYetSupported("substitution maps");
}

Node SubstitutionMap::toFormula(NodeManager*) const
{
  throwNotYetSupported("substitution maps");
}

void SubstitutionMap::print(std::ostream&) const
{
  throwNotYetSupported("substitution maps");
}

std::string SubstitutionMap::toString() const
{
  throwNotYetSupported("substitution maps");
}

}  // namespace tovra::internal::theory
