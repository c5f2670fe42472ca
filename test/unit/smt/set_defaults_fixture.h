// An environment on which option defaulting runs, with what it writes under
// the output tag options-auto and on the verbose stream captured.
#ifndef TOVRA__TEST__UNIT__SMT__SET_DEFAULTS_FIXTURE_H
#define TOVRA__TEST__UNIT__SMT__SET_DEFAULTS_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "options/options_public.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"
#include "util/exception.h"

namespace tovra::internal::test {

/** Redirects a standard stream into a buffer while alive. */
class StreamCapture
{
 public:
  explicit StreamCapture(std::ostream& stream)
      : d_stream(stream), d_old(stream.rdbuf(d_buffer.rdbuf()))
  {
  }
  ~StreamCapture() { d_stream.rdbuf(d_old); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  std::string str() const { return d_buffer.str(); }

 private:
  std::ostream& d_stream;
  std::stringstream d_buffer;
  std::streambuf* d_old;
};

class SetDefaultsFixture : public ::testing::Test
{
 protected:
  using Setting = std::pair<std::string, std::string>;
  using Preset = std::function<void(Options&)>;

  /**
   * A fresh environment with the logic (locked), the options the user set
   * by name, and preset's changes, which are not marked as set by the user.
   */
  void prepare(const std::string& logic,
               const std::vector<Setting>& user = {},
               const Preset& preset = nullptr)
  {
    Options opts;
    options::set(opts, "output", "options-auto");
    options::set(opts, "verbosity", "1");
    for (const auto& [name, value] : user)
    {
      setAsUser(opts, name, value);
    }
    if (preset)
    {
      preset(opts);
    }
    d_env = std::make_unique<Env>(&d_nm, &opts);
    d_env->getLogicInfo() = LogicInfo(logic);
    d_auto.clear();
    d_verbose.clear();
  }

  /**
   * Sets the option as the user does. While proofs are not built, setting
   * an option that turns them on is refused at once; the defaulting rules
   * behind that refusal are tested with such a value written directly.
   */
  static void setAsUser(Options& opts,
                        const std::string& name,
                        const std::string& value)
  {
    options::HolderSMT& smt = opts.write_smt();
    const struct
    {
      const char* d_name;
      bool& d_value;
      bool& d_setByUser;
    } proofOptions[] = {
        {"produce-proofs", smt.produceProofs, smt.produceProofsSetByUser},
        {"produce-unsat-cores",
         smt.produceUnsatCores,
         smt.produceUnsatCoresSetByUser},
        {"produce-unsat-assumptions",
         smt.produceUnsatAssumptions,
         smt.produceUnsatAssumptionsSetByUser},
    };
    for (const auto& option : proofOptions)
    {
      if (name == option.d_name && value == "true")
      {
        option.d_value = true;
        option.d_setByUser = true;
        return;
      }
    }
    options::set(opts, name, value);
  }

  /**
   * Runs option defaulting on the prepared environment. Returns the message
   * of the exception it throws, empty when none.
   */
  std::string run(bool internalSubsolver = false)
  {
    d_logicRefusal = false;
    std::string refusal;
    capture([&]() {
      try
      {
        smt::SetDefaults(*d_env, internalSubsolver)
            .setDefaults(d_env->getLogicInfo(), d_env->getOptions());
      }
      catch (const LogicException& e)
      {
        d_logicRefusal = true;
        refusal = e.getMessage();
      }
      catch (const Exception& e)
      {
        refusal = e.getMessage();
      }
    });
    return refusal;
  }

  std::string resolve(const std::string& logic,
                      const std::vector<Setting>& user = {},
                      const Preset& preset = nullptr)
  {
    prepare(logic, user, preset);
    return run();
  }

  /** Runs f with the two streams captured. */
  void capture(const std::function<void()>& f)
  {
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    f();
    d_auto += out.str();
    d_verbose += err.str();
  }

  /** The current value of an option as text. */
  std::string get(const std::string& name) const
  {
    return options::get(d_env->getOptions(), name);
  }
  Options& opts() { return d_env->getOptions(); }
  const LogicInfo& logic() const { return d_env->getLogicInfo(); }

  /** The lines written under options-auto. */
  std::vector<std::string> autoLines() const { return lines(d_auto); }
  /** The option names of the options-auto lines, in order. */
  std::vector<std::string> announced() const
  {
    std::vector<std::string> names;
    for (const std::string& line : autoLines())
    {
      std::istringstream ss(line);
      std::string head;
      std::string name;
      ss >> head >> name;
      names.push_back(name);
    }
    return names;
  }
  /** The announced names restricted to those in of, in order. */
  std::vector<std::string> announcedAmong(
      const std::vector<std::string>& of) const
  {
    std::vector<std::string> names;
    for (const std::string& name : announced())
    {
      for (const std::string& o : of)
      {
        if (name == o)
        {
          names.push_back(name);
        }
      }
    }
    return names;
  }
  bool hasAutoLine(const std::string& line) const
  {
    for (const std::string& l : autoLines())
    {
      if (l == line)
      {
        return true;
      }
    }
    return false;
  }
  bool hasVerboseLine(const std::string& line) const
  {
    for (const std::string& l : lines(d_verbose))
    {
      if (l == line)
      {
        return true;
      }
    }
    return false;
  }

  /** The refusal of a feature that is not built yet. */
  static std::string unbuilt(const std::string& feature,
                             const std::string& option)
  {
    return feature + " (option " + option + ") is not yet supported";
  }

  static std::vector<std::string> lines(const std::string& text)
  {
    std::vector<std::string> result;
    std::istringstream ss(text);
    std::string line;
    while (std::getline(ss, line))
    {
      result.push_back(line);
    }
    return result;
  }

  static const std::string s_fatal;
  static const std::string s_option;

  NodeManager d_nm;
  std::unique_ptr<Env> d_env;
  std::string d_auto;
  std::string d_verbose;
  /** Whether the last refusal was a LogicException. */
  bool d_logicRefusal = false;
};

inline const std::string SetDefaultsFixture::s_fatal =
    "Fatal error in option parsing: ";
inline const std::string SetDefaultsFixture::s_option =
    "Error in option parsing: ";

}  // namespace tovra::internal::test

#endif
