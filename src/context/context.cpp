#include "context/context.h"

#include <new>
#include <ostream>
#include <string>

#include "util/fatal_stream.h"

namespace tovra::context {

Context::Context()
    : d_memory(new ContextMemoryManager()),
      d_prePopListeners(nullptr),
      d_postPopListeners(nullptr)
{
  Scope* bottom = new (d_memory->newDataFor<Scope>()) Scope(this, d_memory.get(), 0);
  d_scopes.push_back(bottom);
}

Context::~Context()
{
  while (getLevel() != 0)
  {
    pop();
  }
  // Objects still on the context have no copies left; detaching them lets
  // them be destroyed after the context without touching freed memory.
  bottomScope()->~Scope();
  d_memory.reset();
  detachListeners(&d_prePopListeners);
  detachListeners(&d_postPopListeners);
}

void Context::push()
{
  d_memory->push();
  Scope* scope = new (d_memory->newDataFor<Scope>())
      Scope(this, d_memory.get(), getLevel() + 1);
  try
  {
    d_scopes.push_back(scope);
  }
  catch (...)
  {
    scope->~Scope();
    d_memory->pop();
    throw;
  }
}

void Context::pop()
{
  AlwaysAssert(getLevel() > 0) << "Context::pop() called at level 0";
  notifyListeners(d_prePopListeners);
  Scope* top = d_scopes.back();
  d_scopes.pop_back();
  top->~Scope();
  d_memory->pop();
  notifyListeners(d_postPopListeners);
}

void Context::popto(uint32_t toLevel)
{
  while (getLevel() > toLevel)
  {
    pop();
  }
}

void Context::addNotifyObjPre(ContextNotifyObj* listener)
{
  addListener(&d_prePopListeners, listener);
}

void Context::addNotifyObjPost(ContextNotifyObj* listener)
{
  addListener(&d_postPopListeners, listener);
}

void Context::addListener(ContextNotifyObj** head, ContextNotifyObj* listener)
{
  listener->d_nextListener = *head;
  if (*head != nullptr)
  {
    (*head)->d_listenerLink = &listener->d_nextListener;
  }
  listener->d_listenerLink = head;
  *head = listener;
}

void Context::notifyListeners(ContextNotifyObj* head)
{
  // The next listener is read first: a listener may unregister itself.
  ContextNotifyObj* listener = head;
  while (listener != nullptr)
  {
    ContextNotifyObj* next = listener->d_nextListener;
    listener->contextNotifyPop();
    listener = next;
  }
}

void Context::detachListeners(ContextNotifyObj** head)
{
  ContextNotifyObj* listener = *head;
  while (listener != nullptr)
  {
    ContextNotifyObj* next = listener->d_nextListener;
    listener->d_nextListener = nullptr;
    listener->d_listenerLink = nullptr;
    listener = next;
  }
  *head = nullptr;
}

Context::ScopedPush::ScopedPush(Context* context)
    : d_context(context), d_scope(context->getTopScope())
{
  d_context->push();
}

Context::ScopedPush::~ScopedPush()
{
  d_context->pop();
  AlwaysAssert(d_context->getTopScope() == d_scope)
      << "Context::ScopedPush observed an uneven Context (at pop, top scope "
         "doesn't match what it was at the time the ScopedPush was applied)";
}

Scope::Scope(Context* context, ContextMemoryManager* memory, uint32_t level)
    : d_scopeContext(context),
      d_scopeMemory(memory),
      d_level(level),
      d_savedObjects(nullptr)
{
}

Scope::~Scope()
{
  while (d_savedObjects != nullptr)
  {
    d_savedObjects = d_savedObjects->restoreAndContinue();
  }
  for (ContextObj* obj : d_deleteQueue)
  {
    obj->deleteObject();
  }
}

ContextObj::ContextObj(Context* context)
    : d_ownerScope(context->bottomScope()), d_savedCopy(nullptr)
{
  d_nextInScope = d_ownerScope->d_savedObjects;
  if (d_nextInScope != nullptr)
  {
    d_nextInScope->d_linkToThis = &d_nextInScope;
  }
  d_linkToThis = &d_ownerScope->d_savedObjects;
  d_ownerScope->d_savedObjects = this;
}

ContextObj::ContextObj(const ContextObj& other)
    : d_ownerScope(other.d_ownerScope),
      d_savedCopy(other.d_savedCopy),
      d_nextInScope(other.d_nextInScope),
      d_linkToThis(other.d_linkToThis)
{
}

ContextObj::~ContextObj()
{
  // Normally destroy() has run. When a subclass constructor failed it has
  // not: the object must still leave every scope list, though its copies
  // can no longer be restored.
  if (d_linkToThis != nullptr)
  {
    detach(false);
  }
}

void ContextObj::deleteObject()
{
  void* storage = dynamic_cast<void*>(this);
  this->~ContextObj();
  ::operator delete(storage);
}

void* ContextObj::operator new(size_t size) { return ::operator new(size); }

void ContextObj::operator delete(void*)
{
  AlwaysAssert(false) << "It is not allowed to delete a ContextObj this way!";
}

void ContextObj::update()
{
  Scope* top = d_ownerScope->d_scopeContext->getTopScope();
  ContextObj* copy = save(d_ownerScope->d_scopeMemory);
  // The copy keeps the object's place in the old owner's list.
  if (d_nextInScope != nullptr)
  {
    d_nextInScope->d_linkToThis = &copy->d_nextInScope;
  }
  *d_linkToThis = copy;
  d_ownerScope = top;
  d_savedCopy = copy;
  d_nextInScope = top->d_savedObjects;
  if (d_nextInScope != nullptr)
  {
    d_nextInScope->d_linkToThis = &d_nextInScope;
  }
  d_linkToThis = &top->d_savedObjects;
  top->d_savedObjects = this;
}

ContextObj* ContextObj::restoreAndContinue()
{
  ContextObj* next = d_nextInScope;
  if (d_savedCopy == nullptr)
  {
    d_ownerScope = nullptr;
    d_nextInScope = nullptr;
    d_linkToThis = nullptr;
  }
  else
  {
    // restore may queue the object for deletion in the scope being popped,
    // which is still its owner here.
    restore(d_savedCopy);
    takePlaceOf(d_savedCopy);
  }
  return next;
}

void ContextObj::detach(bool restoreCopies)
{
  while (true)
  {
    unlinkFromList();
    if (d_savedCopy == nullptr)
    {
      break;
    }
    ContextObj* copy = d_savedCopy;
    if (restoreCopies)
    {
      restore(copy);
    }
    takePlaceOf(copy);
  }
  d_ownerScope = nullptr;
  d_nextInScope = nullptr;
  d_linkToThis = nullptr;
}

void ContextObj::unlinkFromList()
{
  if (d_linkToThis == nullptr)
  {
    return;  // detached when its context was destroyed
  }
  if (d_nextInScope != nullptr)
  {
    d_nextInScope->d_linkToThis = d_linkToThis;
  }
  *d_linkToThis = d_nextInScope;
}

void ContextObj::takePlaceOf(ContextObj* copy)
{
  d_ownerScope = copy->d_ownerScope;
  d_savedCopy = copy->d_savedCopy;
  d_nextInScope = copy->d_nextInScope;
  d_linkToThis = copy->d_linkToThis;
  if (d_nextInScope != nullptr)
  {
    d_nextInScope->d_linkToThis = &d_nextInScope;
  }
  *d_linkToThis = this;
}

ContextNotifyObj::ContextNotifyObj(Context* context, bool preNotify)
    : d_nextListener(nullptr), d_listenerLink(nullptr)
{
  if (preNotify)
  {
    context->addNotifyObjPre(this);
  }
  else
  {
    context->addNotifyObjPost(this);
  }
}

ContextNotifyObj::~ContextNotifyObj()
{
  if (d_nextListener != nullptr)
  {
    d_nextListener->d_listenerLink = d_listenerLink;
  }
  if (d_listenerLink != nullptr)
  {
    *d_listenerLink = d_nextListener;
  }
}

std::ostream& operator<<(std::ostream& out, const Scope& scope)
{
  out << "Scope " << scope.d_level << " [" << static_cast<const void*>(&scope)
      << "]:";
  for (ContextObj* obj = scope.d_savedObjects; obj != nullptr;
       obj = obj->d_nextInScope)
  {
    out << " <--> " << static_cast<const void*>(obj);
    if (obj->d_ownerScope != &scope)
    {
      out << " XXX bad scope" << std::endl;
    }
  }
  return out << " --> NULL";
}

std::ostream& operator<<(std::ostream& out, const Context& context)
{
  static const std::string separator(79, '-');
  for (auto it = context.d_scopes.rbegin(); it != context.d_scopes.rend(); ++it)
  {
    out << separator << std::endl << **it << std::endl;
  }
  return out << separator << std::endl;
}

}  // namespace tovra::context
