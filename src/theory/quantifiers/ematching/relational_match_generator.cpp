#include "theory/quantifiers/ematching/relational_match_generator.h"

#include "expr/node_manager.h"
#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/term_util.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers::inst {

RelationalMatchGenerator::RelationalMatchGenerator(
    Env& env, Trigger* tparent, Node rtrigger, bool hasPol, bool pol)
    : InstMatchGenerator(env, tparent, Node::null()),
      d_relKind(rtrigger.getKind()),
      d_polarityFixed(hasPol),
      d_polarity(pol)
{
  for (size_t i = 0; i < 2; i++)
  {
    if (rtrigger[i].getKind() == kind::INST_CONSTANT)
    {
      d_var = rtrigger[i];
      d_bound = rtrigger[1 - i];
      if (i == 1 && d_relKind == kind::GEQ)
      {
        d_relKind = kind::LEQ;
      }
      d_varNum = static_cast<int64_t>(TermUtil::getInstVarNum(d_var));
      break;
    }
  }
  AlwaysAssert(!d_var.isNull()) << "Failed to initialize RelationalMatchGenerator";
}

bool RelationalMatchGenerator::reset(Node eqc)
{
  d_tries = 0;
  return true;
}

int RelationalMatchGenerator::getNextMatch(InstMatch& m)
{
  size_t v = static_cast<size_t>(d_varNum);
  bool wasEmpty = m.get(v).isNull();
  NodeManager* nm = nodeManager();
  while (d_tries < 2)
  {
    if (d_tries == 1 && d_polarityFixed)
    {
      break;
    }
    bool wanted = d_tries == 0 ? d_polarity : !d_polarity;
    Node s = d_bound;
    if (!wanted)
    {
      Rational off(d_relKind == kind::GEQ ? -1 : 1);
      s = nm->mkNode(kind::ADD,
                     d_bound,
                     nm->mkConstRealOrInt(d_bound.getType(), off));
    }
    d_tries++;
    if (m.set(v, s))
    {
      int ret = continueNextMatch(m);
      if (ret > 0)
      {
        return ret;
      }
      if (wasEmpty)
      {
        m.reset(v);
      }
    }
  }
  return -1;
}

InferenceId RelationalMatchGenerator::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING_RELATIONAL;
}

}  // namespace tovra::internal::theory::quantifiers::inst
