// The triggers made so far, filed under the multiset of their terms.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_TRIE_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__TRIGGER_TRIE_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory::quantifiers::inst {

class Trigger;

class TriggerTrie
{
 public:
  TriggerTrie();
  ~TriggerTrie();
  /** The first trigger filed under the terms, in any order; else null. */
  Trigger* getTrigger(const std::vector<Node>& nodes);
  /** Files t under the terms; the trie owns it. */
  void addTrigger(const std::vector<Node>& nodes, Trigger* t);

 private:
  std::vector<std::unique_ptr<Trigger>> d_tr;
  std::map<Node, std::unique_ptr<TriggerTrie>> d_children;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
