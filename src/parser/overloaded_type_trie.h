// Resolution of overloaded symbols: for each name, a trie over the argument
// sorts of the terms bound to it, whose leaves are keyed by range sort.
// Which of the stored terms count is backtrackable; the trie is not.
#ifndef TOVRA__PARSER__OVERLOADED_TYPE_TRIE_H
#define TOVRA__PARSER__OVERLOADED_TYPE_TRIE_H

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdhashset.h"
#include "context/context.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"

namespace tovra::internal::parser {

class OverloadedTypeTrie
{
 public:
  OverloadedTypeTrie(context::Context* c, bool allowRangeVariants);
  ~OverloadedTypeTrie();

  OverloadedTypeTrie(const OverloadedTypeTrie&) = delete;
  OverloadedTypeTrie& operator=(const OverloadedTypeTrie&) = delete;

  /**
   * Marks both the previous and the new term of a name as overloaded;
   * false, with nothing marked, when either clashes with an active symbol
   * of the same sorts or with the other.
   */
  bool bind(const std::string& name, const Term& prev, const Term& t);
  /** Marks one term of a name as active; false on a clash. */
  bool markOverloaded(const std::string& name, const Term& t);

  bool isOverloadedFunction(const Term& t) const;
  Term getOverloadedConstantForType(const std::string& name,
                                    const Sort& s) const;
  Term getOverloadedFunctionForTypes(const std::string& name,
                                     const std::vector<Sort>& argTypes) const;

 private:
  struct TypeArgTrie
  {
    std::map<Sort, std::unique_ptr<TypeArgTrie>> d_byArgSort;
    std::map<Sort, Term> d_byRangeSort;
  };

  /**
   * The active term at a node: the first by range sort, or with unique set
   * the only one (null when there are several).
   */
  Term getOverloadedFunctionAt(const TypeArgTrie* node, bool unique) const;

  /** Whether an active symbol of the name occupies the slot of t. */
  bool clashesWithActive(const std::string& name, const Term& t) const;
  /** Whether two symbols of one name would occupy the same slot. */
  bool sameSlot(const Term& a, const Term& b) const;

  Term d_nullTerm;
  std::unordered_map<std::string, std::unique_ptr<TypeArgTrie>> d_tries;
  context::CDHashSet<Term> d_activeOverloads;
  bool d_allowRangeVariants;
};

}  // namespace tovra::internal::parser

#endif
