// The core of the term manager: construction, statistics, the generic term
// constructor and the helpers that the other makers share.
#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "api/term_manager_statistics.h"
#include "expr/array_store_all.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "tovra/tovra_term_manager.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floating_point.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/rounding_mode.h"
#include "util/statistics_registry.h"
#include "util/string.h"

namespace tovra {

namespace ik = internal::kind;

TermManager::TermManager()
    : d_nm(std::make_unique<internal::NodeManager>()),
      d_statsReg(
          std::make_unique<internal::StatisticsRegistry>(false, false, true))
{
  resetStatistics();
}

TermManager::~TermManager() {}

bool TermManager::isSameAs(const TermManager* tm) const
{
  return tm != nullptr && tm->d_nm.get() == d_nm.get();
}

Statistics TermManager::getStatistics() const
{
  return Statistics(*d_statsReg);
}

void TermManager::printStatisticsSafe(int fd) const
{
  d_statsReg->printSafe(fd);
}

TermManager& TermManager::currentTM()
{
  thread_local TermManager tm;
  return tm;
}

void TermManager::resetStatistics()
{
  using TypeHistogram = internal::HistogramStat<internal::TypeConstant>;
  d_stats.reset(new TermManagerStatistics{
      d_statsReg->registerStat<TypeHistogram>("tovra::CONSTANT", true),
      d_statsReg->registerStat<TypeHistogram>("tovra::VARIABLE", true),
      d_statsReg->registerStat<internal::HistogramStat<Kind>>("tovra::TERM",
                                                              true)});
}

void TermManager::incrementTermStats(Kind kind) const
{
  d_stats->d_terms << kind;
}

void TermManager::incrementVarsConstsStats(const internal::TypeNode& type,
                                              bool isVar) const
{
  // Sorts other than the built-in ones count under the key past the last
  // type constant.
  internal::TypeConstant tc = type.getKind() == ik::TYPE_CONSTANT
                                  ? type.getConst<internal::TypeConstant>()
                                  : internal::LAST_TYPE;
  if (isVar)
  {
    d_stats->d_vars << tc;
  }
  else
  {
    d_stats->d_consts << tc;
  }
}

// Terms.

void TermManager::checkTerms(const std::vector<Term>& terms,
                             const char* name) const
{
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    const Term& t = terms[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", t, name, i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(isSameAs(t.d_tm), "term", name, i)
        << "a term associated with this term manager";
  }
}

void TermManager::checkMkTerm(Kind kind, uint32_t nchildren) const
{
  TOVRA_API_KIND_CHECK(kind);
  internal::Kind k = publicToInternalKind(kind);
  ik::metakind::MetaKind_t mk = ik::metaKindOf(k);
  TOVRA_API_KIND_CHECK_EXPECTED(mk == ik::metakind::OPERATOR
                                    || mk == ik::metakind::PARAMETERIZED,
                                kind)
      << "Only operator-style terms are created with mkTerm(), to create "
         "variables, constants and values see mkVar(), mkConst() and the "
         "respective theory-specific functions to create values, e.g., "
         "mkBitVector().";
  uint32_t min = minArity(kind);
  uint32_t max = maxArity(kind);
  TOVRA_API_KIND_CHECK_EXPECTED(nchildren >= min && nchildren <= max, kind)
      << "Terms with kind " << std::to_string(kind) << " must have at least "
      << min << " children and at most " << max
      << " children (the one under construction has " << nchildren << ")";
}

Term TermManager::mkTerm(Kind kind, const std::vector<Term>& children)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_KIND_CHECK(kind);
  checkTerms(children, "children");
  Term res = mkTermHelper(kind, children);
  incrementTermStats(kind);
  return res;
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkTerm(const Op& op, const std::vector<Term>& children)
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_ARG_CHECK_NOT_NULL(op, "op");
  TOVRA_API_CHECK(isSameAs(op.d_tm))
      << "Given operator is not associated with this term manager";
  checkTerms(children, "children");
  Term res = mkTermHelper(op, children);
  incrementTermStats(op.getKind());
  return res;
  TOVRA_API_TRY_CATCH_END;
}

Term TermManager::mkTermFromKind(Kind kind)
{
  TOVRA_API_KIND_CHECK_EXPECTED(
      kind == Kind::PI || kind == Kind::REGEXP_NONE || kind == Kind::REGEXP_ALL
          || kind == Kind::REGEXP_ALLCHAR || kind == Kind::SEP_EMP,
      kind)
      << "PI, REGEXP_NONE, REGEXP_ALL, REGEXP_ALLCHAR or SEP_EMP";
  internal::Node res;
  if (kind == Kind::SEP_EMP)
  {
    res = d_nm->mkNullaryOperator(d_nm->booleanType(), ik::SEP_EMP);
  }
  else if (kind == Kind::PI)
  {
    res = d_nm->mkNullaryOperator(d_nm->realType(), ik::PI);
  }
  else
  {
    res = internal::NodeBuilder(d_nm.get(), publicToInternalKind(kind))
              .constructNode();
  }
  res.getType(true);
  return Term(this, res);
}

Term TermManager::mkTermHelper(Kind kind, const std::vector<Term>& children)
{
  // The empty s-expression is the only operator term without children that
  // is not one of the nullary kinds.
  if (children.empty() && kind != Kind::SEXPR)
  {
    return mkTermFromKind(kind);
  }
  std::vector<internal::Node> echildren = Term::termVectorToNodes(children);
  internal::Kind k = publicToInternalKind(kind);
  uint32_t n = static_cast<uint32_t>(echildren.size());
  internal::Node res;
  if (n <= 2)
  {
    checkMkTerm(kind, n);
    if (ik::isAssociative(k))
    {
      res = d_nm->mkAssociative(k, echildren);
    }
    else
    {
      internal::NodeBuilder nb(d_nm.get(), k);
      nb.append(echildren.begin(), echildren.end());
      res = nb.constructNode();
    }
  }
  else
  {
    switch (kind)
    {
      case Kind::EQUAL:
      case Kind::LT:
      case Kind::LEQ:
      case Kind::GT:
      case Kind::GEQ: res = d_nm->mkChain(k, echildren); break;
      case Kind::IMPLIES: res = d_nm->mkRightAssociative(k, echildren); break;
      case Kind::XOR:
      case Kind::HO_APPLY:
      case Kind::SUB:
      case Kind::DIVISION:
      case Kind::INTS_DIVISION:
      case Kind::SET_UNION:
      case Kind::SET_INTER:
      case Kind::SET_MINUS:
      case Kind::BAG_UNION_MAX:
      case Kind::BAG_UNION_DISJOINT:
      case Kind::BAG_INTER_MIN:
      case Kind::BAG_DIFFERENCE_SUBTRACT:
      case Kind::BAG_DIFFERENCE_REMOVE:
      case Kind::REGEXP_DIFF:
        res = d_nm->mkLeftAssociative(k, echildren);
        break;
      default:
        if (ik::isAssociative(k))
        {
          res = d_nm->mkAssociative(k, echildren);
        }
        else
        {
          checkMkTerm(kind, n);
          res = d_nm->mkNode(k, echildren);
        }
    }
  }
  res.getType(true);
  return Term(this, res);
}

Term TermManager::mkTermHelper(const Op& op, const std::vector<Term>& children)
{
  if (op.d_node->isNull())
  {
    return mkTermHelper(op.d_kind, children);
  }
  checkMkTerm(op.d_kind, static_cast<uint32_t>(children.size()));
  internal::NodeBuilder nb(d_nm.get(), publicToInternalKind(op.d_kind));
  nb << *op.d_node;
  for (const Term& c : children)
  {
    nb << *c.d_node;
  }
  internal::Node res = nb.constructNode();
  res.getType(true);
  return Term(this, res);
}

// Helpers of the makers.

template <class T>
Term TermManager::mkValHelper(const T& t)
{
  internal::Node res = d_nm->mkConst(t);
  res.getType(true);
  return Term(this, res);
}

template Term TermManager::mkValHelper(const internal::ArrayStoreAll&);
template Term TermManager::mkValHelper(const internal::BitVector&);
template Term TermManager::mkValHelper(const internal::EmptyBag&);
template Term TermManager::mkValHelper(const internal::EmptySet&);
template Term TermManager::mkValHelper(const internal::FiniteFieldValue&);
template Term TermManager::mkValHelper(const internal::FloatingPoint&);
template Term TermManager::mkValHelper(const internal::RoundingMode&);
template Term TermManager::mkValHelper(const internal::String&);

Term TermManager::mkRationalValHelper(const internal::Rational& r, bool isInt)
{
  internal::Node res = isInt ? d_nm->mkConstInt(r) : d_nm->mkConstReal(r);
  res.getType(true);
  return Term(this, res);
}

bool TermManager::isValidInteger(const std::string& s) const
{
  size_t start = 0;
  if (s.empty())
  {
    return false;
  }
  if (s[0] == '-')
  {
    if (s.size() == 1 || (s.size() > 2 && s[1] == '0'))
    {
      return false;
    }
    start = 1;
  }
  else if (s[0] == '0' && s.size() > 1)
  {
    return false;
  }
  for (size_t i = start; i < s.size(); ++i)
  {
    if (s[i] < '0' || s[i] > '9')
    {
      return false;
    }
  }
  return true;
}

Term TermManager::mkRealOrIntegerFromStrHelper(const std::string& s, bool isInt)
{
  internal::Rational r;
  try
  {
    size_t slash = s.find('/');
    if (slash == std::string::npos)
    {
      r = internal::Rational::fromDecimal(s);
    }
    else
    {
      if (s.find_first_not_of('0', slash + 1) == std::string::npos)
      {
        throw std::invalid_argument("Zero denominator encountered");
      }
      r = internal::Rational(s, 10);
    }
  }
  catch (const std::invalid_argument&)
  {
    throw std::invalid_argument(
        "cannot construct Real or Int from string argument '" + s + "'");
  }
  return mkRationalValHelper(r, isInt);
}

Term TermManager::mkBVFromIntHelper(uint32_t size, uint64_t val)
{
  TOVRA_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "a bit-width > 0";
  return mkValHelper(internal::BitVector(size, val));
}

Term TermManager::mkBVFromStrHelper(uint32_t size,
                                    const std::string& s,
                                    uint32_t base)
{
  TOVRA_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "a bit-width > 0";
  TOVRA_API_ARG_CHECK_EXPECTED(!s.empty(), s, "s") << "a non-empty string";
  TOVRA_API_ARG_CHECK_EXPECTED(base == 2 || base == 10 || base == 16, base,
                               "base")
      << "base 2, 10, or 16";
  internal::Integer val(s, base);
  internal::Integer modulus = internal::Integer(uint32_t{1}).multiplyByPow2(size);
  bool fits = val.strictlyNegative()
                  ? val >= -modulus.divByPow2(1)
                  : val == val.modByPow2(size);
  TOVRA_API_CHECK(fits)
      << "overflow in bit-vector construction (specified bit-vector size "
      << size << " too small to hold value " << s << ")";
  return mkValHelper(internal::BitVector(size, val.modByPow2(size)));
}

Sort TermManager::mkTupleSortHelper(const std::vector<Sort>& sorts)
{
  return Sort(this, d_nm->mkTupleType(Sort::sortVectorToTypeNodes(sorts)));
}

internal::Node TermManager::mkVarHelper(
    const internal::TypeNode& type, const std::optional<std::string>& symbol)
{
  internal::Node res = symbol ? internal::NodeManager::mkBoundVar(*symbol, type)
                              : internal::NodeManager::mkBoundVar(type);
  res.getType(true);
  incrementVarsConstsStats(type, true);
  return res;
}

internal::Node TermManager::mkConstHelper(
    const internal::TypeNode& type,
    const std::optional<std::string>& symbol,
    bool fresh)
{
  internal::Node res = symbol ? d_nm->mkVar(*symbol, type, fresh)
                              : internal::NodeManager::mkVar(type);
  res.getType(true);
  incrementVarsConstsStats(type, false);
  return res;
}

}  // namespace tovra
