// The base class of user plug-ins: the solver asks a registered plug-in for
// lemmas at each check and tells it of SAT clauses and theory lemmas. A
// plug-in must live as long as a solver may call it.
#ifndef TOVRA__TOVRA_PLUGIN_H
#define TOVRA__TOVRA_PLUGIN_H

#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_term.h"

namespace tovra {

class Plugin
{
  friend class Solver;

 public:
  Plugin(TermManager& tm);
  virtual ~Plugin();

  /** The lemmas to add; none by default. */
  virtual std::vector<Term> check();
  /** Told of a clause the SAT solver learned; ignored by default. */
  virtual void notifySatClause(const Term& clause);
  /** Told of a lemma a theory sent; ignored by default. */
  virtual void notifyTheoryLemma(const Term& lemma);
  virtual std::string getName() = 0;

 private:
  /** What the solver's engine calls. */
  std::shared_ptr<PluginInternal> d_pExtToInt;
};

}  // namespace tovra

#endif
