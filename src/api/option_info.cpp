// The public description of one option: its value accessors and its
// printed form.
#include <ostream>
#include <sstream>

#include "api/api_checks.h"
#include "tovra/tovra_solver.h"

namespace tovra {

namespace {

/** The bound part of a number option: nothing without bounds. */
template <typename T>
void printBounds(std::ostream& os, const OptionInfo::NumberInfo<T>& info)
{
  if (!info.minimum && !info.maximum)
  {
    return;
  }
  os << " |";
  if (info.minimum)
  {
    os << " " << *info.minimum << " <=";
  }
  os << " x";
  if (info.maximum)
  {
    os << " <= " << *info.maximum;
  }
}

template <typename T>
void printNumber(std::ostream& os,
                 const char* type,
                 const OptionInfo::NumberInfo<T>& info)
{
  os << " | " << type << " | " << info.currentValue << " | default "
     << info.defaultValue;
  printBounds(os, info);
}

void printList(std::ostream& os, const std::vector<std::string>& list)
{
  for (size_t i = 0; i < list.size(); ++i)
  {
    os << (i == 0 ? "" : ", ") << list[i];
  }
}

}  // namespace

OptionInfo& OptionInfo::operator=(OptionInfo&& info)
{
  name = std::move(info.name);
  aliases = std::move(info.aliases);
  unsupportedFeatures = std::move(info.unsupportedFeatures);
  setByUser = info.setByUser;
  isExpert = info.isExpert;
  isRegular = info.isRegular;
  category = info.category;
  valueInfo = std::move(info.valueInfo);
  return *this;
}

bool OptionInfo::boolValue() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(
      std::holds_alternative<ValueInfo<bool>>(valueInfo))
      << name << " is not a bool option";
  return std::get<ValueInfo<bool>>(valueInfo).currentValue;
  TOVRA_API_TRY_CATCH_END;
}

std::string OptionInfo::stringValue() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(
      std::holds_alternative<ValueInfo<std::string>>(valueInfo))
      << name << " is not a string option";
  return std::get<ValueInfo<std::string>>(valueInfo).currentValue;
  TOVRA_API_TRY_CATCH_END;
}

int64_t OptionInfo::intValue() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(
      std::holds_alternative<NumberInfo<int64_t>>(valueInfo))
      << name << " is not an int option";
  return std::get<NumberInfo<int64_t>>(valueInfo).currentValue;
  TOVRA_API_TRY_CATCH_END;
}

uint64_t OptionInfo::uintValue() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(
      std::holds_alternative<NumberInfo<uint64_t>>(valueInfo))
      << name << " is not a uint option";
  return std::get<NumberInfo<uint64_t>>(valueInfo).currentValue;
  TOVRA_API_TRY_CATCH_END;
}

double OptionInfo::doubleValue() const
{
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_RECOVERABLE_CHECK(
      std::holds_alternative<NumberInfo<double>>(valueInfo))
      << name << " is not a double option";
  return std::get<NumberInfo<double>>(valueInfo).currentValue;
  TOVRA_API_TRY_CATCH_END;
}

std::string OptionInfo::toString() const
{
  std::stringstream os;
  os << "OptionInfo{ " << name;
  if (setByUser)
  {
    os << " | set by user";
  }
  if (!aliases.empty())
  {
    os << ", ";
    printList(os, aliases);
  }
  if (!unsupportedFeatures.empty())
  {
    os << ", ";
    printList(os, unsupportedFeatures);
  }
  switch (valueInfo.index())
  {
    case 0: os << " | void"; break;
    case 1:
    {
      const auto& vi = std::get<ValueInfo<bool>>(valueInfo);
      os << std::boolalpha << " | bool | " << vi.currentValue << " | default "
         << vi.defaultValue << std::noboolalpha;
      break;
    }
    case 2:
    {
      const auto& vi = std::get<ValueInfo<std::string>>(valueInfo);
      os << " | string | \"" << vi.currentValue << "\" | default \""
         << vi.defaultValue << "\"";
      break;
    }
    case 3:
      printNumber(os, "int64_t", std::get<NumberInfo<int64_t>>(valueInfo));
      break;
    case 4:
      printNumber(os, "uint64_t", std::get<NumberInfo<uint64_t>>(valueInfo));
      break;
    case 5:
      printNumber(os, "double", std::get<NumberInfo<double>>(valueInfo));
      break;
    case 6:
    {
      const auto& mi = std::get<ModeInfo>(valueInfo);
      os << " | mode | " << mi.currentValue << " | default " << mi.defaultValue
         << " | modes: ";
      printList(os, mi.modes);
      break;
    }
    default: break;
  }
  os << " }";
  return os.str();
}

std::ostream& operator<<(std::ostream& os, const OptionInfo& oi)
{
  return os << oi.toString();
}

}  // namespace tovra
