#include "smt/print_benchmark.h"

#include <algorithm>
#include <ostream>

#include "expr/dtype.h"
#include "expr/node_algorithm.h"
#include "expr/node_converter.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/theory_attributes.h"
#include "expr/type_collections.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "util/output.h"
#include "util/tovraostream.h"

namespace tovra::internal::smt {

PrintBenchmark::PrintBenchmark(NodeManager* nm,
                               const Printer* p,
                               bool sorted,
                               NodeConverter* c)
    : d_nodeManager(nm), d_printer(p), d_sortOutput(sorted), d_converter(c)
{
}

void PrintBenchmark::sortById(std::vector<Node>& nodes) const
{
  if (d_sortOutput)
  {
    std::sort(nodes.begin(), nodes.end());
  }
}

void PrintBenchmark::printDeclarationsFrom(std::ostream& outDecl,
                                           std::ostream& outDef,
                                           const std::vector<Node>& defs,
                                           const std::vector<Node>& terms)
{
  std::unordered_set<TNode> visited;
  TypeSet types;
  for (const Node& d : defs)
  {
    expr::getTypes(d, types, visited);
  }
  for (const Node& t : terms)
  {
    expr::getTypes(t, types, visited);
  }
  std::vector<TypeNode> typeList(types.begin(), types.end());
  if (d_sortOutput)
  {
    std::sort(typeList.begin(), typeList.end());
  }
  TypeSet processed;
  for (const TypeNode& tn : typeList)
  {
    std::vector<TypeNode> connected;
    getConnectedSubfieldTypes(tn, connected, processed);
    std::vector<TypeNode> datatypeBlock;
    for (const TypeNode& ctn : connected)
    {
      if (ctn.isUninterpretedSort() || ctn.isUninterpretedSortConstructor())
      {
        TypeNode printed =
            d_converter == nullptr ? ctn : d_converter->convertType(ctn);
        d_printer->toStreamCmdDeclareType(outDecl, printed);
        outDecl << std::endl;
      }
      else if (ctn.isDatatype() && !ctn.isTuple() && !ctn.isNullable())
      {
        datatypeBlock.push_back(ctn);
      }
    }
    if (!datatypeBlock.empty())
    {
      d_printer->toStreamCmdDatatypeDeclaration(outDecl, datatypeBlock);
      outDecl << std::endl;
    }
  }

  DefMap defMap;
  std::vector<Node> defSyms;
  for (const Node& a : defs)
  {
    bool isRec;
    Node sym, body;
    if (decomposeDefinition(a, isRec, sym, body))
    {
      defMap[sym] = std::make_pair(isRec, body);
      defSyms.push_back(sym);
    }
  }
  std::unordered_set<Node> alreadyPrinted;
  std::unordered_set<Node> processedDefs;
  visited.clear();
  for (const Node& s : defSyms)
  {
    std::vector<Node> recDefs;
    std::vector<Node> ordinaryDefs;
    std::unordered_set<Node> syms;
    getConnectedDefinitions(
        s, recDefs, ordinaryDefs, syms, defMap, processedDefs, visited);
    std::vector<Node> symList(syms.begin(), syms.end());
    sortById(symList);
    printDeclaredFuns(outDecl, symList, alreadyPrinted);
    sortById(recDefs);
    for (const Node& f : ordinaryDefs)
    {
      Node body = defMap[f].second;
      if (d_converter != nullptr)
      {
        body = d_converter->convert(body);
      }
      d_printer->toStreamCmdDefineFunction(outDef, f, body);
      outDef << std::endl;
      alreadyPrinted.insert(f);
    }
    if (!recDefs.empty())
    {
      std::vector<Node> bodies;
      for (const Node& f : recDefs)
      {
        Node body = defMap[f].second;
        bodies.push_back(d_converter == nullptr ? body
                                                : d_converter->convert(body));
        alreadyPrinted.insert(f);
      }
      d_printer->toStreamCmdDefineFunctionRec(outDef, recDefs, bodies);
      outDef << std::endl;
    }
  }

  std::unordered_set<Node> syms;
  for (const Node& t : terms)
  {
    expr::getSymbols(t, syms, visited);
  }
  std::vector<Node> symList(syms.begin(), syms.end());
  sortById(symList);
  printDeclaredFuns(outDecl, symList, alreadyPrinted);
}

void PrintBenchmark::printAssertions(std::ostream& out,
                                     const std::vector<Node>& defs,
                                     const std::vector<Node>& assertions)
{
  printDeclarationsFrom(out, out, defs, assertions);
  for (const Node& a : assertions)
  {
    d_printer->toStreamCmdAssert(
        out, d_converter == nullptr ? a : d_converter->convert(a));
    out << std::endl;
  }
}

void PrintBenchmark::printAssertions(std::ostream& out,
                                     const std::vector<Node>& assertions)
{
  printAssertions(out, {}, assertions);
}

void PrintBenchmark::printBenchmark(std::ostream& out,
                                    const std::string& logic,
                                    const std::vector<Node>& defs,
                                    const std::vector<Node>& assertions)
{
  d_printer->toStreamCmdSetBenchmarkLogic(out, logic);
  out << std::endl;
  printAssertions(out, defs, assertions);
  d_printer->toStreamCmdCheckSat(out);
  out << std::endl;
}

void PrintBenchmark::markNoPrint(Node& sym)
{
  sym.getNodeManager()->setAttribute(sym, BenchmarkNoPrintAttribute(), true);
}

void PrintBenchmark::printDeclaredFuns(std::ostream& out,
                                       const std::vector<Node>& funs,
                                       std::unordered_set<Node>& alreadyPrinted)
{
  bool printSkolemDefs = options::ioutils::getPrintSkolemDefinitions(out);
  SkolemManager* sm = d_nodeManager->getSkolemManager();
  for (const Node& f : funs)
  {
    TypeNode ft = f.getType();
    if (ft.isDatatypeSelector() || ft.isDatatypeConstructor()
        || ft.isDatatypeTester() || ft.isDatatypeUpdater())
    {
      continue;
    }
    if (f.getAttribute(BenchmarkNoPrintAttribute()))
    {
      continue;
    }
    // A skolem printed by its definition needs no declaration.
    if (printSkolemDefs && f.getKind() == kind::SKOLEM
        && sm->getId(f) != SkolemId::INTERNAL)
    {
      continue;
    }
    if (alreadyPrinted.find(f) != alreadyPrinted.end())
    {
      continue;
    }
    d_printer->toStreamCmdDeclareFunction(out, f);
    out << std::endl;
  }
  alreadyPrinted.insert(funs.begin(), funs.end());
}

void PrintBenchmark::getConnectedSubfieldTypes(
    TypeNode tn, std::vector<TypeNode>& connectedTypes, TypeSet& processed)
{
  if (!processed.insert(tn).second)
  {
    return;
  }
  if (tn.isParametricDatatype())
  {
    // The parameters of the declaration are never declared.
    for (const TypeNode& p : tn.getDType().getParameters())
    {
      processed.insert(p);
    }
  }
  else
  {
    connectedTypes.push_back(tn);
    if (tn.isDatatype())
    {
      for (const TypeNode& st : tn.getDType().getSubfieldTypes())
      {
        getConnectedSubfieldTypes(st, connectedTypes, processed);
      }
    }
  }
  for (const TypeNode& c : tn)
  {
    getConnectedSubfieldTypes(c, connectedTypes, processed);
  }
}

void PrintBenchmark::getConnectedDefinitions(
    Node s,
    std::vector<Node>& recDefs,
    std::vector<Node>& ordinaryDefs,
    std::unordered_set<Node>& syms,
    const DefMap& defMap,
    std::unordered_set<Node>& processedDefs,
    std::unordered_set<TNode>& visited)
{
  // A definition is appended after every definition its body needs; long
  // chains of definitions need no recursion.
  std::vector<std::pair<Node, bool>> stack{{s, false}};
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    auto it = defMap.find(n);
    if (expanded)
    {
      stack.pop_back();
      (it->second.first ? recDefs : ordinaryDefs).push_back(n);
      continue;
    }
    if (it == defMap.end())
    {
      syms.insert(n);
      stack.pop_back();
      continue;
    }
    if (!processedDefs.insert(n).second)
    {
      stack.pop_back();
      continue;
    }
    stack.back().second = true;
    std::unordered_set<Node> bodySyms;
    expr::getSymbols(it->second.second, bodySyms, visited);
    std::vector<Node> deps(bodySyms.begin(), bodySyms.end());
    for (size_t i = deps.size(); i > 0; --i)
    {
      stack.emplace_back(deps[i - 1], false);
    }
  }
}

bool PrintBenchmark::decomposeDefinition(Node a,
                                         bool& isRecDef,
                                         Node& sym,
                                         Node& body)
{
  if (a.getKind() == kind::EQUAL
      && a[0].getMetaKind() == kind::metakind::VARIABLE)
  {
    isRecDef = false;
    sym = a[0];
    body = a[1];
    return true;
  }
  if (a.getKind() == kind::FORALL && a[1].getKind() == kind::EQUAL
      && a[1][0].getKind() == kind::APPLY_UF)
  {
    isRecDef = true;
    sym = a[1][0].getOperator();
    body = d_nodeManager->mkNode(kind::LAMBDA, {a[0], a[1][1]});
    return true;
  }
  if (WarningChannel.isOn())
  {
    Tovraostream out(&WarningChannel.getStream());
    out << "Unhandled definition: " << a << std::endl;
  }
  return false;
}

}  // namespace tovra::internal::smt
