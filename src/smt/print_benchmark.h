// Writes formulas as a self-contained benchmark: every sort, datatype and
// function symbol they need is declared before its use, defined functions
// are printed as definitions in dependency order, and the formulas follow
// as assertions. The command texts come from a printer, so any output
// language can be written.
#ifndef TOVRA__SMT__PRINT_BENCHMARK_H
#define TOVRA__SMT__PRINT_BENCHMARK_H

#include <iosfwd>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeConverter;
class NodeManager;
class Printer;

namespace smt {

class PrintBenchmark
{
 public:
  /**
   * With sorted, symbol and type lists are printed in term id order; with
   * a converter, definition bodies, assertions and declared sorts are
   * converted before they are printed. Nothing is owned.
   */
  PrintBenchmark(NodeManager* nm,
                 const Printer* p,
                 bool sorted = true,
                 NodeConverter* c = nullptr);

  /**
   * Declares on outDecl, and defines on outDef, everything that the
   * definitions and terms need. A definition is (= f body) with f a
   * variable, or (forall (xs) (= (f xs) body)) for a recursive one.
   */
  void printDeclarationsFrom(std::ostream& outDecl,
                             std::ostream& outDef,
                             const std::vector<Node>& defs,
                             const std::vector<Node>& terms);
  /** The declarations, then one assert command per assertion. */
  void printAssertions(std::ostream& out,
                       const std::vector<Node>& defs,
                       const std::vector<Node>& assertions);
  void printAssertions(std::ostream& out, const std::vector<Node>& assertions);
  /** A logic command, the assertions and a check-sat command. */
  void printBenchmark(std::ostream& out,
                      const std::string& logic,
                      const std::vector<Node>& defs,
                      const std::vector<Node>& assertions);
  /** The symbol is never declared by a benchmark printer. */
  static void markNoPrint(Node& sym);

 private:
  using TypeSet = std::unordered_set<TypeNode, TypeNodeHashFunction>;
  /** Recursive flag and body of a defined symbol. */
  using DefMap = std::map<Node, std::pair<bool, Node>>;

  void printDeclaredFuns(std::ostream& out,
                         const std::vector<Node>& funs,
                         std::unordered_set<Node>& alreadyPrinted);
  /** T and the types it is built from, each before its components. */
  void getConnectedSubfieldTypes(TypeNode tn,
                                 std::vector<TypeNode>& connectedTypes,
                                 TypeSet& processed);
  /**
   * The definitions s depends on, dependencies first, into recDefs and
   * ordinaryDefs; symbols without a definition into syms.
   */
  void getConnectedDefinitions(Node s,
                               std::vector<Node>& recDefs,
                               std::vector<Node>& ordinaryDefs,
                               std::unordered_set<Node>& syms,
                               const DefMap& defMap,
                               std::unordered_set<Node>& processedDefs,
                               std::unordered_set<TNode>& visited);
  /** Whether the formula is a definition; gives its parts. */
  bool decomposeDefinition(Node a, bool& isRecDef, Node& sym, Node& body);
  void sortById(std::vector<Node>& nodes) const;

  NodeManager* d_nodeManager;
  const Printer* d_printer;
  bool d_sortOutput;
  NodeConverter* d_converter;
};

}  // namespace smt
}  // namespace tovra::internal

#endif
