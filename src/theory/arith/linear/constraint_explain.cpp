// The reasons of constraints and their explanations: recording rules with
// antecedent runs, walking them down to asserted literals, and the proofs
// of those walks when proofs are produced.
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_builder.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/comparison.h"
#include "theory/arith/linear/constraint.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory::arith::linear {

namespace {

using ProofNodeP = std::shared_ptr<ProofNode>;

Node constantOf(NodeManager* nm, const Rational& q)
{
  return nm->mkConstRealOrInt(q);
}

/** The conjunction of the builder's children: true, the child, or AND. */
Node conjunctionOf(NodeBuilder& nb)
{
  NodeManager* nm = nb.getNodeManager();
  if (nb.getNumChildren() == 0)
  {
    nb.clear();
    return nm->mkConst(true);
  }
  if (nb.getNumChildren() == 1)
  {
    Node only = nb[0];
    nb.clear();
    return only;
  }
  return nb.constructNode();
}

std::vector<Node> conjunctsOf(const Node& exp)
{
  if (exp.getKind() == kind::AND)
  {
    return std::vector<Node>(exp.begin(), exp.end());
  }
  return {exp};
}

}  // namespace

// ---------------------------------------------------------------------------
// Recording reasons.

void Constraint::pushRule(ArithProofType pt,
                          AntecedentId end,
                          RationalVectorP coeffs)
{
  d_database->pushConstraintRule(ConstraintRule(this, pt, end, coeffs));
}

void Constraint::setInternalAssumption(bool) { pushRule(InternalAssumeAP); }

void Constraint::setEqualityEngineProof() { pushRule(EqualityEngineAP); }

void Constraint::impliedByUnate(NodeManager*, ConstraintCP imp, bool)
{
  AntecedentId end = d_database->pushAntecedents({imp});
  RationalVectorP coeffs = nullptr;
  if (d_produceProofs)
  {
    std::pair<int32_t, int32_t> signs = unateFarkasSigns(getNegation(), imp);
    coeffs = new RationalVector{Rational(signs.first), Rational(signs.second)};
  }
  pushRule(FarkasAP, end, coeffs);
}

void Constraint::impliedByTrichotomy(ConstraintCP a, ConstraintCP b, bool)
{
  pushRule(TrichotomyAP, d_database->pushAntecedents({a, b}));
}

void Constraint::impliedByIntTighten(ConstraintCP a, bool)
{
  pushRule(IntTightenAP, d_database->pushAntecedents({a}));
}

void Constraint::impliedByIntHole(ConstraintCP a, bool)
{
  pushRule(IntHoleAP, d_database->pushAntecedents({a}));
}

void Constraint::impliedByIntHole(const ConstraintCPVec& b, bool)
{
  pushRule(IntHoleAP, d_database->pushAntecedents(b));
}

void Constraint::impliedByFarkas(NodeManager*,
                                 const ConstraintCPVec& b,
                                 RationalVectorCP coeffs,
                                 bool)
{
  AntecedentId end = d_database->pushAntecedents(b);
  RationalVectorP owned = nullptr;
  if (d_produceProofs && coeffs != nullptr)
  {
    owned = new RationalVector(*coeffs);
  }
  pushRule(FarkasAP, end, owned);
}

// ---------------------------------------------------------------------------
// Queries over reasons.

const ConstraintRule& Constraint::getConstraintRule() const
{
  return d_database->d_watches->d_constraintProofs[d_ruleId];
}

ArithProofType Constraint::getProofType() const
{
  return getConstraintRule().d_proofType;
}

AntecedentId Constraint::getEndAntecedent() const
{
  return getConstraintRule().d_antecedentEnd;
}

RationalVectorCP Constraint::getFarkasCoefficients() const
{
  return getConstraintRule().d_farkasCoefficients;
}

bool Constraint::isAssumption() const { return getProofType() == AssumeAP; }
bool Constraint::isInternalAssumption() const
{
  return getProofType() == InternalAssumeAP;
}
bool Constraint::hasFarkasProof() const { return getProofType() == FarkasAP; }
bool Constraint::hasTrichotomyProof() const
{
  return getProofType() == TrichotomyAP;
}
bool Constraint::hasEqualityEngineProof() const
{
  return getProofType() == EqualityEngineAP;
}
bool Constraint::hasIntTightenProof() const
{
  return getProofType() == IntTightenAP;
}
bool Constraint::hasIntHoleProof() const { return getProofType() == IntHoleAP; }

bool Constraint::antecentListIsEmpty() const
{
  return d_database->getAntecedent(getEndAntecedent()) == NullConstraint;
}

bool Constraint::antecedentListLengthIsOne() const
{
  AntecedentId end = getEndAntecedent();
  return d_database->getAntecedent(end) != NullConstraint
         && d_database->getAntecedent(end - 1) == NullConstraint;
}

bool Constraint::isPossiblyTightenedAssumption() const
{
  if (isAssumption())
  {
    return true;
  }
  if (hasIntTightenProof() && getEndAntecedent() != AntecedentIdSentinel)
  {
    ConstraintCP a = d_database->getAntecedent(getEndAntecedent());
    return a->isAssumption();
  }
  return false;
}

bool Constraint::hasSimpleFarkasProof() const
{
  if (!hasFarkasProof())
  {
    return false;
  }
  for (AntecedentId p = getEndAntecedent();
       d_database->getAntecedent(p) != NullConstraint;
       --p)
  {
    if (!d_database->getAntecedent(p)->isPossiblyTightenedAssumption())
    {
      return false;
    }
  }
  return true;
}

bool Constraint::allHaveProof(const ConstraintCPVec& vec)
{
  for (ConstraintCP c : vec)
  {
    if (!c->hasProof())
    {
      return false;
    }
  }
  return true;
}

std::pair<int32_t, int32_t> Constraint::unateFarkasSigns(ConstraintCP ca,
                                                         ConstraintCP cb)
{
  auto s = [](ConstraintCP c) {
    return c->isLowerBound() ? -1 : (c->isUpperBound() ? 1 : 0);
  };
  int32_t sa = s(ca);
  int32_t sb = s(cb);
  if (sa != 0 || sb != 0)
  {
    if (sa == 0)
    {
      return {-sb, sb};
    }
    bool cbEq = cb->isEquality() || cb->isDisequality();
    return {sa, cbEq ? -sa : sb};
  }
  if (cb->getValue() > ca->getValue())
  {
    return {1, -1};
  }
  return {-1, 1};
}

Node Constraint::getProofLiteral() const
{
  const ArithVariables& avars = d_database->getVariables();
  Node t = avars.asNode(d_variable);
  NodeManager* nm = t.getNodeManager();
  Node k = nm->mkConstRealOrInt(t.getType(), d_value.getRealPart());
  bool strict = d_value.hasDeltaPart();
  switch (d_type)
  {
    case LowerBound:
      return nm->mkNode(strict ? kind::GT : kind::GEQ, t, k);
    case UpperBound:
      return nm->mkNode(strict ? kind::LT : kind::LEQ, t, k);
    case Equality: return nm->mkNode(kind::EQUAL, t, k);
    case Disequality: return nm->mkNode(kind::EQUAL, t, k).notNode();
    default: Unreachable() << d_type;
  }
  return Node::null();
}

bool Constraint::sanityChecking(Node n) const
{
  Comparison cmp = Comparison::parseNormalForm(n);
  Kind k = cmp.comparisonKind();
  Polynomial pvar = cmp.normalizedVariablePart();
  const ArithVariables& avars = d_database->getVariables();
  if (!avars.hasArithVar(pvar.getNode())
      || avars.asArithVar(pvar.getNode()) != getVariable())
  {
    return false;
  }
  if (cmp.normalizedDeltaRational() != getValue())
  {
    return false;
  }
  switch (getType())
  {
    case LowerBound:
    case UpperBound:
      return k == kind::LT || k == kind::LEQ || k == kind::GT
             || k == kind::GEQ;
    case Equality: return k == kind::EQUAL;
    case Disequality: return k == kind::DISTINCT;
    default: Unreachable();
  }
  return false;
}

bool Constraint::wellFormedFarkasProof(NodeManager* nm) const
{
  const ConstraintRule& cr = getConstraintRule();
  if (cr.d_constraint != this || cr.d_proofType != FarkasAP)
  {
    return false;
  }
  AntecedentId p = cr.d_antecedentEnd;
  const ConstraintDatabase& db = *d_database;
  if (db.getAntecedent(p) == NullConstraint)
  {
    return false;
  }
  RationalVectorCP coeffs = cr.d_farkasCoefficients;
  if (!d_produceProofs || coeffs == nullptr)
  {
    return !d_produceProofs && coeffs == nullptr;
  }
  if (coeffs->size() < 2)
  {
    return false;
  }
  const ArithVariables& avars = db.getVariables();
  DeltaRational rhs;
  Node lhs = Monomial::mkZero(nm).getNode();
  auto fits = [](ConstraintCP c, const Rational& k) {
    switch (c->getType())
    {
      case UpperBound: return k.sgn() > 0;
      case Equality: return k.sgn() != 0;
      case LowerBound: return k.sgn() < 0;
      default: return false;
    }
  };
  auto accumulate = [&](ConstraintCP c, const Rational& k) {
    rhs += c->getValue() * k;
    if (lhs.isNull())
    {
      return;
    }
    Node term = avars.hasNode(c->getVariable()) ? avars.asNode(c->getVariable())
                                                : Node::null();
    if (term.isNull() || !Polynomial::isMember(term))
    {
      lhs = Node::null();
      return;
    }
    lhs = (Polynomial::parsePolynomial(lhs)
           + Polynomial::parsePolynomial(term) * k)
              .getNode();
  };
  size_t j = coeffs->size() - 1;
  for (; db.getAntecedent(p) != NullConstraint; --p, --j)
  {
    if (j == 0)
    {
      return false;
    }
    ConstraintCP a = db.getAntecedent(p);
    const Rational& k = (*coeffs)[j];
    accumulate(a, k);
    if (!fits(a, k))
    {
      return false;
    }
  }
  if (j != 0)
  {
    return false;
  }
  ConstraintCP neg = getNegation();
  const Rational& k0 = (*coeffs)[0];
  accumulate(neg, k0);
  if (!fits(neg, k0))
  {
    return false;
  }
  if (!lhs.isNull())
  {
    Kind lk = lhs.getKind();
    if ((lk != kind::CONST_RATIONAL && lk != kind::CONST_INTEGER)
        || !lhs.getConst<Rational>().isZero())
    {
      return false;
    }
  }
  return rhs.sgn() < 0;
}

// ---------------------------------------------------------------------------
// The explanation walk.

namespace {

/**
 * Walks reasons depth first with an explicit stack. Each constraint is
 * visited once per walk, so its literals appear once and a reason graph
 * with shared antecedents costs time linear in its size.
 */
class ExplainWalk
{
 public:
  ExplainWalk(const ConstraintDatabase& db,
              NodeBuilder& nb,
              AssertionOrder limit,
              ProofNodeManager* pnm)
      : d_db(db), d_nb(nb), d_limit(limit), d_pnm(pnm)
  {
  }

  ProofNodeP run(ConstraintCP root)
  {
    std::vector<std::pair<ConstraintCP, bool>> stack{{root, false}};
    while (!stack.empty())
    {
      auto [c, expanded] = stack.back();
      if (d_done.find(c) != d_done.end())
      {
        stack.pop_back();
        continue;
      }
      if (c->assertedBefore(d_limit))
      {
        d_done[c] = leaf(c, c->getWitness());
        stack.pop_back();
        continue;
      }
      const ConstraintRule& cr = c->getConstraintRule();
      if (cr.d_proofType == EqualityEngineAP)
      {
        d_done[c] = leaf(c, c->getLiteral());
        stack.pop_back();
        continue;
      }
      if (!expanded)
      {
        stack.back().second = true;
        AntecedentId end = cr.d_antecedentEnd;
        AntecedentId begin = end;
        while (d_db.getAntecedent(begin - 1) != NullConstraint)
        {
          --begin;
        }
        for (AntecedentId p = begin; p <= end; ++p)
        {
          stack.emplace_back(d_db.getAntecedent(p), false);
        }
        continue;
      }
      d_done[c] = d_pnm == nullptr ? nullptr : derived(c, cr);
      stack.pop_back();
    }
    return d_done[root];
  }

 private:
  ProofNodeP leaf(ConstraintCP c, TNode lit)
  {
    if (d_appended.insert(lit).second)
    {
      d_nb << lit;
    }
    if (d_pnm == nullptr)
    {
      return nullptr;
    }
    return ensurePredTransform(
        d_pnm, d_pnm->mkAssume(Node(lit)), c->getProofLiteral());
  }

  /** The proofs of the antecedents in walk order (the last recorded first). */
  std::vector<ProofNodeP> children(const ConstraintRule& cr)
  {
    std::vector<ProofNodeP> out;
    for (AntecedentId p = cr.d_antecedentEnd;
         d_db.getAntecedent(p) != NullConstraint;
         --p)
    {
      out.push_back(d_done[d_db.getAntecedent(p)]);
    }
    return out;
  }

  ProofNodeP derived(ConstraintCP c, const ConstraintRule& cr)
  {
    std::vector<ProofNodeP> kids = children(cr);
    Node goal = c->getProofLiteral();
    ProofNodeP pf;
    switch (cr.d_proofType)
    {
      case FarkasAP: pf = farkas(c, cr, kids); break;
      case TrichotomyAP:
        pf = d_pnm->mkNode(ProofRule::ARITH_TRICHOTOMY, kids, {}, goal);
        break;
      case IntTightenAP:
        if (c->isUpperBound())
        {
          pf = d_pnm->mkNode(ProofRule::INT_TIGHT_UB, kids, {}, goal);
        }
        else if (c->isLowerBound())
        {
          pf = d_pnm->mkNode(ProofRule::INT_TIGHT_LB, kids, {}, goal);
        }
        else
        {
          Unreachable();
        }
        break;
      case IntHoleAP: break;
      case AssumeAP:
      case EqualityEngineAP:
        Unreachable() << "These should be handled above";
        break;
      default:
        Unreachable() << cr.d_proofType
                      << " should not be visible in explanation";
    }
    if (pf == nullptr)
    {
      // A step whose checker is not available is taken on trust.
      pf = d_pnm->mkTrustedNode(TrustId::THEORY_INFERENCE_ARITH, kids, {goal}, goal);
    }
    return pf;
  }

  ProofNodeP farkas(ConstraintCP c,
                    const ConstraintRule& cr,
                    const std::vector<ProofNodeP>& kids)
  {
    if (cr.d_farkasCoefficients == nullptr)
    {
      return nullptr;
    }
    NodeManager* nm = d_nb.getNodeManager();
    Node n = c->getNegation()->getProofLiteral();
    std::vector<ProofNodeP> premises{d_pnm->mkAssume(n)};
    premises.insert(premises.end(), kids.rbegin(), kids.rend());
    std::vector<Node> coeffs;
    for (const Rational& q : *cr.d_farkasCoefficients)
    {
      coeffs.push_back(constantOf(nm, q));
    }
    std::vector<Node> args = getMacroSumUbCoeff(nm, premises, coeffs);
    ProofNodeP sum =
        d_pnm->mkNode(ProofRule::MACRO_ARITH_SCALE_SUM_UB, premises, args);
    if (sum == nullptr)
    {
      return nullptr;
    }
    ProofNodeP bottom = ensurePredTransform(d_pnm, sum, nm->mkConst(false));
    std::vector<Node> assumptions{n};
    ProofNodeP scope = d_pnm->mkScope(bottom, assumptions, false, false);
    return ensurePredTransform(d_pnm, scope, c->getProofLiteral());
  }

  const ConstraintDatabase& d_db;
  NodeBuilder& d_nb;
  AssertionOrder d_limit;
  ProofNodeManager* d_pnm;
  std::unordered_map<ConstraintCP, ProofNodeP> d_done;
  std::unordered_set<TNode> d_appended;
};

}  // namespace

std::shared_ptr<ProofNode> Constraint::externalExplain(
    NodeBuilder& nb, AssertionOrder limit) const
{
  ExplainWalk walk(*d_database, nb, limit, d_database->getProofNodeManager());
  return walk.run(this);
}

Node Constraint::externalExplain(NodeManager* nm,
                                 const ConstraintCPVec& v,
                                 AssertionOrder order)
{
  NodeBuilder nb(nm, kind::AND);
  for (ConstraintCP c : v)
  {
    ExplainWalk walk(*c->d_database, nb, order, nullptr);
    walk.run(c);
  }
  return conjunctionOf(nb);
}

Node Constraint::externalExplainByAssertions(NodeManager* nm,
                                             const ConstraintCPVec& b)
{
  return externalExplain(nm, b, ASSERTION_ORDER_SENTINEL);
}

Node Constraint::externalExplainByAssertions(NodeManager* nm,
                                             ConstraintCP a,
                                             ConstraintCP b)
{
  return externalExplainByAssertions(nm, ConstraintCPVec{a, b});
}

Node Constraint::externalExplainByAssertions(NodeManager* nm,
                                             ConstraintCP a,
                                             ConstraintCP b,
                                             ConstraintCP c)
{
  return externalExplainByAssertions(nm, ConstraintCPVec{a, b, c});
}

TrustNode Constraint::externalExplainByAssertions() const
{
  return externalExplainForPropagation(getLiteral(), ASSERTION_ORDER_SENTINEL);
}

TrustNode Constraint::externalExplainForPropagation(TNode lit) const
{
  return externalExplainForPropagation(lit, d_assertionOrder);
}

TrustNode Constraint::externalExplainForPropagation(TNode lit,
                                                    AssertionOrder limit) const
{
  NodeManager* nm = lit.getNodeManager();
  NodeBuilder nb(nm, kind::AND);
  ProofNodeP pf = externalExplain(nb, limit);
  Node exp = conjunctionOf(nb);
  ProofNodeManager* pnm = d_database->getProofNodeManager();
  if (pnm == nullptr)
  {
    return TrustNode::mkTrustPropExp(lit, exp, nullptr);
  }
  if (getProofLiteral() != lit)
  {
    pf = ensurePredTransform(pnm, pf, Node(lit));
  }
  std::vector<Node> assumptions = conjunctsOf(exp);
  ProofNodeP scope = pnm->mkScope(pf, assumptions, true, false);
  return d_database->getProofGenerator()->mkTrustedPropagation(
      lit, nm->mkAnd(assumptions), scope);
}

TrustNode Constraint::externalExplainConflict() const
{
  NodeManager* nm = d_database->nodeManager();
  NodeBuilder nb(nm, kind::AND);
  ProofNodeManager* pnm = d_database->getProofNodeManager();
  ExplainWalk walk(*d_database, nb, ASSERTION_ORDER_SENTINEL, pnm);
  ProofNodeP pf1 = walk.run(this);
  ProofNodeP pf2 = walk.run(getNegation());
  Node exp = conjunctionOf(nb);
  if (pnm == nullptr)
  {
    return TrustNode::mkTrustConflict(exp, nullptr);
  }
  Node notN = getNegation()->getProofLiteral().negate();
  ProofNodeP pf1n = ensurePredTransform(pnm, pf1, notN);
  std::vector<ProofNodeP> premises = notN.getKind() == kind::NOT
                                         ? std::vector<ProofNodeP>{pf2, pf1n}
                                         : std::vector<ProofNodeP>{pf1n, pf2};
  ProofNodeP contra = pnm->mkNode(ProofRule::CONTRA, premises, {});
  std::vector<Node> assumptions = conjunctsOf(exp);
  ProofNodeP scope = pnm->mkScope(contra, assumptions, true, false);
  return d_database->getProofGenerator()->mkTrustNode(
      nm->mkAnd(assumptions), scope, true);
}

Node Constraint::externalImplication(NodeManager* nm,
                                     const ConstraintCPVec& b) const
{
  Node antecedent = externalExplainByAssertions(nm, b);
  return nm->mkNode(kind::IMPLIES, antecedent, getLiteral());
}

void Constraint::assertionFringe(ConstraintCPVec& v)
{
  if (v.empty())
  {
    return;
  }
  std::unordered_set<ConstraintCP> visited;
  size_t writePos = 0;
  for (size_t readPos = 0; readPos < v.size(); ++readPos)
  {
    ConstraintCP c = v[readPos];
    if (!visited.insert(c).second)
    {
      continue;
    }
    if (c->assertedToTheTheory() || c->hasEqualityEngineProof()
        || c->isInternalAssumption())
    {
      v[writePos++] = c;
      continue;
    }
    const ConstraintDatabase& db = *c->d_database;
    for (AntecedentId p = c->getEndAntecedent();
         db.getAntecedent(p) != NullConstraint;
         --p)
    {
      v.push_back(db.getAntecedent(p));
    }
  }
  v.resize(writePos);
}

void Constraint::assertionFringe(ConstraintCPVec& out, const ConstraintCPVec& in)
{
  out.insert(out.end(), in.begin(), in.end());
  assertionFringe(out);
}

// ---------------------------------------------------------------------------
// Printing.

void ConstraintRule::print(std::ostream& out, bool produceProofs) const
{
  RationalVectorCP coeffs = produceProofs ? d_farkasCoefficients : nullptr;
  out << "{ConstraintRule, " << d_constraint << std::endl;
  out << "d_proofType= " << d_proofType << ", " << std::endl;
  out << "d_antecedentEnd= " << d_antecedentEnd << std::endl;
  if (d_constraint != NullConstraint
      && d_antecedentEnd != AntecedentIdSentinel)
  {
    const ConstraintDatabase& db = *d_constraint->getDatabase();
    size_t j = coeffs == nullptr ? 0 : coeffs->size() - 1;
    for (AntecedentId p = d_antecedentEnd; db.getAntecedent(p) != NullConstraint;
         --p, --j)
    {
      if (coeffs != nullptr)
      {
        out << coeffs->at(j);
      }
      else
      {
        out << "_";
      }
      out << " * (" << db.getAntecedent(p) << ")" << std::endl;
    }
    if (coeffs != nullptr)
    {
      out << coeffs->at(0);
    }
    else
    {
      out << "_";
    }
    out << " * (" << d_constraint->getNegation() << ")"
        << " [not d_constraint] " << std::endl;
  }
  out << "}";
}

void Constraint::printProofTree(std::ostream& out, uint64_t depth) const
{
  if (!d_produceProofs)
  {
    out << "Cannot print proof. This is not a proof build." << std::endl;
    return;
  }
  // Explicit stack of (constraint, depth), children pushed in reverse so
  // they print in antecedent order, newest first.
  std::vector<std::pair<ConstraintCP, uint64_t>> stack{{this, depth}};
  while (!stack.empty())
  {
    auto [c, d] = stack.back();
    stack.pop_back();
    const ConstraintRule& rule = c->getConstraintRule();
    out << std::string(2 * d, ' ') << "* " << c->getVariable() << " ["
        << c->getProofLiteral();
    if (c->assertedToTheTheory())
    {
      out << " | wit: " << c->getWitness();
    }
    out << "]" << ' ' << c->getType() << ' ' << c->getValue() << " ("
        << rule.d_proofType << ")";
    if (rule.d_proofType == FarkasAP && rule.d_farkasCoefficients != nullptr)
    {
      out << " [";
      bool first = true;
      for (const Rational& q : *rule.d_farkasCoefficients)
      {
        out << (first ? "" : ", ") << q;
        first = false;
      }
      out << "]";
    }
    out << std::endl;
    if (rule.d_antecedentEnd == AntecedentIdSentinel)
    {
      continue;
    }
    const ConstraintDatabase& db = *c->getDatabase();
    std::vector<ConstraintCP> kids;
    for (AntecedentId p = rule.d_antecedentEnd;
         db.getAntecedent(p) != NullConstraint;
         --p)
    {
      kids.push_back(db.getAntecedent(p));
    }
    for (size_t i = kids.size(); i > 0; --i)
    {
      stack.emplace_back(kids[i - 1], d + 1);
    }
  }
}

}  // namespace tovra::internal::theory::arith::linear
