// Runs the app in the headless device host with a script and reads back what it wrote.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct THostRun {
    int ExitCode = -1;
    std::string Err;
    std::string OutDir;
    // The dump written under NAME, parsed.
    nlohmann::json Dump(const std::string& name) const;
    std::string Screenshot(const std::string& name) const { return OutDir + "/" + name + ".png"; }
};

struct THostOptions {
    std::string Device = "phone";
    std::string Orientation = "portrait";
    std::string Library;  // empty: the app
    std::vector<std::string> Env;
};

inline THostOptions On(std::string device, std::string orientation = "portrait") {
    THostOptions o;
    o.Device = std::move(device);
    o.Orientation = std::move(orientation);
    return o;
}

// Runs `script` (one command a line); `name` names the output folder.
THostRun RunHost(const std::string& name, const std::string& script, const THostOptions& options = {});

// The node of the dump's tree whose name is `name` (depth first), or null json when there is none.
const nlohmann::json* FindNode(const nlohmann::json& tree, const std::string& name);
// The same, failing the test with a clear message when missing.
const nlohmann::json& Node(const nlohmann::json& dump, const std::string& name);
// The classes of the application's forms, in creation order.
std::vector<std::string> FormClasses(const nlohmann::json& dump);
