#pragma once
// Checked reading of the simulator's input (docs/simulator.md): every member goes through one
// accessor that knows its JSON pointer, its type and its range, so a malformed input is one clear
// error before anything runs, never an exception or a value that wraps around.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/Device.h"

namespace pimpo {

// The ranges the simulator accepts.
namespace simlimits {
constexpr long long kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second
constexpr double kMaxSeconds = 1e7;
constexpr double kMaxDt = 1;
constexpr double kMaxDuration = 3600;  // a drag
constexpr int kMaxScreen = 16384;
constexpr long long kMaxLoadFrames = 100'000;
constexpr double kMaxTimeScale = 100;
constexpr size_t kMaxPathParts = 256;  // of an entity path in a probe or a call
}  // namespace simlimits

class InputReader {
public:
    bool ok() const { return error_.empty(); }
    // "simulator input: /probes/2/entity: expected a string, found a number"
    const std::string& error() const { return error_; }
    // Records the first error only; always returns false.
    bool fail(const std::string& pointer, const std::string& message);

    // Each reader leaves `out` as it is when the member is absent and returns false only on an
    // error; `at` is the JSON pointer of `object`.
    const nlohmann::json* member(const nlohmann::json& object, const std::string& at,
                                 const char* name);
    bool string(const nlohmann::json& object, const std::string& at, const char* name,
                std::string& out);
    bool boolean(const nlohmann::json& object, const std::string& at, const char* name, bool& out);
    bool number(const nlohmann::json& object, const std::string& at, const char* name, double& out,
                double min, double max, bool minExclusive = false);
    bool integer(const nlohmann::json& object, const std::string& at, const char* name,
                 long long& out, long long min, long long max);
    // The value itself (an array element, a settings value) rather than a member.
    bool numberValue(const nlohmann::json& v, const std::string& at, double& out, double min,
                     double max, bool minExclusive = false);
    bool integerValue(const nlohmann::json& v, const std::string& at, long long& out,
                      long long min, long long max);

private:
    std::string error_;
};

// "a string", "a number", "an array", ... as the messages name what was found.
std::string jsonTypeName(const nlohmann::json& j);

// "YYYY-MM-DDTHH:MM:SS" with a real date and time of day.
bool parseDateTime(const std::string& s, LocalDateTime& out);

// Checks the members of one event of the input (`do` and what that kind of event takes); the
// message names the member and what it accepts.
bool checkEvent(InputReader& in, const nlohmann::json& e, const std::string& at, double dt);
// Checks one probe of the input.
bool checkProbe(InputReader& in, const nlohmann::json& p, const std::string& at);

}  // namespace pimpo
