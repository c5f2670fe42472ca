#include "theory/quantifiers/fmf/model_builder.h"

#include <set>

#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "options/options.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/theory_model.h"

namespace tovra::internal::theory::quantifiers {

QModelBuilder::QModelBuilder(Env& env,
                             QuantifiersState& qs,
                             QuantifiersInferenceManager& qim,
                             QuantifiersRegistry& qr,
                             TermRegistry& tr)
    : TheoryEngineModelBuilder(env),
      d_addedCount(0),
      d_triedCount(0),
      d_qstate(qs),
      d_qim(qim),
      d_qreg(qr),
      d_treg(tr),
      d_fmModel(nullptr)
{
}

QModelBuilder::~QModelBuilder() {}

void QModelBuilder::finishInit()
{
  d_ownedModel =
      std::make_unique<FirstOrderModel>(d_env, d_qstate, d_qreg, d_treg);
  d_fmModel = d_ownedModel.get();
}

int QModelBuilder::doExhaustiveInstantiation(FirstOrderModel*, Node, int)
{
  return 0;
}

bool QModelBuilder::optUseModel() const
{
  const Options& opts = options();
  return opts.quantifiers.fmfMbqi != options::FmfMbqiMode::None
         || opts.quantifiers.fmfBound || opts.strings.stringsExp;
}

bool QModelBuilder::preProcessBuildModel(TheoryModel* m)
{
  return preProcessBuildModelStd(m);
}

bool QModelBuilder::preProcessBuildModelStd(TheoryModel* m)
{
  d_addedCount = 0;
  d_triedCount = 0;
  if (!options().quantifiers.fmfFunRlv)
  {
    return true;
  }
  std::set<TypeNode> types;
  for (eq::EqClassesIterator it(m->getEqualityEngine()); !it.isFinished();
       ++it)
  {
    types.insert((*it).getType());
  }
  FirstOrderModel* fm = d_fmModel;
  for (size_t i = 0, n = fm->getNumAssertedQuantifiers(); i < n; ++i)
  {
    Node q = fm->getAssertedQuantifier(i, true);
    if (!fm->isQuantifierActive(q) || q[0].getNumChildren() != 1)
    {
      continue;
    }
    TypeNode tn = q[0][0].getType();
    if (tn.getAttribute(AbsTypeFunDefAttribute()) && types.count(tn) == 0)
    {
      // The abstract sort has no element: the definition is vacuous.
      fm->setQuantifierActive(q, false);
    }
  }
  return true;
}

}  // namespace tovra::internal::theory::quantifiers
