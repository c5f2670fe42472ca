#include "util/tovraostream.h"

namespace tovra::internal {

Tovraostream nullStream;

const std::string Tovraostream::s_tab = "  ";
const int Tovraostream::s_indentIosIndex = std::ios_base::xalloc();

Tovraostream& Tovraostream::operator<<(std::ostream& (*manip)(std::ostream&))
{
  if (d_os != nullptr)
  {
    *d_os << manip;
  }
  if (manip == d_endl)
  {
    d_firstColumn = true;
  }
  return *this;
}

void Tovraostream::indentIfFirstColumn()
{
  if (!d_firstColumn)
  {
    return;
  }
  d_firstColumn = false;
  long level = d_os->iword(s_indentIosIndex);
  for (long i = 0; i < level; ++i)
  {
    *d_os << s_tab;
  }
}

IndentedScope::IndentedScope(Tovraostream& out) : d_out(out)
{
  if (std::ostream* os = d_out.getStream())
  {
    ++os->iword(Tovraostream::s_indentIosIndex);
  }
}

IndentedScope::~IndentedScope()
{
  if (std::ostream* os = d_out.getStream())
  {
    long& level = os->iword(Tovraostream::s_indentIosIndex);
    if (level > 0)
    {
      --level;
    }
  }
}

}  // namespace tovra::internal
