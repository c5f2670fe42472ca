#include "printer/printer.h"

#include <array>
#include <ostream>

#include "expr/type_node.h"
#include "options/io_utils.h"
#include "printer/smt2/smt2_printer.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

namespace {
/** One printer per language and thread, released when the thread ends. */
thread_local std::array<std::unique_ptr<Printer>, 3> s_printers;
}  // namespace

Printer::~Printer() {}

std::unique_ptr<Printer> Printer::makePrinter(Language lang)
{
  switch (lang)
  {
    case Language::LANG_SMTLIB_V2_6:
    case Language::LANG_SYGUS_V2:
      return std::make_unique<printer::smt2::Smt2Printer>();
    case Language::LANG_AST: throwNotYetSupported("the AST printer");
    default: Unhandled() << lang;
  }
}

Printer* Printer::getPrinter(Language lang)
{
  if (lang == Language::LANG_AUTO)
  {
    lang = Language::LANG_SMTLIB_V2_6;
  }
  int32_t i = static_cast<int32_t>(lang);
  if (i < 0 || i > 2)
  {
    Unhandled() << lang;
  }
  if (!s_printers[i])
  {
    s_printers[i] = makePrinter(lang);
  }
  return s_printers[i].get();
}

Printer* Printer::getPrinter(std::ostream& out)
{
  return getPrinter(options::ioutils::getOutputLanguage(out));
}

void Printer::toStream(std::ostream& out, const TypeNode& t) const
{
  toStream(out, t.toTNode());
}

}  // namespace tovra::internal
