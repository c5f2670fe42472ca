// The match trie of the rewrite-rule database: its patterns may hold list
// variables, each matching a run (possibly empty) of consecutive arguments
// of an n-ary application. An n-ary argument list ends with an end-of-list
// key, the null node.
#ifndef TOVRA__EXPR__NARY_MATCH_TRIE_H
#define TOVRA__EXPR__NARY_MATCH_TRIE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "expr/match_trie.h"
#include "expr/node.h"

namespace tovra::internal::expr {

class NaryMatchTrie;

/** A state of the search: what is left of the term, and where in the trie. */
struct NaryMatchFrame
{
  NaryMatchFrame(const std::vector<Node>& syms, const NaryMatchTrie* t);
  /** The keys still to match, the next one last; end-of-list keys too. */
  std::vector<Node> d_syms;
  const NaryMatchTrie* d_trie;
  /** 0: the head edge is untried; k: the k-th variable is tried next. */
  uint64_t d_index;
  /** For a list variable: the length of the run it takes next. */
  uint64_t d_variant;
  /** This frame made the most recent binding. */
  bool d_boundVar;
};

class NaryMatchTrie
{
 public:
  void addTerm(Node n);
  /** True when the search ran to its end, false when ntm stopped it. */
  bool getMatches(Node n, NotifyMatch* ntm) const;
  void clear();
  /** The trie, one key per line, indented by depth. */
  std::string debugPrint() const;

 private:
  std::map<Node, NaryMatchTrie> d_children;
  std::vector<Node> d_vars;
  Node d_data;
};

}  // namespace tovra::internal::expr

#endif
