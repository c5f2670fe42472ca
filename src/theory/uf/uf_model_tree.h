// The interpretation of one function symbol in a model as a decision tree
// over the model values of its arguments, read out as a lambda whose body
// tests the arguments in node order and ends in a default value.
#ifndef TOVRA__THEORY__UF__UF_MODEL_TREE_H
#define TOVRA__THEORY__UF__UF_MODEL_TREE_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "expr/node.h"

namespace tovra::internal::theory {

class Rewriter;
class TheoryModel;

namespace uf {

/**
 * One level of the tree. Its depth is the arity of the function, so the
 * operations below recurse only that deep.
 */
class UfModelTreeNode
{
 public:
  UfModelTreeNode() {}

  void clear();
  /**
   * Enters value v for the argument values of the application n, from
   * level on; with ground unset, model-basis arguments (and a null n) go to
   * the default branch.
   */
  void setValue(const TheoryModel* m,
                Node n,
                Node v,
                const std::vector<int32_t>& argOrder,
                bool ground,
                int32_t level);
  /** The body below this node; d is the default inherited from above. */
  Node getFunctionValue(const std::vector<Node>& args,
                        int32_t level,
                        Node d) const;
  /** Re-keys the children and values by their representatives in m. */
  void update(const TheoryModel* m);
  /** Removes the branches whose entries all equal the default they get. */
  void simplify(Node op, Node defaultVal, int32_t level);
  /** Whether the chain of default branches reaches a valued leaf. */
  bool isTotal(Node op, int32_t level) const;
  void debugPrint(std::ostream& out,
                  const TheoryModel* m,
                  const std::vector<int32_t>& argOrder,
                  int32_t ind,
                  int32_t level) const;

  /** By key in node order; the null key, first, is the default branch. */
  std::map<Node, UfModelTreeNode> d_children;
  /**
   * At a leaf its value; above, the value of every entry below, or null
   * once two entries below differ.
   */
  Node d_nodeValue;

 private:
  bool isEmpty() const { return d_children.empty() && d_nodeValue.isNull(); }
  /** The depth of the leaves: the arity of the function. */
  static int32_t arity(const Node& op);
};

class UfModelTree
{
 public:
  explicit UfModelTree(Node op);

  /** Enters v for the argument values of the application n. */
  void setValue(const TheoryModel* m, Node n, Node v, bool ground);
  /** Enters v for every argument tuple not entered otherwise. */
  void setDefaultValue(const TheoryModel* m, Node v);
  void simplify();
  /** The lambda over args; with r, its body is rewritten. */
  Node getFunctionValue(const std::vector<Node>& args, Rewriter* r) const;
  /** The same over fresh variables named argPrefix and 1, 2, .... */
  Node getFunctionValue(const std::string& argPrefix, Rewriter* r) const;

 private:
  Node d_function;
  /** The argument position tested at each level. */
  std::vector<int32_t> d_argOrder;
  UfModelTreeNode d_root;
};

/** Writes n blanks. */
void indent(std::ostream& out, int32_t n);

}  // namespace uf
}  // namespace tovra::internal::theory

#endif
