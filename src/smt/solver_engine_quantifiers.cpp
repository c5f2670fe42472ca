// The engine's requests to the quantifiers engine: instantiations, term
// pools and oracle functions.
#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "expr/oracle.h"
#include "expr/theory_attributes.h"
#include "options/options.h"
#include "smt/assertions.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/instantiation_list.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine.h"
#include "theory/quantifiers/oracle_engine.h"
#include "theory/quantifiers_engine.h"
#include "util/exception.h"

namespace tovra::internal {

using theory::quantifiers::QuantifiersEngine;

QuantifiersEngine* SolverEngine::getAvailableQuantifiersEngine(
    const char* c) const
{
  QuantifiersEngine* qe = d_smtSolver->getQuantifiersEngine();
  if (qe == nullptr)
  {
    std::stringstream ss;
    ss << "Cannot " << c << " when quantifiers are not present.";
    throw ModalException(ss.str());
  }
  return qe;
}

void SolverEngine::printInstantiations(std::ostream& out)
{
  QuantifiersEngine* qe = getAvailableQuantifiersEngine("printInstantiations");
  const Options& opts = options();
  bool req = !opts.quantifiers.printInstFull;
  // Instantiations that a proof of unsat uses are not available (proofs of
  // quantified formulas are not built): all of them are reported.
  std::map<Node, std::vector<Node>> sks;
  qe->getSkolemTermVectors(sks);
  std::map<Node, std::vector<std::vector<Node>>> tvecs;
  qe->getInstantiationTermVectors(tvecs);
  bool printed = false;
  bool asList = opts.quantifiers.printInst == options::PrintInstMode::List;
  Node name;
  if (asList)
  {
    for (const std::pair<const Node, std::vector<Node>>& s : sks)
    {
      if (qe->getNameForQuant(s.first, name, req))
      {
        out << SkolemList(name, s.second);
        printed = true;
      }
    }
  }
  for (const std::pair<const Node, std::vector<std::vector<Node>>>& t : tvecs)
  {
    if (t.second.empty() || !qe->getNameForQuant(t.first, name, req))
    {
      continue;
    }
    if (asList)
    {
      InstantiationList ilist;
      ilist.initialize(name);
      for (const std::vector<Node>& v : t.second)
      {
        ilist.d_instantiations.emplace_back(v);
      }
      out << ilist;
    }
    else
    {
      out << "(num-instantiations " << name << " " << t.second.size() << ")"
          << std::endl;
    }
    printed = true;
  }
  if (!printed)
  {
    out << "none" << std::endl;
  }
}

void SolverEngine::getInstantiationTermVectors(
    std::map<Node, std::vector<std::vector<Node>>>& insts)
{
  getAvailableQuantifiersEngine("getInstantiationTermVectors")
      ->getInstantiationTermVectors(insts);
}

void SolverEngine::getInstantiationTermVectors(
    Node q, std::vector<std::vector<Node>>& tvecs)
{
  getAvailableQuantifiersEngine("getInstantiationTermVectors")
      ->getInstantiationTermVectors(q, tvecs);
}

void SolverEngine::getInstantiatedQuantifiedFormulas(std::vector<Node>& qs)
{
  getAvailableQuantifiersEngine("getInstantiatedQuantifiedFormulas")
      ->getInstantiatedQuantifiedFormulas(qs);
}

void SolverEngine::declarePool(const Node& p,
                               const std::vector<Node>& initValue)
{
  finishInit();
  d_contextManager->doPendingPops();
  getAvailableQuantifiersEngine("declareTermPool")->declarePool(p, initValue);
}

void SolverEngine::declareOracleFun(
    Node f, std::function<std::vector<Node>(const std::vector<Node>&)> fn)
{
  finishInit();
  d_contextManager->doPendingPops();
  QuantifiersEngine* qe = getAvailableQuantifiersEngine("declareOracleFun");
  qe->declareOracleFun(f);
  NodeManager* nm = d_env->getNodeManager();
  std::vector<Node> inputs;
  std::vector<Node> outputs;
  TypeNode tn = f.getType();
  Node app = f;
  if (tn.isFunction())
  {
    std::vector<Node> children{f};
    for (const TypeNode& at : tn.getArgTypes())
    {
      inputs.push_back(NodeManager::mkBoundVar(at));
      children.push_back(inputs.back());
    }
    app = nm->mkNode(kind::APPLY_UF, children);
    tn = tn.getRangeType();
  }
  outputs.push_back(NodeManager::mkBoundVar(tn));
  Node assume = app.eqNode(outputs[0]);
  Node oracle = nm->mkOracle(Oracle(fn));
  nm->setAttribute(f, theory::OracleInterfaceAttribute(), oracle);
  Node q = theory::quantifiers::OracleEngine::mkOracleInterface(
      inputs, outputs, assume, nm->mkConst(true), oracle);
  assertFormula(q);
}

}  // namespace tovra::internal
