// Makes every skolem of one node manager: skolem functions, canonical for
// their identifier, type and index terms; internal skolems; and fresh dummy
// skolems. Also undoes purification: the original form of a term.
#ifndef TOVRA__EXPR__SKOLEM_MANAGER_H
#define TOVRA__EXPR__SKOLEM_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "expr/attribute.h"
#include "expr/node.h"
#include "expr/skolem_id.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

struct UnpurifiedFormAttributeId
{
};
struct OriginalFormAttributeId
{
};
/** On a purification skolem: the term it stands for. */
using UnpurifiedFormAttribute =
    expr::Attribute<UnpurifiedFormAttributeId, Node>;
/** The cached original form of a term; null stands for the term itself. */
using OriginalFormAttribute = expr::Attribute<OriginalFormAttributeId, Node>;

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

  /** The purification skolem of t; its type is the type of t. */
  static Node mkPurifySkolem(const Node& t);
  /** The skolem function of id over the index terms that cacheVal holds. */
  Node mkSkolemFunction(SkolemId id, const Node& cacheVal = Node::null());
  Node mkSkolemFunction(SkolemId id, const std::vector<Node>& cacheVals);
  /** The same, of a given type: another type gives another skolem. */
  Node mkSkolemFunctionTyped(SkolemId id,
                             const TypeNode& tn,
                             const Node& cacheVal);
  Node mkSkolemFunctionTyped(SkolemId id,
                             const TypeNode& tn,
                             const std::vector<Node>& cacheVals);
  /** The skolem of identifier INTERNAL; the caller gives its type. */
  Node mkInternalSkolemFunction(InternalSkolemId id,
                                const TypeNode& tn,
                                const std::vector<Node>& cacheVals = {});
  /** A fresh skolem of kind DUMMY_SKOLEM, never shared. */
  Node mkDummySkolem(const std::string& prefix,
                     const TypeNode& type,
                     SkolemFlags flags = SkolemFlags::NONE);

  /**
   * The type of the skolem of id over the index terms; the null type for
   * INTERNAL and NONE, and when the index terms do not have the number and
   * sorts that the identifier takes.
   */
  TypeNode getTypeFor(SkolemId id, const std::vector<Node>& cacheVals) const;
  /** Whether the two indices of id are unordered (callers sort them). */
  static bool isCommutativeSkolemId(SkolemId id);
  /** Whether id takes a fixed number of index terms. */
  static bool hasNumIndicesForSkolemId(SkolemId id);
  /** The fixed number of index terms of id; id must have one. */
  size_t getNumIndicesForSkolemId(SkolemId id) const;

  /** Whether k has kind SKOLEM. */
  static bool isSkolemFunction(TNode k);
  /** The same; then also gives its identifier and index term. */
  static bool isSkolemFunction(TNode k, SkolemId& id, Node& cacheVal);
  /** The identifier of a skolem function; NONE for any other node. */
  SkolemId getId(TNode k) const;
  /** The index terms of a skolem function; empty for any other node. */
  std::vector<Node> getIndices(TNode k) const;
  /** The internal identifier of an internal skolem; NONE otherwise. */
  InternalSkolemId getInternalId(TNode k) const;
  bool isAbstractValue(TNode n) const;

  /** n with every purification skolem in it replaced by its term. */
  static Node getOriginalForm(const Node& n);
  /** The term a purification skolem stands for; k itself otherwise. */
  static Node getUnpurifiedForm(const Node& k);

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
