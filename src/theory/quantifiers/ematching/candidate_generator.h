// Candidate generators propose, one at a time, the ground terms that a match
// generator tries against its pattern.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__CANDIDATE_GENERATOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__CANDIDATE_GENERATOR_H

#include <map>
#include <string>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/ee/equality_engine_iterator.h"

namespace tovra::internal::theory::quantifiers {

class DbList;
class QuantifiersState;
class TermRegistry;

namespace inst {

class CandidateGenerator : protected EnvObj
{
 public:
  CandidateGenerator(Env& env, QuantifiersState& qs, TermRegistry& tr);
  virtual ~CandidateGenerator() {}
  virtual void resetInstantiationRound() {}
  /** Restarts the enumeration for the class of eqc (null: no class). */
  virtual void reset(Node eqc) = 0;
  /** The next candidate, null when exhausted. */
  virtual Node getNextCandidate() = 0;
  virtual std::string identify() const = 0;
  bool isLegalCandidate(const Node& n);

 protected:
  QuantifiersState& d_quantState;
  TermRegistry& d_termRegistry;
};

/** Applications of one match operator: all, those of a class, or the class term. */
class CandidateGeneratorQE : public CandidateGenerator
{
 public:
  CandidateGeneratorQE(Env& env, QuantifiersState& qs, TermRegistry& tr, Node pat);
  void reset(Node eqc) override;
  Node getNextCandidate() override;
  std::string identify() const override { return "CandidateGeneratorQE"; }
  /** Terms of the class of eqc are not proposed. */
  void addExcludedEqc(Node eqc) { d_excludedEqcs[eqc] = true; }
  void resetForOperator(Node eqc, Node op);
  virtual bool isLegalOpCandidate(const Node& n);

 protected:
  enum CandMode : uint16_t
  {
    CAND_MODE_TERM_LIST = 0,
    CAND_MODE_SELF = 1,
    CAND_MODE_CLASS = 2,
    CAND_MODE_NONE = 3,
  };
  Node getNextCandidateInternal();

  Node d_operator;
  eq::EqClassIterator d_eqcIter;
  size_t d_termIndex = 0;
  DbList* d_termList = nullptr;
  Node d_classTerm;
  CandMode d_mode = CAND_MODE_NONE;
  std::map<Node, bool> d_excludedEqcs;
};

/** The equalities in the class of false whose sides have the pattern's type. */
class CandidateGeneratorQELitDeq : public CandidateGenerator
{
 public:
  CandidateGeneratorQELitDeq(Env& env,
                             QuantifiersState& qs,
                             TermRegistry& tr,
                             Node mpat);
  void reset(Node eqc) override;
  Node getNextCandidate() override;
  std::string identify() const override { return "CandidateGeneratorQELitDeq"; }

 private:
  eq::EqClassIterator d_falseClassIter;
  Node d_matchTerm;
  TypeNode d_argType;
};

/** One term per class of the variable's type. */
class CandidateGeneratorQEAll : public CandidateGenerator
{
 public:
  CandidateGeneratorQEAll(Env& env,
                          QuantifiersState& qs,
                          TermRegistry& tr,
                          Node mpat);
  void reset(Node eqc) override;
  Node getNextCandidate() override;
  std::string identify() const override { return "CandidateGeneratorQEAll"; }

 private:
  eq::EqClassesIterator d_classesIter;
  Node d_matchTerm;
  TypeNode d_matchType;
  Node d_quant;
  size_t d_varIndex;
  bool d_noCandidateYet = false;
};

/** Terms of a one-constructor datatype, written as constructor applications. */
class CandidateGeneratorConsExpand : public CandidateGeneratorQE
{
 public:
  CandidateGeneratorConsExpand(Env& env,
                               QuantifiersState& qs,
                               TermRegistry& tr,
                               Node mpat);
  void reset(Node eqc) override;
  Node getNextCandidate() override;
  std::string identify() const override
  {
    return "CandidateGeneratorConsExpand";
  }
  bool isLegalOpCandidate(const Node& n) override;

 private:
  TypeNode d_termType;
};

/** Applications of a selector, through its expanded form. */
class CandidateGeneratorSelector : public CandidateGeneratorQE
{
 public:
  CandidateGeneratorSelector(Env& env,
                             QuantifiersState& qs,
                             TermRegistry& tr,
                             Node mpat);
  void reset(Node eqc) override;
  Node getNextCandidate() override;
  std::string identify() const override { return "CandidateGeneratorSelector"; }

 private:
  Node d_expandedOp;
};

}  // namespace inst
}  // namespace tovra::internal::theory::quantifiers

#endif
