// Restores the symbol manager's scope level when a parse error leaves a
// binder, let, match or definition half read.
#ifndef TOVRA__PARSER__SCOPE_LEVEL_GUARD_H
#define TOVRA__PARSER__SCOPE_LEVEL_GUARD_H

#include <cstddef>

#include "parser/sym_manager.h"

namespace tovra::parser {

class ScopeLevelGuard
{
 public:
  /**
   * The user scopes that push commands counted are opened first, so that
   * the level recorded is below whatever is opened after.
   */
  explicit ScopeLevelGuard(SymManager* sm) : d_sm(sm), d_level(0), d_active(true)
  {
    d_sm->openUserScopes();
    d_level = d_sm->scopeLevel();
  }

  ~ScopeLevelGuard()
  {
    if (!d_active)
    {
      return;
    }
    // Pops only what was opened since; a failed pop leaves the rest alone.
    try
    {
      for (size_t level = d_sm->scopeLevel(); level > d_level;)
      {
        d_sm->popScope();
        size_t next = d_sm->scopeLevel();
        if (next >= level)
        {
          break;
        }
        level = next;
      }
    }
    catch (...)
    {
    }
  }

  ScopeLevelGuard(const ScopeLevelGuard&) = delete;
  ScopeLevelGuard& operator=(const ScopeLevelGuard&) = delete;

  /** The scopes opened since are meant to stay. */
  void release() { d_active = false; }

 private:
  SymManager* d_sm;
  size_t d_level;
  bool d_active;
};

}  // namespace tovra::parser

#endif
