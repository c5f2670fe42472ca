// The model builder that the quantifiers engine installs: it owns the
// first-order model and prepares the theory model for quantified formulas.
#ifndef TOVRA__THEORY__QUANTIFIERS__FMF__MODEL_BUILDER_H
#define TOVRA__THEORY__QUANTIFIERS__FMF__MODEL_BUILDER_H

#include <cstdint>
#include <memory>

#include "theory/theory_model_builder.h"

namespace tovra::internal::theory::quantifiers {

class FirstOrderModel;
class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

class QModelBuilder : public TheoryEngineModelBuilder
{
 public:
  QModelBuilder(Env& env,
                QuantifiersState& qs,
                QuantifiersInferenceManager& qim,
                QuantifiersRegistry& qr,
                TermRegistry& tr);
  ~QModelBuilder() override;

  /** Creates the first-order model. */
  virtual void finishInit();
  FirstOrderModel* getModel() const { return d_fmModel; }
  /** 0: the builder does not instantiate q itself. */
  virtual int doExhaustiveInstantiation(FirstOrderModel* fm,
                                        Node q,
                                        int effort);
  /** Whether model-based instantiation uses the model. */
  bool optUseModel() const;
  bool preProcessBuildModel(TheoryModel* m) override;
  /** Resets the counters; switches off vacuous definitions. */
  bool preProcessBuildModelStd(TheoryModel* m);
  void debugModel(TheoryModel* m) override {}

  /** Instantiations added and tried since the last model preparation. */
  uint32_t d_addedCount;
  uint32_t d_triedCount;

 protected:
  QuantifiersState& d_qstate;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  FirstOrderModel* d_fmModel;
  std::unique_ptr<FirstOrderModel> d_ownedModel;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
