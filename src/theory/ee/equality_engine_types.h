// The identifiers and small records of the equality engine: node ids
// index flat per-node tables, and use lists, arcs and triggers are threaded
// through shared vectors by id.
#ifndef TOVRA__THEORY__EE__EQUALITY_ENGINE_TYPES_H
#define TOVRA__THEORY__EE__EQUALITY_ENGINE_TYPES_H

#include <cstddef>
#include <cstdint>
#include <utility>

#include "expr/node.h"

namespace tovra::internal::theory::eq {

using EqualityNodeId = uint32_t;
using EqualityEdgeId = uint32_t;
using TriggerId = uint32_t;
using UseListNodeId = uint32_t;
/** The byte offset of a trigger-term set in the engine's buffer. */
using TriggerTermSetRef = uint32_t;

constexpr EqualityNodeId NULL_NODE_ID = UINT32_MAX;
constexpr EqualityEdgeId NULL_EDGE_ID = UINT32_MAX;
constexpr TriggerId NULL_TRIGGER_ID = UINT32_MAX;
constexpr UseListNodeId NULL_USE_LIST_ID = UINT32_MAX;
constexpr TriggerTermSetRef NULL_SET_REF = UINT32_MAX;

/**
 * Why two terms were merged. Values from REASON_USER_START on are kinds of
 * the callers' own, explained like asserted facts.
 */
enum MergeReasonKind : uint32_t
{
  REASON_CONGRUENCE = 0,
  /** An asserted fact; the reason literal is on the edge. */
  REASON_PURE_EQUALITY = 1,
  /** An equality whose two sides are in one class is true. */
  REASON_REFLEXIVITY = 2,
  /**
   * An interpreted application equals its value, or an equality of two
   * distinct constants is false.
   */
  REASON_THEORY_CONSTANTS = 3,
  /** Only in proof trees: a chain of steps. */
  REASON_TRANSITIVITY = 4,
  REASON_USER_START = 5,
};

enum FunctionApplicationType : uint32_t
{
  APP_EQUALITY = 0,
  APP_UNINTERPRETED = 1,
  APP_INTERPRETED = 2,
};

/**
 * One node's place in its class. The members of a class form a circular
 * list through d_nextId; d_size is kept up to date at the representative.
 */
struct EqualityNode
{
  explicit EqualityNode(EqualityNodeId id = NULL_NODE_ID)
      : d_size(1), d_findId(id), d_nextId(id), d_useList(NULL_USE_LIST_ID)
  {
  }

  uint32_t d_size;
  EqualityNodeId d_findId;
  EqualityNodeId d_nextId;
  UseListNodeId d_useList;
};

/** One application that uses a node; lists grow at the front. */
struct UseListNode
{
  EqualityNodeId d_applicationId;
  UseListNodeId d_nextUseListNodeId;
};

/**
 * A curried application (function part and argument), or the two sides of
 * an equality. Empty when both ids are NULL_NODE_ID.
 */
struct FunctionApplication
{
  FunctionApplication(FunctionApplicationType type = APP_EQUALITY,
                      EqualityNodeId a = NULL_NODE_ID,
                      EqualityNodeId b = NULL_NODE_ID)
      : d_type(type), d_a(a), d_b(b)
  {
  }

  bool isNull() const { return d_a == NULL_NODE_ID || d_b == NULL_NODE_ID; }
  bool operator==(const FunctionApplication& other) const
  {
    return d_type == other.d_type && d_a == other.d_a && d_b == other.d_b;
  }

  FunctionApplicationType d_type;
  EqualityNodeId d_a;
  EqualityNodeId d_b;
};

/** Hashes the two ids only; equality still compares the type. */
struct FunctionApplicationHashFunction
{
  size_t operator()(const FunctionApplication& app) const
  {
    uint64_t a = static_cast<uint32_t>(app.d_a + 2654435769u);
    uint64_t b = static_cast<uint32_t>(app.d_b + 2654435769u);
    return a ^ ((a * 64) + (a / 4) + b);
  }
};

/**
 * An application as created, and with its parts replaced by their
 * representatives at creation; both empty for a node that is no
 * application.
 */
struct FunctionApplicationPair
{
  FunctionApplication d_asCreated;
  FunctionApplication d_normalized;
};

/** A pending merge. The reason is not owned: its asserter keeps it alive. */
struct MergeCandidate
{
  EqualityNodeId d_t1Id;
  EqualityNodeId d_t2Id;
  uint32_t d_type;
  TNode d_reason;
};

/** The reasons of one stored disequality: [d_mergesStart, d_mergesEnd). */
struct DisequalityReasonRef
{
  uint64_t d_mergesStart;
  uint64_t d_mergesEnd;
};

/** A trigger term and the value it takes when its two sides meet. */
struct TriggerInfo
{
  Node d_trigger;
  bool d_polarity;
};

using EqualityPair = std::pair<EqualityNodeId, EqualityNodeId>;

/** FNV-1a over the two ids of an ordered pair. */
struct PairHashFunction
{
  size_t operator()(const EqualityPair& pair) const
  {
    uint64_t h = 14695981039346656037ull;
    h = (h ^ pair.first) * 1099511628211ull;
    h = (h ^ pair.second) * 1099511628211ull;
    return h;
  }
};

}  // namespace tovra::internal::theory::eq

#endif
