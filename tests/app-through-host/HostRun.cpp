/*
 * Starts the headless host as a child process, hands it a script, and reads what it left in the
 * output folder. RunHost comes first, since it sets the OutDir that Dump reads from; the parsed
 * dump then goes to Node or FormClasses. A missing dump or control is recorded as a test failure,
 * and an empty object is returned so that the test can go on.
 */
#include "app-through-host/HostRun.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Process.h"

nlohmann::json THostRun::Dump(const std::string& name) const {
    std::ifstream in(OutDir + "/" + name + ".json");
    if (!in) {
        ADD_FAILURE() << "no dump " << name << " in " << OutDir << "; host said:\n" << Err;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

THostRun RunHost(const std::string& name, const std::string& script, const THostOptions& options) {
    THostRun run;
    run.OutDir = TempDir(name);
    std::vector<std::string> argv{HostPath(),          "--headless", "--device", options.Device, "--orientation",
                                  options.Orientation, "--script",   "-",        "--out",        run.OutDir};
    if (!options.Library.empty()) {
        argv.push_back("--library");
        argv.push_back(options.Library);
    } else {
        argv.push_back("--library");
        argv.push_back(AppLibraryPath());
    }
    TProcessResult r = RunProcess(argv, options.Env, script);
    run.ExitCode = r.ExitCode;
    run.Err = r.Err;
    return run;
}

const nlohmann::json* FindNode(const nlohmann::json& tree, const std::string& name) {
    // value() throws on anything but an object, so other JSON ends the search here.
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    if (auto it = tree.find("children"); it != tree.end())
        for (const auto& child : *it)
            if (const auto* found = FindNode(child, name)) return found;
    return nullptr;
}

const nlohmann::json& Node(const nlohmann::json& dump, const std::string& name) {
    // Static because the caller gets a reference, which must outlive this call.
    static const nlohmann::json missing = nlohmann::json::object();
    const auto* node = dump.contains("tree") ? FindNode(dump["tree"], name) : nullptr;
    if (!node) {
        ADD_FAILURE() << "no control named " << name << " in the dump";
        return missing;
    }
    return *node;
}

std::vector<std::string> FormClasses(const nlohmann::json& dump) {
    std::vector<std::string> classes;
    // Using [] with a missing key on a const object is undefined, so the key is looked for first.
    if (dump.contains("forms"))
        for (const auto& f : dump["forms"]) classes.push_back(f.value("class", ""));
    return classes;
}
