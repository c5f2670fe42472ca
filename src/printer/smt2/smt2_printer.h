// The printer of the SMT-LIB and SyGuS output languages: terms and sorts in
// prefix form, kinds by their SMT-LIB names.
#ifndef TOVRA__PRINTER__SMT2__SMT2_PRINTER_H
#define TOVRA__PRINTER__SMT2__SMT2_PRINTER_H

#include <string>

#include "printer/printer.h"

namespace tovra::internal::printer::smt2 {

class Smt2Printer : public Printer
{
 public:
  Smt2Printer() = default;
  ~Smt2Printer() override = default;

  void toStream(std::ostream& out, TNode n) const override;
  void toStream(std::ostream& out, Kind k) const override;
  using Printer::toStream;

  /** The SMT-LIB name of a kind, or its enumerator name when it has none. */
  static std::string smtKindString(Kind k);

 private:
  /**
   * Writes what n itself contributes: true when n is complete, false when
   * its arguments and the closing parenthesis must follow.
   */
  bool toStreamBase(std::ostream& out, TNode n) const;
  void toStreamConstant(std::ostream& out, TNode n) const;
  void toStreamVariable(std::ostream& out, TNode n) const;
};

}  // namespace tovra::internal::printer::smt2

#endif
