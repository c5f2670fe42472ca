// Handles to node values: Node counts references, TNode does not.
#ifndef TOVRA__EXPR__NODE_H
#define TOVRA__EXPR__NODE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/node_value.h"
#include "expr/skolem_id.h"

namespace tovra::internal {

class TypeNode;
class NodeManager;

template <bool ref_count>
class NodeTemplate;
using Node = NodeTemplate<true>;
using TNode = NodeTemplate<false>;

/** Hash of a handle: its node id. */
struct TNodeHashFunction
{
  size_t operator()(const NodeTemplate<false>& n) const;
};

template <bool ref_count>
class NodeTemplate
{
  friend class NodeTemplate<!ref_count>;
  friend class NodeBuilder;
  friend class NodeManager;
  friend class TypeNode;
  friend class expr::NodeValue;
  template <class T>
  friend class expr::NodeValue::iterator;

 public:
  using iterator = expr::NodeValue::iterator<NodeTemplate<ref_count>>;
  using const_iterator = iterator;
  /** The cache of the substitution forms that take one. */
  using SubstitutionCache = std::unordered_map<TNode, TNode, TNodeHashFunction>;
  /** Keeps the iterator forms of substitute away from node arguments. */
  template <class Iterator>
  using IfNotNode =
      std::enable_if_t<!std::is_convertible_v<Iterator, NodeTemplate<false>>>;

  static NodeTemplate null() { return NodeTemplate(); }

  NodeTemplate() : d_nv(&expr::NodeValue::null()) {}
  NodeTemplate(const NodeTemplate& n) : d_nv(n.d_nv)
  {
    if (ref_count)
    {
      d_nv->inc();
    }
  }
  NodeTemplate(const NodeTemplate<!ref_count>& n) : d_nv(n.d_nv)
  {
    if (ref_count)
    {
      d_nv->inc();
    }
  }
  ~NodeTemplate()
  {
    if (ref_count)
    {
      d_nv->dec();
    }
  }
  NodeTemplate& operator=(const NodeTemplate& n) { return assign(n.d_nv); }
  NodeTemplate& operator=(const NodeTemplate<!ref_count>& n)
  {
    return assign(n.d_nv);
  }

  bool isNull() const { return d_nv == &expr::NodeValue::null(); }
  Kind getKind() const { return d_nv->getKind(); }
  MetaKind getMetaKind() const { return d_nv->getMetaKind(); }
  uint64_t getId() const { return d_nv->getId(); }
  NodeManager* getNodeManager() const { return d_nv->getNodeManager(); }
  uint32_t getNumChildren() const { return d_nv->getNumChildren(); }
  NodeTemplate operator[](uint32_t i) const
  {
    return NodeTemplate(d_nv->getChild(i));
  }
  iterator begin() const { return d_nv->begin<NodeTemplate>(); }
  iterator end() const { return d_nv->end<NodeTemplate>(); }
  bool hasOperator() const
  {
    MetaKind mk = getMetaKind();
    return mk == kind::metakind::OPERATOR
           || mk == kind::metakind::PARAMETERIZED;
  }
  bool isClosure() const { return kind::isClosureKind(getKind()); }

  template <class T>
  const T& getConst() const
  {
    return d_nv->getConst<T>();
  }

  template <bool rc>
  bool operator==(const NodeTemplate<rc>& n) const
  {
    return d_nv == n.d_nv;
  }
  template <bool rc>
  bool operator!=(const NodeTemplate<rc>& n) const
  {
    return d_nv != n.d_nv;
  }
  template <bool rc>
  bool operator<(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() < n.d_nv->getId();
  }
  template <bool rc>
  bool operator>(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() > n.d_nv->getId();
  }
  template <bool rc>
  bool operator<=(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() <= n.d_nv->getId();
  }
  template <bool rc>
  bool operator>=(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() >= n.d_nv->getId();
  }

  // Operations that go through the node manager.

  /** The operator: the manager's operator node, or child slot 0. */
  Node getOperator() const;
  /** The type; throws TypeCheckingExceptionPrivate when ill-typed. */
  TypeNode getType(bool check = false) const;
  /** Whether the term is a constant value (cached in attributes). */
  bool isConst() const;
  bool hasName() const;
  std::string getName() const;
  bool isSkolem() const { return getKind() == kind::SKOLEM; }
  SkolemId getSkolemId() const;
  std::vector<Node> getSkolemIndices() const;
  InternalSkolemId getInternalSkolemId() const;
  template <class AttrKind>
  typename AttrKind::value_type getAttribute(const AttrKind& attr) const;

  Node notNode() const;
  /** NOT of this term, or its child when it is a NOT already. */
  Node negate() const;
  Node andNode(TNode right) const;
  Node orNode(TNode right) const;
  Node xorNode(TNode right) const;
  Node eqNode(TNode right) const;
  Node impNode(TNode right) const;
  Node iteNode(TNode thenpart, TNode elsepart) const;

  // Substitution: rebuilds the term with subterms replaced.

  Node substitute(TNode node, TNode replacement) const;
  Node substitute(TNode node,
                  TNode replacement,
                  SubstitutionCache& cache) const;
  template <class Iterator1, class Iterator2>
  Node substitute(Iterator1 nodesBegin,
                  Iterator1 nodesEnd,
                  Iterator2 replacementsBegin,
                  Iterator2 replacementsEnd) const;
  template <class Iterator1, class Iterator2>
  Node substitute(Iterator1 nodesBegin,
                  Iterator1 nodesEnd,
                  Iterator2 replacementsBegin,
                  Iterator2 replacementsEnd,
                  SubstitutionCache& cache) const;
  template <class Iterator, class = IfNotNode<Iterator>>
  Node substitute(Iterator substitutionsBegin,
                  Iterator substitutionsEnd) const;
  template <class Iterator, class = IfNotNode<Iterator>>
  Node substitute(Iterator substitutionsBegin,
                  Iterator substitutionsEnd,
                  SubstitutionCache& cache) const;

  /** Prints as an indented tree. */
  void printAst(std::ostream& out, int indent = 0) const;
  std::string toString() const;

  /** The node value; for the node manager's internals and tests. */
  expr::NodeValue* getNodeValue() const { return d_nv; }

  explicit NodeTemplate(const expr::NodeValue* nv)
      : d_nv(const_cast<expr::NodeValue*>(nv))
  {
    if (ref_count)
    {
      d_nv->inc();
    }
  }

 private:
  NodeTemplate& assign(expr::NodeValue* nv)
  {
    if (ref_count)
    {
      if (d_nv != nv)
      {
        expr::NodeValue* old = d_nv;
        d_nv = nv;
        d_nv->inc();
        old->dec();
      }
    }
    else
    {
      d_nv = nv;
    }
    return *this;
  }

  /**
   * The shared walk behind the range substitution forms: find(n, r) tells
   * whether n is replaced, and by what.
   */
  Node substituteWith(const std::function<bool(TNode, TNode&)>& find,
                      SubstitutionCache& cache) const;

  expr::NodeValue* d_nv;
};

inline size_t TNodeHashFunction::operator()(const TNode& n) const
{
  return n.getId();
}

/** Prints the term through the printer of the stream's output language. */
std::ostream& operator<<(std::ostream& out, TNode n);

template <bool ref_count>
template <class Iterator1, class Iterator2>
Node NodeTemplate<ref_count>::substitute(Iterator1 nodesBegin,
                                         Iterator1 nodesEnd,
                                         Iterator2 replacementsBegin,
                                         Iterator2 replacementsEnd) const
{
  SubstitutionCache cache;
  return substitute(
      nodesBegin, nodesEnd, replacementsBegin, replacementsEnd, cache);
}

template <bool ref_count>
template <class Iterator1, class Iterator2>
Node NodeTemplate<ref_count>::substitute(Iterator1 nodesBegin,
                                         Iterator1 nodesEnd,
                                         Iterator2 replacementsBegin,
                                         Iterator2,
                                         SubstitutionCache& cache) const
{
  return substituteWith(
      [&](TNode n, TNode& rep) {
        Iterator2 r = replacementsBegin;
        for (Iterator1 i = nodesBegin; i != nodesEnd; ++i, ++r)
        {
          if (TNode(*i) == n)
          {
            rep = TNode(*r);
            return true;
          }
        }
        return false;
      },
      cache);
}

template <bool ref_count>
template <class Iterator, class>
Node NodeTemplate<ref_count>::substitute(Iterator substitutionsBegin,
                                         Iterator substitutionsEnd) const
{
  SubstitutionCache cache;
  return substitute(substitutionsBegin, substitutionsEnd, cache);
}

template <bool ref_count>
template <class Iterator, class>
Node NodeTemplate<ref_count>::substitute(Iterator substitutionsBegin,
                                         Iterator substitutionsEnd,
                                         SubstitutionCache& cache) const
{
  return substituteWith(
      [&](TNode n, TNode& rep) {
        for (Iterator i = substitutionsBegin; i != substitutionsEnd; ++i)
        {
          if (TNode((*i).first) == n)
          {
            rep = TNode((*i).second);
            return true;
          }
        }
        return false;
      },
      cache);
}

}  // namespace tovra::internal

namespace std {
template <bool ref_count>
struct hash<tovra::internal::NodeTemplate<ref_count>>
{
  size_t operator()(const tovra::internal::NodeTemplate<ref_count>& n) const
  {
    return n.getId();
  }
};
}  // namespace std

#endif
