#include "theory/bv/bitblast/node_bitblaster.h"

#include "smt/env.h"
#include "theory/theory_model.h"
#include "theory/theory_state.h"
#include "util/integer.h"

namespace tovra::internal::theory::bv {

NodeBitblaster::NodeBitblaster(Env& env, TheoryState* state)
    : TBitblaster<Node>(),
      EnvObj(env),
      d_simplifier(env.getNodeManager()),
      d_state(state)
{
}

NodeBitblaster::~NodeBitblaster() {}

void NodeBitblaster::bbAtom(TNode atom)
{
  TNode a = atom.getKind() == kind::NOT ? atom[0] : atom;
  if (hasBBAtom(a))
  {
    return;
  }
  Node n = rewrite(a);
  // bvule, bvsle and some bvult atoms are negations in normal form.
  bool negated = n.getKind() == kind::NOT;
  TNode body = negated ? n[0] : n;
  Node def;
  if (body.getKind() == kind::CONST_BOOLEAN
      || body.getKind() == kind::BITVECTOR_BIT)
  {
    def = body;
  }
  else
  {
    def = d_atomBBStrategies[body.getKind()](body, this);
  }
  if (negated)
  {
    def = def.notNode();
  }
  // The rewriter would flatten the carry and comparison chains of the
  // circuits into quadratically many gates; the proofs of the definition
  // replay it, though.
  storeBBAtom(a,
              d_env.isTheoryProofProducing() ? rewrite(def)
                                             : d_simplifier.simplify(def));
}

Node NodeBitblaster::applyAtomBBStrategy(TNode atom)
{
  return d_atomBBStrategies[atom.getKind()](atom, this);
}

void NodeBitblaster::storeBBAtom(TNode atom, Node def)
{
  d_bbAtoms.emplace(atom, def);
}

bool NodeBitblaster::hasBBAtom(TNode atom) const
{
  TNode a = atom.getKind() == kind::NOT ? atom[0] : atom;
  return d_bbAtoms.find(a) != d_bbAtoms.end();
}

Node NodeBitblaster::getStoredBBAtom(TNode atom)
{
  if (atom.getKind() == kind::NOT)
  {
    return d_bbAtoms.at(atom[0]).negate();
  }
  return d_bbAtoms.at(atom);
}

Node NodeBitblaster::getBBAtom(TNode atom) const { return atom; }

void NodeBitblaster::bbTerm(TNode term, Bits& bits)
{
  if (hasBBTerm(term))
  {
    getBBTerm(term, bits);
    return;
  }
  d_termBBStrategies[term.getKind()](term, bits, this);
  storeBBTerm(term, bits);
}

void NodeBitblaster::makeVariable(TNode term, Bits& bits)
{
  for (uint32_t i = 0, w = utils::getSize(term); i < w; ++i)
  {
    bits.push_back(utils::mkBit(term, i));
  }
  d_variables.insert(term);
}

Node NodeBitblaster::getModelFromSatSolver(TNode term, bool)
{
  if (!hasBBTerm(term))
  {
    return utils::mkConst(term.getNodeManager(), utils::getSize(term), 0u);
  }
  Bits bits;
  getBBTerm(term, bits);
  Integer value(0);
  for (size_t i = bits.size(); i-- > 0;)
  {
    bool bit = false;
    bool isSet =
        d_state != nullptr && d_state->hasSatValue(bits[i], bit) && bit;
    value = value * 2 + (isSet ? 1 : 0);
  }
  return utils::mkConst(
      term.getNodeManager(), static_cast<uint32_t>(bits.size()), value);
}

prop::SatSolver* NodeBitblaster::getSatSolver()
{
  Unreachable() << "the node bit-blaster has no SAT solver";
}

void NodeBitblaster::computeRelevantTerms(std::set<Node>& termSet)
{
  termSet.insert(d_variables.begin(), d_variables.end());
}

bool NodeBitblaster::collectModelValues(TheoryModel* m,
                                        const std::set<Node>& terms)
{
  for (const Node& t : terms)
  {
    if (!isVariable(t))
    {
      continue;
    }
    Node value = getModelFromSatSolver(t, true);
    if (!value.isNull() && !m->assertEquality(t, value, true))
    {
      return false;
    }
  }
  return true;
}

bool NodeBitblaster::isVariable(TNode term)
{
  return d_variables.find(term) != d_variables.end();
}

}  // namespace tovra::internal::theory::bv
