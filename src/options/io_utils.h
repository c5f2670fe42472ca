// Per-stream print settings. Each output stream may carry its own value of
// each setting; a stream without one uses the calling thread's default.
#ifndef TOVRA__OPTIONS__IO_UTILS_H
#define TOVRA__OPTIONS__IO_UTILS_H

#include <cstdint>
#include <ios>

#include "options/language.h"
#include "options/model_uninterp_print_mode.h"

namespace tovra::internal::options::ioutils {

void setDefaultBvPrintConstsAsIndexedSymbols(bool value);
void setDefaultDagThresh(int64_t value);
void setDefaultNodeDepth(int64_t value);
void setDefaultFlattenHOChains(bool value);
void setDefaultModelUninterpPrint(ModelUninterpPrintMode value);
void setDefaultOutputLanguage(Language value);
void setDefaultPrintArithLitToken(bool value);
void setDefaultPrintSkolemDefinitions(bool value);

void applyBvPrintConstsAsIndexedSymbols(std::ios_base& ios, bool value);
/** 0 prints shared subterms in full instead of let-binding them. */
void applyDagThresh(std::ios_base& ios, int64_t value);
void applyNodeDepth(std::ios_base& ios, int64_t value);
void applyFlattenHOChains(std::ios_base& ios, bool value);
void applyModelUninterpPrint(std::ios_base& ios, ModelUninterpPrintMode value);
void applyOutputLanguage(std::ios_base& ios, Language value);
void applyPrintArithLitToken(std::ios_base& ios, bool value);
void applyPrintSkolemDefinitions(std::ios_base& ios, bool value);

bool getBvPrintConstsAsIndexedSymbols(std::ios_base& ios);
int64_t getDagThresh(std::ios_base& ios);
int64_t getNodeDepth(std::ios_base& ios);
bool getFlattenHOChains(std::ios_base& ios);
ModelUninterpPrintMode getModelUninterpPrint(std::ios_base& ios);
Language getOutputLanguage(std::ios_base& ios);
bool getPrintArithLitToken(std::ios_base& ios);
bool getPrintSkolemDefinitions(std::ios_base& ios);

/** Saves all eight settings of a stream and restores them on destruction. */
class Scope
{
 public:
  explicit Scope(std::ios_base& ios);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::ios_base& d_ios;
  bool d_bvPrintConstsAsIndexedSymbols;
  int64_t d_dagThresh;
  int64_t d_nodeDepth;
  bool d_flattenHOChains;
  ModelUninterpPrintMode d_modelUninterpPrint;
  Language d_outputLanguage;
  bool d_printArithLitToken;
  bool d_printSkolemDefinitions;
};

}  // namespace tovra::internal::options::ioutils

#endif
