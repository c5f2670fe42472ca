// The engine's declarations and function definitions.
#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "expr/type_checking_exception.h"
#include "options/options.h"
#include "smt/assertions.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"
#include "util/exception.h"

namespace tovra::internal {

void SolverEngine::declareConst(const Node&)
{
  d_engineState->notifyDeclaration();
}

void SolverEngine::declareSort(const TypeNode&)
{
  d_engineState->notifyDeclaration();
}

void SolverEngine::debugCheckFormals(const std::vector<Node>& formals,
                                     Node func)
{
  std::unordered_set<Node> seen;
  for (const Node& v : formals)
  {
    if (v.getKind() != kind::BOUND_VARIABLE)
    {
      std::stringstream ss;
      ss << "All formal arguments to defined functions must be "
            "BOUND_VARIABLEs, but in the\n"
         << "definition of function " << func << ", formal\n"
         << "  " << v << "\n"
         << "has kind " << v.getKind();
      throw TypeCheckingExceptionPrivate(func, ss.str());
    }
    if (!seen.insert(v).second)
    {
      std::stringstream ss;
      ss << "All formal arguments to defined functions must be unique, but a "
            "duplicate variable was used in the "
         << "definition of function " << func;
      throw TypeCheckingExceptionPrivate(func, ss.str());
    }
  }
}

void SolverEngine::debugCheckFunctionBody(Node formula,
                                          const std::vector<Node>& formals,
                                          Node func)
{
  TypeNode formulaType = formula.getType(options().expr.typeChecking);
  TypeNode funcType = func.getType();
  if (formals.empty())
  {
    if (formulaType != funcType)
    {
      std::stringstream ss;
      ss << "Declared type of defined constant does not match its definition\n"
         << "The constant   : " << func << "\n"
         << "Declared type  : " << funcType << "\n"
         << "The definition : " << formula << "\n"
         << "Definition type: " << formulaType;
      throw TypeCheckingExceptionPrivate(func, ss.str());
    }
    return;
  }
  TypeNode rangeType = funcType.getRangeType();
  if (formulaType != rangeType)
  {
    std::stringstream ss;
    ss << "Type of defined function does not match its declaration\n"
       << "The function  : " << func << "\n"
       << "Declared type : " << rangeType << "\n"
       << "The body      : " << formula << "\n"
       << "Body type     : " << formulaType;
    throw TypeCheckingExceptionPrivate(func, ss.str());
  }
}

void SolverEngine::defineFunction(Node func,
                                  const std::vector<Node>& formals,
                                  Node formula,
                                  bool global)
{
  finishInit();
  d_contextManager->doPendingPops();
  debugCheckFormals(formals, func);
  debugCheckFunctionBody(formula, formals, func);
  NodeManager* nm = d_env->getNodeManager();
  Node def = formula;
  if (!formals.empty())
  {
    def = nm->mkNode(
        kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, formals), formula);
  }
  d_smtSolver->getAssertions().addDefineFunDefinition(func.eqNode(def), global);
}

void SolverEngine::defineFunction(Node func, Node lambda, bool global)
{
  finishInit();
  d_contextManager->doPendingPops();
  d_smtSolver->getAssertions().addDefineFunDefinition(func.eqNode(lambda),
                                                      global);
}

void SolverEngine::defineFunctionsRec(
    const std::vector<Node>& funcs,
    const std::vector<std::vector<Node>>& formals,
    const std::vector<Node>& formulas,
    bool global)
{
  finishInit();
  d_contextManager->doPendingPops();
  if (funcs.size() != formals.size() || funcs.size() != formulas.size())
  {
    std::stringstream ss;
    ss << "Number of functions, formals, and function bodies passed to "
          "defineFunctionsRec do not match:"
       << "\n"
       << "        #functions : " << funcs.size() << "\n"
       << "        #arg lists : " << formals.size() << "\n"
       << "  #function bodies : " << formulas.size() << "\n";
    throw ModalException(ss.str());
  }
  for (size_t i = 0, size = funcs.size(); i < size; ++i)
  {
    debugCheckFormals(formals[i], funcs[i]);
    debugCheckFunctionBody(formulas[i], formals[i], funcs[i]);
  }
  d_smtSolver->getAssertions().addRecDefinedFunctions(funcs, global);
  NodeManager* nm = d_env->getNodeManager();
  for (size_t i = 0, size = funcs.size(); i < size; ++i)
  {
    Node def;
    if (formals[i].empty())
    {
      def = funcs[i].eqNode(formulas[i]);
    }
    else
    {
      std::vector<Node> children{funcs[i]};
      children.insert(children.end(), formals[i].begin(), formals[i].end());
      Node head = nm->mkNode(kind::APPLY_UF, children);
      // Marks the quantified formula as the definition of funcs[i].
      nm->setAttribute(head, theory::FunDefAttribute(), true);
      Node pattern = nm->mkNode(kind::INST_PATTERN_LIST,
                                nm->mkNode(kind::INST_ATTRIBUTE, head));
      def = nm->mkNode(kind::FORALL,
                       nm->mkNode(kind::BOUND_VAR_LIST, formals[i]),
                       head.eqNode(formulas[i]),
                       pattern);
    }
    d_smtSolver->getAssertions().addDefineFunDefinition(def, global);
  }
}

void SolverEngine::defineFunctionRec(Node func,
                                     const std::vector<Node>& formals,
                                     Node formula,
                                     bool global)
{
  defineFunctionsRec({func}, {formals}, {formula}, global);
}

}  // namespace tovra::internal
