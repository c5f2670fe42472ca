#include "expr/type_checking_exception.h"

#include <ostream>

namespace tovra::internal {

TypeCheckingExceptionPrivate::TypeCheckingExceptionPrivate(
    TNode node, const std::string& message)
    : Exception(message), d_node(new Node(node))
{
}

TypeCheckingExceptionPrivate::TypeCheckingExceptionPrivate(
    const TypeCheckingExceptionPrivate& e)
    : Exception(e), d_node(new Node(*e.d_node))
{
}

TypeCheckingExceptionPrivate::~TypeCheckingExceptionPrivate() {}

Node TypeCheckingExceptionPrivate::getNode() const { return *d_node; }

void TypeCheckingExceptionPrivate::toStream(std::ostream& out) const
{
  out << "Error during type checking: " << d_msg << std::endl
      << *d_node << std::endl
      << "The ill-typed expression: " << *d_node;
}

}  // namespace tovra::internal
