// Feeds arbitrary bytes to the input parser: every input must end in
// commands, terms or a parse error, never in a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tovra/tovra_command.h"
#include "tovra/tovra_parser.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_term_manager.h"

namespace {

const char* s_preamble =
    "(declare-sort U 0)(declare-const a U)(declare-const b U)"
    "(declare-fun f (U) U)(declare-fun P (U) Bool)(declare-const p Bool)"
    "(declare-const p U)";

void runPreamble(tovra::Solver& solver,
                 tovra::parser::SymbolManager& sm,
                 tovra::parser::InputParser& ip)
{
  ip.setStringInput(
      tovra::modes::InputLanguage::SMT_LIB_2_6, s_preamble, "preamble");
  std::stringstream out;
  for (tovra::parser::Command c = ip.nextCommand(); !c.isNull();
       c = ip.nextCommand())
  {
    c.invoke(&solver, &sm, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
  {
    return 0;
  }
  // The first byte picks the language, the parsing mode and commands or terms.
  uint8_t mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  tovra::TermManager tm;
  tovra::Solver solver(tm);
  if (mode & 2)
  {
    solver.setOption("parsing-mode", (mode & 4) ? "strict" : "lenient");
  }
  tovra::parser::SymbolManager sm(tm);
  tovra::parser::InputParser ip(&solver, &sm);
  tovra::modes::InputLanguage lang =
      (mode & 1) ? tovra::modes::InputLanguage::SYGUS_2_1
                 : tovra::modes::InputLanguage::SMT_LIB_2_6;
  try
  {
    solver.setLogic("ALL");
    runPreamble(solver, sm, ip);
    ip.setStringInput(lang, text, "fuzz");
    if (mode & 8)
    {
      while (!ip.nextTerm().isNull())
      {
      }
    }
    else
    {
      while (!ip.nextCommand().isNull())
      {
      }
    }
  }
  catch (const tovra::TOVRAApiException&)
  {
  }
  return 0;
}
