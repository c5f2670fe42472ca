#include "theory/booleans/circuit_propagator.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/theory_of_mode.h"
#include "proof/eager_proof_generator.h"
#include "proof/lazy_proof_chain.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/booleans/proof_circuit_propagator.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::booleans {

namespace {

bool isVariable(TNode n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

}  // namespace

CircuitPropagator::CircuitPropagator(Env& env,
                                     bool enableForward,
                                     bool enableBackward)
    : EnvObj(env),
      d_privateContext(),
      d_queue(),
      d_queueClearer(&d_privateContext, d_queue),
      d_conflict(&d_privateContext, TrustNode::null()),
      d_learnedLiterals(),
      d_learnedClearer(&d_privateContext, d_learnedLiterals),
      d_backEdges(),
      d_backEdgesClearer(&d_privateContext, d_backEdges),
      d_visited(&d_privateContext),
      d_assignment(&d_privateContext),
      d_forward(enableForward),
      d_backward(enableBackward),
      d_contextPushed(false)
{
}

CircuitPropagator::~CircuitPropagator() {}

void CircuitPropagator::enableProofs(context::Context* ctx,
                                     ProofGenerator* defParent)
{
  d_eagerProofs =
      std::make_unique<EagerProofGenerator>(d_env, ctx, "EagerProofGenerator");
  d_internalChain =
      std::make_unique<LazyCDProofChain>(d_env,
                                         true,
                                         ctx,
                                         d_eagerProofs.get(),
                                         true,
                                         "CircuitPropInternalLazyChain");
  if (defParent != nullptr)
  {
    d_externalChain =
        std::make_unique<LazyCDProofChain>(d_env,
                                           true,
                                           ctx,
                                           defParent,
                                           false,
                                           "CircuitPropExternalLazyChain");
  }
}

void CircuitPropagator::initialize()
{
  if (d_contextPushed)
  {
    d_privateContext.pop();
  }
  d_privateContext.push();
  d_contextPushed = true;
}

bool CircuitPropagator::isBooleanNode(TNode n) const
{
  return Theory::theoryOf(n, options::TheoryOfMode::Type, THEORY_UF)
         == THEORY_BOOL;
}

bool CircuitPropagator::isAssigned(TNode n) const
{
  auto it = d_assignment.find(n);
  return it != d_assignment.end() && it->second != UNASSIGNED;
}

bool CircuitPropagator::isAssignedTo(TNode n, bool value) const
{
  auto it = d_assignment.find(n);
  return it != d_assignment.end()
         && it->second == (value ? ASSIGNED_TRUE : ASSIGNED_FALSE);
}

bool CircuitPropagator::getAssignment(TNode n) const
{
  auto it = d_assignment.find(n);
  AlwaysAssert(it != d_assignment.end() && it->second != UNASSIGNED);
  return it->second == ASSIGNED_TRUE;
}

void CircuitPropagator::assertTrue(TNode assertion)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  // Conjunctions are split into their conjuncts, depth first and in order,
  // with an explicit stack of (conjunction, next conjunct) frames.
  std::vector<std::pair<TNode, uint32_t>> frames;
  TNode next = assertion;
  while (true)
  {
    if (!next.isNull())
    {
      if (next.getKind() == kind::CONST_BOOLEAN && !next.getConst<bool>())
      {
        makeConflict(next);
      }
      else if (next.getKind() == kind::AND)
      {
        if (isProofEnabled())
        {
          addProof(next, pnm->mkAssume(next));
        }
        frames.emplace_back(next, 0);
      }
      else
      {
        computeBackEdges(next);
        assignAndEnqueue(
            next, true, isProofEnabled() ? pnm->mkAssume(next) : nullptr);
      }
      next = TNode::null();
    }
    if (frames.empty())
    {
      break;
    }
    std::pair<TNode, uint32_t>& frame = frames.back();
    if (frame.second == frame.first.getNumChildren())
    {
      frames.pop_back();
      continue;
    }
    TNode conj = frame.first;
    TNode::iterator it = conj.begin() + frame.second;
    ++frame.second;
    ProofCircuitPropagatorBackward prover(nodeManager(), pnm, conj, true);
    addProof(*it, prover.andTrue(it));
    next = *it;
  }
}

void CircuitPropagator::computeBackEdges(TNode root)
{
  std::vector<TNode> work;
  if (d_visited.find(root) == d_visited.end())
  {
    work.push_back(root);
    d_visited.insert(root);
  }
  d_backEdges[root];
  for (size_t i = 0; i < work.size(); ++i)
  {
    TNode c = work[i];
    if (!isBooleanNode(c))
    {
      continue;
    }
    for (TNode k : c)
    {
      d_backEdges[k].push_back(c);
      if (d_visited.find(k) == d_visited.end())
      {
        work.push_back(k);
        d_visited.insert(k);
      }
    }
  }
}

void CircuitPropagator::assignAndEnqueue(TNode n,
                                         bool value,
                                         std::shared_ptr<ProofNode> proof)
{
  if (n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>() != value)
  {
    makeConflict(n);
    return;
  }
  if (isProofEnabled())
  {
    if (proof == nullptr)
    {
      warning() << "CircuitPropagator: Proof is missing for " << n
                << std::endl;
    }
    else
    {
      Node lit = value ? Node(n) : n.negate();
      Node proven = proof->getResult();
      if (proven != lit)
      {
        warning() << "CircuitPropagator: Incorrect proof: " << lit << " vs. "
                  << proven << std::endl
                  << *proof << std::endl;
      }
      addProof(lit, proof);
    }
  }
  auto& entry = d_assignment[n];
  AssignmentStatus status = entry.get();
  if (status != UNASSIGNED)
  {
    if ((status == ASSIGNED_TRUE) != value)
    {
      makeConflict(n);
    }
    return;
  }
  entry.set(value ? ASSIGNED_TRUE : ASSIGNED_FALSE);
  d_queue.push_back(n);
}

void CircuitPropagator::makeConflict(Node n)
{
  NodeManager* nm = nodeManager();
  Node f = nm->mkConst(false);
  ProofGenerator* g = nullptr;
  if (isProofEnabled())
  {
    if (d_eagerProofs->hasProofFor(f))
    {
      return;
    }
    ProofCircuitPropagator prover(nm, d_env.getProofNodeManager());
    std::shared_ptr<ProofNode> pf =
        n == f ? prover.assume(f)
               : prover.conflict(prover.assume(n), prover.assume(n.negate()));
    d_eagerProofs->setProofFor(f, pf);
    g = d_internalChain.get();
  }
  d_conflict = TrustNode::mkTrustLemma(f, g);
}

void CircuitPropagator::addProof(TNode fact, std::shared_ptr<ProofNode> proof)
{
  if (isProofEnabled() && proof != nullptr
      && !d_eagerProofs->hasProofFor(fact))
  {
    d_eagerProofs->setProofFor(fact, proof);
  }
}

TrustNode CircuitPropagator::propagate()
{
  for (size_t i = 0; i < d_queue.size() && d_conflict.get().isNull(); ++i)
  {
    TNode c = d_queue[i];
    bool value = isAssignedTo(c, true);
    bool boolNode = isBooleanNode(c);
    bool isEq = c.getKind() == kind::EQUAL;
    bool atom = !boolNode || isVariable(c)
                || (isEq && isVariable(c[0]) && isVariable(c[1]));
    if (atom || (isEq && (isVariable(c[0]) || isVariable(c[1]))))
    {
      Node lit = value ? Node(c) : c.notNode();
      ProofGenerator* g = nullptr;
      if (isProofEnabled())
      {
        if (d_eagerProofs->hasProofFor(lit))
        {
          g = d_internalChain.get();
          if (d_externalChain != nullptr)
          {
            d_externalChain->addLazyStep(lit, d_internalChain.get());
            g = d_externalChain.get();
          }
        }
        else
        {
          warning() << "CircuitPropagator: Proof is missing for " << lit
                    << std::endl;
        }
      }
      d_learnedLiterals.push_back(TrustNode::mkTrustLemma(lit, g));
    }
    if (!atom && d_backward && !c.isConst())
    {
      propagateBackward(c, value);
    }
    if (d_forward)
    {
      propagateForward(c, value);
    }
  }
  return d_conflict.get();
}

TNode::iterator CircuitPropagator::findSingleOpenChild(TNode n,
                                                       bool requiredValue) const
{
  TNode::iterator end = n.end();
  TNode::iterator open = end;
  for (TNode::iterator it = n.begin(); it != end; ++it)
  {
    if (!isAssignedTo(*it, requiredValue))
    {
      if (open != end)
      {
        return end;
      }
      open = it;
    }
  }
  return open;
}

void CircuitPropagator::propagateBackward(TNode n, bool value)
{
  ProofCircuitPropagatorBackward prover(
      nodeManager(), d_env.getProofNodeManager(), n, value);
  switch (n.getKind())
  {
    case kind::NOT:
      assignAndEnqueue(n[0], !value, prover.Not(!value, n));
      break;
    case kind::AND:
    case kind::OR:
    {
      // A true AND makes every child true, a false OR every child false;
      // otherwise a single open child takes the deciding value.
      bool isAnd = n.getKind() == kind::AND;
      if (value == isAnd)
      {
        for (TNode::iterator it = n.begin(), end = n.end(); it != end; ++it)
        {
          assignAndEnqueue(
              *it, value, isAnd ? prover.andTrue(it) : prover.orFalse(it));
        }
        break;
      }
      TNode::iterator open = findSingleOpenChild(n, isAnd);
      if (open != n.end())
      {
        assignAndEnqueue(*open,
                         value,
                         isAnd ? prover.andFalse(n, open)
                               : prover.orTrue(n, open));
      }
      break;
    }
    case kind::ITE:
      if (isAssignedTo(n[0], true))
      {
        assignAndEnqueue(n[1], value, prover.iteC(true));
      }
      else if (isAssignedTo(n[0], false))
      {
        assignAndEnqueue(n[2], value, prover.iteC(false));
      }
      else if (isAssigned(n[1]) && isAssigned(n[2]))
      {
        bool thenIsValue = getAssignment(n[1]) == value;
        bool elseIsValue = getAssignment(n[2]) == value;
        if (thenIsValue && !elseIsValue)
        {
          assignAndEnqueue(n[0], true, prover.iteIsCase(1));
        }
        else if (!thenIsValue && elseIsValue)
        {
          assignAndEnqueue(n[0], false, prover.iteIsCase(0));
        }
      }
      break;
    case kind::EQUAL:
      if (isAssigned(n[0]))
      {
        bool a = getAssignment(n[0]);
        assignAndEnqueue(n[1],
                         value ? a : !a,
                         value ? prover.eqYFromX(a, n) : prover.neqYFromX(a, n));
      }
      else if (isAssigned(n[1]))
      {
        bool b = getAssignment(n[1]);
        assignAndEnqueue(n[0],
                         value ? b : !b,
                         value ? prover.eqXFromY(b, n) : prover.neqXFromY(b, n));
      }
      break;
    case kind::XOR:
      if (isAssigned(n[0]))
      {
        bool a = getAssignment(n[0]);
        assignAndEnqueue(n[1], value ? !a : a, prover.xorYFromX(!value, a, n));
      }
      else if (isAssigned(n[1]))
      {
        bool b = getAssignment(n[1]);
        assignAndEnqueue(n[0], value ? !b : b, prover.xorXFromY(!value, b, n));
      }
      break;
    case kind::IMPLIES:
      if (value)
      {
        if (isAssignedTo(n[0], true))
        {
          assignAndEnqueue(n[1], true, prover.impliesYFromX(n));
        }
        if (isAssignedTo(n[1], false))
        {
          assignAndEnqueue(n[0], false, prover.impliesXFromY(n));
        }
      }
      else
      {
        assignAndEnqueue(n[0], true, prover.impliesNegX());
        assignAndEnqueue(n[1], false, prover.impliesNegY());
      }
      break;
    default: Unhandled() << "CircuitPropagator::propagateBackward: " << n;
  }
}

void CircuitPropagator::propagateForward(TNode child, bool value)
{
  const std::vector<Node>& parents = d_backEdges.find(child)->second;
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  for (size_t i = 0, np = parents.size(); i < np; ++i)
  {
    if (!d_conflict.get().isNull())
    {
      return;
    }
    TNode p = parents[i];
    ProofCircuitPropagatorForward prover(nodeManager(), pnm, child, p);
    switch (p.getKind())
    {
      case kind::NOT: assignAndEnqueue(p, !value, prover.Not(value, p)); break;
      case kind::AND:
      case kind::OR:
      {
        // One false child makes an AND false, one true child an OR true;
        // otherwise all children decide, or a single open child must take
        // the value the parent's value needs.
        bool isAnd = p.getKind() == kind::AND;
        if (value != isAnd)
        {
          assignAndEnqueue(
              p, value, isAnd ? prover.andOneFalse() : prover.orOneTrue());
          break;
        }
        TNode::iterator open = findSingleOpenChild(p, isAnd);
        bool allDecided = true;
        for (TNode c : p)
        {
          allDecided = allDecided && isAssignedTo(c, isAnd);
        }
        if (allDecided)
        {
          assignAndEnqueue(
              p, isAnd, isAnd ? prover.andAllTrue() : prover.orFalse());
        }
        else if (isAssignedTo(p, !isAnd) && open != p.end())
        {
          assignAndEnqueue(*open,
                           !isAnd,
                           isAnd ? prover.andFalse(p, open)
                                 : prover.orTrue(p, open));
        }
        break;
      }
      case kind::ITE:
        if (child == p[0])
        {
          if (value && isAssigned(p[1]))
          {
            bool w = getAssignment(p[1]);
            assignAndEnqueue(p, w, prover.iteEvalThen(w));
          }
          if (!value && isAssigned(p[2]))
          {
            bool w = getAssignment(p[2]);
            assignAndEnqueue(p, w, prover.iteEvalElse(w));
          }
        }
        if (child == p[1] && isAssignedTo(p[0], true))
        {
          assignAndEnqueue(p, value, prover.iteEvalThen(value));
        }
        if (child == p[2] && isAssignedTo(p[0], false))
        {
          assignAndEnqueue(p, value, prover.iteEvalElse(value));
        }
        break;
      case kind::EQUAL:
        if (isAssigned(p[0]) && isAssigned(p[1]))
        {
          bool a = getAssignment(p[0]);
          bool b = getAssignment(p[1]);
          assignAndEnqueue(p, a == b, prover.eqEval(a, b));
        }
        else if (isAssigned(p))
        {
          bool pv = getAssignment(p);
          bool onLeft = child == p[0];
          TNode other = onLeft ? p[1] : p[0];
          std::shared_ptr<ProofNode> pf;
          if (onLeft)
          {
            pf = pv ? prover.eqYFromX(value, p) : prover.neqYFromX(value, p);
          }
          else
          {
            pf = pv ? prover.eqXFromY(value, p) : prover.neqXFromY(value, p);
          }
          assignAndEnqueue(other, pv ? value : !value, pf);
        }
        break;
      case kind::IMPLIES:
        if (isAssigned(p[0]) && isAssigned(p[1]))
        {
          bool a = getAssignment(p[0]);
          bool b = getAssignment(p[1]);
          assignAndEnqueue(p, !a || b, prover.impliesEval(a, b));
        }
        else if (child == p[0] && value && isAssignedTo(p, true))
        {
          assignAndEnqueue(p[1], true, prover.impliesYFromX(p));
        }
        else if (child == p[1] && !value && isAssignedTo(p, true))
        {
          assignAndEnqueue(p[0], false, prover.impliesXFromY(p));
        }
        break;
      case kind::XOR:
        if (isAssigned(p))
        {
          bool u = getAssignment(p);
          if (child == p[0])
          {
            assignAndEnqueue(p[1], u != value, prover.xorYFromX(!u, value, p));
          }
          else
          {
            assignAndEnqueue(p[0], u != value, prover.xorXFromY(!u, value, p));
          }
        }
        if (isAssigned(p[0]) && isAssigned(p[1]))
        {
          bool a = getAssignment(p[0]);
          bool b = getAssignment(p[1]);
          assignAndEnqueue(p, a != b, prover.xorEval(a, b));
        }
        break;
      default: Unhandled() << "CircuitPropagator::propagateForward: " << p;
    }
  }
}

}  // namespace tovra::internal::theory::booleans
