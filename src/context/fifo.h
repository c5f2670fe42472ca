// A first-in first-out queue over one vector that keeps its storage: the
// taken elements are dropped at once when the queue runs empty, so a queue
// that is filled and drained over and over allocates only while it grows
// to its largest length.
#ifndef TOVRA__CONTEXT__FIFO_H
#define TOVRA__CONTEXT__FIFO_H

#include <cstddef>
#include <vector>

namespace tovra::context {

template <class T>
class Fifo
{
 public:
  bool empty() const { return d_front == d_elements.size(); }
  size_t size() const { return d_elements.size() - d_front; }

  void push_back(const T& t) { d_elements.push_back(t); }

  /** Reuses the place of a taken element when there is one. */
  void push_front(const T& t)
  {
    if (d_front > 0)
    {
      d_elements[--d_front] = t;
    }
    else
    {
      d_elements.insert(d_elements.begin(), t);
    }
  }

  const T& front() const { return d_elements[d_front]; }

  void pop_front()
  {
    if (++d_front == d_elements.size())
    {
      clear();
    }
  }

  void clear()
  {
    d_elements.clear();
    d_front = 0;
  }

 private:
  std::vector<T> d_elements;
  /** The position of the front element. */
  size_t d_front = 0;
};

}  // namespace tovra::context

#endif
