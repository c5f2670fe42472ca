// Rewrites the atoms of theory lemmas with the substitutions learned at
// decision level zero, mapping each atom to a canonical representative so
// that lemmas reuse atoms that already have SAT literals.
#ifndef TOVRA__PROP__LEMMA_INPROCESS_H
#define TOVRA__PROP__LEMMA_INPROCESS_H

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

namespace theory {
class TrustSubstitutionMap;
}

namespace prop {

class CnfStream;
class ZeroLevelLearner;

class LemmaInprocess : protected EnvObj
{
 public:
  LemmaInprocess(Env& env, CnfStream* cs, ZeroLevelLearner& zll);
  ~LemmaInprocess() override {}
  LemmaInprocess(const LemmaInprocess&) = delete;
  LemmaInprocess& operator=(const LemmaInprocess&) = delete;

  /** The lemma with its atoms rewritten; conflicts pass unchanged. */
  TrustNode inprocessLemma(TrustNode& trn);
  Node processInternal(const Node& lem);

 private:
  CnfStream* d_cs;
  theory::TrustSubstitutionMap& d_tsmap;
  /** simplified atom -> the atom that stands for it in lemmas. */
  context::CDHashMap<Node, Node> d_subsLitMap;
  /** The equalities already conjoined to a lemma. */
  context::CDHashSet<Node> d_eqLitLemmas;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
