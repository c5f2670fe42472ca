// The description of one option, as options::getInfo gives it.
#ifndef TOVRA__OPTIONS__OPTION_INFO_H
#define TOVRA__OPTIONS__OPTION_INFO_H

#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace tovra::internal::options {

struct OptionInfo
{
  enum class Category
  {
    COMMON,
    EXPERT,
    REGULAR,
    UNDOCUMENTED,
  };

  /** No value is reported. */
  struct VoidInfo
  {
  };

  template <typename T>
  struct ValueInfo
  {
    T defaultValue;
    T currentValue;
  };

  template <typename T>
  struct NumberInfo
  {
    T defaultValue;
    T currentValue;
    std::optional<T> minimum;
    std::optional<T> maximum;
  };

  struct ModeInfo
  {
    /** The current value is given as a value of the mode enumeration. */
    template <typename T>
    ModeInfo(const std::string& def, T cur, const std::vector<std::string>& m)
        : defaultValue(def), modes(m)
    {
      std::stringstream ss;
      ss << cur;
      currentValue = ss.str();
    }

    std::string defaultValue;
    std::string currentValue;
    /** Every name of the enumeration, in byte-wise order. */
    std::vector<std::string> modes;
  };

  /** The primary name, also when looked up by an alias. */
  std::string name;
  std::vector<std::string> aliases;
  std::vector<std::string> unsupportedFeatures;
  bool setByUser;
  Category category;
  std::variant<VoidInfo,
               ValueInfo<bool>,
               ValueInfo<std::string>,
               NumberInfo<long long>,
               NumberInfo<unsigned long long>,
               NumberInfo<double>,
               ModeInfo>
      valueInfo;
};

}  // namespace tovra::internal::options

#endif
