// One argument of a datatype constructor: its name and declared sort, and
// after resolution its selector and updater operator terms.
#ifndef TOVRA__EXPR__DTYPE_SELECTOR_H
#define TOVRA__EXPR__DTYPE_SELECTOR_H

#include <iosfwd>
#include <string>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class DTypeConstructor;

class DTypeSelector
{
  friend class DTypeConstructor;

 public:
  /**
   * Before resolution the selector term is a placeholder whose sort is the
   * declared argument sort, or null for an argument that ranges over a
   * datatype of the block (the name then holds a NUL and that datatype's
   * name, empty for the datatype being declared).
   */
  DTypeSelector(std::string name, Node selector, Node updater);

  /** The name, without the datatype name of a self marker. */
  std::string getName() const;
  Node getSelector() const { return d_selector; }
  Node getUpdater() const { return d_updater; }
  /** The constructor term of the owning constructor, once resolved. */
  Node getConstructor() const { return d_constructor; }
  bool isResolved() const { return d_resolved; }
  /** The sort of the selector term; null for an unresolved self marker. */
  TypeNode getType() const;
  /** The argument sort: the range of a resolved selector's sort. */
  TypeNode getRangeType() const;

  void toStream(std::ostream& out) const;

 private:
  std::string d_name;
  Node d_selector;
  Node d_updater;
  Node d_constructor;
  bool d_resolved;
};

std::ostream& operator<<(std::ostream& out, const DTypeSelector& arg);

}  // namespace tovra::internal

#endif
