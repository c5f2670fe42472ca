// Every command class, for the code that makes commands from text.
#ifndef TOVRA__PARSER__COMMANDS__COMMANDS_H
#define TOVRA__PARSER__COMMANDS__COMMANDS_H

#include "parser/commands/cmd.h"
#include "parser/commands/command_status.h"
#include "parser/commands/control_commands.h"
#include "parser/commands/declaration_commands.h"
#include "parser/commands/declaration_definition_command.h"
#include "parser/commands/info_commands.h"
#include "parser/commands/model_commands.h"
#include "parser/commands/proof_core_commands.h"
#include "parser/commands/synthesis_commands.h"

#endif
