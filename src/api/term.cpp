#include <ostream>

#include "api/api_checks.h"
#include "api/api_kind_tables.h"
#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

namespace {

/** The number of children as the API presents them. */
size_t numPublicChildren(const internal::Node& n)
{
  return n.getNumChildren() + (isApplyKind(n.getKind()) ? 1 : 0);
}

/** The public child at position i. */
internal::Node publicChild(const internal::Node& n, size_t i)
{
  if (isApplyKind(n.getKind()))
  {
    return i == 0 ? n.getOperator() : n[static_cast<uint32_t>(i - 1)];
  }
  return n[static_cast<uint32_t>(i)];
}

template <class Container>
std::ostream& printTerms(std::ostream& out, const Container& terms)
{
  out << "[";
  bool first = true;
  for (const Term& t : terms)
  {
    if (!first)
    {
      out << ", ";
    }
    first = false;
    out << t;
  }
  return out << "]";
}

constexpr const char* s_foreignTerm =
    "Given term is not associated with the term manager this object is "
    "associated with";

}  // namespace

Term::Term() : d_tm(nullptr), d_node(new internal::Node()) {}

Term::Term(TermManager* tm, const internal::Node& n)
    : d_tm(tm), d_node(new internal::Node(n))
{
}

Term::~Term() {}

bool Term::operator==(const Term& t) const { return *d_node == *t.d_node; }
bool Term::operator!=(const Term& t) const { return *d_node != *t.d_node; }
bool Term::operator<(const Term& t) const { return *d_node < *t.d_node; }
bool Term::operator>(const Term& t) const { return *d_node > *t.d_node; }
bool Term::operator<=(const Term& t) const { return *d_node <= *t.d_node; }
bool Term::operator>=(const Term& t) const { return *d_node >= *t.d_node; }

const internal::Node& Term::getNode() const { return *d_node; }

std::vector<internal::Node> Term::termVectorToNodes(
    const std::vector<Term>& terms)
{
  std::vector<internal::Node> nodes;
  nodes.reserve(terms.size());
  for (const Term& t : terms)
  {
    nodes.push_back(*t.d_node);
  }
  return nodes;
}

std::vector<Term> Term::nodeVectorToTerms(
    TermManager* tm, const std::vector<internal::Node>& nodes)
{
  std::vector<Term> terms;
  terms.reserve(nodes.size());
  for (const internal::Node& n : nodes)
  {
    terms.push_back(Term(tm, n));
  }
  return terms;
}

bool Term::isNullHelper() const { return d_node->isNull(); }

bool Term::isNull() const { return isNullHelper(); }

size_t Term::getNumChildrenHelper() const
{
  return numPublicChildren(*d_node);
}

Term Term::getChildHelper(size_t index) const
{
  return Term(d_tm, publicChild(*d_node, index));
}

size_t Term::getNumChildren() const
{
  TOVRA_API_CHECK_NOT_NULL("size_t tovra::Term::getNumChildren() const");
  return getNumChildrenHelper();
}

Term Term::operator[](size_t index) const
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::Term::operator[](size_t) const");
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(index < getNumChildrenHelper()) << "index out of bound";
  TOVRA_API_CHECK(!isApplyKind(d_node->getKind())
                  || internal::NodeManager::hasOperator(d_node->getKind()))
      << "expected apply kind to have operator when accessing child of Term";
  return getChildHelper(index);
  TOVRA_API_TRY_CATCH_END;
}

uint64_t Term::getId() const
{
  TOVRA_API_CHECK_NOT_NULL("uint64_t tovra::Term::getId() const");
  return d_node->getId();
}

Kind Term::getKindHelper() const
{
  internal::Kind k = d_node->getKind();
  Kind seqKind = sequenceKindOf(k);
  if (seqKind != Kind::INTERNAL_KIND && d_node->getNumChildren() > 0
      && (*d_node)[0].getType().getKind() == internal::kind::SEQUENCE_TYPE)
  {
    return seqKind;
  }
  return internalToPublicKind(k);
}

Kind Term::getKind() const
{
  TOVRA_API_CHECK_NOT_NULL("Kind tovra::Term::getKind() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return getKindHelper();
  TOVRA_API_TRY_CATCH_END;
}

Sort Term::getSort() const
{
  TOVRA_API_CHECK_NOT_NULL("Sort tovra::Term::getSort() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(d_tm, d_node->getType());
  TOVRA_API_TRY_CATCH_END;
}

Term Term::substitute(const Term& term, const Term& replacement) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::substitute(const Term &, const Term &) const");
  TOVRA_API_ARG_CHECK_NOT_NULL(term, "term");
  TOVRA_API_CHECK(d_tm->isSameAs(term.d_tm)) << s_foreignTerm;
  TOVRA_API_ARG_CHECK_NOT_NULL(replacement, "replacement");
  TOVRA_API_CHECK(d_tm->isSameAs(replacement.d_tm)) << s_foreignTerm;
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(term.d_node->getType() == replacement.d_node->getType())
      << "expected terms of the same sort in substitute";
  return Term(d_tm, d_node->substitute(*term.d_node, *replacement.d_node));
  TOVRA_API_TRY_CATCH_END;
}

Term Term::substitute(const std::vector<Term>& terms,
                      const std::vector<Term>& replacements) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::substitute(const std::vector<Term> &, const "
      "std::vector<Term> &) const");
  TOVRA_API_CHECK(terms.size() == replacements.size())
      << "expected vectors of the same arity in substitute";
  TOVRA_API_TRY_CATCH_BEGIN;
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    const Term& t = terms[i];
    const Term& r = replacements[i];
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", t, "terms", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d_tm->isSameAs(t.d_tm), "term", "terms", i)
        << "a term associated with the term manager this object is "
           "associated with";
    TOVRA_API_ARG_AT_INDEX_CHECK_NOT_NULL("term", r, "replacements", i);
    TOVRA_API_ARG_AT_INDEX_CHECK_EXPECTED(
        d_tm->isSameAs(r.d_tm), "term", "replacements", i)
        << "a term associated with the term manager this object is "
           "associated with";
    TOVRA_API_CHECK(t.d_node->getType() == r.d_node->getType())
        << "expecting terms of the same sort at index " << i;
  }
  std::vector<internal::Node> from = termVectorToNodes(terms);
  std::vector<internal::Node> to = termVectorToNodes(replacements);
  return Term(d_tm,
              d_node->substitute(from.begin(), from.end(), to.begin(), to.end()));
  TOVRA_API_TRY_CATCH_END;
}

bool Term::hasOp() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Term::hasOp() const");
  return d_node->hasOperator();
}

Op Term::getOp() const
{
  TOVRA_API_CHECK_NOT_NULL("Op tovra::Term::getOp() const");
  TOVRA_API_CHECK(d_node->hasOperator())
      << "expected Term to have an Op when calling getOp()";
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Kind k = d_node->getKind();
  if (isApplyKind(k))
  {
    return Op(d_tm, internalToPublicKind(k));
  }
  if (d_node->getMetaKind() == internal::kind::metakind::PARAMETERIZED)
  {
    return Op(d_tm, internalToPublicKind(k), d_node->getOperator());
  }
  return Op(d_tm, getKindHelper());
  TOVRA_API_TRY_CATCH_END;
}

bool Term::hasSymbol() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Term::hasSymbol() const");
  return d_node->hasName();
}

std::string Term::getSymbol() const
{
  const char* sig = "std::string tovra::Term::getSymbol() const";
  TOVRA_API_CHECK_NOT_NULL(sig);
  TOVRA_API_CHECK(d_node->hasName())
      << "invalid call to '" << sig << "', expected the term to have a symbol.";
  return d_node->getName();
}

Term Term::notTerm() const
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::Term::notTerm() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Node res = d_node->notNode();
  res.getType(true);
  return Term(d_tm, res);
  TOVRA_API_TRY_CATCH_END;
}

#define TOVRA_TERM_BINARY_CONNECTIVE(method, builder, sig)   \
  Term Term::method(const Term& t) const                     \
  {                                                          \
    TOVRA_API_CHECK_NOT_NULL(sig);                           \
    TOVRA_API_ARG_CHECK_NOT_NULL(t, "t");                    \
    TOVRA_API_CHECK(d_tm->isSameAs(t.d_tm)) << s_foreignTerm; \
    TOVRA_API_TRY_CATCH_BEGIN;                               \
    internal::Node res = d_node->builder(*t.d_node);         \
    res.getType(true);                                       \
    return Term(d_tm, res);                                  \
    TOVRA_API_TRY_CATCH_END;                                 \
  }

TOVRA_TERM_BINARY_CONNECTIVE(andTerm,
                             andNode,
                             "Term tovra::Term::andTerm(const Term &) const")
TOVRA_TERM_BINARY_CONNECTIVE(orTerm,
                             orNode,
                             "Term tovra::Term::orTerm(const Term &) const")
TOVRA_TERM_BINARY_CONNECTIVE(xorTerm,
                             xorNode,
                             "Term tovra::Term::xorTerm(const Term &) const")
TOVRA_TERM_BINARY_CONNECTIVE(eqTerm,
                             eqNode,
                             "Term tovra::Term::eqTerm(const Term &) const")
TOVRA_TERM_BINARY_CONNECTIVE(impTerm,
                             impNode,
                             "Term tovra::Term::impTerm(const Term &) const")

#undef TOVRA_TERM_BINARY_CONNECTIVE

Term Term::iteTerm(const Term& thenTerm, const Term& elseTerm) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::Term::iteTerm(const Term &, const Term &) const");
  TOVRA_API_ARG_CHECK_NOT_NULL(thenTerm, "then_t");
  TOVRA_API_CHECK(d_tm->isSameAs(thenTerm.d_tm)) << s_foreignTerm;
  TOVRA_API_ARG_CHECK_NOT_NULL(elseTerm, "else_t");
  TOVRA_API_CHECK(d_tm->isSameAs(elseTerm.d_tm)) << s_foreignTerm;
  TOVRA_API_TRY_CATCH_BEGIN;
  internal::Node res = d_node->iteNode(*thenTerm.d_node, *elseTerm.d_node);
  res.getType(true);
  return Term(d_tm, res);
  TOVRA_API_TRY_CATCH_END;
}

std::string Term::toString() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_node->toString();
  TOVRA_API_TRY_CATCH_END;
}

Term::const_iterator::const_iterator() : d_tm(nullptr), d_origNode(), d_pos(0)
{
}

Term::const_iterator::const_iterator(TermManager* tm,
                                     const std::shared_ptr<internal::Node>& e,
                                     uint32_t p)
    : d_tm(tm), d_origNode(e), d_pos(p)
{
}

Term::const_iterator::const_iterator(const const_iterator& it)
    : d_tm(it.d_tm), d_origNode(it.d_origNode), d_pos(it.d_pos)
{
}

Term::const_iterator::~const_iterator() {}

Term::const_iterator& Term::const_iterator::operator=(const const_iterator& it)
{
  d_tm = it.d_tm;
  d_origNode = it.d_origNode;
  d_pos = it.d_pos;
  return *this;
}

bool Term::const_iterator::operator==(const const_iterator& it) const
{
  if (d_origNode == nullptr || it.d_origNode == nullptr)
  {
    return false;
  }
  return d_tm == it.d_tm && *d_origNode == *it.d_origNode
         && d_pos == it.d_pos;
}

bool Term::const_iterator::operator!=(const const_iterator& it) const
{
  return !(*this == it);
}

Term::const_iterator& Term::const_iterator::operator++()
{
  ++d_pos;
  return *this;
}

Term::const_iterator Term::const_iterator::operator++(int)
{
  const_iterator it = *this;
  ++d_pos;
  return it;
}

Term Term::const_iterator::operator*() const
{
  return Term(d_tm, publicChild(*d_origNode, d_pos));
}

Term::const_iterator Term::begin() const
{
  return const_iterator(d_tm, d_node, 0);
}

Term::const_iterator Term::end() const
{
  return const_iterator(
      d_tm, d_node, static_cast<uint32_t>(getNumChildrenHelper()));
}

std::ostream& operator<<(std::ostream& out, const Term& t)
{
  return out << t.toString();
}

std::ostream& operator<<(std::ostream& out, const std::vector<Term>& vector)
{
  return printTerms(out, vector);
}

std::ostream& operator<<(std::ostream& out, const std::set<Term>& set)
{
  return printTerms(out, set);
}

std::ostream& operator<<(std::ostream& out,
                         const std::unordered_set<Term>& unordered_set)
{
  return printTerms(out, unordered_set);
}

}  // namespace tovra

namespace std {

size_t hash<tovra::Term>::operator()(const tovra::Term& t) const
{
  return static_cast<size_t>(t.d_node->getId());
}

}  // namespace std
