// Preprocessing of quantified formulas before the quantifiers engine sees
// them: pre-skolemisation of quantified subformulas of negative polarity
// and aggressive prenexing, each when the options ask for it.
#ifndef TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_PREPROCESS_H
#define TOVRA__THEORY__QUANTIFIERS__QUANTIFIERS_PREPROCESS_H

#include <map>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/quantifiers_rewriter.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersPreprocess : protected EnvObj
{
 public:
  explicit QuantifiersPreprocess(Env& env);
  ~QuantifiersPreprocess() override;

  /**
   * The rewrite of n to its preprocessed form (without proof), or the
   * null trust node when nothing changes. isInst says that n is the body
   * of an instance.
   */
  TrustNode preprocess(Node n, bool isInst = false) const;
  /**
   * n of polarity pol with its negatively occurring quantified
   * subformulas replaced by their skolemised bodies; the skolems are
   * functions of fvs, the variables of the enclosing positive formulas.
   */
  Node preSkolemizeQuantifiers(Node n,
                               bool pol,
                               std::vector<TNode>& fvs) const;
  /** n with its quantifiers moved to the front where polarity allows. */
  Node computePrenexAgg(Node n, std::map<Node, Node>& cache) const;

 private:
  /** Owned, so that its computations need no theory engine. */
  QuantifiersRewriter d_qrew;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
