// The internal side of a user plug-in: asked for lemmas at checks and told
// of SAT clauses and theory lemmas. The environment keeps the plug-ins in a
// list that the theory engine and the SAT back ends read.
#ifndef TOVRA__SMT__PLUGIN_H
#define TOVRA__SMT__PLUGIN_H

#include <string>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class NodeManager;

class Plugin
{
 public:
  explicit Plugin(NodeManager* nm) : d_nm(nm) {}
  virtual ~Plugin() {}

  /** Lemmas to add, asked for at checks. */
  virtual std::vector<Node> check() = 0;
  /** Told of a clause learned by the SAT solver. */
  virtual void notifySatClause(const Node& clause) = 0;
  /** Told of a lemma sent by a theory. */
  virtual void notifyTheoryLemma(const Node& lemma) = 0;
  virtual std::string getName() = 0;

 protected:
  /** The node manager the derived class builds its terms with. */
  NodeManager* d_nm;
};

}  // namespace tovra::internal

#endif
