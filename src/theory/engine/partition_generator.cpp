#include "theory/engine/partition_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "theory/engine/theory_engine.h"
#include "tovra/tovra_enums.h"

namespace tovra::internal::theory {

PartitionGenerator::PartitionGenerator(Env& env,
                                       TheoryEngine* engine,
                                       prop::PropEngine* propEngine)
    : TheoryEngineModule(env, engine, "PartitionGenerator"),
      d_engine(engine),
      d_propEngine(propEngine),
      d_numPartitions(options().parallel.computePartitions),
      d_conflictSize(options().parallel.partitionConflictSize),
      d_numPartitionsSoFar(0),
      d_numChecks(0),
      d_betweenChecks(0),
      d_startTime(Clock::now()),
      d_startTimeOfPreviousPartition(d_startTime),
      d_createdAnyPartitions(false),
      d_emittedAllPartitions(false)
{
  if (d_conflictSize == 0 && d_numPartitions > 0)
  {
    d_conflictSize = static_cast<uint64_t>(
        std::floor(std::log2(static_cast<double>(d_numPartitions))));
  }
}

void PartitionGenerator::check(Theory::Effort effort)
{
  const options::HolderPARALLEL& opts = options().parallel;
  if ((effort != Theory::EFFORT_FULL && opts.partitionCheck == options::CheckMode::Full)
      || opts.computePartitions < 2)
  {
    return;
  }
  Clock::time_point now = Clock::now();
  double elapsed = std::chrono::duration<double>(now - d_startTime).count();
  if (opts.partitionWhen == options::PartitionWhenMode::Climit)
  {
    ++d_numChecks;
    ++d_betweenChecks;
    if (d_createdAnyPartitions ? d_betweenChecks < opts.checksBetweenPartitions
                               : d_numChecks < opts.checksBeforePartition)
    {
      return;
    }
    d_betweenChecks = 0;
  }
  else
  {
    if (d_createdAnyPartitions)
    {
      double since = std::chrono::duration<double>(
                         now - d_startTimeOfPreviousPartition)
                         .count();
      if (since < opts.partitionTimeInterval)
      {
        return;
      }
    }
    else if (elapsed < static_cast<double>(opts.partitionStartTime))
    {
      return;
    }
    d_startTimeOfPreviousPartition = now;
  }
  bool timeOut = elapsed >= static_cast<double>(opts.partitionTlimit);
  bool randomize = opts.randomPartitioning;
  Node lem;
  switch (opts.partitionStrategy)
  {
    case options::PartitionMode::DecisionScatter:
      lem = makeScatterPartitions(DECISION, timeOut, randomize);
      break;
    case options::PartitionMode::HeapScatter:
      lem = makeScatterPartitions(HEAP, timeOut, randomize);
      break;
    case options::PartitionMode::LemmaScatter:
      lem = makeScatterPartitions(LEMMA, timeOut, randomize);
      break;
    case options::PartitionMode::DecisionCube:
      lem = makeCubePartitions(
          DECISION, opts.appendLearnedLiteralsToCubes, randomize);
      break;
    case options::PartitionMode::HeapCube:
      lem = makeCubePartitions(HEAP, opts.appendLearnedLiteralsToCubes, randomize);
      break;
    case options::PartitionMode::LemmaCube:
      lem = makeCubePartitions(
          LEMMA, opts.appendLearnedLiteralsToCubes, randomize);
      break;
  }
  if (!lem.isNull())
  {
    // The blocking lemmas cut away regions that were not refuted: an
    // answer false is no longer a proof of unsatisfiability.
    d_engine->setRefutationUnsound(IncompleteId::STOP_SEARCH);
    d_out.lemma(lem, InferenceId::PARTITION_GENERATOR_PARTITION);
  }
}

std::vector<Node> PartitionGenerator::collectLiterals(LiteralListType litType)
{
  std::vector<Node> source;
  switch (litType)
  {
    case HEAP: source = d_propEngine->getPropOrderHeap(); break;
    case DECISION: source = d_propEngine->getPropDecisions(); break;
    case ZLL:
      source =
          d_propEngine->getLearnedZeroLevelLiterals(modes::LearnedLitType::INPUT);
      break;
    case LEMMA:
    {
      source.assign(d_lemmaLiterals.begin(), d_lemmaLiterals.end());
      std::stable_sort(source.begin(), source.end(), [this](const Node& a,
                                                           const Node& b) {
        return d_lemmaMap[a] > d_lemmaMap[b];
      });
      break;
    }
  }
  std::vector<Node> lits;
  for (const Node& lit : source)
  {
    if (isUnusable(lit)
        || (litType == LEMMA && d_usedLemmaLiterals.count(lit) > 0))
    {
      continue;
    }
    lits.push_back(SkolemManager::getOriginalForm(lit));
  }
  return lits;
}

bool PartitionGenerator::isUnusable(Node n)
{
  if (n.isConst())
  {
    return true;
  }
  Node original = SkolemManager::getOriginalForm(n);
  if (expr::hasSubtermKinds({kind::SKOLEM, kind::INST_CONSTANT}, original))
  {
    return true;
  }
  Node atom = original.getKind() == kind::NOT ? original[0] : original;
  return Theory::theoryOf(atom, options::TheoryOfMode::Type, THEORY_UF)
         == THEORY_BOOL;
}

namespace {

void shuffle(std::vector<Node>& lits)
{
  std::random_device rd("/dev/urandom");
  std::mt19937 gen(rd());
  std::shuffle(lits.begin(), lits.end(), gen);
}

}  // namespace

Node PartitionGenerator::makeScatterPartitions(LiteralListType litType,
                                               bool timeOutExceeded,
                                               bool randomize)
{
  NodeManager* nm = nodeManager();
  if (d_numPartitionsSoFar + 1 >= d_numPartitions)
  {
    emitRemainingPartitions(false);
    return stopPartitioning();
  }
  std::vector<Node> lits = collectLiterals(litType);
  if (lits.size() < d_conflictSize)
  {
    return Node::null();
  }
  if (randomize)
  {
    shuffle(lits);
  }
  lits.resize(d_conflictSize);
  if (litType == LEMMA)
  {
    d_usedLemmaLiterals.insert(lits.begin(), lits.end());
  }
  Node cube = nm->mkAnd(lits);
  std::vector<Node> partition;
  for (const Node& c : d_cubes)
  {
    partition.push_back(c.notNode());
  }
  partition.push_back(cube);
  d_cubes.push_back(cube);
  d_scatterPartitions.push_back(nm->mkAnd(partition));
  ++d_numPartitionsSoFar;
  d_createdAnyPartitions = true;
  if (timeOutExceeded)
  {
    emitRemainingPartitions(false);
    return stopPartitioning();
  }
  return blockPath(cube);
}

Node PartitionGenerator::blockPath(TNode cube)
{
  Node lemma = cube.notNode();
  d_assertedLemmas.push_back(lemma);
  return lemma;
}

Node PartitionGenerator::withLearnedLiterals(const std::vector<Node>& zll,
                                             const Node& p)
{
  std::vector<Node> conj = zll;
  conj.push_back(p);
  return nodeManager()->mkAnd(conj);
}

void PartitionGenerator::emitRemainingPartitions(bool solved)
{
  if (d_emittedAllPartitions)
  {
    return;
  }
  bool append = options().parallel.appendLearnedLiteralsToCubes;
  std::vector<Node> zll;
  if (append)
  {
    zll = d_propEngine->getLearnedZeroLevelLiterals(
        modes::LearnedLitType::INPUT);
  }
  for (const Node& p : d_scatterPartitions)
  {
    emitPartition(append ? withLearnedLiterals(zll, p) : p);
  }
  if (!solved)
  {
    std::vector<Node> remainder;
    for (const Node& c : d_cubes)
    {
      remainder.push_back(c.notNode());
    }
    Node rest = nodeManager()->mkAnd(remainder);
    emitPartition(append ? withLearnedLiterals(zll, rest) : rest);
  }
}

Node PartitionGenerator::makeCubePartitions(LiteralListType litType,
                                            bool emitZLL,
                                            bool randomize)
{
  std::vector<Node> lits = collectLiterals(litType);
  uint64_t k = static_cast<uint64_t>(
      std::floor(std::log2(static_cast<double>(d_numPartitions))));
  if (lits.size() < k)
  {
    return Node::null();
  }
  if (randomize)
  {
    shuffle(lits);
  }
  lits.resize(k);
  NodeManager* nm = nodeManager();
  for (uint64_t j = 0; j < (uint64_t{1} << k); ++j)
  {
    std::vector<Node> cube;
    for (uint64_t i = 0; i < k; ++i)
    {
      // l1 is the most significant bit: the first cube is all positive.
      bool negated = (j >> (k - 1 - i)) & 1;
      cube.push_back(negated ? lits[i].notNode() : lits[i]);
    }
    Node c = nm->mkAnd(cube);
    if (emitZLL)
    {
      c = withLearnedLiterals(collectLiterals(ZLL), c);
    }
    emitPartition(c);
  }
  return stopPartitioning();
}

Node PartitionGenerator::stopPartitioning()
{
  d_emittedAllPartitions = true;
  return nodeManager()->mkConst(false);
}

void PartitionGenerator::emitPartition(Node partition)
{
  std::ostream& out = options().parallel.writePartitionsTo;
  out << partition << std::endl;
  ++d_numPartitionsSoFar;
  d_createdAnyPartitions = true;
}

void PartitionGenerator::postsolve(prop::SatValue result)
{
  if (result == prop::SAT_VALUE_TRUE)
  {
    return;
  }
  // After a search cut short (unknown), the region outside the cubes is
  // still open and is written too; after false it holds no solution.
  emitRemainingPartitions(result == prop::SAT_VALUE_FALSE);
}

void PartitionGenerator::notifyLemma(TNode lemma,
                                     InferenceId id,
                                     LemmaProperty p,
                                     const std::vector<Node>& skAsserts,
                                     const std::vector<Node>& sks)
{
  options::PartitionMode mode = options().parallel.partitionStrategy;
  if (mode != options::PartitionMode::LemmaScatter
      && mode != options::PartitionMode::LemmaCube)
  {
    return;
  }
  std::vector<Node> work{lemma};
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node cur = work[i];
    if (Theory::theoryOf(cur, options::TheoryOfMode::Type, THEORY_UF)
        == THEORY_BOOL)
    {
      for (const Node& c : cur)
      {
        Node child = c;
        if (d_lemmaMap.count(child) > 0)
        {
          incrementOrInsertLemmaAtom(child);
        }
        else
        {
          work.push_back(child);
        }
      }
      continue;
    }
    incrementOrInsertLemmaAtom(cur);
  }
}

void PartitionGenerator::incrementOrInsertLemmaAtom(Node& node)
{
  auto it = d_lemmaMap.find(node);
  if (it != d_lemmaMap.end())
  {
    ++it->second;
    return;
  }
  d_lemmaMap[node] = 1;
  d_lemmaLiterals.insert(node);
}

}  // namespace tovra::internal::theory
