#include "options/io_utils.h"

namespace tovra::internal::options::ioutils {

namespace {

// A stream word of 0 means "no value of its own"; values are stored
// offset by 1024, booleans as 1024 (false) and 1025 (true).
constexpr long s_offset = 1024;

// Allocated once at load, in this order.
const int s_iosBvPrintConstsAsIndexedSymbols = std::ios_base::xalloc();
const int s_iosDagThresh = std::ios_base::xalloc();
const int s_iosNodeDepth = std::ios_base::xalloc();
const int s_iosFlattenHOChains = std::ios_base::xalloc();
const int s_iosModelUninterpPrint = std::ios_base::xalloc();
const int s_iosOutputLanguage = std::ios_base::xalloc();
const int s_iosPrintArithLitToken = std::ios_base::xalloc();
const int s_iosPrintSkolemDefinitions = std::ios_base::xalloc();

thread_local bool s_bvPrintConstsAsIndexedSymbolsDefault = false;
thread_local int64_t s_dagThreshDefault = 1;
thread_local int64_t s_nodeDepthDefault = -1;
thread_local bool s_flattenHOChainsDefault = false;
thread_local ModelUninterpPrintMode s_modelUninterpPrintDefault =
    ModelUninterpPrintMode::None;
thread_local Language s_outputLanguageDefault = Language::LANG_AUTO;
thread_local bool s_printArithLitTokenDefault = false;
thread_local bool s_printSkolemDefinitionsDefault = false;

void applyBool(std::ios_base& ios, int index, bool value)
{
  ios.iword(index) = value ? s_offset + 1 : s_offset;
}

bool getBool(std::ios_base& ios, int index, bool def)
{
  long w = ios.iword(index);
  return w == 0 ? def : w != s_offset;
}

void applyNumber(std::ios_base& ios, int index, int64_t value)
{
  ios.iword(index) = static_cast<long>(value + s_offset);
}

int64_t getNumber(std::ios_base& ios, int index, int64_t def)
{
  long w = ios.iword(index);
  return w == 0 ? def : static_cast<int64_t>(w) - s_offset;
}

}  // namespace

void setDefaultBvPrintConstsAsIndexedSymbols(bool value)
{
  s_bvPrintConstsAsIndexedSymbolsDefault = value;
}
void setDefaultDagThresh(int64_t value) { s_dagThreshDefault = value; }
void setDefaultNodeDepth(int64_t value) { s_nodeDepthDefault = value; }
void setDefaultFlattenHOChains(bool value) { s_flattenHOChainsDefault = value; }
void setDefaultModelUninterpPrint(ModelUninterpPrintMode value)
{
  s_modelUninterpPrintDefault = value;
}
void setDefaultOutputLanguage(Language value)
{
  s_outputLanguageDefault = value;
}
void setDefaultPrintArithLitToken(bool value)
{
  s_printArithLitTokenDefault = value;
}
void setDefaultPrintSkolemDefinitions(bool value)
{
  s_printSkolemDefinitionsDefault = value;
}

void applyBvPrintConstsAsIndexedSymbols(std::ios_base& ios, bool value)
{
  applyBool(ios, s_iosBvPrintConstsAsIndexedSymbols, value);
}
void applyDagThresh(std::ios_base& ios, int64_t value)
{
  applyNumber(ios, s_iosDagThresh, value);
}
void applyNodeDepth(std::ios_base& ios, int64_t value)
{
  applyNumber(ios, s_iosNodeDepth, value);
}
void applyFlattenHOChains(std::ios_base& ios, bool value)
{
  applyBool(ios, s_iosFlattenHOChains, value);
}
void applyModelUninterpPrint(std::ios_base& ios, ModelUninterpPrintMode value)
{
  applyNumber(ios, s_iosModelUninterpPrint, static_cast<int64_t>(value));
}
void applyOutputLanguage(std::ios_base& ios, Language value)
{
  applyNumber(ios, s_iosOutputLanguage, static_cast<int64_t>(value));
}
void applyPrintArithLitToken(std::ios_base& ios, bool value)
{
  applyBool(ios, s_iosPrintArithLitToken, value);
}
void applyPrintSkolemDefinitions(std::ios_base& ios, bool value)
{
  applyBool(ios, s_iosPrintSkolemDefinitions, value);
}

bool getBvPrintConstsAsIndexedSymbols(std::ios_base& ios)
{
  return getBool(ios,
                 s_iosBvPrintConstsAsIndexedSymbols,
                 s_bvPrintConstsAsIndexedSymbolsDefault);
}
int64_t getDagThresh(std::ios_base& ios)
{
  return getNumber(ios, s_iosDagThresh, s_dagThreshDefault);
}
int64_t getNodeDepth(std::ios_base& ios)
{
  return getNumber(ios, s_iosNodeDepth, s_nodeDepthDefault);
}
bool getFlattenHOChains(std::ios_base& ios)
{
  return getBool(ios, s_iosFlattenHOChains, s_flattenHOChainsDefault);
}
ModelUninterpPrintMode getModelUninterpPrint(std::ios_base& ios)
{
  return static_cast<ModelUninterpPrintMode>(
      getNumber(ios,
                s_iosModelUninterpPrint,
                static_cast<int64_t>(s_modelUninterpPrintDefault)));
}
Language getOutputLanguage(std::ios_base& ios)
{
  return static_cast<Language>(getNumber(
      ios, s_iosOutputLanguage, static_cast<int64_t>(s_outputLanguageDefault)));
}
bool getPrintArithLitToken(std::ios_base& ios)
{
  return getBool(ios, s_iosPrintArithLitToken, s_printArithLitTokenDefault);
}
bool getPrintSkolemDefinitions(std::ios_base& ios)
{
  return getBool(
      ios, s_iosPrintSkolemDefinitions, s_printSkolemDefinitionsDefault);
}

Scope::Scope(std::ios_base& ios)
    : d_ios(ios),
      d_bvPrintConstsAsIndexedSymbols(getBvPrintConstsAsIndexedSymbols(ios)),
      d_dagThresh(getDagThresh(ios)),
      d_nodeDepth(getNodeDepth(ios)),
      d_flattenHOChains(getFlattenHOChains(ios)),
      d_modelUninterpPrint(getModelUninterpPrint(ios)),
      d_outputLanguage(getOutputLanguage(ios)),
      d_printArithLitToken(getPrintArithLitToken(ios)),
      d_printSkolemDefinitions(getPrintSkolemDefinitions(ios))
{
}

Scope::~Scope()
{
  applyBvPrintConstsAsIndexedSymbols(d_ios, d_bvPrintConstsAsIndexedSymbols);
  applyDagThresh(d_ios, d_dagThresh);
  applyNodeDepth(d_ios, d_nodeDepth);
  applyFlattenHOChains(d_ios, d_flattenHOChains);
  applyModelUninterpPrint(d_ios, d_modelUninterpPrint);
  applyOutputLanguage(d_ios, d_outputLanguage);
  applyPrintArithLitToken(d_ios, d_printArithLitToken);
  applyPrintSkolemDefinitions(d_ios, d_printSkolemDefinitions);
}

}  // namespace tovra::internal::options::ioutils
