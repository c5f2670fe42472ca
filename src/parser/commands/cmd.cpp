#include "parser/commands/cmd.h"

#include <ostream>
#include <sstream>
#include <utility>

#include "expr/node.h"
#include "expr/type_node.h"
#include "tovra/tovra_solver.h"

namespace tovra::parser {

namespace {

bool isShared(const CommandStatus* s)
{
  return s == CommandSuccess::instance() || s == CommandInterrupted::instance();
}

}  // namespace

Cmd::Cmd() : d_status(nullptr) {}

Cmd::Cmd(const Cmd& cmd)
    : d_status(cmd.d_status == nullptr ? nullptr : cmd.d_status->clone())
{
}

Cmd::~Cmd() { setStatus(nullptr); }

void Cmd::setStatus(const CommandStatus* status)
{
  if (d_status != nullptr && !isShared(d_status) && d_status != status)
  {
    delete d_status;
  }
  d_status = status;
}

void Cmd::setFailure(const std::string& message, bool recoverable)
{
  if (recoverable)
  {
    setStatus(new CommandRecoverableFailure(message));
  }
  else
  {
    setStatus(new CommandFailure(message));
  }
}

bool Cmd::ok() const
{
  return d_status == nullptr
         || dynamic_cast<const CommandSuccess*>(d_status) != nullptr;
}

bool Cmd::fail() const
{
  return dynamic_cast<const CommandFailure*>(d_status) != nullptr;
}

bool Cmd::interrupted() const
{
  return dynamic_cast<const CommandInterrupted*>(d_status) != nullptr;
}

void Cmd::invoke(Solver* solver, SymManager* sm, std::ostream& out)
{
  invoke(solver, sm);
  if (ok())
  {
    printResult(solver, out);
  }
  else
  {
    d_status->toStream(out);
  }
  out.flush();
}

void Cmd::invokeAndPrintResult(Solver* solver, SymManager* sm)
{
  invoke(solver, sm, solver->getDriverOptions().out());
}

void Cmd::printResult(Solver* solver, std::ostream& out) const
{
  if (d_status == nullptr)
  {
    return;
  }
  if (dynamic_cast<const CommandSuccess*>(d_status) != nullptr
      && solver->getOption("print-success") != "true")
  {
    return;
  }
  d_status->toStream(out);
}

std::string Cmd::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

void Cmd::resetSolver(Solver* solver) { solver->resetSolver(); }

internal::Node Cmd::termToNode(const Term& term) { return term.getNode(); }

std::vector<internal::Node> Cmd::termVectorToNodes(
    const std::vector<Term>& terms)
{
  return Term::termVectorToNodes(terms);
}

internal::TypeNode Cmd::sortToTypeNode(const Sort& sort)
{
  return sort.getTypeNode();
}

std::vector<internal::TypeNode> Cmd::sortVectorToTypeNodes(
    const std::vector<Sort>& sorts)
{
  return Sort::sortVectorToTypeNodes(sorts);
}

internal::TypeNode Cmd::grammarToTypeNode(Grammar* grammar)
{
  if (grammar == nullptr)
  {
    return internal::TypeNode::null();
  }
  return grammar->resolve().getTypeNode();
}

std::ostream& operator<<(std::ostream& out, const Cmd& c)
{
  return out << c.toString();
}

std::ostream& operator<<(std::ostream& out, const Cmd* c)
{
  if (c == nullptr)
  {
    return out << "null";
  }
  return out << *c;
}

std::string sexprToString(const Term& sexpr)
{
  // An explicit stack: symbolic expressions may nest as deep as the input.
  std::stringstream ss;
  std::vector<std::pair<Term, size_t>> stack{{sexpr, 0}};
  while (!stack.empty())
  {
    auto& [t, next] = stack.back();
    if (next == 0 && t.hasSymbol())
    {
      ss << t.getSymbol();
      stack.pop_back();
      continue;
    }
    if (next == 0)
    {
      ss << "(";
    }
    if (next == t.getNumChildren())
    {
      ss << ")";
      stack.pop_back();
      continue;
    }
    if (next > 0)
    {
      ss << " ";
    }
    Term child = t[next];
    ++next;
    stack.emplace_back(child, 0);
  }
  return ss.str();
}

}  // namespace tovra::parser
