// Declarations of the public classes, and of the internal classes that the
// public handles hold by pointer without exposing them.
#ifndef TOVRA__TOVRA_FWD_H
#define TOVRA__TOVRA_FWD_H

namespace tovra {

class Datatype;
class DatatypeConstructor;
class DatatypeConstructorDecl;
class DatatypeDecl;
class DatatypeSelector;
class DriverOptions;
class Grammar;
class Op;
class Plugin;
class PluginInternal;
class Proof;
class Solver;
class Sort;
class Stat;
class Statistics;
class Term;
class TermManager;
struct TermManagerStatistics;

namespace internal {

template <bool ref_count>
class NodeTemplate;
using Node = NodeTemplate<true>;
class DType;
class DTypeConstructor;
class DTypeSelector;
class NodeManager;
class ProofNode;
class Rational;
class StatisticsRegistry;
class SygusGrammar;
class TypeNode;

}  // namespace internal
}  // namespace tovra

#endif
