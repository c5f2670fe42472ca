// The higher-order extension of the UF theory: extensionality, lambda
// lifting in preprocessing and higher-order models. Only its interface
// exists so far: every operation reports that the feature is not yet
// supported.
#ifndef TOVRA__THEORY__UF__HO_EXTENSION_H
#define TOVRA__THEORY__UF__HO_EXTENSION_H

#include <cstdint>
#include <set>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/skolem_lemma.h"

namespace tovra::internal::theory {

class TheoryInferenceManager;
class TheoryModel;
class TheoryState;

namespace uf {

class LambdaLift;

class HoExtension : protected EnvObj
{
 public:
  HoExtension(Env& env,
              TheoryState& state,
              TheoryInferenceManager& im,
              LambdaLift& ll);

  TrustNode ppRewrite(Node node, std::vector<SkolemLemma>& lems);
  /** Sends the extensionality lemma of a function disequality. */
  uint32_t applyExtensionality(TNode deq);
  /** The number of lemmas sent. */
  uint32_t check();
  bool collectModelInfoHo(TheoryModel* m, const std::set<Node>& termSet);
  void computeRelevantTerms(std::set<Node>& termSet);
};

}  // namespace uf
}  // namespace tovra::internal::theory

#endif
