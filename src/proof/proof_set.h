// An owner of proof objects allocated now and then: each lives until the
// context level at which it was allocated is popped.
#ifndef TOVRA__PROOF__PROOF_SET_H
#define TOVRA__PROOF__PROOF_SET_H

#include <memory>
#include <string>

#include "context/cdlist.h"
#include "context/context.h"

namespace tovra::internal {

class Env;

/**
 * A pointer returned by allocateProof dangles once its level is popped:
 * keep it only in data of the same or a deeper level.
 */
template <class T>
class CDProofSet
{
 public:
  CDProofSet(Env& env,
             context::Context* c,
             const std::string& namePrefix = "Proof")
      : d_env(env), d_proofs(c), d_namePrefix(namePrefix)
  {
  }

  /**
   * A new T made from the environment, args and the name
   * "<prefix>_<number of proofs held now>".
   */
  template <typename... Args>
  T* allocateProof(Args&&... args)
  {
    std::string name = d_namePrefix + "_" + std::to_string(d_proofs.size());
    std::shared_ptr<T> pf =
        std::make_shared<T>(d_env, std::forward<Args>(args)..., name);
    d_proofs.push_back(pf);
    return pf.get();
  }

 private:
  Env& d_env;
  context::CDList<std::shared_ptr<T>> d_proofs;
  std::string d_namePrefix;
};

}  // namespace tovra::internal

#endif
