#include "theory/quantifiers/first_order_model.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_registry.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_enumeration.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/rep_set.h"
#include "theory/theory_model.h"

namespace tovra::internal::theory::quantifiers {

FirstOrderModel::FirstOrderModel(Env& env,
                                 QuantifiersState& qs,
                                 QuantifiersRegistry& qr,
                                 TermRegistry& tr)
    : EnvObj(env),
      d_model(nullptr),
      d_qstate(qs),
      d_qreg(qr),
      d_treg(tr),
      d_eq_query(env, qs, this),
      d_forall_asserts(context()),
      d_forallRlvComputed(false)
{
}

void FirstOrderModel::finishInit(TheoryModel* m) { d_model = m; }

Node FirstOrderModel::getValue(TNode n) const { return d_model->getValue(n); }

bool FirstOrderModel::hasTerm(TNode n) { return d_model->hasTerm(n); }

Node FirstOrderModel::getRepresentative(TNode n)
{
  return d_model->getRepresentative(n);
}

bool FirstOrderModel::areEqual(TNode a, TNode b)
{
  return d_model->areEqual(a, b);
}

bool FirstOrderModel::areDisequal(TNode a, TNode b)
{
  return d_model->areDisequal(a, b);
}

eq::EqualityEngine* FirstOrderModel::getEqualityEngine()
{
  return d_model->getEqualityEngine();
}

const RepSet* FirstOrderModel::getRepSet() const
{
  return d_model->getRepSet();
}

RepSet* FirstOrderModel::getRepSetPtr() { return d_model->getRepSetPtr(); }

Node FirstOrderModel::getInternalRepresentative(Node a, Node q, size_t index)
{
  return d_eq_query.getInternalRepresentative(a, q, index);
}

void FirstOrderModel::assertQuantifier(Node q)
{
  if (q.getKind() == kind::FORALL)
  {
    d_forall_asserts.push_back(q);
  }
}

size_t FirstOrderModel::getNumAssertedQuantifiers() const
{
  return d_forall_asserts.size();
}

Node FirstOrderModel::getAssertedQuantifier(size_t i, bool ordered)
{
  if (ordered && d_forallRlvComputed)
  {
    return d_forall_rlv_assert[i];
  }
  return d_forall_asserts[i];
}

bool FirstOrderModel::checkNeeded() const { return !d_forall_asserts.empty(); }

void FirstOrderModel::reset_round()
{
  d_quant_active.clear();
  d_forall_rlv_assert.clear();
  d_forallRlvComputed = false;
  if (d_forall_rlv_vec.empty())
  {
    return;
  }
  d_forallRlvComputed = true;
  std::unordered_set<Node> qassert(d_forall_asserts.begin(),
                                   d_forall_asserts.end());
  for (size_t i = d_forall_rlv_vec.size(); i > 0; --i)
  {
    const Node& q = d_forall_rlv_vec[i - 1];
    if (qassert.erase(q) > 0)
    {
      d_forall_rlv_assert.push_back(q);
    }
  }
  for (const Node& q : d_forall_asserts)
  {
    if (qassert.count(q) > 0)
    {
      d_forall_rlv_assert.push_back(q);
    }
  }
}

void FirstOrderModel::markRelevant(Node q)
{
  if (q == d_last_forall_rlv)
  {
    return;
  }
  auto it = std::find(d_forall_rlv_vec.begin(), d_forall_rlv_vec.end(), q);
  if (it != d_forall_rlv_vec.end())
  {
    d_forall_rlv_vec.erase(it);
  }
  d_forall_rlv_vec.push_back(q);
  d_last_forall_rlv = q;
}

void FirstOrderModel::setQuantifierActive(TNode q, bool active)
{
  d_quant_active[q] = active;
}

bool FirstOrderModel::isQuantifierActive(TNode q) const
{
  auto it = d_quant_active.find(q);
  return it == d_quant_active.end() || it->second;
}

bool FirstOrderModel::isQuantifierAsserted(TNode q) const
{
  Node v = d_qstate.getValuation().getSatValue(q);
  return !v.isNull() && v.isConst() && v.getConst<bool>();
}

void FirstOrderModel::initialize()
{
  processInitialize(true);
  for (const Node& q : d_forall_asserts)
  {
    if (d_quant_var_id.find(q) == d_quant_var_id.end())
    {
      std::map<Node, int>& ids = d_quant_var_id[q];
      for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
      {
        ids[q[0][i]] = static_cast<int>(i);
      }
    }
    processInitializeQuantifier(q);
    std::unordered_set<Node> visited;
    std::vector<Node> stack{q[1]};
    while (!stack.empty())
    {
      Node cur = stack.back();
      stack.pop_back();
      if (!visited.insert(cur).second)
      {
        continue;
      }
      processInitializeModelForTerm(cur);
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        stack.push_back(cur[i - 1]);
      }
    }
  }
  processInitialize(false);
}

int FirstOrderModel::getVariableId(TNode q, TNode n)
{
  auto it = d_quant_var_id.find(q);
  return it == d_quant_var_id.end() ? -1 : it->second[n];
}

Node FirstOrderModel::getModelBasisTerm(TypeNode tn)
{
  auto it = d_model_basis_term.find(tn);
  if (it != d_model_basis_term.end())
  {
    return it->second;
  }
  Node mbt = tn.isClosedEnumerable()
                 ? d_treg.getTermEnumeration()->getEnumerateTerm(tn, 0)
                 : d_treg.getTermDatabase()->getOrMakeTypeGroundTerm(tn, true);
  nodeManager()->setAttribute(mbt, ModelBasisAttribute(), true);
  d_model_basis_term[tn] = mbt;
  return mbt;
}

bool FirstOrderModel::isModelBasisTerm(Node n)
{
  return n == getModelBasisTerm(n.getType());
}

Node FirstOrderModel::getModelBasisOpTerm(Node op)
{
  auto it = d_model_basis_op_term.find(op);
  if (it != d_model_basis_op_term.end())
  {
    return it->second;
  }
  TypeNode t = op.getType();
  std::vector<Node> children{op};
  if (t.isFunction())
  {
    for (const TypeNode& at : t.getArgTypes())
    {
      children.push_back(getModelBasisTerm(at));
    }
  }
  Node n = children.size() == 1
               ? op
               : nodeManager()->mkNode(kind::APPLY_UF, children);
  d_model_basis_op_term[op] = n;
  return n;
}

Node FirstOrderModel::getModelBasis(Node q, Node n)
{
  auto it = d_model_basis_terms.find(q);
  if (it == d_model_basis_terms.end())
  {
    std::vector<Node>& terms = d_model_basis_terms[q];
    for (const Node& v : q[0])
    {
      terms.push_back(getModelBasisTerm(v.getType()));
    }
    it = d_model_basis_terms.find(q);
  }
  return d_qreg.substituteInstConstants(n, q, it->second);
}

void FirstOrderModel::computeModelBasisArgAttribute(Node n)
{
  uint64_t count;
  if (nodeManager()->getAttributeManager()->hasAttribute(
          n.getNodeValue(), ModelBasisArgAttribute(), &count))
  {
    return;
  }
  if (n.getKind() == kind::APPLY_UF)
  {
    getModelBasisOpTerm(n.getOperator());
  }
  count = 0;
  for (const Node& c : n)
  {
    count += c.getAttribute(ModelBasisAttribute()) ? 1 : 0;
  }
  nodeManager()->setAttribute(n, ModelBasisArgAttribute(), count);
}

unsigned FirstOrderModel::getModelBasisArg(Node n)
{
  computeModelBasisArgAttribute(n);
  return static_cast<unsigned>(n.getAttribute(ModelBasisArgAttribute()));
}

bool FirstOrderModel::isModelBasis(TNode n)
{
  return n.getAttribute(ModelBasisAttribute());
}

Node FirstOrderModel::getSomeDomainElement(TypeNode tn)
{
  RepSet* rs = getRepSetPtr();
  if (rs->getNumRepresentatives(tn) == 0)
  {
    rs->add(tn, getModelBasisTerm(tn));
  }
  return rs->getRepresentative(tn, 0);
}

bool FirstOrderModel::initializeRepresentativesForType(TypeNode tn)
{
  RepSet* rs = getRepSetPtr();
  if (tn.isUninterpretedSort())
  {
    if (!rs->hasListFor(tn))
    {
      Node e = getSomeDomainElement(tn);
      rs->add(tn, e);
    }
    return true;
  }
  if (d_qreg.getQuantifiersBoundInference().mayComplete(tn))
  {
    rs->complete(tn);
    return true;
  }
  return false;
}

}  // namespace tovra::internal::theory::quantifiers
