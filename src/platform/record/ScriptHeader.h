// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the first line of a script to learn the time of day a recording
// started at, and still hands the whole script, that line included, to the
// script host, so that its line numbers stay right.

#include <istream>
#include <optional>
#include <streambuf>
#include <string>

namespace grilou {

class ScriptHeader {
public:
    explicit ScriptHeader(std::istream& script);
    ScriptHeader(const ScriptHeader&) = delete;
    ScriptHeader& operator=(const ScriptHeader&) = delete;

    // The --clock value the first line names when it is a recording's first line.
    const std::optional<std::string>& clock() const { return clock_; }
    // The script from its first line on.
    std::istream& script() { return script_; }

private:
    ScriptHeader(const std::string& head, std::streambuf* rest);

    // Gives the first line back from memory, then the rest of the source.
    class Rejoined : public std::streambuf {
    public:
        Rejoined(std::string head, std::streambuf* rest);

    protected:
        int_type underflow() override { return rest_->sgetc(); }
        int_type uflow() override { return rest_->sbumpc(); }

    private:
        std::string head_;
        std::streambuf* rest_;
    };

    std::optional<std::string> clock_;
    Rejoined buffer_;
    std::istream script_;
};

}  // namespace grilou
