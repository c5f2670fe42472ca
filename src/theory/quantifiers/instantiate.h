// The instantiation manager: the one gate through which instances of
// quantified formulas become lemmas, and the records of what was
// instantiated.
#ifndef TOVRA__THEORY__QUANTIFIERS__INSTANTIATE_H
#define TOVRA__THEORY__QUANTIFIERS__INSTANTIATE_H

#include <map>
#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/inference_id.h"
#include "theory/quantifiers/inst_match_trie.h"
#include "theory/quantifiers/quant_util.h"
#include "util/statistics_stats.h"

namespace tovra::internal::theory::quantifiers {

class QuantifiersInferenceManager;
class QuantifiersRegistry;
class QuantifiersState;
class TermRegistry;

/** A module that rewrites the bodies of instances. */
class InstantiationRewriter
{
 public:
  virtual ~InstantiationRewriter() {}
  /** Null to leave body alone, else the rewrite of body. */
  virtual TrustNode rewriteInstantiation(Node q,
                                         const std::vector<Node>& terms,
                                         Node body,
                                         bool doVts) = 0;
};

/** The bodies of the instantiation lemmas of one formula. */
struct InstLemmaList
{
  explicit InstLemmaList(context::Context* c) : d_list(c) {}
  context::CDList<Node> d_list;
};

class Instantiate : public QuantifiersUtil
{
 public:
  Instantiate(Env& env,
              QuantifiersState& qs,
              QuantifiersInferenceManager& qim,
              QuantifiersRegistry& qr,
              TermRegistry& tr);
  ~Instantiate() override;

  /** Clears the recorded instantiations and the round counts. */
  bool reset(Theory::Effort e) override;
  std::string identify() const override { return "Instantiate"; }
  /** False with QUANTIFIERS_RECORDED_INST when instances were only recorded. */
  bool checkComplete(IncompleteId& incId) override;

  void addRewriter(InstantiationRewriter* ir);
  /**
   * Queues the lemma (=> q body[terms]) unless it is ineligible or made
   * already; null terms are completed by terms of the variables' types.
   */
  bool addInstantiation(Node q,
                        std::vector<Node>& terms,
                        InferenceId id,
                        Node pfArg = Node::null(),
                        bool doVts = false);
  /**
   * addInstantiation; when it fails with more than one term, mask (resized
   * to the terms, new entries true) gets false at the positions, from the
   * last, whose term did not matter for the failure; with expFull every
   * position is examined, else the first that matters stops.
   */
  bool addInstantiationExpFail(Node q,
                               std::vector<Node>& terms,
                               std::vector<bool>& mask,
                               InferenceId id,
                               Node pfArg = Node::null(),
                               bool doVts = false,
                               bool expFull = true);
  /** Replaces each term by its class's representative in the model. */
  void processInstantiationRep(Node q, std::vector<Node>& terms);
  /** The e-matching and conflict-based identifiers. */
  static bool isLocalInstId(InferenceId id);
  /** Records the instance of q by terms without sending it. */
  void recordInstantiation(Node q,
                           const std::vector<Node>& terms,
                           bool doVts = false);
  /** q's body with vars replaced by terms, rewritten by the rewriters. */
  Node getInstantiation(Node q,
                        const std::vector<Node>& vars,
                        const std::vector<Node>& terms,
                        bool doVts = false);
  Node getInstantiation(Node q,
                        const std::vector<Node>& terms,
                        bool doVts = false);
  bool existsInstantiation(Node q, const std::vector<Node>& terms);
  void getInstantiatedQuantifiedFormulas(std::vector<Node>& qs) const;
  void getInstantiationTermVectors(Node q,
                                   std::vector<std::vector<Node>>& tvecs);
  void getInstantiationTermVectors(
      std::map<Node, std::vector<std::vector<Node>>>& insts);
  /** The bodies of q's instantiation lemmas, then its recorded ones. */
  void getInstantiations(Node q, std::vector<Node>& insts);
  /** Prints the round counts under the output tag "inst". */
  void notifyEndRound();
  void debugPrintModel() {}

 private:
  /** Whether the vector was new for q (among local ones when local). */
  bool recordInstantiationInternal(Node q,
                                   const std::vector<Node>& terms,
                                   bool isLocal);
  InstLemmaList* getOrMkInstLemmaList(Node q);

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    IntStat d_instantiations;
    IntStat d_inst_duplicate;
    IntStat d_inst_duplicate_eq;
    IntStat d_inst_duplicate_ent;
  };

  Statistics d_statistics;
  QuantifiersInferenceManager& d_qim;
  QuantifiersRegistry& d_qreg;
  TermRegistry& d_treg;
  std::vector<InstantiationRewriter*> d_instRewrite;
  context::CDHashMap<Node, std::shared_ptr<InstLemmaList>> d_insts;
  std::map<Node, std::vector<Node>> d_recordedInst;
  std::map<Node, uint32_t> d_instDebugTemp;
  /** Without incremental solving: kept for the solver's life. */
  std::map<Node, InstMatchTrie> d_plainTries;
  /** With incremental solving: per user level. */
  context::CDHashMap<Node, std::shared_ptr<CDInstMatchTrie>> d_userTries;
  /** Local instantiations: per SAT context level. */
  context::CDHashMap<Node, std::shared_ptr<CDInstMatchTrie>> d_localTries;
  bool d_incremental;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
