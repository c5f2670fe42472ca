#include "theory/quantifiers/ematching/var_match_generator.h"

#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

VarMatchGeneratorTermSubs::VarMatchGeneratorTermSubs(Env& env,
                                                     Trigger* tparent,
                                                     Node var,
                                                     Node subs)
    : InstMatchGenerator(env, tparent, Node::null()),
      d_invVar(var),
      d_invTerm(subs)
{
  d_argSlots.push_back(
      static_cast<int64_t>(TermUtil::getInstVarNum(var)));
}

bool VarMatchGeneratorTermSubs::reset(Node eqc)
{
  d_searchEqc = eqc;
  return true;
}

int VarMatchGeneratorTermSubs::getNextMatch(InstMatch& m)
{
  size_t v = static_cast<size_t>(d_argSlots[0]);
  if (!d_searchEqc.isNull())
  {
    Node s = d_invTerm.substitute(TNode(d_invVar), TNode(d_searchEqc));
    s = rewrite(s);
    d_searchEqc = Node::null();
    bool wasEmpty = m.get(v).isNull();
    if (!m.set(v, s))
    {
      d_clearSlot = false;
      return -1;
    }
    d_clearSlot = wasEmpty;
    int ret = continueNextMatch(m);
    if (ret > 0)
    {
      return ret;
    }
  }
  if (d_clearSlot)
  {
    m.reset(v);
    d_clearSlot = false;
  }
  return -1;
}

InferenceId VarMatchGeneratorTermSubs::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING_VAR_GEN;
}

}  // namespace tovra::internal::theory::quantifiers::inst
