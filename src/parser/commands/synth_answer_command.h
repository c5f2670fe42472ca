// The bases of the interpolation and abduction queries, which answer with a
// predicate printed as a definition under the name of the query.
#ifndef TOVRA__PARSER__COMMANDS__SYNTH_ANSWER_COMMAND_H
#define TOVRA__PARSER__COMMANDS__SYNTH_ANSWER_COMMAND_H

#include <string>

#include "parser/commands/cmd.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_term.h"

namespace tovra::parser {

class SynthAnswerCommand : public Cmd
{
 public:
  Term getResult() const { return d_result; }
  /** "(define-fun <name> () Bool <answer>)", or "fail". */
  void printResult(Solver* solver, std::ostream& out) const override;

 protected:
  SynthAnswerCommand() = default;
  explicit SynthAnswerCommand(const std::string& name) : d_name(name) {}

  std::string d_name;
  Term d_result;
};

/** A first query: the name to answer under, the conjecture and a grammar. */
class SynthConjectureCommand : public SynthAnswerCommand
{
 public:
  Term getConjecture() const { return d_conj; }
  Grammar* getGrammar() const { return d_grammar; }

 protected:
  /** The grammar may be null; it is not owned and must outlive the command. */
  SynthConjectureCommand(const std::string& name,
                         const Term& conj,
                         Grammar* g)
      : SynthAnswerCommand(name), d_conj(conj), d_grammar(g)
  {
  }

  Term d_conj;
  Grammar* d_grammar;
};

}  // namespace tovra::parser

#endif
