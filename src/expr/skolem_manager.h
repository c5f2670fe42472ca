// Makes the skolems of one node manager: dummy skolems (fresh named
// constants) and skolem functions identified by a skolem identifier, a type
// and index terms.
#ifndef TOVRA__EXPR__SKOLEM_MANAGER_H
#define TOVRA__EXPR__SKOLEM_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "expr/node.h"
#include "expr/skolem_id.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

/** Flags of dummy skolems; bit 1 makes the prefix the whole name. */
enum class SkolemFlags : uint8_t
{
  NONE = 0,
  NAME_AS_GIVEN = 2,
};

class SkolemManager
{
 public:
  explicit SkolemManager(NodeManager* nm);
  ~SkolemManager();
  SkolemManager(const SkolemManager&) = delete;
  SkolemManager& operator=(const SkolemManager&) = delete;

  /** A fresh skolem of kind DUMMY_SKOLEM, never shared. */
  Node mkDummySkolem(const std::string& prefix,
                     const TypeNode& type,
                     SkolemFlags flags = SkolemFlags::NONE);

  /** Whether k has kind SKOLEM. */
  static bool isSkolemFunction(TNode k);
  /** The identifier of a skolem function; NONE for any other node. */
  SkolemId getId(TNode k) const;
  /** The index terms of a skolem function; empty for any other node. */
  std::vector<Node> getIndices(TNode k) const;
  /** The internal identifier of an internal skolem; NONE otherwise. */
  InternalSkolemId getInternalId(TNode k) const;

 private:
  using Key = std::tuple<SkolemId, TypeNode, Node>;

  /** Makes and names one skolem node of the given kind. */
  Node mkSkolemNode(Kind kind,
                    const std::string& prefix,
                    const TypeNode& type,
                    SkolemFlags flags);
  const Key* findKey(TNode k) const;

  NodeManager* d_nm;
  std::map<Key, Node> d_skolemsByKey;
  std::map<Node, Key> d_keysBySkolem;
  uint64_t d_nameCounter;
};

}  // namespace tovra::internal

#endif
