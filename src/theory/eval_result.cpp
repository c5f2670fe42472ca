#include "theory/eval_result.h"

#include <new>

#include "expr/node_manager.h"

namespace tovra::internal::theory {

EvalResult::EvalResult(bool b) : d_tag(EVAL_BOOL), d_bool(b) {}

EvalResult::EvalResult(const BitVector& bv) : d_tag(EVAL_BITVECTOR)
{
  new (&d_bv) BitVector(bv);
}

EvalResult::EvalResult(const Rational& q) : d_tag(EVAL_RATIONAL)
{
  new (&d_rat) Rational(q);
}

EvalResult::EvalResult(const String& str) : d_tag(EVAL_STRING)
{
  new (&d_str) String(str);
}

EvalResult::EvalResult(const UninterpretedSortValue& v)
    : d_tag(EVAL_UNINTERPRETED)
{
  new (&d_uc) UninterpretedSortValue(v);
}

EvalResult::EvalResult(const EvalResult& other) : d_tag(EVAL_INVALID)
{
  copyFrom(other);
}

EvalResult& EvalResult::operator=(const EvalResult& other)
{
  if (this != &other)
  {
    release();
    copyFrom(other);
  }
  return *this;
}

EvalResult::~EvalResult() { release(); }

void EvalResult::copyFrom(const EvalResult& other)
{
  switch (other.d_tag)
  {
    case EVAL_BOOL: d_bool = other.d_bool; break;
    case EVAL_BITVECTOR: new (&d_bv) BitVector(other.d_bv); break;
    case EVAL_RATIONAL: new (&d_rat) Rational(other.d_rat); break;
    case EVAL_STRING: new (&d_str) String(other.d_str); break;
    case EVAL_UNINTERPRETED:
      new (&d_uc) UninterpretedSortValue(other.d_uc);
      break;
    default: break;
  }
  d_tag = other.d_tag;
}

void EvalResult::release()
{
  switch (d_tag)
  {
    case EVAL_BITVECTOR: d_bv.~BitVector(); break;
    case EVAL_RATIONAL: d_rat.~Rational(); break;
    case EVAL_STRING: d_str.~String(); break;
    case EVAL_UNINTERPRETED: d_uc.~UninterpretedSortValue(); break;
    default: break;
  }
  d_tag = EVAL_INVALID;
}

Node EvalResult::toNode(const TypeNode& tn) const
{
  NodeManager* nm = tn.getNodeManager();
  switch (d_tag)
  {
    case EVAL_BOOL: return nm->mkConst(d_bool);
    case EVAL_BITVECTOR: return nm->mkConst(d_bv);
    case EVAL_RATIONAL: return NodeManager::mkConstRealOrInt(tn, d_rat);
    case EVAL_STRING: return nm->mkConst(d_str);
    case EVAL_UNINTERPRETED: return nm->mkConst(d_uc);
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory
