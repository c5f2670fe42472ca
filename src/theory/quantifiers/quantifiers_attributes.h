// The annotations of quantified formulas: the record read from a formula's
// pattern list, the table of records of registered formulas, the builders
// of internal annotations, and instantiation levels of terms.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "expr/quantifiers_attributes.h"

namespace tovra::internal {

class NodeManager;

namespace theory::quantifiers {

/** What the pattern list of one quantified formula says. */
struct QAttributes
{
  /** Whether the formula needs no special treatment by its owner. */
  bool isStandard() const;

  /** The list holds an INST_PATTERN or INST_NO_PATTERN. */
  bool d_hasPattern = false;
  /** The list holds an INST_POOL, INST_ADD_TO_POOL or SKOLEM_ADD_TO_POOL. */
  bool d_hasPool = false;
  /** The function that the formula defines. */
  Node d_fundef;
  bool d_sygus = false;
  /** The ORACLE node of an oracle interface. */
  Node d_oracle;
  Node d_sygusSideCondition;
  /** The largest instantiation level of terms used; -1 for no limit. */
  int64_t d_qinstLevel = -1;
  bool d_preserveStructure = false;
  bool d_quantElim = false;
  bool d_quantElimPartial = false;
  /** Made by bounded integers, which owns it. */
  bool d_isQuantBounded = false;
  /** The formula's third child. */
  Node d_ipl;
  /** A Boolean bound variable carrying the formula's user name. */
  Node d_name;
  /** The annotation marker that carries the identifier number. */
  Node d_qid_num;
};

class QuantAttributes
{
 public:
  /** The internal markers. */
  enum AttrType
  {
    ATTR_PRESERVE_STRUCTURE = 0,
    ATTR_QUANT_ELIM = 1
  };

  /** Defined functions follow userContext. */
  explicit QuantAttributes(context::Context* userContext);

  /**
   * Computes and stores the record of q. Throws RecoverableModalException
   * when q defines a function whose definition is in force already.
   */
  void computeAttributes(Node q);

  bool isFunDef(Node q) const;
  bool isSygus(Node q) const;
  bool isOracleInterface(Node q) const;
  int64_t getQuantInstLevel(Node q) const;
  bool isQuantElim(Node q) const;
  bool isQuantElimPartial(Node q) const;
  bool isQuantBounded(Node q) const;
  Node getQuantName(Node q) const;
  Node getQuantIdNumNode(Node q) const;
  /** q's name when it has one, else q, printed. */
  std::string quantToString(Node q) const;
  /** -1 when q has no identifier number. */
  int32_t getQuantIdNum(Node q) const;

  /** Sets on n the attribute named by the keyword attr. */
  static void setUserAttribute(const std::string& attr,
                               Node n,
                               const std::vector<Node>& values);
  /** Adds to qa what q's pattern list says; flags are only ever set. */
  static void computeQuantAttributes(Node q, QAttributes& qa);
  /** The application that q defines, or null. */
  static Node getFunDefHead(Node q);
  /** The definition of getFunDefHead(q), or null. */
  static Node getFunDefBody(Node q);
  static bool checkSygusConjecture(Node q);
  static bool checkSygusConjectureAnnotation(Node ipl);
  static bool hasPattern(Node q);
  /** Annotations in marker form, to be placed in a pattern list. */
  static Node mkAttrPreserveStructure(NodeManager* nm);
  static Node mkAttrQuantifierElimination(NodeManager* nm);
  static Node mkAttrInternal(NodeManager* nm, AttrType a);
  /** Gives n and its subterms without a level the given level. */
  static void setInstantiationLevelAttr(Node n, uint64_t level);
  /** False when n has no level; else its level in level. */
  static bool getInstantiationLevel(Node n, uint64_t& level);

 private:
  /** The record of q, or null. */
  const QAttributes* find(Node q) const;

  std::map<Node, QAttributes> d_qattr;
  /** The functions whose definitions are in force. */
  context::CDHashMap<Node, bool> d_fun_defs;
};

/** k(bvl, body) named name by a "qid" annotation. */
Node mkNamedQuant(Kind k, Node bvl, Node body, const std::string& name);

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
