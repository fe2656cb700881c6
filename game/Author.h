#pragma once
// `pimpo author`: runs one authoring operation (a scene editor's action, marked "authoring" in
// `pimpo schema`) on a component of a scene file, or on one record of a component's record list,
// with the engine set up as in the game but no frame run: the file is built as a staged content
// (no created, start or frame hooks), the operation runs, and whatever it changed in the file's
// entities and components is written back in place. Every other byte of the file stays as it
// was. The file is replaced through a temporary file and a rename, and only when the result reads
// back as a valid scene; on any error it is left untouched.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pimpo {

struct AuthorRequest {
    std::filesystem::path sceneFile;
    std::filesystem::path contentRoot;   // Templates and sprites are found here
    std::filesystem::path settingsFile;  // empty: the game's own store
    bool settingsInMemory = false;       // tests: a store that outlives nothing
    std::string entity;                  // path in the file, "Canvas/Panel/Button"
    std::string component;               // type name; the entity's first component of it
    std::string record;                  // "FIELD/INDEX" of a record list, or empty
    std::string operation;
    std::optional<std::string> argument;  // as written on the command line
};

struct AuthorResult {
    bool ok = false;
    // Errors in `pimpo check`'s form ("FILE: POINTER: cause"); on success a summary.
    std::string message;
    std::vector<std::string> changed;  // JSON pointers written
    std::vector<std::string> log;      // debug lines the operation wrote
};

AuthorResult runAuthor(const AuthorRequest& request);

// The command line: pimpo author --scene FILE --entity PATH --component TYPE --run OP [ARG] ...
int authorCommand(const std::vector<std::string>& args);

}  // namespace pimpo
