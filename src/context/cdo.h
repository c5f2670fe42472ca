// A backtrackable cell holding one value.
#ifndef TOVRA__CONTEXT__CDO_H
#define TOVRA__CONTEXT__CDO_H

#include <new>
#include <utility>

#include "context/context.h"

namespace tovra::context {

/**
 * A value whose every change is undone when the level at which it happened
 * is popped. Copies hold the value with T's own copy (a reference on a node,
 * the characters of a string), released when the copy is restored.
 */
template <class T>
class CDO : public ContextObj
{
 public:
  CDO(Context* context) : ContextObj(context), d_value(T()) {}

  /**
   * The default value is saved first: above level 0, popping the creation
   * level turns the cell back into the default.
   */
  CDO(Context* context, const T& data) : ContextObj(context), d_value(T())
  {
    set(data);
  }

  ~CDO() override { destroy(); }

  CDO& operator=(const CDO&) = delete;

  void set(const T& data)
  {
    prepareWrite();
    d_value = data;
  }

  CDO& operator=(const T& data)
  {
    set(data);
    return *this;
  }

  const T& get() const { return d_value; }
  operator const T&() const { return d_value; }

 protected:
  CDO(const CDO& other) : ContextObj(other), d_value(other.d_value) {}

  ContextObj* save(ContextMemoryManager* pCMM) override
  {
    return new (pCMM->newDataFor<CDO>()) CDO(*this);
  }

  void restore(ContextObj* pContextObj) override
  {
    CDO* copy = static_cast<CDO*>(pContextObj);
    d_value = std::move(copy->d_value);
    copy->d_value.~T();
  }

 private:
  T d_value;
};

}  // namespace tovra::context

#endif
