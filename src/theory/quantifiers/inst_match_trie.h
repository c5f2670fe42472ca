// Tries of the term vectors already used to instantiate a quantified
// formula, one level per bound variable.
#ifndef TOVRA__THEORY__QUANTIFIERS__INST_MATCH_TRIE_H
#define TOVRA__THEORY__QUANTIFIERS__INST_MATCH_TRIE_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "context/cdo.h"
#include "expr/node.h"

namespace tovra::internal::theory::quantifiers {

class InstMatchTrie
{
 public:
  /** Level d is keyed by the term at position d_order[d]. */
  struct ImtIndexOrder
  {
    std::vector<uint32_t> d_order;
  };

  /**
   * True when m was not in the trie; unless onlyExist, it is then added.
   * Walks iteratively from level index.
   */
  bool addInstMatch(Node q,
                    const std::vector<Node>& m,
                    ImtIndexOrder* imtio = nullptr,
                    bool onlyExist = false,
                    size_t index = 0);
  bool existsInstMatch(Node q,
                       const std::vector<Node>& m,
                       ImtIndexOrder* imtio = nullptr,
                       size_t index = 0);
  /** Appends every complete vector, depth first, keys in order. */
  void getInstantiations(Node q, std::vector<std::vector<Node>>& insts) const;
  void print(std::ostream& out, Node q) const;
  void clear() { d_data.clear(); }

  std::map<Node, InstMatchTrie> d_data;
};

/** The same on a context: a node added above a popped level is gone. */
class CDInstMatchTrie
{
 public:
  explicit CDInstMatchTrie(context::Context* c) : d_valid(c, false) {}

  bool addInstMatch(context::Context* c,
                    Node q,
                    const std::vector<Node>& m,
                    size_t index = 0,
                    bool onlyExist = false);
  bool existsInstMatch(context::Context* c,
                       Node q,
                       const std::vector<Node>& m,
                       size_t index = 0);
  void getInstantiations(Node q, std::vector<std::vector<Node>>& insts) const;
  void print(std::ostream& out, Node q) const;

 private:
  std::map<Node, std::unique_ptr<CDInstMatchTrie>> d_data;
  context::CDO<bool> d_valid;
};

/** A trie whose levels follow an index order. */
class InstMatchTrieOrdered
{
 public:
  explicit InstMatchTrieOrdered(InstMatchTrie::ImtIndexOrder* imtio)
      : d_imtio(imtio)
  {
  }
  bool addInstMatch(Node q, const std::vector<Node>& m);
  bool existsInstMatch(Node q, const std::vector<Node>& m);
  InstMatchTrie* getTrie() { return &d_imt; }

 private:
  InstMatchTrie::ImtIndexOrder* d_imtio;
  InstMatchTrie d_imt;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
