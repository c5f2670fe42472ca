// The model as the user sees it: uninterpreted sorts with their domain
// elements, declared symbols with their values, and the separation-logic
// heap. The engine fills it; printers read it.
#ifndef TOVRA__SMT__MODEL_H
#define TOVRA__SMT__MODEL_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::smt {

class Model
{
 public:
  /** isKnownSat: whether the check that produced the model answered sat. */
  Model(bool isKnownSat, const std::string& inputName);

  const std::string& getInputName() const { return d_inputFile; }
  bool isKnownSat() const { return d_answerSat; }

  /** Records a sort to print, with its domain elements. */
  void addDeclarationSort(const TypeNode& tn, const std::vector<Node>& elements);
  /** Records a symbol to print, with its value. */
  void addDeclarationTerm(const Node& n, const Node& value);
  void setHeapModel(const Node& heap, const Node& nilEquality);

  const std::vector<TypeNode>& getDeclaredSorts() const { return d_sorts; }
  const std::vector<Node>& getDeclaredTerms() const { return d_terms; }
  /** The elements recorded with the sort; empty for a sort never recorded. */
  const std::vector<Node>& getDomainElements(const TypeNode& tn) const;
  /** The value recorded for the symbol; null for a symbol never recorded. */
  Node getValue(TNode n) const;
  /** False, leaving the arguments alone, unless both are recorded. */
  bool getHeapModel(Node& heap, Node& nilEquality) const;

 private:
  std::string d_inputFile;
  bool d_answerSat;
  std::vector<TypeNode> d_sorts;
  std::map<TypeNode, std::vector<Node>> d_sortElements;
  std::vector<Node> d_terms;
  std::map<Node, Node> d_termValues;
  Node d_heap;
  Node d_nilEquality;
};

/** Prints the model without let bindings; the stream's settings survive. */
std::ostream& operator<<(std::ostream& out, const Model& m);

}  // namespace tovra::internal::smt

#endif
