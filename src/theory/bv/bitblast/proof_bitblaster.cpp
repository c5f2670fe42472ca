#include "theory/bv/bitblast/proof_bitblaster.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/conv_proof_generator.h"
#include "proof/proof.h"
#include "smt/env.h"
#include "theory/term_context.h"
#include "theory/theory.h"

namespace tovra::internal::theory::bv {

BitblastProofGenerator::BitblastProofGenerator(Env& env,
                                               TConvProofGenerator* tcpg)
    : EnvObj(env), d_convGenerator(tcpg)
{
}

BitblastProofGenerator::~BitblastProofGenerator() {}

void BitblastProofGenerator::addBitblastStep(TNode t, TNode bbt, TNode eq)
{
  d_steps.emplace(eq, std::make_pair(Node(t), Node(bbt)));
}

std::shared_ptr<ProofNode> BitblastProofGenerator::getProofFor(Node eq)
{
  auto it = d_steps.find(eq);
  if (it == d_steps.end())
  {
    return nullptr;
  }
  const auto& [t, bbt] = it->second;
  CDProof cdp(d_env, nullptr, "CDProof", true);
  if (t.isNull())
  {
    cdp.addStep(eq, ProofRule::MACRO_BV_BITBLAST, {}, {eq});
    return cdp.getProofFor(eq);
  }
  std::vector<Node> chain;
  Node rt = rewrite(t);
  if (rt != t)
  {
    Node step = t.eqNode(rt);
    cdp.addStep(step, ProofRule::MACRO_REWRITE, {}, {t});
    chain.push_back(step);
  }
  Node conv = rt.eqNode(bbt);
  cdp.addProof(d_convGenerator->getProofFor(conv));
  chain.push_back(conv);
  Node rb = rewrite(bbt);
  if (rb != bbt)
  {
    Node step = bbt.eqNode(rb);
    cdp.addStep(step, ProofRule::MACRO_REWRITE, {}, {bbt});
    chain.push_back(step);
  }
  if (chain.size() > 1)
  {
    cdp.addStep(eq, ProofRule::TRANS, chain, {});
  }
  return cdp.getProofFor(eq);
}

BBProof::BBProof(Env& env, TheoryState* state, bool fineGrained)
    : EnvObj(env),
      d_bitblaster(std::make_unique<NodeBitblaster>(env, state)),
      d_termContext(std::make_unique<TheoryLeafTermContext>(THEORY_BV)),
      d_stepGenerator(std::make_unique<BitblastProofGenerator>(env, nullptr)),
      d_fineGrained(fineGrained)
{
}

BBProof::~BBProof()
{
  // The step generator refers to the conversion generator.
  d_stepGenerator.reset();
  d_convGenerator.reset();
}

TConvProofGenerator* BBProof::getConvGenerator()
{
  if (d_convGenerator == nullptr)
  {
    d_convGenerator = std::make_unique<TConvProofGenerator>(
        d_env,
        nullptr,
        TConvPolicy::ONCE,
        TConvCachePolicy::STATIC,
        "BBProof::TConvProofGenerator",
        d_termContext.get(),
        false);
    d_stepGenerator->setConvGenerator(d_convGenerator.get());
  }
  return d_convGenerator.get();
}

bool BBProof::isProofsEnabled() const { return d_env.isTheoryProofProducing(); }

Node BBProof::reconstruct(TNode t)
{
  if (t.getNumChildren() == 0)
  {
    return t;
  }
  NodeBuilder nb(nodeManager(), t.getKind());
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << t.getOperator();
  }
  for (const TNode& c : t)
  {
    // Boolean children (of BITVECTOR_FROM_BOOLS) are bits already.
    auto it = d_bitblastedTerms.find(c);
    nb << (it == d_bitblastedTerms.end() ? Node(c) : it->second);
  }
  return nb.constructNode();
}

void BBProof::bbAtom(TNode node)
{
  if (!isProofsEnabled() || !d_fineGrained)
  {
    d_bitblaster->bbAtom(node);
    if (isProofsEnabled())
    {
      Node eq = node.eqNode(d_bitblaster->getStoredBBAtom(node));
      d_stepGenerator->addBitblastStep(Node::null(), Node::null(), eq);
    }
    return;
  }
  NodeManager* nm = nodeManager();
  TConvProofGenerator* tcpg = getConvGenerator();
  Node r = rewrite(node);
  std::vector<TNode> stack{r};
  std::unordered_set<TNode> visited;
  auto record = [&](TNode cur, const std::vector<Node>& bits, Node from) {
    Node bbt = nm->mkNode(kind::BITVECTOR_FROM_BOOLS, bits);
    d_bitblastedTerms.emplace(cur, bbt);
    tcpg->addRewriteStep(from,
                         bbt,
                         ProofRule::BV_BITBLAST_STEP,
                         {},
                         {from.eqNode(bbt)},
                         false,
                         0);
  };
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (d_bitblaster->hasBBAtom(cur) || d_bitblaster->hasBBTerm(cur))
    {
      stack.pop_back();
      continue;
    }
    bool isBvOp =
        cur.getNumChildren() > 0
        && Theory::theoryOf(cur, options::TheoryOfMode::Type, THEORY_UF)
               == THEORY_BV;
    if (visited.insert(cur).second)
    {
      if (isBvOp)
      {
        for (size_t i = cur.getNumChildren(); i-- > 0;)
        {
          stack.push_back(cur[i]);
        }
      }
      continue;
    }
    stack.pop_back();
    std::vector<Node> bits;
    if (isBvOp || cur.isConst())
    {
      if (cur.getType().isBitVector())
      {
        d_bitblaster->bbTerm(cur, bits);
        record(cur, bits, cur.isConst() ? Node(cur) : reconstruct(cur));
      }
    }
    else if (cur.getType().isBitVector())
    {
      d_bitblaster->makeVariable(cur, bits);
      d_bitblaster->storeBBTerm(cur, bits);
      record(cur, bits, cur);
    }
  }
  d_bitblaster->bbAtom(node);
  Node s = d_bitblaster->getStoredBBAtom(node);
  Node f = r.getKind() == kind::BITVECTOR_BIT
                   || r.getKind() == kind::CONST_BOOLEAN
               ? r
               : d_bitblaster->applyAtomBBStrategy(r);
  Node rc = reconstruct(r);
  tcpg->addRewriteStep(
      rc, f, ProofRule::BV_BITBLAST_STEP, {}, {rc.eqNode(f)}, false, 0);
  d_stepGenerator->addBitblastStep(node, f, node.eqNode(s));
}

bool BBProof::hasBBAtom(TNode atom) const
{
  return d_bitblaster->hasBBAtom(atom);
}

bool BBProof::hasBBTerm(TNode node) const
{
  return d_bitblaster->hasBBTerm(node);
}

Node BBProof::getStoredBBAtom(TNode node)
{
  return d_bitblaster->getStoredBBAtom(node);
}

void BBProof::getBBTerm(TNode node, std::vector<Node>& bits) const
{
  d_bitblaster->getBBTerm(node, bits);
}

bool BBProof::collectModelValues(TheoryModel* m,
                                 const std::set<Node>& relevantTerms)
{
  return d_bitblaster->collectModelValues(m, relevantTerms);
}

}  // namespace tovra::internal::theory::bv
