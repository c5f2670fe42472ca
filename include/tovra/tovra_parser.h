// The text front end: an input parser reads SMT-LIB 2.6 or SyGuS 2.1 text
// from a file, a stream or a string into commands and terms; a symbol
// manager holds the declarations, names and logic that the commands and
// later inputs share.
#ifndef TOVRA__TOVRA_PARSER_H
#define TOVRA__TOVRA_PARSER_H

#include <istream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tovra/tovra_command.h"
#include "tovra/tovra_enums.h"
#include "tovra/tovra_parser_exception.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"

namespace tovra {

class Solver;
class TermManager;

namespace parser {

class Parser;
class SymManager;

/** The public face of the symbol manager; copies are not shared. */
class SymbolManager
{
 public:
  SymbolManager(TermManager& tm);
  SymbolManager(Solver* slv);
  ~SymbolManager();

  bool isLogicSet() const;
  const std::string& getLogic() const;
  std::vector<Sort> getDeclaredSorts() const;
  std::vector<Term> getDeclaredTerms() const;
  std::map<Term, std::string> getNamedTerms() const;

  /** The internal symbol manager, shared with the commands. */
  SymManager* toSymManager();

 private:
  std::shared_ptr<SymManager> d_sm;
};

/** Reads commands and terms from one input at a time. */
class InputParser
{
 public:
  InputParser(Solver* solver, SymbolManager* sm);
  InputParser(Solver* solver);
  ~InputParser();

  InputParser(const InputParser&) = delete;
  InputParser& operator=(const InputParser&) = delete;

  Solver* getSolver();
  SymbolManager* getSymbolManager();

  void setFileInput(modes::InputLanguage lang, const std::string& filename);
  void setStreamInput(modes::InputLanguage lang,
                      std::istream& input,
                      const std::string& name);
  void setStringInput(modes::InputLanguage lang,
                      const std::string& input,
                      const std::string& name);
  /** Starts text handed over piece by piece, in whole commands. */
  void setIncrementalStringInput(modes::InputLanguage lang,
                                 const std::string& name);
  void appendIncrementalStringInput(const std::string& input);

  /** The next command; the null command at the end of the input. */
  Command nextCommand();
  /** The next term; the null term at the end of the input. */
  Term nextTerm();
  bool done() const;

 private:
  void initialize();
  /** Reconciles the logics of the solver and the symbol manager. */
  void initializeInternal();
  /** A new parser over the emptied incremental buffer. */
  void makeIncrementalParser();

  Solver* d_solver;
  std::unique_ptr<SymbolManager> d_allocSm;
  SymbolManager* d_sm;
  std::stringstream d_istringStream;
  bool d_usingIStringStream;
  modes::InputLanguage d_istringLang;
  std::string d_istringName;
  std::shared_ptr<Parser> d_parser;
};

}  // namespace parser
}  // namespace tovra

#endif
