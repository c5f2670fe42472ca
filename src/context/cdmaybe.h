// A backtrackable optional value.
#ifndef TOVRA__CONTEXT__CDMAYBE_H
#define TOVRA__CONTEXT__CDMAYBE_H

#include <utility>

#include "context/cdo.h"

namespace tovra::context {

/** An optional value that becomes unset again when its level is popped. */
template <class T>
class CDMaybe
{
 public:
  CDMaybe(Context* context) : d_data(context, std::make_pair(false, T())) {}

  bool isSet() const { return d_data.get().first; }

  /** Callers only set an unset value. */
  void set(const T& value) { d_data.set(std::make_pair(true, value)); }

  /** Callers only read a set value. */
  const T& get() const { return d_data.get().second; }

 private:
  CDO<std::pair<bool, T>> d_data;
};

}  // namespace tovra::context

#endif
