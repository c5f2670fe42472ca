#include "printer/ast/ast_printer.h"

#include <ostream>
#include <sstream>

#include "api/api_enum_names.h"
#include "expr/node_manager.h"
#include "expr/metakind.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "smt/model.h"

namespace tovra::internal::printer::ast {

namespace {

/**
 * What is left to write, the next item last: text, a term down to a depth,
 * a term in its own let block, or the closing of a let scope.
 */
struct Item
{
  enum Kind
  {
    TEXT,
    NODE,
    LETIFY,
    POP_SCOPE
  };
  Kind d_kind;
  std::string d_text;
  Node d_node;
  int d_depth;
};

Item text(std::string s) { return Item{Item::TEXT, std::move(s), Node(), 0}; }

/** Writes the items without recursion, so deep terms cannot overflow. */
void write(std::ostream& out, std::vector<Item> stack, LetBinding* lbind)
{
  while (!stack.empty())
  {
    Item item = std::move(stack.back());
    stack.pop_back();
    switch (item.d_kind)
    {
      case Item::TEXT: out << item.d_text; break;
      case Item::POP_SCOPE: lbind->popScope(); break;
      case Item::LETIFY:
      {
        if (lbind == nullptr)
        {
          stack.push_back(Item{Item::NODE, "", item.d_node, item.d_depth});
          break;
        }
        std::vector<Node> letList;
        lbind->letify(item.d_node, letList);
        std::vector<Item> seq;
        if (!letList.empty())
        {
          seq.push_back(text("(LET "));
          for (size_t i = 0; i < letList.size(); ++i)
          {
            std::string entry = i > 0 ? ", " : "";
            entry += "_let_" + std::to_string(lbind->getId(letList[i])) + " := ";
            seq.push_back(text(entry));
            seq.push_back(Item{
                Item::NODE, "", lbind->convert(letList[i], false), item.d_depth});
          }
          seq.push_back(text(" IN "));
        }
        seq.push_back(
            Item{Item::NODE, "", lbind->convert(item.d_node, true), item.d_depth});
        if (!letList.empty())
        {
          seq.push_back(text(")"));
        }
        seq.push_back(Item{Item::POP_SCOPE, "", Node(), 0});
        stack.insert(stack.end(), seq.rbegin(), seq.rend());
        break;
      }
      case Item::NODE:
      {
        const Node& n = item.d_node;
        int depth = item.d_depth;
        if (n.isNull())
        {
          out << "null";
          break;
        }
        if (n.getMetaKind() == kind::metakind::VARIABLE)
        {
          if (n.hasName())
          {
            out << n.getName();
          }
          else
          {
            out << "var_" << n.getId();
          }
          break;
        }
        out << "(" << n.getKind();
        int childDepth = depth > 0 ? depth - 1 : depth;
        std::vector<Item> seq;
        if (n.getMetaKind() == kind::metakind::CONSTANT)
        {
          std::stringstream payload;
          kind::metakind::nodeValueConstantToStream(payload, n.getNodeValue());
          seq.push_back(text(" " + payload.str()));
        }
        else if (n.isClosure() && n.getNumChildren() > 0 && depth != 0)
        {
          seq.push_back(text(" "));
          seq.push_back(Item{Item::NODE, "", n[0], childDepth});
          if (n.getNumChildren() > 1)
          {
            seq.push_back(text(" "));
            seq.push_back(Item{Item::LETIFY, "", n[1], depth});
          }
          for (size_t i = 2; i < n.getNumChildren(); ++i)
          {
            seq.push_back(text(" "));
            seq.push_back(Item{Item::NODE, "", n[i], childDepth});
          }
        }
        else
        {
          if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
          {
            seq.push_back(depth != 0 ? text(" ") : text(" (...)"));
            if (depth != 0)
            {
              seq.push_back(Item{Item::NODE, "", n.getOperator(), childDepth});
            }
          }
          for (const Node& c : n)
          {
            seq.push_back(depth != 0 ? text(" ") : text(" (...)"));
            if (depth != 0)
            {
              seq.push_back(Item{Item::NODE, "", c, childDepth});
            }
          }
        }
        seq.push_back(text(")"));
        stack.insert(stack.end(), seq.rbegin(), seq.rend());
        break;
      }
    }
  }
}

template <class T>
void writeSeparated(std::ostream& out,
                    const std::vector<T>& items,
                    const std::string& sep,
                    bool trailing)
{
  for (size_t i = 0; i < items.size(); ++i)
  {
    if (i > 0 && !trailing)
    {
      out << sep;
    }
    out << items[i];
    if (trailing)
    {
      out << sep;
    }
  }
}

}  // namespace

void AstPrinter::toStream(std::ostream& out, TNode n) const
{
  int64_t dag = options::ioutils::getDagThresh(out);
  int depth = static_cast<int>(options::ioutils::getNodeDepth(out));
  if (dag != 0)
  {
    LetBinding lbind("_let_", static_cast<uint32_t>(dag + 1), false, false);
    toStreamWithLetify(out, n, depth, &lbind);
    return;
  }
  toStream(out, n, depth, nullptr);
}

void AstPrinter::toStream(std::ostream& out,
                          TNode n,
                          int depth,
                          LetBinding* lbind) const
{
  write(out, {Item{Item::NODE, "", n, depth}}, lbind);
}

void AstPrinter::toStreamWithLetify(std::ostream& out,
                                    Node n,
                                    int depth,
                                    LetBinding* lbind) const
{
  write(out, {Item{Item::LETIFY, "", n, depth}}, lbind);
}

void AstPrinter::toStream(std::ostream& out, Kind k) const
{
  out << kind::kindToString(k);
}

void AstPrinter::toStream(std::ostream& out, const smt::Model& m) const
{
  out << "Model(" << std::endl;
  Printer::toStream(out, m);
  out << ")" << std::endl;
}

void AstPrinter::toStreamModelSort(std::ostream& out,
                                   TypeNode tn,
                                   const std::vector<Node>& elements) const
{
  out << "(" << tn << "(";
  writeSeparated(out, elements, " ", false);
  out << "))" << std::endl;
}

void AstPrinter::toStreamModelTerm(std::ostream& out,
                                   const Node& n,
                                   const Node& value) const
{
  out << "(" << n << " " << value << ")" << std::endl;
}

void AstPrinter::toStreamCmdSuccess(std::ostream& out) const
{
  out << "OK" << std::endl;
}

void AstPrinter::toStreamCmdInterrupted(std::ostream& out) const
{
  out << "INTERRUPTED" << std::endl;
}

void AstPrinter::toStreamCmdUnsupported(std::ostream& out) const
{
  out << "UNSUPPORTED" << std::endl;
}

void AstPrinter::toStreamCmdFailure(std::ostream& out,
                                    const std::string& message) const
{
  out << message << std::endl;
}

void AstPrinter::toStreamCmdRecoverableFailure(std::ostream& out,
                                               const std::string& message) const
{
  out << message << std::endl;
}

void AstPrinter::toStreamCmdEmpty(std::ostream& out,
                                  const std::string& name) const
{
  out << "Emptytovra::Command(" << name << ")" << std::endl;
}

void AstPrinter::toStreamCmdEcho(std::ostream& out,
                                 const std::string& output) const
{
  out << "Echotovra::Command(" << output << ")" << std::endl;
}

void AstPrinter::toStreamCmdAssert(std::ostream& out, Node n) const
{
  out << "Assert(" << n << ")" << std::endl;
}

void AstPrinter::toStreamCmdPush(std::ostream& out, uint32_t nscopes) const
{
  out << "Push(" << nscopes << ")" << std::endl;
}

void AstPrinter::toStreamCmdPop(std::ostream& out, uint32_t nscopes) const
{
  out << "Pop(" << nscopes << ")" << std::endl;
}

void AstPrinter::toStreamCmdDeclareFunction(
    std::ostream& out,
    const std::string& id,
    const std::vector<TypeNode>& argTypes,
    TypeNode type) const
{
  out << "Declare(" << id << ",";
  writeSeparated(out, argTypes, ", ", true);
  out << "," << type << ")" << std::endl;
}

void AstPrinter::toStreamCmdDeclareType(std::ostream& out,
                                        const std::string& id,
                                        size_t arity) const
{
  out << "DeclareType(" << id << ", " << arity << ")" << std::endl;
}

void AstPrinter::toStreamCmdDefineType(std::ostream& out,
                                       const std::string& id,
                                       const std::vector<TypeNode>& params,
                                       TypeNode t) const
{
  out << "DefineType(" << id << ",[";
  writeSeparated(out, params, ", ", false);
  out << "]," << t << ")" << std::endl;
}

void AstPrinter::toStreamCmdDefineFunction(std::ostream& out,
                                           const std::string& id,
                                           const std::vector<Node>& formals,
                                           TypeNode range,
                                           Node formula) const
{
  out << "DefineFunction( \"" << id << "\", [";
  writeSeparated(out, formals, ", ", false);
  out << "], << " << formula << " >> )" << std::endl;
}

void AstPrinter::toStreamCmdCheckSat(std::ostream& out) const
{
  out << "CheckSat()" << std::endl;
}

void AstPrinter::toStreamCmdCheckSatAssuming(
    std::ostream& out, const std::vector<Node>& nodes) const
{
  out << "CheckSatAssuming( << ";
  writeSeparated(out, nodes, ", ", true);
  out << ">> )" << std::endl;
}

void AstPrinter::toStreamCmdQuery(std::ostream& out, Node n) const
{
  out << "Query(" << n << ")" << std::endl;
}

void AstPrinter::toStreamCmdSimplify(std::ostream& out, Node n) const
{
  out << "Simplify( << " << n << " >> )" << std::endl;
}

void AstPrinter::toStreamCmdGetValue(std::ostream& out,
                                     const std::vector<Node>& nodes) const
{
  out << "GetValue( << ";
  writeSeparated(out, nodes, ", ", true);
  out << ">> )" << std::endl;
}

void AstPrinter::toStreamCmdGetAssignment(std::ostream& out) const
{
  out << "GetAssignment()" << std::endl;
}

void AstPrinter::toStreamCmdGetModel(std::ostream& out) const
{
  out << "GetModel()" << std::endl;
}

void AstPrinter::toStreamCmdGetProof(std::ostream& out,
                                     modes::ProofComponent c) const
{
  out << "GetProof(" << modes::toName(c) << ")" << std::endl;
}

void AstPrinter::toStreamCmdGetUnsatCore(std::ostream& out) const
{
  out << "GetUnsatCore()" << std::endl;
}

void AstPrinter::toStreamCmdGetAssertions(std::ostream& out) const
{
  out << "GetAssertions()" << std::endl;
}

void AstPrinter::toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                              const std::string& logic) const
{
  out << "SetBenchmarkLogic(" << logic << ")" << std::endl;
}

void AstPrinter::toStreamCmdSetInfo(std::ostream& out,
                                    const std::string& flag,
                                    const std::string& value) const
{
  out << "SetInfo(" << flag << ", " << value << ")" << std::endl;
}

void AstPrinter::toStreamCmdGetInfo(std::ostream& out,
                                    const std::string& flag) const
{
  out << "GetInfo(" << flag << ")" << std::endl;
}

void AstPrinter::toStreamCmdSetOption(std::ostream& out,
                                      const std::string& flag,
                                      const std::string& value) const
{
  out << "SetOption(" << flag << ", " << value << ")" << std::endl;
}

void AstPrinter::toStreamCmdGetOption(std::ostream& out,
                                      const std::string& flag) const
{
  out << "GetOption(" << flag << ")" << std::endl;
}

void AstPrinter::toStreamCmdDatatypeDeclaration(
    std::ostream& out, const std::vector<TypeNode>& datatypes) const
{
  out << "DatatypeDeclarationtovra::Command([";
  for (const TypeNode& t : datatypes)
  {
    out << t << ";" << std::endl;
  }
  out << "])" << std::endl;
}

void AstPrinter::toStreamCmdReset(std::ostream& out) const
{
  out << "Reset()" << std::endl;
}

void AstPrinter::toStreamCmdResetAssertions(std::ostream& out) const
{
  out << "ResetAssertions()" << std::endl;
}

void AstPrinter::toStreamCmdQuit(std::ostream& out) const
{
  out << "Quit()" << std::endl;
}

}  // namespace tovra::internal::printer::ast
