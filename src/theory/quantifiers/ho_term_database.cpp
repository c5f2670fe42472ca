#include "theory/quantifiers/ho_term_database.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/quantifiers/quantifiers_inference_manager.h"
#include "theory/quantifiers/quantifiers_state.h"

namespace tovra::internal::theory::quantifiers {

HoTermDb::HoTermDb(Env& env, QuantifiersState& qs, QuantifiersRegistry& qr)
    : TermDb(env, qs, qr), d_hoFunOpPurify(userContext())
{
}

Node HoTermDb::getHoTypeMatchPredicate(TypeNode tn)
{
  NodeManager* nm = tn.getNodeManager();
  return nm->getSkolemManager()->mkInternalSkolemFunction(
      InternalSkolemId::HO_TYPE_MATCH_PRED,
      nm->mkFunctionType(tn, nm->booleanType()));
}

void HoTermDb::addTermInternal(Node n)
{
  if (n.getType().isFunction())
  {
    // Partial applications are not flattened.
    return;
  }
  NodeManager* nm = nodeManager();
  Node curr = n;
  std::vector<Node> args;
  while (curr.getKind() == kind::HO_APPLY)
  {
    args.insert(args.begin(), curr[1]);
    curr = curr[0];
    if (curr.getMetaKind() != kind::metakind::VARIABLE
        && d_hoFunOpPurify.insert(curr))
    {
      Node k = SkolemManager::mkPurifySkolem(curr);
      std::vector<Node> kargs{k};
      kargs.insert(kargs.end(), args.begin(), args.end());
      Node lem = nm->mkNode(kind::AND,
                            k.eqNode(curr),
                            nm->mkNode(kind::APPLY_UF, kargs).eqNode(n));
      d_qim->addPendingLemma(lem, InferenceId::QUANTIFIERS_HO_PURIFY);
    }
  }
  if (!args.empty() && curr.getMetaKind() == kind::metakind::VARIABLE)
  {
    std::vector<Node> fargs{curr};
    fargs.insert(fargs.end(), args.begin(), args.end());
    addTerm(nm->mkNode(kind::APPLY_UF, fargs));
  }
}

bool HoTermDb::finishResetInternal(Theory::Effort)
{
  if (!options().quantifiers.hoMergeTermDb)
  {
    return true;
  }
  d_hoOpRep.clear();
  d_hoOpSlaves.clear();
  eq::EqualityEngine* ee = d_qstate.getEqualityEngine();
  for (eq::EqClassesIterator it(ee); !it.isFinished(); ++it)
  {
    Node r = *it;
    if (!r.getType().isFunction())
    {
      continue;
    }
    TNode first;
    for (eq::EqClassIterator eqc(r, ee); !eqc.isFinished(); ++eqc)
    {
      Node n = *eqc;
      if (n.getMetaKind() != kind::metakind::VARIABLE
          || getGroundTermList(n) == nullptr)
      {
        continue;
      }
      // The equality engine and the operator lists keep the symbol alive.
      TNode tn = n;
      if (first.isNull())
      {
        first = tn;
        d_hoOpRep[tn] = tn;
      }
      else
      {
        d_hoOpRep[tn] = first;
        d_hoOpSlaves[first].push_back(tn);
      }
    }
  }
  return true;
}

void HoTermDb::getOperatorsFor(TNode f, std::vector<TNode>& ops)
{
  ops.push_back(f);
  std::vector<TNode>& slaves = d_hoOpSlaves[f];
  ops.insert(ops.end(), slaves.begin(), slaves.end());
}

Node HoTermDb::getOperatorRepresentative(TNode f) const
{
  auto it = d_hoOpRep.find(f);
  return it == d_hoOpRep.end() ? Node(f) : Node(it->second);
}

bool HoTermDb::checkCongruentDisequal(TNode a,
                                      TNode b,
                                      std::vector<Node>& exp)
{
  if (!d_qstate.areDisequal(a, b))
  {
    return false;
  }
  Node fa = getMatchOperator(a);
  Node fb = getMatchOperator(b);
  if (fa == fb)
  {
    return true;
  }
  if (a.getKind() == kind::APPLY_UF && b.getKind() == kind::APPLY_UF)
  {
    exp.push_back(fa.eqNode(fb));
    return true;
  }
  return false;
}

}  // namespace tovra::internal::theory::quantifiers
