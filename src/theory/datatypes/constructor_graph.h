// A graph of constructor applications over leaves, as a datatype or
// codatatype value (or a model of datatype classes) is: each application
// node has an operator and its argument nodes, which may lead back to an
// enclosing application. The graph computes its coarsest bisimulation (two
// nodes are equal when they have one operator and pairwise equal
// arguments, to a fixpoint) and the canonical terms of its nodes: the tree
// unrolled until a codatatype node's block repeats on a path, the repeat
// written as a back-reference that counts codatatype applications only.
#ifndef TOVRA__THEORY__DATATYPES__CONSTRUCTOR_GRAPH_H
#define TOVRA__THEORY__DATATYPES__CONSTRUCTOR_GRAPH_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::datatypes {

class ConstructorGraph
{
 public:
  /** A node that stands for the term t and equals only nodes of t. */
  uint32_t addLeaf(TNode t);
  /**
   * An application of the constructor operator op, of type type, without
   * arguments yet; a codatatype application is a level for back-references.
   */
  uint32_t addApplication(TNode op, const TypeNode& type, bool isCodatatype);
  /** Appends an argument to the application v. */
  void addArgument(uint32_t v, uint32_t arg);

  size_t getNumNodes() const { return d_nodes.size(); }
  bool isApplication(uint32_t v) const { return d_nodes[v].d_isApp; }
  const std::vector<uint32_t>& getArguments(uint32_t v) const
  {
    return d_nodes[v].d_args;
  }

  /**
   * Replaces the partition (initially each node alone) by the coarsest
   * bisimulation, in time O(a n log n) for n nodes of arity at most a.
   */
  void computeBisimulation();
  /** The block of v in the current partition. */
  uint32_t getBlock(uint32_t v) const { return d_block[v]; }

  /** The canonical term of v; equal for all nodes of one block. */
  Node mkTerm(uint32_t v);

 private:
  struct Vertex
  {
    /** The leaf term or the operator. */
    Node d_label;
    TypeNode d_type;
    bool d_isApp;
    bool d_isCodatatype;
    std::vector<uint32_t> d_args;
  };
  /**
   * The strongly connected components of the quotient graph, and which
   * blocks lie on a cycle.
   */
  void computeCyclicBlocks();

  std::vector<Vertex> d_nodes;
  std::vector<uint32_t> d_block;
  uint32_t d_numBlocks = 0;
  /** Per block, whether it lies on a cycle; empty until mkTerm. */
  std::vector<bool> d_cyclic;
  /** Per block, its strongly connected component. */
  std::vector<uint32_t> d_component;
  /** Per block not on a cycle, its term once built (its term is fixed). */
  std::vector<Node> d_termCache;
};

}  // namespace tovra::internal::theory::datatypes

#endif
