// The table from preprocessing pass names to the code that creates the
// pass; one per thread, complete once built.
#ifndef TOVRA__PREPROCESSING__PREPROCESSING_PASS_REGISTRY_H
#define TOVRA__PREPROCESSING__PREPROCESSING_PASS_REGISTRY_H

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovra::internal::preprocessing {

class PreprocessingPass;
class PreprocessingPassContext;

class PreprocessingPassRegistry
{
 public:
  /** The caller owns the pass. */
  using PassCreator =
      std::function<PreprocessingPass*(PreprocessingPassContext*)>;

  /** The registry of the calling thread. */
  static PreprocessingPassRegistry& getInstance();

  /** name must not be registered yet. */
  void registerPassInfo(const std::string& name, PassCreator ctor);
  /** A new pass; std::bad_function_call for a name not registered. */
  PreprocessingPass* createPass(PreprocessingPassContext* ppCtx,
                                const std::string& name);
  /** Every registered name, in byte-wise ascending order. */
  std::vector<std::string> getAvailablePasses() const;
  bool hasPass(const std::string& name) const;

 private:
  /** Registers every pass of the system. */
  PreprocessingPassRegistry();

  std::unordered_map<std::string, PassCreator> d_ppInfo;
};

}  // namespace tovra::internal::preprocessing

#endif
