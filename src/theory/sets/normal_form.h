// The one term of every finite set of constants: the empty set, or a
// right-nested union of singletons of distinct constants in descending
// node-id order. Two set constants are equal exactly when they are the same
// node.
#ifndef TOVRA__THEORY__SETS__NORMAL_FORM_H
#define TOVRA__THEORY__SETS__NORMAL_FORM_H

#include <cstdint>
#include <set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::sets {

class NormalForm
{
 public:
  /** The normal form of elements (ordered by node id) of set type setType. */
  template <bool ref_count>
  static Node elementsToSet(const std::set<NodeTemplate<ref_count>>& elements,
                            const TypeNode& setType);
  /** The elements of a set constant in normal form (not examined). */
  static std::set<Node> getElementsFromNormalConstant(TNode n);
  /** Whether n is a set constant in normal form. */
  static bool checkNormalConstant(TNode n);
  /**
   * k(terms[i], k(terms[i+1], ... terms[n-1])): the empty set of setType
   * when no term is left, the last term alone unwrapped.
   */
  static Node mkBop(Kind k,
                    const std::vector<Node>& terms,
                    const TypeNode& setType,
                    size_t start = 0);
  /**
   * A set term of size elements, each chosen from s and distinct from those
   * chosen before.
   */
  static Node getCharacteristicSet(NodeManager* nm, Node s, uint64_t size);
};

}  // namespace theory::sets
}  // namespace tovra::internal

#endif
