#include "theory/quantifiers/quantifiers_modules.h"


namespace tovra::internal::theory::quantifiers {

QuantifiersModules::QuantifiersModules() {}

QuantifiersModules::~QuantifiersModules() {}

void QuantifiersModules::initialize(Env&,
                                    QuantifiersState&,
                                    QuantifiersInferenceManager&,
                                    QuantifiersRegistry&,
                                    TermRegistry&,
                                    QModelBuilder*,
                                    std::vector<QuantifiersModule*>&)
{
}

}  // namespace tovra::internal::theory::quantifiers
