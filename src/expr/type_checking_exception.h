// The exception of an ill-typed term: the complaint of its type rule and
// the offending term.
#ifndef TOVRA__EXPR__TYPE_CHECKING_EXCEPTION_H
#define TOVRA__EXPR__TYPE_CHECKING_EXCEPTION_H

#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"
#include "util/exception.h"

namespace tovra::internal {

class TypeCheckingExceptionPrivate : public Exception
{
 public:
  TypeCheckingExceptionPrivate(TNode node, const std::string& message);
  TypeCheckingExceptionPrivate(const TypeCheckingExceptionPrivate& e);
  ~TypeCheckingExceptionPrivate() override;

  /** The offending term. */
  Node getNode() const;
  /** The complaint, a line end, the term, a line end and the term again. */
  void toStream(std::ostream& out) const override;

 private:
  std::unique_ptr<Node> d_node;
};

}  // namespace tovra::internal

#endif
