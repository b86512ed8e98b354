// SPDX-License-Identifier: GPL-3.0-or-later
// The window's options on the command line.

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/CommandLine.h"

namespace grilou {
namespace {

// Gives argument lists to parseCommandLine as main would receive them and checks either the window
// options or the start of the French error message. This helper puts a program name first and ends
// the pointer array with a null that the count leaves out. The pointers are taken once the list of
// words is complete, because a growing vector moves its strings and would leave them dangling.
ParsedCommandLine parse(std::initializer_list<const char*> arguments) {
    std::vector<std::string> words{"grilou"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(words.size()), argv.data(), Messages::french());
}

TEST(CommandLine, WindowOptions) {
    using window::Aspect;
    struct Case {
        std::initializer_list<const char*> arguments;
        bool fullscreen;
        int scale;
        Aspect aspect;
        std::string error;  // the start of the message, or empty
    };
    // A scale may run from 0 to 16, and 0 is also what stands without the option. Values may
    // follow as a separate word or after an equals sign, and --full is accepted as a shortened
    // --fullscreen. When --window and --fullscreen are both given in that order, the result is
    // fullscreen.
    const Case cases[] = {
        {{}, false, 0, Aspect::Square, ""},
        {{"--window", "--fullscreen", "--scale", "3", "--aspect", "4:3"}, true, 3, Aspect::FourThree, ""},
        {{"--scale=0", "--aspect=square"}, false, 0, Aspect::Square, ""},
        {{"--scale", "16", "--full"}, true, 16, Aspect::Square, ""},
        {{"--scale", "17"}, false, 0, Aspect::Square, "--scale demande un nombre de 0 à 16, pas 17"},
        {{"--scale", "-1"}, false, 0, Aspect::Square, "--scale demande"},
        {{"--scale", "2x"}, false, 0, Aspect::Square, "--scale demande"},
        {{"--scale"}, false, 0, Aspect::Square, "--scale demande une valeur"},
        {{"--aspect", "16:9"}, false, 0, Aspect::Square, "--aspect demande 4:3 ou square, pas 16:9"},
        {{"--fullscreen=yes"}, false, 0, Aspect::Square, "option inconnue --fullscreen"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parse(c.arguments);
        // The first argument names the case in a failure; the empty list has none to read.
        const std::string shown = c.arguments.size() ? *c.arguments.begin() : "(none)";
        if (!c.error.empty()) {
            EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << shown << ": " << parsed.error;
            // The options are not compared after an error, so the values in those rows are mere
            // fillers.
            continue;
        }
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(parsed.options.scale, c.scale) << shown;
        EXPECT_EQ(parsed.options.aspect, c.aspect) << shown;
    }
}

}  // namespace
}  // namespace grilou
