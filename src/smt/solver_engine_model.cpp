// The engine's values, models and model blocking, the simplification of
// terms outside a model, and the separation-logic heap.
#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "expr/non_closed_node_converter.h"
#include "expr/skolem_manager.h"
#include "expr/subtype_elim_node_converter.h"
#include "options/options.h"
#include "smt/assertions.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/expand_defs.h"
#include "smt/model.h"
#include "smt/model_blocker.h"
#include "smt/model_core_builder.h"
#include "smt/preprocessor.h"
#include "smt/set_defaults.h"
#include "smt/smt_driver.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine.h"
#include "smt/solver_engine_state.h"
#include "smt/subsolver.h"
#include "theory/rewriter.h"
#include "theory/substitutions.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_model.h"
#include "theory/trust_substitutions.h"
#include "tovra/tovra_enums.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal {

using namespace options;

namespace {

/** Switches off the limits of a resource manager for as long as it lives. */
class LimitsOff
{
 public:
  explicit LimitsOff(ResourceManager* rm) : d_rm(rm)
  {
    d_rm->setEnabled(false);
  }
  ~LimitsOff() { d_rm->setEnabled(true); }
  LimitsOff(const LimitsOff&) = delete;
  LimitsOff& operator=(const LimitsOff&) = delete;

 private:
  ResourceManager* d_rm;
};

}  // namespace

theory::TheoryModel* SolverEngine::getAvailableModel(const char* c) const
{
  const Options& opts = options();
  if (!opts.theory.assignFunctionValues)
  {
    std::stringstream ss;
    ss << "Cannot " << c << " when the option assign-function-values is false.";
    throw RecoverableModalException(ss.str());
  }
  if (!isSmtModeSat())
  {
    std::stringstream ss;
    ss << "Cannot " << c
       << " unless immediately preceded by SAT or UNKNOWN response.";
    throw RecoverableModalException(ss.str());
  }
  if (!opts.smt.produceModels)
  {
    std::stringstream ss;
    ss << "Cannot " << c << " when produce-models options is off.";
    throw ModalException(ss.str());
  }
  TheoryEngine* te = d_smtSolver->getTheoryEngine();
  theory::TheoryModel* m;
  {
    LimitsOff limitsOff(getResourceManager());
    m = getSmtMode() == SmtMode::UNKNOWN ? te->getModel() : te->getBuiltModel();
  }
  if (m == nullptr)
  {
    std::stringstream ss;
    ss << "Cannot " << c
       << " since model is not available. Perhaps the most recent call to "
          "check-sat was interrupted?";
    throw RecoverableModalException(ss.str());
  }
  if (opts.smt.modelCores != ModelCoresMode::None && !m->isUsingModelCore())
  {
    std::vector<Node> asserts = getAssertionsInternal();
    d_smtSolver->getPreprocessor()->applySubstitutions(asserts);
    ModelCoreBuilder mcb(*d_env);
    mcb.setModelCore(asserts, m, opts.smt.modelCores);
  }
  return m;
}

Node SolverEngine::getValue(const Node& t, bool fromUser)
{
  smt::ExpandDefs expDef(*d_env);
  std::unordered_map<Node, Node> cache;
  Node n = d_smtSolver->getPreprocessor()->applySubstitutions(t);
  n = expDef.expandDefinitions(n, cache);
  if (!n.getType().isFunction())
  {
    n = d_env->getRewriter()->rewrite(n);
  }
  theory::TheoryModel* m = getAvailableModel("get-value");
  Node result = m->getValue(n);
  if (!m->isValue(result))
  {
    bool subSuccess = false;
    if (fromUser && options().smt.checkModelSubsolver)
    {
      result = m->simplify(result);
      if (NonClosedNodeConverter::isClosed(*d_env, result))
      {
        subSuccess = getValueBySubsolver(m, result);
      }
    }
    if (!subSuccess)
    {
      d_env->warning() << "Could not evaluate " << result << " in getValue."
                       << std::endl;
    }
  }
  if (options().smt.abstractValues && result.getType().isArray())
  {
    NodeManager* nm = d_env->getNodeManager();
    Node a = nm->getSkolemManager()->mkInternalSkolemFunction(
        InternalSkolemId::ABSTRACT_VALUE, result.getType(), {result});
    // The abstract value stands for the concrete one in later input.
    theory::TrustSubstitutionMap& tls = d_env->getTopLevelSubstitutions();
    if (!tls.get().hasSubstitution(a))
    {
      tls.addSubstitution(a, result);
    }
    result = a;
  }
  return result;
}

bool SolverEngine::getValueBySubsolver(theory::TheoryModel* m, Node& result)
{
  ResourceManager* rm = getResourceManager();
  rm->beginCall();
  NodeManager* nm = d_env->getNodeManager();
  Node k = nm->getSkolemManager()->mkInternalSkolemFunction(
      InternalSkolemId::GET_VALUE_PURIFY, result.getType(), {result});
  Node eq = result.eqNode(k);
  Options subOptions;
  subOptions.copyValues(options());
  smt::SetDefaults::disableChecking(subOptions);
  subOptions.write_smt().checkModelSubsolver = false;
  subOptions.write_smt().modelVarElimUneval = false;
  subOptions.write_smt().simplification = SimplificationMode::None;
  std::unique_ptr<SolverEngine> subSolver =
      smt::makeSubsolver(*d_env, subOptions);
  smt::SetDefaults::disableChecking(subSolver->getOptions());
  subSolver->finishInit();
  subSolver->assertFormula(eq);
  bool success = false;
  if (subSolver->checkSat().getStatus() == Result::SAT)
  {
    result = subSolver->getValue(k, false);
    success = m->isValue(result);
  }
  rm->refresh();
  return success;
}

std::vector<Node> SolverEngine::getValues(const std::vector<Node>& ts,
                                          bool fromUser)
{
  std::vector<Node> values;
  for (const Node& t : ts)
  {
    values.push_back(getValue(t, fromUser));
  }
  return values;
}

std::vector<Node> SolverEngine::getModelDomainElements(TypeNode tn) const
{
  return getAvailableModel("getModelDomainElements")->getDomainElements(tn);
}

bool SolverEngine::isModelCoreSymbol(Node v)
{
  if (options().smt.modelCores == ModelCoresMode::None)
  {
    return true;
  }
  return getAvailableModel("isModelCoreSymbol")->isModelCoreSymbol(v);
}

std::string SolverEngine::getModel(const std::vector<TypeNode>& declaredSorts,
                                   const std::vector<Node>& declaredFuns)
{
  theory::TheoryModel* m = getAvailableModel("get model");
  smt::Model smodel(getSmtMode() == SmtMode::SAT, options().driver.filename);
  for (const TypeNode& tn : declaredSorts)
  {
    smodel.addDeclarationSort(tn, getModelDomainElements(tn));
  }
  bool usingModelCores = options().smt.modelCores != ModelCoresMode::None;
  for (const Node& n : declaredFuns)
  {
    if (usingModelCores && !m->isModelCoreSymbol(n))
    {
      continue;
    }
    smodel.addDeclarationTerm(n, m->getValue(n));
  }
  TypeNode locT;
  TypeNode dataT;
  if (getSepHeapTypes(locT, dataT))
  {
    std::pair<Node, Node> sh = getSepHeapAndNilExpr();
    smodel.setHeapModel(sh.first, sh.second);
  }
  std::stringstream ss;
  ss << smodel;
  return ss.str();
}

void SolverEngine::blockModel(modes::BlockModelsMode mode)
{
  theory::TheoryModel* m = getAvailableModel("block model");
  finishInit();
  std::vector<Node> assertions = getAssertionsInternal();
  d_smtSolver->getPreprocessor()->applySubstitutions(assertions);
  smt::ModelBlocker mb(*d_env);
  Node eblocker = mb.getModelBlocker(assertions, m, mode, {});
  assertFormula(eblocker);
}

void SolverEngine::blockModelValues(const std::vector<Node>& exprs)
{
  theory::TheoryModel* m = getAvailableModel("block model values");
  finishInit();
  std::vector<Node> assertions = getAssertionsInternal();
  d_smtSolver->getPreprocessor()->applySubstitutions(assertions);
  smt::ModelBlocker mb(*d_env);
  Node eblocker =
      mb.getModelBlocker(assertions, m, modes::BlockModelsMode::VALUES, exprs);
  assertFormula(eblocker);
}

Node SolverEngine::simplify(const Node& t, bool applySubs)
{
  beginCall(true);
  Node n = t;
  if (applySubs)
  {
    d_driver->refreshAssertions();
    n = d_smtSolver->getPreprocessor()->applySubstitutions(n);
  }
  n = d_env->getRewriter()->rewrite(n);
  SubtypeElimNodeConverter senc(d_env->getNodeManager());
  n = senc.convert(n);
  endCall();
  return n;
}

std::vector<Node> SolverEngine::getSubstitutedAssertions()
{
  finishInit();
  std::vector<Node> assertions = getAssertionsInternal();
  d_smtSolver->getPreprocessor()->applySubstitutions(assertions);
  return assertions;
}

std::vector<Node> SolverEngine::getAssertionsInternal() const
{
  smt::Assertions& as = d_smtSolver->getAssertions();
  as.refresh();
  const context::CDList<Node>& al = as.getAssertionList();
  return std::vector<Node>(al.begin(), al.end());
}

void SolverEngine::declareSepHeap(TypeNode locT, TypeNode dataT)
{
  if (d_engineState->isFullyInited())
  {
    throw ModalException(
        "Cannot set logic in SolverEngine after the engine has finished "
        "initializing.");
  }
  if (!getLogicInfo().isTheoryEnabled(theory::THEORY_SEP))
  {
    throw RecoverableModalException(
        "Cannot declare heap if not using the separation logic theory.");
  }
  TypeNode locT2;
  TypeNode dataT2;
  if (getSepHeapTypes(locT2, dataT2))
  {
    std::stringstream ss;
    ss << "ERROR: cannot declare heap types for separation logic more than "
          "once.  We are declaring heap of type "
       << locT << " -> " << dataT << ", but we already have " << locT2 << " -> "
       << dataT2;
    throw LogicException(ss.str());
  }
  d_env->declareSepHeap(locT, dataT);
}

bool SolverEngine::getSepHeapTypes(TypeNode& locT, TypeNode& dataT)
{
  if (!d_env->hasSepHeap())
  {
    return false;
  }
  locT = d_env->getSepLocType();
  dataT = d_env->getSepDataType();
  return true;
}

std::pair<Node, Node> SolverEngine::getSepHeapAndNilExpr()
{
  if (!getLogicInfo().isTheoryEnabled(theory::THEORY_SEP))
  {
    throw RecoverableModalException(
        "Cannot obtain separation logic expressions if not using the "
        "separation logic theory.");
  }
  theory::TheoryModel* m =
      getAvailableModel("get separation logic heap and nil");
  Node heap;
  Node nil;
  if (!m->getHeapModel(heap, nil))
  {
    throw RecoverableModalException(
        "Failed to obtain heap/nil expressions from theory model.");
  }
  return std::make_pair(heap, nil);
}

Node SolverEngine::getSepHeapExpr() { return getSepHeapAndNilExpr().first; }

Node SolverEngine::getSepNilExpr() { return getSepHeapAndNilExpr().second; }

}  // namespace tovra::internal
