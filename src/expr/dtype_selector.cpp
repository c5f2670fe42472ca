#include "expr/dtype_selector.h"

#include <ostream>
#include <utility>

namespace tovra::internal {

DTypeSelector::DTypeSelector(std::string name, Node selector, Node updater)
    : d_name(std::move(name)),
      d_selector(std::move(selector)),
      d_updater(std::move(updater)),
      d_resolved(false)
{
}

std::string DTypeSelector::getName() const
{
  return d_name.substr(0, d_name.find('\0'));
}

TypeNode DTypeSelector::getType() const
{
  // A self marker has no sort before resolution.
  return d_selector.isNull() ? TypeNode::null() : d_selector.getType();
}

TypeNode DTypeSelector::getRangeType() const
{
  // Before resolution the placeholder's sort is the declared sort itself.
  TypeNode t = getType();
  return t.isDatatypeSelector() ? t.getDatatypeSelectorRangeType() : t;
}

void DTypeSelector::toStream(std::ostream& out) const
{
  out << getName() << ": ";
  if (d_resolved)
  {
    // Sorts print without let-binding.
    out << getRangeType();
    return;
  }
  if (d_selector.isNull())
  {
    size_t nul = d_name.find('\0');
    std::string dt = nul == std::string::npos ? "" : d_name.substr(nul + 1);
    out << (dt.empty() ? "[self]" : dt);
    return;
  }
  out << "unresolved";
}

std::ostream& operator<<(std::ostream& out, const DTypeSelector& arg)
{
  arg.toStream(out);
  return out;
}

}  // namespace tovra::internal
