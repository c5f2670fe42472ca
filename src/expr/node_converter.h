// The base of term-to-term converters: a cached bottom-up walk with hooks
// asked before and after the children of each subterm are converted, and
// the same for types. Every result is remembered for the converter's life,
// so a shared subterm is converted once however often it occurs.
#ifndef TOVRA__EXPR__NODE_CONVERTER_H
#define TOVRA__EXPR__NODE_CONVERTER_H

#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

class NodeConverter
{
 public:
  /**
   * With mapResultsToSelf every result is also recorded as its own
   * converted form, so converting a result again changes nothing.
   */
  NodeConverter(NodeManager* nm, bool mapResultsToSelf = true);
  virtual ~NodeConverter() {}

  /**
   * The converted form of n. With preserveTypes, terms whose operator or
   * children changed are rebuilt, postConvert gives the final form, and a
   * hook that changes a term's type is a fatal error; without, the base
   * rebuilds nothing and postConvertUntyped gives the final form.
   */
  Node convert(Node n, bool preserveTypes = true);
  TypeNode convertType(TypeNode tn);

  /** Whether the walk descends into n; asked once per distinct term. */
  virtual bool shouldTraverse(Node n);
  /** A replacement for n before its children are visited; n or null: none. */
  virtual Node preConvert(Node n);
  /** The final form of n, rebuilt from its converted children. */
  virtual Node postConvert(Node n);
  /**
   * The final form of orig in the untyped mode, given its converted
   * operator (parameterized kinds) and children, and whether any changed.
   */
  virtual Node postConvertUntyped(Node orig,
                                  const std::vector<Node>& terms,
                                  bool termsChanged);
  virtual TypeNode preConvertType(TypeNode tn);
  virtual TypeNode postConvertType(TypeNode tn);

 protected:
  /** Records ret as the converted form of cur (and of ret itself). */
  void addToCache(TNode cur, TNode ret);
  void addToTypeCache(TypeNode cur, TypeNode ret);

  NodeManager* d_nodeManager;

 private:
  using TypeMap = std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>;

  /** For every term entered: its replacement by preConvert, or null. */
  std::unordered_map<Node, Node> d_preConvertCache;
  /** For every term entered: its converted form; null while in progress. */
  std::unordered_map<Node, Node> d_convertCache;
  TypeMap d_preConvertTypeCache;
  TypeMap d_convertTypeCache;
  bool d_mapResultsToSelf;
};

}  // namespace tovra::internal

#endif
