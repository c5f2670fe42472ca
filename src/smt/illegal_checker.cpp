#include "smt/illegal_checker.h"

#include <sstream>
#include <vector>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/type_collections.h"
#include "options/options.h"
#include "theory/logic_info.h"
#include "theory/theory_id.h"
#include "util/exception.h"

namespace tovra::internal::smt {

using namespace theory;

IllegalChecker::IllegalChecker(Env& env)
    : EnvObj(env), d_visited(userContext()), d_assertionIndex(userContext(), 0)
{
  const LogicInfo& logic = logicInfo();
  const Options& opts = options();
  if (logic.isTheoryEnabled(THEORY_ARRAYS) && !opts.arrays.arraysExp)
  {
    d_illegalKinds.insert(kind::STORE_ALL);
  }
  if (logic.isTheoryEnabled(THEORY_ARITH) && !opts.arith.arithExp)
  {
    d_illegalKinds.insert(
        {kind::POW,         kind::PI,           kind::EXPONENTIAL,
         kind::SINE,        kind::COSINE,       kind::TANGENT,
         kind::COSECANT,    kind::SECANT,       kind::COTANGENT,
         kind::ARCSINE,     kind::ARCCOSINE,    kind::ARCTANGENT,
         kind::ARCCOSECANT, kind::ARCSECANT,    kind::ARCCOTANGENT,
         kind::SQRT,        kind::IAND,         kind::PIAND,
         kind::POW2,        kind::INTS_LOG2});
  }
  if (logic.isTheoryEnabled(THEORY_DATATYPES) && !opts.datatypes.datatypesExp)
  {
    d_illegalKinds.insert({kind::MATCH, kind::NULLABLE_TYPE});
  }
  if (logic.hasCardinalityConstraints() && !opts.uf.ufCardExp)
  {
    d_illegalKinds.insert(kind::CARDINALITY_CONSTRAINT);
  }
  if (logic.isTheoryEnabled(THEORY_SETS) && !opts.sets.setsCardExp)
  {
    d_illegalKinds.insert(kind::SET_CARD);
  }
  if (logic.isTheoryEnabled(THEORY_SETS) && !opts.sets.relsExp)
  {
    d_illegalKinds.insert(
        {kind::RELATION_TABLE_JOIN, kind::RELATION_TRANSPOSE,
         kind::RELATION_PRODUCT,    kind::RELATION_JOIN,
         kind::RELATION_TCLOSURE,   kind::RELATION_IDEN,
         kind::RELATION_JOIN_IMAGE, kind::RELATION_GROUP,
         kind::RELATION_AGGREGATE,  kind::RELATION_PROJECT});
  }

  // Theories whose option is off lose every kind they own.
  std::unordered_set<TheoryId> illegalTheories;
  if (logic.isTheoryEnabled(THEORY_FP) && !opts.fp.fp)
  {
    illegalTheories.insert(THEORY_FP);
    d_illegalTypes.insert(nodeManager()->roundingModeType());
  }
  if (logic.isTheoryEnabled(THEORY_FF) && !opts.ff.ff)
  {
    illegalTheories.insert(THEORY_FF);
  }
  if (logic.isTheoryEnabled(THEORY_BAGS) && !opts.bags.bags)
  {
    illegalTheories.insert(THEORY_BAGS);
  }
  if (logic.isTheoryEnabled(THEORY_SEP) && !opts.sep.sep)
  {
    illegalTheories.insert(THEORY_SEP);
  }
  if (!illegalTheories.empty())
  {
    for (int32_t k = kind::NULL_KIND + 1; k < kind::LAST_KIND; ++k)
    {
      if (illegalTheories.count(kindToTheoryId(static_cast<Kind>(k))) > 0)
      {
        d_illegalKinds.insert(static_cast<Kind>(k));
      }
    }
  }
}

IllegalChecker::~IllegalChecker() {}

void IllegalChecker::checkAssertions(const context::CDList<Node>& assertionList)
{
  if (d_illegalKinds.empty() && d_illegalTypes.empty())
  {
    return;
  }
  const size_t size = assertionList.size();
  for (size_t i = d_assertionIndex.get(); i < size; ++i)
  {
    const Kind k = checkInternal(assertionList[i]);
    if (k == kind::UNDEFINED_KIND)
    {
      continue;
    }
    std::stringstream ss;
    ss << "Cannot handle assertion with term of kind " << k
       << " in this configuration.";
    if (k == kind::STORE_ALL)
    {
      ss << " Enable the option arrays-exp.";
    }
    else
    {
      switch (kindToTheoryId(k))
      {
        case THEORY_FP: ss << " Enable the option fp."; break;
        case THEORY_FF: ss << " Enable the option ff."; break;
        case THEORY_SEP: ss << " Enable the option sep."; break;
        case THEORY_BAGS: ss << " Enable the option bags."; break;
        default: break;
      }
    }
    throw SafeLogicException(ss.str());
  }
  d_assertionIndex = size;
}

Kind IllegalChecker::checkInternal(TNode n)
{
  // Marks go to d_visited only when the whole term passes: a term refused
  // once must be refused again, not skipped as already seen.
  std::unordered_set<TNode> walked;
  TypeSet types;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (d_visited.contains(cur) || walked.count(cur) > 0)
    {
      continue;
    }
    const Kind k = cur.getKind();
    if (d_illegalKinds.count(k) > 0)
    {
      return k;
    }
    // Symbols are judged by their types, everything else by its kind.
    if (kind::metaKindOf(k) == kind::metakind::VARIABLE)
    {
      expr::getComponentTypes(cur.getType(false), types);
    }
    walked.insert(cur);
    if (NodeManager::hasOperator(k))
    {
      stack.push_back(cur.getOperator());
    }
    stack.insert(stack.end(), cur.begin(), cur.end());
  }
  checkTypes(types);
  for (TNode t : walked)
  {
    d_visited.insert(t);
  }
  return kind::UNDEFINED_KIND;
}

void IllegalChecker::checkTypes(const TypeSet& types) const
{
  if (d_illegalKinds.empty() && d_illegalTypes.empty())
  {
    return;
  }
  TypeSet met = types;
  std::vector<TypeNode> pending(types.begin(), types.end());
  for (size_t i = 0; i < pending.size(); ++i)
  {
    // Copied: the subfields below may grow the list.
    const TypeNode t = pending[i];
    if (t.isDatatype())
    {
      for (const TypeNode& s : t.getDType().getSubfieldTypes())
      {
        if (met.count(s) > 0)
        {
          continue;
        }
        TypeSet collected;
        expr::getComponentTypes(s, collected);
        for (const TypeNode& c : collected)
        {
          if (met.insert(c).second)
          {
            pending.push_back(c);
          }
        }
      }
    }
    if (d_illegalKinds.count(t.getKind()) > 0 || d_illegalTypes.count(t) > 0)
    {
      std::stringstream ss;
      ss << "Cannot handle term with type " << t << " in this configuration";
      throw SafeLogicException(ss.str());
    }
  }
}

}  // namespace tovra::internal::smt
