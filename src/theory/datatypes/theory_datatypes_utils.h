// Building and classifying terms over datatypes: selector, tester and
// constructor applications, constructor splits and the clash test of two
// constructor terms. Used by the datatypes term layer and solver, and by
// every part of the system that builds datatype terms.
#ifndef TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_UTILS_H
#define TOVRA__THEORY__DATATYPES__THEORY_DATATYPES_UTILS_H

#include <cstdint>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal::theory::datatypes::utils {

/**
 * The selector of argument index of dc: its own selector, or with shared
 * the selector that the constructors of the datatype type dtt share.
 */
Node getSelector(const TypeNode& dtt,
                 const DTypeConstructor& dc,
                 size_t index,
                 bool shared);
/** The selector of argument index of dc, for the type of n, applied to n. */
Node applySelector(const DTypeConstructor& dc,
                   size_t index,
                   bool shared,
                   const Node& n);
/**
 * Constructor index of dt applied to its selectors applied to n, in
 * argument order; instantiated for the type of n when dt is parametric.
 */
Node getInstCons(Node n, const DType& dt, size_t index, bool shared);
/**
 * APPLY_CONSTRUCTOR of constructor index of dt over children; for a
 * parametric datatype the constructor is ascribed with its type for tn.
 */
Node mkApplyCons(const TypeNode& tn,
                 const DType& dt,
                 size_t index,
                 const std::vector<Node>& children);
/** The constructor index of a tester n, with its argument in a; else -1. */
int32_t isTester(Node n, Node& a);
int32_t isTester(Node n);
/** The position of a constructor or tester, or of a selector or updater. */
size_t indexOf(Node n);
/** The position of the constructor of a selector, tester or updater. */
size_t cindexOf(Node n);
/** The declaration of a constructor, selector, tester or updater. */
const DType& datatypeOf(Node n);
/** The tester of constructor index of dt applied to n. */
Node mkTester(Node n, int32_t index, const DType& dt);
/** The testers of every constructor on n: one, or their disjunction. */
Node mkSplit(Node n, const DType& dt);
/** No argument of the application n has a datatype type. */
bool isNullaryApplyConstructor(Node n);
/** No argument of the constructor has a datatype type. */
bool isNullaryConstructor(const DTypeConstructor& c);
/**
 * Whether a and b cannot be equal because constructor applications at one
 * position differ, or with checkConstants two distinct constants meet.
 * Without a clash, rew receives one equality per pair of differing
 * positions that are not both constructor applications (left to right,
 * depth first); the two terms are equal exactly when they all hold. On a
 * clash, path holds the argument positions from the clash outwards.
 */
bool checkClash(Node a, Node b, std::vector<Node>& rew, bool checkConstants);
bool checkClash(Node a,
                Node b,
                std::vector<Node>& rew,
                bool checkConstants,
                std::vector<uint64_t>& path);

}  // namespace tovra::internal::theory::datatypes::utils

#endif
