// Backtrackable state: a context is a stack of scopes; backtrackable objects
// save a copy of themselves at their first change on a level and get it back
// when that level is popped.
#ifndef TOVRA__CONTEXT__CONTEXT_H
#define TOVRA__CONTEXT__CONTEXT_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <vector>

#include "context/context_mm.h"

namespace tovra::context {

class Context;
class Scope;
class ContextObj;
class ContextNotifyObj;

std::ostream& operator<<(std::ostream& out, const Context& context);
std::ostream& operator<<(std::ostream& out, const Scope& scope);

/**
 * A stack of levels, 0 at creation. Popping a level restores every object
 * changed at that level, at a cost proportional to the number of those
 * objects (plus the pop listeners), never to the number of all objects.
 */
class Context
{
 public:
  /**
   * Opens a level for the extent of a block; the block must leave the
   * context at the level it found it.
   */
  class ScopedPush
  {
   public:
    ScopedPush(Context* context);
    ~ScopedPush();
    ScopedPush(const ScopedPush&) = delete;
    ScopedPush& operator=(const ScopedPush&) = delete;

   private:
    Context* d_context;
    const Scope* d_scope;
  };

  Context();
  /** Pops every level (notifying listeners) and detaches what remains. */
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  uint32_t getLevel() const { return static_cast<uint32_t>(d_scopes.size() - 1); }
  Scope* getTopScope() const { return d_scopes.back(); }
  Scope* bottomScope() const { return d_scopes.front(); }

  void push();
  /** Closes the top level; level 0 cannot be popped. */
  void pop();
  /** Pops until the level is at most toLevel. */
  void popto(uint32_t toLevel);

  /** Listeners are notified most recently registered first. */
  void addNotifyObjPre(ContextNotifyObj* listener);
  void addNotifyObjPost(ContextNotifyObj* listener);

 private:
  friend std::ostream& operator<<(std::ostream& out, const Context& context);

  static void addListener(ContextNotifyObj** head, ContextNotifyObj* listener);
  static void notifyListeners(ContextNotifyObj* head);
  static void detachListeners(ContextNotifyObj** head);

  std::unique_ptr<ContextMemoryManager> d_memory;
  /** Entry i is the scope of level i; entry 0 lives as long as the context. */
  std::vector<Scope*> d_scopes;
  ContextNotifyObj* d_prePopListeners;
  ContextNotifyObj* d_postPopListeners;
};

/**
 * The objects first changed at one level. A scope lives in the context
 * memory of its own level and is destroyed only by its context.
 */
class Scope
{
 public:
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  uint32_t getLevel() const { return d_level; }
  Context* getContext() const { return d_scopeContext; }

  /** Deletes the object when this scope is destroyed, after all restores. */
  void enqueueToGarbageCollect(ContextObj* obj) { d_deleteQueue.push_back(obj); }

 private:
  friend class Context;
  friend class ContextObj;
  friend std::ostream& operator<<(std::ostream& out, const Scope& scope);

  Scope(Context* context, ContextMemoryManager* memory, uint32_t level);
  /** Restores every object of the list, newest first, then deletes the queue. */
  ~Scope();

  Context* d_scopeContext;
  ContextMemoryManager* d_scopeMemory;
  uint32_t d_level;
  ContextObj* d_savedObjects;
  std::vector<ContextObj*> d_deleteQueue;
};

/**
 * Base of every backtrackable object. Every operation of a subclass that
 * changes state calls prepareWrite first; every subclass destructor calls
 * destroy before releasing its own members.
 *
 * Objects are members of their owners, or are made with the ordinary
 * allocator and freed with deleteObject: the ordinary delete is a fatal
 * error, since it would bypass the owner's order of destruction.
 */
class ContextObj
{
 protected:
  /** A copy of this object in the given memory (its newData). */
  virtual ContextObj* save(ContextMemoryManager* pCMM) = 0;
  /** Takes the state back from a copy and releases what the copy owns. */
  virtual void restore(ContextObj* pContextObjRestore) = 0;

 public:
  /** Links the object into the bottom scope, whatever the current level. */
  ContextObj(Context* context);
  virtual ~ContextObj();
  ContextObj& operator=(const ContextObj&) = delete;

  /** Runs the destructor, then releases the storage to the ordinary heap. */
  void deleteObject();

  static void* operator new(size_t size);
  /** Copies are placed in context memory; they are never deleted. */
  static void* operator new(size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
  /** Fatal: objects are freed by their owner or by deleteObject. */
  static void operator delete(void* ptr);

  bool isAtTopScope() const
  {
    return d_ownerScope == d_ownerScope->d_scopeContext->getTopScope();
  }

 protected:
  /** Copies the four base fields; used only by the subclasses' save. */
  ContextObj(const ContextObj& other);

  void prepareWrite()
  {
    if (!isAtTopScope())
    {
      update();
    }
  }

  /** Detaches the object and all its copies, restoring each copy. */
  void destroy() { detach(true); }

  void enqueueToGarbageCollect() { d_ownerScope->enqueueToGarbageCollect(this); }

 private:
  friend class Scope;
  friend std::ostream& operator<<(std::ostream& out, const Scope& scope);

  /** Saves the object and moves it into the top scope. */
  void update();
  /** Restores from the newest copy; returns the next object of the list. */
  ContextObj* restoreAndContinue();
  void detach(bool restoreCopies);
  void unlinkFromList();
  /** Puts the object where the copy was, with the copy's base fields. */
  void takePlaceOf(ContextObj* copy);

  Scope* d_ownerScope;
  ContextObj* d_savedCopy;
  ContextObj* d_nextInScope;
  ContextObj** d_linkToThis;
};

/** A listener told about every pop of its context. */
class ContextNotifyObj
{
 protected:
  virtual void contextNotifyPop() = 0;

 public:
  /** Registers with the pre-pop list when preNotify, else the post-pop list. */
  ContextNotifyObj(Context* context, bool preNotify);
  virtual ~ContextNotifyObj();
  ContextNotifyObj(const ContextNotifyObj&) = delete;
  ContextNotifyObj& operator=(const ContextNotifyObj&) = delete;

 private:
  friend class Context;

  ContextNotifyObj* d_nextListener;
  ContextNotifyObj** d_listenerLink;
};

}  // namespace tovra::context

#endif
