// The commands of the tool, one file each.
#pragma once

#include "tool_context.h"

namespace versara::tool {

int CmdConfig(ToolContext& context, std::vector<std::string>& args);  // cmd_config.cpp
int CmdRef(ToolContext& context, std::vector<std::string>& args);     // cmd_ref.cpp
int CmdRange(ToolContext& context, std::vector<std::string>& args);   // cmd_range.cpp
int CmdRefs(ToolContext& context, std::vector<std::string>& args);    // cmd_refs.cpp
int CmdShow(ToolContext& context, std::vector<std::string>& args);    // cmd_show.cpp

}  // namespace versara::tool
