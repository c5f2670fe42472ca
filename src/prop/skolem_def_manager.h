// Keeps the definition of every skolem that preprocessing introduced and
// reports, for each asserted literal, the definitions it makes active in
// the current branch of the search: a definition only matters once a
// literal that mentions its skolem is assigned.
#ifndef TOVRA__PROP__SKOLEM_DEF_MANAGER_H
#define TOVRA__PROP__SKOLEM_DEF_MANAGER_H

#include <unordered_set>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal::prop {

class SkolemDefManager
{
 public:
  SkolemDefManager(context::Context* context, context::Context* userContext);
  SkolemDefManager(const SkolemDefManager&) = delete;
  SkolemDefManager& operator=(const SkolemDefManager&) = delete;

  /** Records def for k unless k has a definition already. */
  void notifySkolemDefinition(TNode k, Node def);
  /** The definition of k, which must have one. */
  TNode getDefinitionForSkolem(TNode k) const;
  /** Appends the definitions that asserting literal activates. */
  void notifyAsserted(TNode literal, std::vector<TNode>& activated);
  /**
   * Adds the skolems with a definition that occur in n, or their
   * definitions when useDefs is set.
   */
  void getSkolems(TNode n,
                  std::unordered_set<Node>& skolems,
                  bool useDefs = false);
  /** Whether n contains a skolem with a definition. */
  bool hasSkolems(TNode n);

 private:
  /** skolem -> definition, on the user context. */
  context::CDInsertHashMap<Node, Node> d_skDefs;
  /** The definitions active in the current branch, on the SAT context. */
  context::CDHashSet<Node> d_skActive;
  /** Whether a term contains a skolem with a definition. */
  context::CDHashMap<Node, bool> d_hasSkolems;
};

}  // namespace tovra::internal::prop

#endif
