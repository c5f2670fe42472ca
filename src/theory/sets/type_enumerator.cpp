#include "theory/sets/type_enumerator.h"

#include <set>

#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "theory/sets/normal_form.h"

namespace tovra::internal::theory::sets {

namespace {
/** The most elements drawn: position 2^63 is the last power of two. */
constexpr size_t s_maxElements = 63;
}  // namespace

SetEnumerator::SetEnumerator(TypeNode type, TypeEnumeratorProperties* tep)
    : TypeEnumeratorBase<SetEnumerator>(type),
      d_elementEnum(type.getSetElementType(), tep),
      d_finished(false),
      d_position(0),
      d_current(type.getNodeManager()->mkConst(EmptySet(type)))
{
}

Node SetEnumerator::operator*()
{
  if (d_finished)
  {
    throw NoMoreValuesException(getType());
  }
  return d_current;
}

SetEnumerator& SetEnumerator::operator++()
{
  if (d_finished)
  {
    return *this;
  }
  ++d_position;
  if (d_position == (uint64_t{1} << d_elements.size()))
  {
    if (d_elementEnum.isFinished() || d_elements.size() == s_maxElements)
    {
      d_finished = true;
      return *this;
    }
    Node e = *d_elementEnum;
    d_elements.push_back(e);
    d_current = getType().getNodeManager()->mkNode(kind::SET_SINGLETON, e);
    ++d_elementEnum;
    return *this;
  }
  std::set<Node> chosen;
  for (size_t j = 0; j < d_elements.size(); ++j)
  {
    if ((d_position >> j) & 1)
    {
      chosen.insert(d_elements[j]);
    }
  }
  d_current = NormalForm::elementsToSet(chosen, getType());
  return *this;
}

}  // namespace tovra::internal::theory::sets
