// Setting, reading and describing options by name.
#ifndef TOVRA__OPTIONS__OPTIONS_PUBLIC_H
#define TOVRA__OPTIONS__OPTIONS_PUBLIC_H

#include <string>
#include <vector>

#include "options/option_info.h"

namespace tovra::internal {

class Options;

namespace options {

/** Every option name and alias, in byte-wise ascending order. */
std::vector<std::string> getNames();
/**
 * The one-line help text of the option (an alias shares its option's);
 * throws OptionException for an unknown name.
 */
const char* getHelp(const std::string& name);

/**
 * The current value of the option as text. Throws OptionException for an
 * unknown name and for the options that have no value to read.
 */
std::string get(const Options& opts, const std::string& name);

/**
 * Parses the text, runs the option's checks and side effects, stores the
 * value and marks it as set by the user. Throws OptionException when the
 * name is unknown or the value is refused; the record then keeps the
 * option's earlier value and flag.
 */
void set(Options& opts, const std::string& name, const std::string& optionarg);

/** Describes the option; throws OptionException for an unknown name. */
OptionInfo getInfo(const Options& opts, const std::string& name);

}  // namespace options
}  // namespace tovra::internal

#endif
