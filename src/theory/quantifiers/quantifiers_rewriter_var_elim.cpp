// Variable elimination: bound variables that the body fixes by an
// equality, that occur only in bounds of one direction, or (Leibniz) that
// only relate two applications, leave the formula.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_converter.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof.h"
#include "proof/trust_id.h"
#include "theory/arith/arith_msum.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"
#include "util/exception.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

namespace {

bool isArg(const std::vector<Node>& args, const Node& v)
{
  return v.getKind() == kind::BOUND_VARIABLE
         && std::find(args.begin(), args.end(), v) != args.end();
}

void eraseArg(std::vector<Node>& args, const Node& v)
{
  args.erase(std::find(args.begin(), args.end(), v));
}

void addTrusted(CDProof* cdp, const Node& fact, TrustId id)
{
  cdp->addTrustedStep(fact, id, {}, {}, false, CDPOverwrite::ASSUME_ONLY);
}

}  // namespace

Node QuantifiersRewriter::computeVarElimination(Node body,
                                                std::vector<Node>& args,
                                                QAttributes& qa) const
{
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::vector<Node> lits;
  if (body.getKind() == kind::OR)
  {
    body = getVarElimDisjuncts(body, args, vars, subs);
  }
  else if (getVarElim(body, args, vars, subs, lits))
  {
    // The literal stays (substituted): for a literal that only implies the
    // equality, dropping it would be unsound.
    body = body.substitute(vars[0], subs[0]);
  }
  if (vars.empty() && d_opts.quantifiers.varIneqElimQuant)
  {
    Node r = getVarElimIneq(body, args, qa);
    if (!r.isNull())
    {
      return r;
    }
  }
  if (d_opts.quantifiers.leibnizElim && body.getKind() == kind::OR
      && body.getNumChildren() == 2)
  {
    return getVarElimLeibniz(body, args);
  }
  return body;
}

namespace {

/** Replaces each eliminated variable by its substitute at once. */
class ElimSubstituter : public NodeConverter
{
 public:
  ElimSubstituter(NodeManager* nm,
                  const std::unordered_map<TNode, size_t>& elim,
                  const std::vector<Node>& subs)
      : NodeConverter(nm, false), d_elim(elim), d_subs(subs)
  {
  }

  bool shouldTraverse(Node n) override { return expr::hasBoundVar(n); }
  Node preConvert(Node n) override
  {
    auto it = d_elim.find(n);
    return it == d_elim.end() ? Node::null() : d_subs[it->second];
  }

 private:
  const std::unordered_map<TNode, size_t>& d_elim;
  const std::vector<Node>& d_subs;
};

}  // namespace

Node QuantifiersRewriter::getVarElimDisjuncts(Node body,
                                              std::vector<Node>& args,
                                              std::vector<Node>& vars,
                                              std::vector<Node>& subs) const
{
  const std::vector<Node> allArgs = args;
  ArgCollector ac(allArgs);
  // The position in vars of each eliminated variable. The substitutes are
  // kept free of eliminated variables, so one simultaneous substitution
  // applies them all.
  std::unordered_map<TNode, size_t> elim;
  // For each variable not eliminated, the substitutes that hold it.
  std::unordered_map<TNode, std::vector<size_t>> users;
  std::vector<Node> lits;
  std::vector<Node> used;
  for (const Node& d : body)
  {
    Node lit = elim.empty() ? d : ElimSubstituter(nodeManager(), elim, subs).convert(d);
    if (!getVarElimInternal(body, lit, false, args, vars, subs, lits, nullptr))
    {
      continue;
    }
    size_t i = vars.size() - 1;
    TNode v = vars[i];
    auto u = users.find(v);
    if (u != users.end())
    {
      std::vector<size_t> holders = std::move(u->second);
      users.erase(u);
      used.clear();
      ac.collect(subs[i], used);
      for (size_t j : holders)
      {
        subs[j] = subs[j].substitute(v, TNode(subs[i]));
        for (const Node& w : used)
        {
          users[w].push_back(j);
        }
      }
    }
    elim.emplace(v, i);
    used.clear();
    ac.collect(subs[i], used);
    for (const Node& w : used)
    {
      users[w].push_back(i);
    }
  }
  if (elim.empty())
  {
    return body;
  }
  // The literals stay (substituted): for a literal that only implies the
  // equality, dropping it would be unsound.
  return ElimSubstituter(nodeManager(), elim, subs).convert(body);
}

bool QuantifiersRewriter::getVarElim(Node body,
                                     std::vector<Node>& args,
                                     std::vector<Node>& vars,
                                     std::vector<Node>& subs,
                                     std::vector<Node>& lits,
                                     CDProof* cdp) const
{
  return getVarElimInternal(body, body, false, args, vars, subs, lits, cdp);
}

bool QuantifiersRewriter::getVarElimInternal(Node body,
                                             Node n,
                                             bool pol,
                                             std::vector<Node>& args,
                                             std::vector<Node>& vars,
                                             std::vector<Node>& subs,
                                             std::vector<Node>& lits,
                                             CDProof* cdp) const
{
  // Depth first, children in order, with an explicit stack.
  std::vector<std::pair<Node, bool>> stack{{n, pol}};
  while (!stack.empty())
  {
    auto [cur, cpol] = stack.back();
    stack.pop_back();
    while (cur.getKind() == kind::NOT)
    {
      cur = cur[0];
      cpol = !cpol;
    }
    Kind k = cur.getKind();
    if ((k == kind::AND && cpol) || (k == kind::OR && !cpol))
    {
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        stack.emplace_back(cur[i - 1], cpol);
      }
      continue;
    }
    if (getVarElimLit(body, cur, cpol, args, vars, subs, cdp))
    {
      lits.push_back(cpol ? cur : cur.notNode());
      return true;
    }
  }
  return false;
}

bool QuantifiersRewriter::getVarElimLit(Node body,
                                        Node lit,
                                        bool pol,
                                        std::vector<Node>& args,
                                        std::vector<Node>& vars,
                                        std::vector<Node>& subs,
                                        CDProof* cdp) const
{
  if (!d_opts.quantifiers.varElimQuant)
  {
    return false;
  }
  NodeManager* nm = nodeManager();
  Kind k = lit.getKind();
  if (k == kind::EQUAL && (pol || lit[0].getType().isBoolean()))
  {
    Node var;
    Node s;
    for (size_t i = 0; i < 2; ++i)
    {
      Node v = lit[i];
      bool tpol = pol;
      if (v.getKind() == kind::NOT)
      {
        v = v[0];
        tpol = !tpol;
      }
      // Of two candidates, the one with the smaller identifier is taken.
      if (!var.isNull() && var.getId() < v.getId())
      {
        break;
      }
      if (isArg(args, v) && isVarElim(v, lit[1 - i]))
      {
        var = v;
        s = tpol ? lit[1 - i] : lit[1 - i].negate();
      }
    }
    if (!var.isNull() && isSafeSubsTerm(body, s))
    {
      if (cdp != nullptr)
      {
        Node l = pol ? lit : lit.notNode();
        addTrusted(cdp,
                   l.eqNode(var.eqNode(s)),
                   TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
      }
      vars.push_back(var);
      subs.push_back(s);
      eraseArg(args, var);
      return true;
    }
  }
  if (k == kind::EQUAL)
  {
    if (!pol)
    {
      return false;
    }
    Node var;
    Node s = getVarElimEq(lit, args, var, cdp);
    if (s.isNull() || !isSafeSubsTerm(body, s))
    {
      return false;
    }
    vars.push_back(var);
    subs.push_back(s);
    eraseArg(args, var);
    return true;
  }
  if (k == kind::BOUND_VARIABLE && isArg(args, lit))
  {
    Node s = nm->mkConst(pol);
    if (cdp != nullptr)
    {
      Node l = pol ? lit : lit.notNode();
      addTrusted(cdp,
                 l.eqNode(lit.eqNode(s)),
                 TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
    }
    vars.push_back(lit);
    subs.push_back(s);
    eraseArg(args, lit);
    return true;
  }
  return false;
}

Node QuantifiersRewriter::getVarElimEq(Node lit,
                                       const std::vector<Node>& args,
                                       Node& var,
                                       CDProof* cdp) const
{
  TypeNode tn = lit[0].getType();
  if (tn.isRealOrInt())
  {
    return getVarElimEqReal(lit, args, var, cdp);
  }
  if (tn.isBitVector())
  {
    return getVarElimEqBv(lit, args, var, cdp);
  }
  if (tn.isStringLike())
  {
    return getVarElimEqString(lit, args, var, cdp);
  }
  return Node::null();
}

Node QuantifiersRewriter::getVarElimEqReal(Node lit,
                                           const std::vector<Node>& args,
                                           Node& var,
                                           CDProof* cdp) const
{
  std::map<Node, Node> msum;
  if (!ArithMSum::getMonomialSumLit(lit, msum))
  {
    return Node::null();
  }
  for (const auto& entry : msum)
  {
    const Node& m = entry.first;
    if (m.isNull() || !isArg(args, m))
    {
      continue;
    }
    Node coeff;
    Node val;
    int ires = ArithMSum::isolate(m, msum, coeff, val, kind::EQUAL);
    // An integer variable with a coefficient other than 1 or -1 has no
    // integral solution term.
    if (ires != 0 && coeff.isNull() && isVarElim(m, val))
    {
      if (cdp != nullptr)
      {
        addTrusted(cdp,
                   lit.eqNode(m.eqNode(val)),
                   TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
      }
      var = m;
      return val;
    }
  }
  return Node::null();
}

Node QuantifiersRewriter::getVarElimEqBv(Node lit,
                                         const std::vector<Node>& args,
                                         Node& var,
                                         CDProof* cdp) const
{
  bool entailed = d_opts.quantifiers.varEntEqElimQuant;
  if (entailed && cdp != nullptr)
  {
    return Node::null();
  }
  std::unordered_set<Kind> excluded;
  if (!entailed)
  {
    excluded.insert(kind::BITVECTOR_CONCAT);
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> cands;
  computeArgVec(args, cands, lit);
  for (const Node& v : cands)
  {
    Node s;
    try
    {
      s = booleans::TheoryBoolRewriter::getBvInvertSolve(
          nm, lit, v, excluded, nullptr);
    }
    catch (const LogicException&)
    {
      // The inverter is not built in this configuration: nothing is
      // solved, and no exception may leave a rewrite.
      return Node::null();
    }
    if (s.isNull() || !isVarElim(v, s))
    {
      continue;
    }
    if (cdp != nullptr)
    {
      Node eq = lit.eqNode(v.eqNode(s));
      Rational ca;
      Rational cb;
      if (arith::PolyNorm::isArithPolyNormRel(lit, v.eqNode(s), ca, cb))
      {
        addTrusted(cdp, eq, TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE);
      }
      else
      {
        Node eqTrue = eq.eqNode(nm->mkConst(true));
        addTrusted(cdp, eqTrue, TrustId::MACRO_THEORY_REWRITE_RCONS);
        cdp->addStep(eq,
                     ProofRule::TRUE_ELIM,
                     {eqTrue},
                     {},
                     false,
                     CDPOverwrite::ASSUME_ONLY);
      }
    }
    var = v;
    return s;
  }
  return Node::null();
}

Node QuantifiersRewriter::getVarElimEqString(Node,
                                             const std::vector<Node>&,
                                             Node&,
                                             CDProof*) const
{
  // Solving a concatenation for one of its components builds terms with
  // the concatenation helper of the strings term layer, which is not built
  // in this configuration: nothing is solved.
  return Node::null();
}

bool QuantifiersRewriter::isVarElim(Node v, Node s)
{
  // A term without bound variables cannot hold a bound v (a cached test).
  bool holds = (v.getKind() != kind::BOUND_VARIABLE || expr::hasBoundVar(s))
               && expr::hasSubterm(s, v);
  return !holds && s.getType() == v.getType();
}

bool QuantifiersRewriter::isSafeSubsTerm(const Node& body, const Node& s)
{
  // Without binders in body nothing can be captured (a cached test).
  if (!expr::hasClosure(body))
  {
    return true;
  }
  expr::NodeSet fvs;
  if (!expr::getFreeVariables(s, fvs))
  {
    return true;
  }
  return !expr::hasBoundVar(body, fvs);
}

bool QuantifiersRewriter::hasVarElim(Node n,
                                     bool pol,
                                     std::vector<Node>& args) const
{
  std::vector<Node> vars;
  std::vector<Node> subs;
  std::vector<Node> lits;
  return getVarElimInternal(n, n, pol, args, vars, subs, lits, nullptr);
}

Node QuantifiersRewriter::getVarElimIneq(Node body,
                                         std::vector<Node>& args,
                                         QAttributes& qa) const
{
  std::vector<Node> lits;
  if (body.getKind() == kind::OR)
  {
    lits.assign(body.begin(), body.end());
  }
  else
  {
    lits.push_back(body);
  }
  std::unordered_set<Node> argSet(args.begin(), args.end());
  // For each variable, the atoms bounding it from below (1), from above
  // (-1) and the positive equalities over it (0).
  std::map<Node, std::map<int, std::unordered_set<Node>>> bounds;
  expr::NodeSet ineligible;
  for (const Node& lit : lits)
  {
    bool negated = lit.getKind() == kind::NOT;
    Node atom = negated ? lit[0] : lit;
    Kind ak = atom.getKind();
    bool analysed = ak == kind::GEQ
                    || (ak == kind::EQUAL && !negated
                        && atom[0].getType().isRealOrInt());
    std::map<Node, Node> msum;
    if (!analysed || !ArithMSum::getMonomialSumLit(atom, msum))
    {
      // The variables of an atom that is not a bound are fixed.
      expr::getFreeVariables(atom, ineligible);
      continue;
    }
    for (const auto& entry : msum)
    {
      const Node& m = entry.first;
      if (m.isNull() || ineligible.find(m) != ineligible.end())
      {
        continue;
      }
      if (argSet.find(m) == argSet.end())
      {
        expr::getFreeVariables(m, ineligible);
        continue;
      }
      Node coeff;
      Node val;
      int ires = ArithMSum::isolate(m, msum, coeff, val, ak);
      if (ires == 0 || !coeff.isNull())
      {
        bounds.erase(m);
        ineligible.insert(m);
        continue;
      }
      int dir = 0;
      if (ak == kind::GEQ)
      {
        dir = ((ires != 1) != negated) ? -1 : 1;
      }
      bounds[m][dir].insert(atom);
    }
  }
  // Variables in patterns are fixed: the patterns name them.
  if (!qa.d_ipl.isNull())
  {
    expr::getFreeVariables(qa.d_ipl, ineligible);
  }
  Node var;
  int dir = 0;
  for (auto& [v, dirs] : bounds)
  {
    if (ineligible.find(v) != ineligible.end())
    {
      continue;
    }
    if (dirs[1].empty())
    {
      var = v;
      dir = -1;
      break;
    }
    if (dirs[-1].empty())
    {
      var = v;
      dir = 1;
      break;
    }
  }
  if (var.isNull())
  {
    return Node::null();
  }
  // The variable can take a value beyond all its bounds of that direction
  // and every equality: those literals are false for it and drop out.
  std::unordered_set<Node>& removedDir = bounds[var][dir];
  std::unordered_set<Node>& removedEq = bounds[var][0];
  std::vector<Node> remaining;
  for (const Node& lit : lits)
  {
    Node atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    if (removedDir.find(atom) == removedDir.end()
        && removedEq.find(atom) == removedEq.end())
    {
      remaining.push_back(lit);
    }
  }
  eraseArg(args, var);
  return nodeManager()->mkOr(remaining);
}

bool QuantifiersRewriter::matchUfLiteral(Node lit,
                                         Node& op,
                                         std::vector<Node>& opArgs,
                                         bool& negated)
{
  negated = lit.getKind() == kind::NOT;
  Node atom = negated ? lit[0] : lit;
  if (atom.getKind() != kind::APPLY_UF)
  {
    return false;
  }
  op = atom.getOperator();
  opArgs.assign(atom.begin(), atom.end());
  return true;
}

Node QuantifiersRewriter::getVarElimLeibniz(Node body,
                                            std::vector<Node>& args) const
{
  Node op[2];
  std::vector<Node> opArgs[2];
  bool negated[2];
  for (size_t i = 0; i < 2; ++i)
  {
    if (!matchUfLiteral(body[i], op[i], opArgs[i], negated[i]))
    {
      return body;
    }
  }
  if (op[0] != op[1] || negated[0] == negated[1] || !isArg(args, op[0])
      || opArgs[0].size() != opArgs[1].size())
  {
    return body;
  }
  Node p = op[0];
  for (size_t i = 0; i < 2; ++i)
  {
    for (const Node& a : opArgs[i])
    {
      if (expr::hasSubterm(a, p))
      {
        return body;
      }
    }
  }
  TypeNode tp = p.getType();
  if (!tp.isFunction() || !tp.getRangeType().isBoolean()
      || tp.getNumChildren() != opArgs[0].size() + 1)
  {
    return body;
  }
  const std::vector<Node>& negArgs = negated[0] ? opArgs[0] : opArgs[1];
  const std::vector<Node>& posArgs = negated[0] ? opArgs[1] : opArgs[0];
  std::vector<Node> eqs;
  for (size_t i = 0, n = negArgs.size(); i < n; ++i)
  {
    eqs.push_back(negArgs[i].eqNode(posArgs[i]));
  }
  eraseArg(args, p);
  return eqs.size() == 1 ? eqs[0] : nodeManager()->mkNode(kind::AND, eqs);
}

}  // namespace tovra::internal::theory::quantifiers
