#include "theory/evaluator.h"

#include <algorithm>
#include <string>

#include "expr/kind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"
#include "theory/bv/theory_bv_utils.h"
#include "theory/rewriter.h"
#include "theory/uf/function_const.h"
#include "util/exception.h"

namespace tovra::internal::theory {

namespace {

/**
 * The operators of arithmetic and strings whose folding is not built
 * yet.
 */
bool isUnbuiltOperator(Kind k)
{
  switch (k)
  {
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::SUB:
    case kind::NEG:
    case kind::ABS:
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL:
    case kind::POW2:
    case kind::INTS_ISPOW2:
    case kind::INTS_LOG2:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
    case kind::IS_INTEGER:
    case kind::TO_INTEGER:
    case kind::TO_REAL:
    case kind::STRING_CONCAT:
    case kind::STRING_LENGTH:
    case kind::STRING_SUBSTR:
    case kind::STRING_CHARAT:
    case kind::STRING_UPDATE:
    case kind::STRING_CONTAINS:
    case kind::STRING_LEQ:
    case kind::STRING_INDEXOF:
    case kind::STRING_REPLACE:
    case kind::STRING_REPLACE_ALL:
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX:
    case kind::STRING_ITOS:
    case kind::STRING_STOI:
    case kind::STRING_TO_CODE:
    case kind::STRING_FROM_CODE:
    case kind::STRING_TO_LOWER:
    case kind::STRING_TO_UPPER:
    case kind::STRING_REV:
    case kind::SEQ_NTH: return true;
    default: return false;
  }
}

/** A left fold of op over the bit-vector values of t's children. */
template <class Op>
BitVector foldBitVectors(TNode t, Evaluator::EvalResults& results, Op op)
{
  BitVector acc = results[t[0]].d_bv;
  for (size_t i = 1, n = t.getNumChildren(); i < n; ++i)
  {
    acc = op(acc, results[t[i]].d_bv);
  }
  return acc;
}

/**
 * The value of t, an application of a bit-vector operator (or of a
 * conversion between bit-vectors and integers) whose children have values;
 * false for an operator without a handler or an argument out of range.
 */
bool evalBitVectorOp(TNode t, Evaluator::EvalResults& results)
{
  using BV = BitVector;
  auto bv = [&results, &t](size_t i) -> const BV& {
    return results[t[i]].d_bv;
  };
  auto set = [&results, &t](const auto& value) {
    results[t] = EvalResult(value);
    return true;
  };
  switch (t.getKind())
  {
    case kind::BITVECTOR_CONCAT:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a.concat(b); }));
    case kind::BITVECTOR_AND:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a & b; }));
    case kind::BITVECTOR_OR:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a | b; }));
    case kind::BITVECTOR_XOR:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a ^ b; }));
    case kind::BITVECTOR_ADD:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a + b; }));
    case kind::BITVECTOR_MULT:
      return set(foldBitVectors(
          t, results, [](const BV& a, const BV& b) { return a * b; }));
    case kind::BITVECTOR_NOT: return set(~bv(0));
    case kind::BITVECTOR_NEG: return set(-bv(0));
    case kind::BITVECTOR_UDIV: return set(bv(0).unsignedDivTotal(bv(1)));
    case kind::BITVECTOR_UREM: return set(bv(0).unsignedRemTotal(bv(1)));
    case kind::BITVECTOR_SHL: return set(bv(0).leftShift(bv(1)));
    case kind::BITVECTOR_ASHR: return set(bv(0).arithRightShift(bv(1)));
    case kind::BITVECTOR_ULT: return set(bv(0).unsignedLessThan(bv(1)));
    case kind::BITVECTOR_ULE: return set(bv(0).unsignedLessThanEq(bv(1)));
    case kind::BITVECTOR_UGT: return set(bv(1).unsignedLessThan(bv(0)));
    case kind::BITVECTOR_UGE: return set(bv(1).unsignedLessThanEq(bv(0)));
    case kind::BITVECTOR_SLT: return set(bv(0).signedLessThan(bv(1)));
    case kind::BITVECTOR_SLE: return set(bv(0).signedLessThanEq(bv(1)));
    case kind::BITVECTOR_SGT: return set(bv(1).signedLessThan(bv(0)));
    case kind::BITVECTOR_SGE: return set(bv(1).signedLessThanEq(bv(0)));
    case kind::BITVECTOR_EXTRACT:
      return set(bv(0).extract(bv::utils::getExtractHigh(t),
                               bv::utils::getExtractLow(t)));
    case kind::BITVECTOR_REPEAT:
    {
      uint32_t count =
          t.getOperator().getConst<BitVectorRepeat>().d_repeatAmount;
      BV acc = bv(0);
      for (uint32_t i = 1; i < count; ++i)
      {
        acc = acc.concat(bv(0));
      }
      return set(acc);
    }
    case kind::BITVECTOR_ZERO_EXTEND:
      return set(bv(0).zeroExtend(
          t.getOperator().getConst<BitVectorZeroExtend>().d_zeroExtendAmount));
    case kind::BITVECTOR_SIGN_EXTEND:
      return set(bv(0).signExtend(
          t.getOperator().getConst<BitVectorSignExtend>().d_signExtendAmount));
    case kind::BITVECTOR_UBV_TO_INT: return set(Rational(bv(0).toInteger()));
    case kind::BITVECTOR_SBV_TO_INT:
      return set(Rational(bv(0).toSignedInteger()));
    case kind::INT_TO_BITVECTOR:
    {
      uint32_t width = t.getOperator().getConst<IntToBitVector>();
      return set(BV(width, results[t[0]].d_rat.getNumerator()));
    }
    case kind::CONST_BITVECTOR_SYMBOLIC:
    {
      Integer width = results[t[1]].d_rat.getNumerator();
      // A width of 0 names no bit-vector sort.
      if (!width.fitsUnsignedInt() || width.isZero())
      {
        return false;
      }
      return set(BV(static_cast<uint32_t>(width.getUnsignedInt()),
                    results[t[0]].d_rat.getNumerator()));
    }
    default: return false;
  }
}

}  // namespace

Evaluator::Evaluator(Rewriter* rr, uint32_t alphaCard)
    : d_rewriter(rr), d_alphaCard(alphaCard)
{
}

Node Evaluator::eval(TNode n,
                     const std::vector<Node>& args,
                     const std::vector<Node>& vals) const
{
  return eval(n, args, vals, std::unordered_map<Node, Node>());
}

Node Evaluator::eval(TNode n,
                     const std::vector<Node>& args,
                     const std::vector<Node>& vals,
                     const std::unordered_map<Node, Node>& presetTerms) const
{
  EvalResults results;
  EvalTerms evalAsNode;
  for (const std::pair<const Node, Node>& p : presetTerms)
  {
    EvalResult r = evalInternal(p.second, args, vals, results, evalAsNode);
    results[p.first] = r;
    if (!r.isValid())
    {
      Node fallback = evalAsNode[p.second];
      if (d_rewriter != nullptr)
      {
        fallback = d_rewriter->rewrite(fallback);
      }
      evalAsNode[p.first] = fallback;
    }
  }
  Node ret = evalInternal(n, args, vals, results, evalAsNode)
                 .toNode(n.getType());
  if (d_rewriter != nullptr)
  {
    if (ret.isNull())
    {
      ret = evalAsNode[n];
    }
    ret = d_rewriter->rewrite(ret);
  }
  return ret;
}

EvalResult Evaluator::evalInternal(TNode n,
                                   const std::vector<Node>& args,
                                   const std::vector<Node>& vals,
                                   EvalResults& results,
                                   EvalTerms& evalAsNode) const
{
  std::vector<TNode> queue{n};
  while (!queue.empty())
  {
    TNode cur = queue.back();
    if (results.find(cur) != results.end())
    {
      queue.pop_back();
      continue;
    }
    bool isVar = cur.getMetaKind() == kind::metakind::VARIABLE;
    bool ready = true;
    bool allValued = !isVar;
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      TNode op = cur.getOperator();
      if (op.isConst())
      {
        // Symbolic indices must be concrete before anything is computed.
        allValued = allValued && cur.getKind() != kind::APPLY_INDEXED_SYMBOLIC;
      }
      else
      {
        EvalResults::const_iterator it = results.find(op);
        if (it == results.end())
        {
          queue.push_back(op);
          ready = false;
        }
        else if (!it->second.isValid())
        {
          allValued = false;
        }
      }
    }
    for (const TNode& child : cur)
    {
      EvalResults::const_iterator it = results.find(child);
      if (it == results.end())
      {
        queue.push_back(child);
        ready = false;
      }
      else if (!it->second.isValid())
      {
        allValued = false;
      }
    }
    if (!ready)
    {
      continue;
    }
    queue.pop_back();
    Node curVal = cur;
    if (!allValued)
    {
      if (isVar)
      {
        std::vector<Node>::const_iterator pos =
            std::find(args.begin(), args.end(), cur);
        if (pos == args.end())
        {
          results[cur] = EvalResult();
          evalAsNode[cur] = cur;
          continue;
        }
        curVal = vals[pos - args.begin()];
      }
      else
      {
        curVal = reconstruct(cur, results, evalAsNode);
        if (d_rewriter != nullptr)
        {
          curVal = d_rewriter->rewrite(curVal);
        }
        else if (curVal.getKind() == kind::APPLY_INDEXED_SYMBOLIC)
        {
          throwNotYetSupported(
              "evaluation of indexed applications with symbolic indices");
        }
      }
      if (curVal.getNumChildren() > 0
          && curVal.getKind() != kind::BITVECTOR_SIZE)
      {
        results[cur] = EvalResult();
        evalAsNode[cur] = curVal;
        continue;
      }
    }
    bool needsReconstruct = allValued;
    Kind k = curVal.getKind();
    switch (k)
    {
      case kind::UNINTERPRETED_SORT_VALUE:
        results[cur] = EvalResult(curVal.getConst<UninterpretedSortValue>());
        break;
      case kind::CONST_BOOLEAN:
        results[cur] = EvalResult(curVal.getConst<bool>());
        break;
      case kind::CONST_RATIONAL:
      case kind::CONST_INTEGER:
        results[cur] = EvalResult(curVal.getConst<Rational>());
        break;
      case kind::CONST_BITVECTOR:
        results[cur] = EvalResult(curVal.getConst<BitVector>());
        break;
      case kind::CONST_STRING:
        results[cur] = EvalResult(curVal.getConst<String>());
        break;
      case kind::NOT:
        results[cur] = EvalResult(!results[cur[0]].d_bool);
        break;
      case kind::AND:
      {
        bool res = true;
        for (const TNode& child : cur)
        {
          if (!results[child].d_bool)
          {
            res = false;
            break;
          }
        }
        results[cur] = EvalResult(res);
        break;
      }
      case kind::OR:
      {
        bool res = false;
        for (const TNode& child : cur)
        {
          if (results[child].d_bool)
          {
            res = true;
            break;
          }
        }
        results[cur] = EvalResult(res);
        break;
      }
      case kind::IMPLIES:
        results[cur] =
            EvalResult(!results[cur[0]].d_bool || results[cur[1]].d_bool);
        break;
      case kind::XOR:
      {
        bool res = false;
        for (const TNode& child : cur)
        {
          res = res != results[child].d_bool;
        }
        results[cur] = EvalResult(res);
        break;
      }
      case kind::ITE:
      {
        EvalResult r =
            results[cur[0]].d_bool ? results[cur[1]] : results[cur[2]];
        results[cur] = r;
        break;
      }
      case kind::EQUAL:
      {
        const EvalResult& lhs = results[cur[0]];
        const EvalResult& rhs = results[cur[1]];
        bool res;
        switch (lhs.getTag())
        {
          case EvalResult::EVAL_BOOL: res = lhs.d_bool == rhs.d_bool; break;
          case EvalResult::EVAL_BITVECTOR: res = lhs.d_bv == rhs.d_bv; break;
          case EvalResult::EVAL_RATIONAL: res = lhs.d_rat == rhs.d_rat; break;
          case EvalResult::EVAL_STRING: res = lhs.d_str == rhs.d_str; break;
          case EvalResult::EVAL_UNINTERPRETED:
            res = lhs.d_uc == rhs.d_uc;
            break;
          default:
            processUnhandled(cur, curVal, results, evalAsNode, needsReconstruct);
            continue;
        }
        results[cur] = EvalResult(res);
        break;
      }
      case kind::APPLY_UF:
        evalApplyUf(cur, args, vals, results, evalAsNode);
        break;
      case kind::BITVECTOR_SIZE:
      {
        // The width of the argument's sort; its value is not needed.
        TypeNode tn = curVal[0].getType();
        if (!tn.isBitVector())
        {
          processUnhandled(cur, curVal, results, evalAsNode, needsReconstruct);
          break;
        }
        results[cur] = EvalResult(Rational(tn.getBitVectorSize()));
        break;
      }
      default:
        if (curVal == cur && evalBitVectorOp(cur, results))
        {
          break;
        }
        if (isUnbuiltOperator(k) && d_rewriter == nullptr)
        {
          throwNotYetSupported(std::string("evaluation of ") + kind::toString(k)
                               + " terms");
        }
        processUnhandled(cur, curVal, results, evalAsNode, needsReconstruct);
        break;
    }
  }
  return results[n];
}

void Evaluator::evalApplyUf(TNode n,
                            const std::vector<Node>& args,
                            const std::vector<Node>& vals,
                            EvalResults& results,
                            EvalTerms& evalAsNode) const
{
  TNode op = n.getOperator();
  // Declared before the tables below, whose keys are subterms of it.
  Node lambda;
  if (op.getKind() == kind::FUNCTION_ARRAY_CONST)
  {
    lambda = uf::FunctionConst::toLambda(op);
  }
  else
  {
    EvalTerms::const_iterator it = evalAsNode.find(op);
    if (it != evalAsNode.end())
    {
      lambda = it->second;
    }
  }
  if (lambda.getKind() != kind::LAMBDA)
  {
    processUnhandled(n, n, results, evalAsNode, true);
    return;
  }
  // The lambda's variables shadow equal variables of the outer
  // substitution: they come first.
  std::vector<Node> lambdaArgs(args);
  std::vector<Node> lambdaVals(vals);
  for (size_t i = 0, nargs = n.getNumChildren(); i < nargs; ++i)
  {
    lambdaArgs.insert(lambdaArgs.begin(), lambda[0][i]);
    lambdaVals.insert(lambdaVals.begin(),
                      results[n[i]].toNode(n[i].getType()));
  }
  // Results under another substitution must not be shared.
  EvalResults lambdaResults;
  EvalTerms lambdaEvalAsNode;
  Node body = lambda[1];
  EvalResult r = evalInternal(
      body, lambdaArgs, lambdaVals, lambdaResults, lambdaEvalAsNode);
  results[n] = r;
  if (!r.isValid())
  {
    evalAsNode[n] = lambdaEvalAsNode[body];
  }
}

Node Evaluator::reconstruct(TNode n,
                            const EvalResults& results,
                            const EvalTerms& evalAsNode) const
{
  if (n.getNumChildren() == 0)
  {
    return n;
  }
  NodeBuilder nb(n.getNodeManager(), n.getKind());
  auto part = [&results, &evalAsNode](TNode c) {
    EvalResults::const_iterator it = results.find(c);
    if (it != results.end() && it->second.isValid())
    {
      return it->second.toNode(c.getType());
    }
    EvalTerms::const_iterator itn = evalAsNode.find(c);
    return itn == evalAsNode.end() ? Node(c) : itn->second;
  };
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    TNode op = n.getOperator();
    nb << (op.isConst() ? Node(op) : part(op));
  }
  for (const TNode& child : n)
  {
    nb << part(child);
  }
  return nb.constructNode();
}

void Evaluator::processUnhandled(TNode n,
                                 TNode nv,
                                 EvalResults& results,
                                 EvalTerms& evalAsNode,
                                 bool needsReconstruct) const
{
  results[n] = EvalResult();
  evalAsNode[n] =
      needsReconstruct ? reconstruct(n, results, evalAsNode) : Node(nv);
}

}  // namespace tovra::internal::theory
