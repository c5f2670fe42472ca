#include "options/option_exception.h"

namespace tovra::internal {

const std::string OptionException::s_errPrefix = "Error in option parsing: ";
const std::string FatalOptionException::s_errPrefix =
    "Fatal error in option parsing: ";

}  // namespace tovra::internal
