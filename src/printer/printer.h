// The interface through which terms, sorts and kinds are written in an
// output language. Callers ask for the printer of a stream's language.
#ifndef TOVRA__PRINTER__PRINTER_H
#define TOVRA__PRINTER__PRINTER_H

#include <iosfwd>
#include <memory>

#include "expr/kind.h"
#include "expr/node.h"
#include "options/language.h"

namespace tovra::internal {

class TypeNode;

class Printer
{
 public:
  virtual ~Printer();

  /** A new printer of the language. */
  static std::unique_ptr<Printer> makePrinter(Language lang);
  /** The calling thread's printer of the language, made on first use. */
  static Printer* getPrinter(Language lang);
  /** The printer of the stream's output language. */
  static Printer* getPrinter(std::ostream& out);

  /** Writes a term. */
  virtual void toStream(std::ostream& out, TNode n) const = 0;
  /** Writes a kind in this printer's naming of kinds. */
  virtual void toStream(std::ostream& out, Kind k) const = 0;
  /** Writes a sort. */
  virtual void toStream(std::ostream& out, const TypeNode& t) const;

 protected:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
};

}  // namespace tovra::internal

#endif
