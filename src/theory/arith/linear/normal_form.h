// The linear normal form: typed read-only views over one hash-consed term
// each. A polynomial is a sorted sum of monomials, a monomial a rational
// coefficient times a variable list, and a variable list is empty or holds
// one variable: a product of several factors is itself a variable. The views
// never copy structure; they test shapes and read parts, and the operations
// that build values return canonical terms.
#ifndef TOVRA__THEORY__ARITH__LINEAR__NORMAL_FORM_H
#define TOVRA__THEORY__ARITH__LINEAR__NORMAL_FORM_H

#include <vector>

#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/node_self_iterator.h"
#include "util/integer.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith::linear {

class NodeWrapper
{
 public:
  explicit NodeWrapper(Node n) : d_node(std::move(n)) {}
  const Node& getNode() const { return d_node; }

 protected:
  Node d_node;
};

class Variable : public NodeWrapper
{
 public:
  explicit Variable(Node n) : NodeWrapper(std::move(n)) {}

  /** Whether n is an atom of linear arithmetic. */
  static bool isMember(TNode n);
  static bool isLeafMember(TNode n);
  /** A division or modulus whose two operands are polynomials. */
  static bool isDivMember(TNode n);
  static bool areChildrenPolynomialMembers(TNode n);

  struct VariableNodeCmp
  {
    /** The variable order: 0 only for the same term. */
    static int32_t cmp(TNode n, TNode m);
    bool operator()(TNode n, TNode m) const { return cmp(n, m) < 0; }
  };

  bool operator<(const Variable& v) const
  {
    return VariableNodeCmp::cmp(getNode(), v.getNode()) < 0;
  }
  bool operator==(const Variable& v) const { return getNode() == v.getNode(); }
};

/** Empty (the null term) or one variable (its own term). */
class VarList : public NodeWrapper
{
 public:
  class iterator
  {
   public:
    explicit iterator(expr::NodeSelfIterator i) : d_i(i) {}
    Variable operator*() const { return Variable(*d_i); }
    iterator& operator++()
    {
      ++d_i;
      return *this;
    }
    bool operator==(const iterator& i) const { return d_i == i.d_i; }
    bool operator!=(const iterator& i) const { return !(d_i == i.d_i); }

   private:
    expr::NodeSelfIterator d_i;
  };

  VarList() : NodeWrapper(Node::null()) {}
  explicit VarList(Node n) : NodeWrapper(std::move(n)) {}
  explicit VarList(const Variable& v) : NodeWrapper(v.getNode()) {}

  static VarList parseVarList(Node n) { return VarList(std::move(n)); }
  static bool isMember(TNode n) { return Variable::isMember(n); }

  bool empty() const { return d_node.isNull(); }
  bool singleton() const { return !empty(); }
  size_t size() const { return empty() ? 0 : 1; }
  iterator begin() const;
  iterator end() const;
  Variable getHead() const { return Variable(d_node); }

  static bool isSorted(iterator start, iterator end);
  /** Every variable has integer type; true for the empty list. */
  bool isIntegral() const;
  /** The variable-list order: -1, 0 or 1; the empty list first. */
  int32_t cmp(const VarList& vl) const;

  bool operator==(const VarList& vl) const { return d_node == vl.d_node; }
};

class Constant : public NodeWrapper
{
 public:
  explicit Constant(Node n) : NodeWrapper(std::move(n)) {}

  static Constant mkConstant(Node n) { return Constant(std::move(n)); }
  /** The constant of r; integral values become CONST_INTEGER terms. */
  static Constant mkConstant(NodeManager* nm, const Rational& r);
  static Constant mkZero(NodeManager* nm);
  static Constant mkOne(NodeManager* nm);

  const Rational& getValue() const { return d_node.getConst<Rational>(); }
  bool isZero() const { return getValue().isZero(); }
  bool isOne() const { return getValue().isOne(); }
  bool isMinusOne() const { return getValue() == Rational(-1); }
  bool isIntegral() const { return getValue().isIntegral(); }
  int32_t sgn() const { return getValue().sgn(); }

  Constant operator*(const Rational& r) const;
  Constant operator*(const Constant& c) const { return *this * c.getValue(); }
  Constant operator+(const Constant& c) const;
  Constant operator-() const;
  /** The reciprocal; the constant is not zero. */
  Constant inverse() const;

 private:
  NodeManager* nm() const { return d_node.getNodeManager(); }
};

class Monomial : public NodeWrapper
{
 public:
  explicit Monomial(const Constant& c);
  /** vl is not empty. */
  explicit Monomial(const VarList& vl);
  /** vl is not empty. */
  Monomial(const Constant& c, const VarList& vl);

  static Node makeMultNode(const Constant& c, const VarList& vl);
  /** The canonical monomial: a zero coefficient drops the variable. */
  static Monomial mkMonomial(const Constant& c, const VarList& vl);
  static Monomial mkMonomial(NodeManager* nm, const VarList& vl);
  static Monomial mkMonomial(const Variable& v);
  static Monomial mkOne(NodeManager* nm);
  static Monomial mkZero(NodeManager* nm);

  static bool isMember(TNode n);
  /** A MULT of two children whose first is a constant value. */
  static bool multStructured(TNode n);
  /** The canonical view of a member term. */
  static Monomial parseMonomial(Node n);

  const Constant& getConstant() const { return d_constant; }
  const VarList& getVarList() const { return d_varList; }
  bool isConstant() const { return d_varList.empty(); }
  bool isZero() const { return d_constant.isZero(); }
  bool coefficientIsOne() const { return d_constant.isOne(); }
  bool absCoefficientIsOne() const;

  Monomial operator*(const Rational& q) const;
  Monomial operator*(const Constant& c) const { return *this * c.getValue(); }
  /** |this coefficient| compared with |m's|. */
  int32_t absCmp(const Monomial& m) const;

  bool operator<(const Monomial& m) const
  {
    return d_varList.cmp(m.d_varList) < 0;
  }

  /** Sorts into the monomial order; a sorted vector is left untouched. */
  static void sort(std::vector<Monomial>& m);
  /** Sums runs of equal variable lists in place and drops zeros. */
  static void combineAdjacentMonomials(NodeManager* nm,
                                       std::vector<Monomial>& m);

  void print() const {}
  static void printList(const std::vector<Monomial>&) {}

 private:
  Constant d_constant;
  VarList d_varList;
};

class Polynomial : public NodeWrapper
{
 public:
  class iterator
  {
   public:
    explicit iterator(expr::NodeSelfIterator i) : d_i(i) {}
    Monomial operator*() const { return Monomial::parseMonomial(*d_i); }
    iterator& operator++()
    {
      ++d_i;
      return *this;
    }
    bool operator==(const iterator& i) const { return d_i == i.d_i; }
    bool operator!=(const iterator& i) const { return !(d_i == i.d_i); }

   private:
    expr::NodeSelfIterator d_i;
  };

  explicit Polynomial(const Monomial& m);
  /** At least two monomials, strictly increasing, none zero. */
  explicit Polynomial(const std::vector<Monomial>& m);
  explicit Polynomial(Node n);

  /** Reads through one TO_REAL; no membership test. */
  static Polynomial parsePolynomial(Node n);
  static bool isMember(TNode n);
  static Polynomial mkZero(NodeManager* nm);
  static Polynomial mkOne(NodeManager* nm);

  iterator begin() const;
  iterator end() const;
  Monomial getHead() const;
  /** The monomials after the first; the zero polynomial when none remain. */
  Polynomial getTail() const;
  bool singleton() const { return d_singleton; }
  /** The number of monomials. */
  size_t size() const;

  Polynomial operator+(const Polynomial& p) const;
  Polynomial operator-(const Polynomial& p) const;
  Polynomial operator*(const Rational& q) const;
  Polynomial operator*(const Constant& c) const { return *this * c.getValue(); }
  static Polynomial sumPolynomials(NodeManager* nm,
                                   const std::vector<Polynomial>& ps);
  /** This polynomial times 1/z; z is not zero. */
  Polynomial exactDivide(const Integer& z) const;
  /** The ADD term of the quotient and the remainder of p by d. */
  static Node computeQR(const Polynomial& p, const Integer& d);
  /** The formula that defines v as the absolute value of p. */
  static Node makeAbsCondition(NodeManager* nm,
                               const Variable& v,
                               const Polynomial& p);

  bool isConstant() const;
  bool containsConstant() const;
  bool isVariable() const;
  bool isVarList() const;
  bool isZero() const;
  Constant getCoefficient(const VarList& vl) const;
  Monomial selectAbsMinimum() const;
  Monomial minimumVariableMonomial() const;
  bool variableMonomialAreStrictlyGreater(const Monomial& m) const;
  Integer numeratorGCD() const;
  Integer gcd() const { return numeratorGCD(); }
  Integer denominatorLCM() const;
  bool numeratorGCDIsOne() const { return numeratorGCD().isOne(); }
  bool denominatorLCMIsOne() const { return denominatorLCM().isOne(); }
  bool leadingCoefficientIsPositive() const;
  bool leadingCoefficientIsAbsOne() const;
  bool signNormalizedReducedSum() const;
  bool isIntegral() const;
  bool allIntegralVariables() const;
  bool isNonlinear() const { return false; }
  uint64_t maxLength() const;

  bool operator==(const Polynomial& p) const { return d_node == p.d_node; }

 private:
  NodeManager* nm() const { return d_node.getNodeManager(); }
  /** The assembly rule over a sorted, combined vector without zeros. */
  static Polynomial assemble(NodeManager* nm,
                             const std::vector<Monomial>& m);

  bool d_singleton;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
