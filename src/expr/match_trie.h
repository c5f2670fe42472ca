// A trie of pattern terms: given a term, every stored pattern of which the
// term is an instance is reported with its bindings. Every variable of a
// pattern (free symbols included) is a pattern variable; it binds a
// subterm of exactly its own type, the same one wherever it occurs.
#ifndef TOVRA__EXPR__MATCH_TRIE_H
#define TOVRA__EXPR__MATCH_TRIE_H

#include <map>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::expr {

/** Told of each match; false stops the search. */
class NotifyMatch
{
 public:
  virtual ~NotifyMatch() {}
  /** vars[i] is bound to subs[i], in the order the bindings were made. */
  virtual bool notify(Node n,
                      Node pat,
                      std::vector<Node>& vars,
                      std::vector<Node>& subs) = 0;
};

class MatchTrie
{
 public:
  void addTerm(Node n);
  /** True when the search ran to its end, false when ntm stopped it. */
  bool getMatches(Node n, NotifyMatch* ntm);
  void clear();

 private:
  /** Edges by head (operator, or the leaf itself) and number of children. */
  std::map<Node, std::map<unsigned, MatchTrie>> d_children;
  /** The pattern variables at this position, in order of first insertion. */
  std::vector<Node> d_vars;
  /** The pattern whose path ends here, or null. */
  Node d_data;
};

}  // namespace tovra::internal::expr

#endif
