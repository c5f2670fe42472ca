// Function values of a theory model.
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/type_enumerator.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/uf/function_const.h"
#include "theory/uf/uf_model_tree.h"

namespace tovra::internal::theory {

void TheoryModel::assignFunctionDefinition(const Node& f,
                                           const Node& def) const
{
  bool ho = logicInfo().isHigherOrder();
  Node d = ho ? rewrite(def) : def;
  d_ufModels[f] = d;
  if (ho && d_equalityEngine->hasTerm(f))
  {
    Node r = d_equalityEngine->getRepresentative(f);
    d_reps[r] = d;
    // Every other function term of the class gets the value unless it has
    // one of its own.
    for (eq::EqClassIterator members(r, d_equalityEngine);
         !members.isFinished();
         ++members)
    {
      Node m = *members;
      if (m.getKind() != kind::LAMBDA && d_ufModels.find(m) == d_ufModels.end())
      {
        d_ufModels[m] = d;
      }
    }
  }
}

bool TheoryModel::hasAssignedFunctionDefinition(const Node& f) const
{
  return d_ufModels.find(f) != d_ufModels.end();
}

bool TheoryModel::isAssignableUf(const Node& n) const
{
  return n.getKind() != kind::LAMBDA;
}

bool TheoryModel::hasUfTerms(const Node& f) const
{
  return d_ufTerms.find(f) != d_ufTerms.end();
}

const std::vector<Node>& TheoryModel::getUfTerms(const Node& f) const
{
  static const std::vector<Node> s_none;
  auto it = d_ufTerms.find(f);
  return it == d_ufTerms.end() ? s_none : it->second;
}

Node TheoryModel::mkFunctionDefaultValue(const TypeNode& range) const
{
  NodeManager* nm = nodeManager();
  if (options().theory.defaultFunctionValueMode
      == options::DefaultFunctionValueMode::Hole)
  {
    // One distinguished placeholder per range type.
    return nm->getSkolemManager()->mkSkolemFunction(
        SkolemId::GROUND_TERM, {nm->mkConst(SortToTerm(range))});
  }
  return *TypeEnumerator(range);
}

void TheoryModel::assignFunctionDefault(const Node& f) const
{
  if (hasAssignedFunctionDefinition(f))
  {
    return;
  }
  if (logicInfo().isHigherOrder())
  {
    assignFunctionDefaultHo(f);
    return;
  }
  NodeManager* nm = nodeManager();
  uf::UfModelTree tree(f);
  options::DefaultFunctionValueMode mode =
      options().theory.defaultFunctionValueMode;
  Node def;
  auto it = d_ufTerms.find(f);
  if (it != d_ufTerms.end())
  {
    for (const Node& un : it->second)
    {
      std::vector<Node> children{f};
      for (TNode a : un)
      {
        children.push_back(getRepresentative(a));
      }
      Node app = nm->mkNode(un.getKind(), children);
      Node v = getRepresentative(un);
      tree.setValue(this, app, v, true);
      if (mode == options::DefaultFunctionValueMode::First)
      {
        def = v;
      }
    }
  }
  TypeNode range = f.getType().getRangeType();
  if (mode == options::DefaultFunctionValueMode::Hole || def.isNull())
  {
    def = mkFunctionDefaultValue(range);
  }
  tree.setDefaultValue(this, def);
  bool condense = options().theory.condenseFunctionValues;
  if (condense)
  {
    tree.simplify();
  }
  Node val =
      tree.getFunctionValue("_arg_", condense ? d_env.getRewriter() : nullptr);
  assignFunctionDefinition(f, val);
}

void TheoryModel::assignFunctionDefaultHo(const Node& f) const
{
  NodeManager* nm = nodeManager();
  std::vector<Node> apps;
  auto appendApps = [&](const Node& t) {
    auto it = d_hoUfTerms.find(t);
    if (it != d_hoUfTerms.end())
    {
      apps.insert(apps.end(), it->second.begin(), it->second.end());
    }
  };
  if (!d_equalityEngine->hasTerm(f))
  {
    appendApps(f);
  }
  else
  {
    Node r = d_equalityEngine->getRepresentative(f);
    for (eq::EqClassIterator members(r, d_equalityEngine);
         !members.isFinished();
         ++members)
    {
      appendApps(*members);
    }
  }
  TypeNode ft = f.getType();
  std::vector<Node> vars;
  for (const TypeNode& at : ft.getArgTypes())
  {
    vars.push_back(NodeManager::mkBoundVar(at));
  }
  // Unlike the first-order case, no application decides the default.
  Node curr = mkFunctionDefaultValue(ft.getRangeType());
  for (const Node& hn : apps)
  {
    Node cond = rewrite(vars[0].eqNode(getRepresentative(hn[1])));
    Node val = getRepresentative(hn);
    if (vars.size() > 1)
    {
      // The value is a function of the remaining arguments: read it over
      // our own variables.
      Node lam = uf::FunctionConst::toLambda(val);
      if (lam.isNull())
      {
        for (size_t i = 1; i < vars.size(); ++i)
        {
          val = nm->mkNode(kind::HO_APPLY, val, vars[i]);
        }
      }
      else
      {
        std::vector<Node> lamVars(lam[0].begin(), lam[0].end());
        val = lam[1].substitute(lamVars.begin(),
                                lamVars.end(),
                                vars.begin() + 1,
                                vars.end());
      }
      val = rewrite(val);
    }
    curr = nm->mkNode(kind::ITE, cond, val, curr);
  }
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, vars);
  assignFunctionDefinition(f, nm->mkNode(kind::LAMBDA, bvl, curr));
}

}  // namespace tovra::internal::theory
