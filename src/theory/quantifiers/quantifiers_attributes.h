// Annotations of quantified formulas in marker form: an instantiation
// attribute around a marker that carries the meaning as a node attribute.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H

#include <cstdint>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

namespace theory::quantifiers {

class QuantAttributes
{
 public:
  /** The internal markers. */
  enum AttrType : uint32_t
  {
    ATTR_PRESERVE_STRUCTURE = 0,
    ATTR_QUANT_ELIM = 1,
  };

  /**
   * (INST_ATTRIBUTE m) asking the quantifiers rewriter to keep the
   * structure of the formula whose pattern list holds it.
   */
  static Node mkAttrPreserveStructure(NodeManager* nm);
  /** (INST_ATTRIBUTE m), m the internal marker skolem of a. */
  static Node mkAttrInternal(NodeManager* nm, AttrType a);
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
