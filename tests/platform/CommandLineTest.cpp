// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as the options' table reads it: the values each kind of
// option takes and refuses, the table's defaults, the window's options.

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <variant>

#include "platform/CommandLine.h"
#include "platform/OptionTable.h"
#include "platform/audio/AudioOptions.h"

namespace grilou {
namespace {

// Turns a list of words into the argument vector that main receives and checks what
// parseCommandLine makes of it, with the French messages. The words are copied into strings first,
// since argv needs writable characters, and their pointers are taken once the list is complete: a
// later insertion could move the strings and leave the pointers dangling. The null pointer at the
// end is left out of the count. The tests compare options or error messages with tables of cases,
// and the last one feeds defaults written in the options' table back through parse.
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
    using pixels::Aspect;
    struct Case {
        std::initializer_list<const char*> arguments;
        bool fullscreen;
        int scale;
        Aspect aspect;
        std::string error;  // the start of the message, or empty
    };
    // The scale runs from 0 to 16, so both ends are taken while 17 and -1 are refused. A value may
    // be the next word or follow an equals sign, and --full is enough to mean --fullscreen.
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
        // An empty list has no first word to read, so it gets a label of its own.
        const std::string shown = c.arguments.size() ? *c.arguments.begin() : "(none)";
        if (!c.error.empty()) {
            // rfind from position 0 can match nowhere but at the start, so "--scale demande"
            // covers the refusals of both -1 and 2x. After an error the options are not compared.
            EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << shown << ": " << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(parsed.options.scale, c.scale) << shown;
        EXPECT_EQ(parsed.options.aspect, c.aspect) << shown;
    }
}

TEST(CommandLine, takesAndRefusesValuesByTheirKind) {
    const ParsedCommandLine taken = parse({"--vol=30", "--speed", "2.5", "--lang", "en", "--data", "d", "-h", "-V"});
    ASSERT_EQ(taken.error, "");
    EXPECT_EQ(taken.options.volume, 30);
    EXPECT_EQ(taken.options.speed, 2.5);
    EXPECT_EQ(taken.options.language, "en");
    EXPECT_EQ(taken.options.dataDir, "d");
    EXPECT_TRUE(taken.options.help && taken.options.version);
    struct Refusal {
        std::initializer_list<const char*> arguments;
        const char* error;
    };
    // Here the whole message must match, not just its start.
    const Refusal refused[] = {
        {{"--volume", "101"}, "--volume demande un nombre de 0 à 100, pas 101"},
        {{"--speed", "0"}, "--speed demande un nombre plus grand que 0, pas 0"},
        {{"--speed", "inf"}, "--speed demande un nombre plus grand que 0, pas inf"},
        {{"--lang", "../en"}, "--lang demande une langue, fr ou en, pas ../en"},
        {{"--data="}, "--data demande une valeur"},
        {{"--volume"}, "--volume demande une valeur"},
        {{"-x"}, "option inconnue -x"},
        {{"--s"}, "option inconnue --s"},  // --saves, --script, --scale...
        {{"--mute", "stray"}, "argument inattendu stray"},
        {{"--replay", "r", "--script", "s"}, "--replay et --script ne vont pas ensemble"},
    };
    for (const auto& [arguments, error] : refused) EXPECT_EQ(parse(arguments).error, error) << *arguments.begin();
}

// Each row is whole, and its default is what the options hold when it is not
// given.
TEST(OptionTable, rowsAreWholeAndTheirDefaultsInForce) {
    const CommandLine none;
    std::set<std::string_view> names, settings;
    for (const OptionRow& row : optionTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // Rows may lack a setting; testing for that first keeps the empty name out of the set,
        // where a second one would count as a duplicate.
        EXPECT_TRUE(row.setting.empty() || settings.insert(row.setting).second) << row.setting;
        EXPECT_FALSE(row.help.empty() || row.man.empty()) << row.name;
        // An option that may refuse a value says what it wants.
        const bool takesAny = std::holds_alternative<bool CommandLine::*>(row.field) ||
                              (std::holds_alternative<std::string CommandLine::*>(row.field) && !row.accepts);
        EXPECT_EQ(row.wants.empty(), takesAny) << row.name;
        // A switch takes no value, as --fullscreen=yes is refused above, so its default is checked
        // as text and not parsed.
        if (std::holds_alternative<bool CommandLine::*>(row.field)) {
            EXPECT_EQ(row.defaultValue, "false") << row.name;
            continue;
        }
        if (row.defaultValue.empty()) continue;
        const std::string given = "--" + std::string(row.name) + "=" + std::string(row.defaultValue);
        const ParsedCommandLine parsed = parse({given.c_str()});
        ASSERT_EQ(parsed.error, "") << given;
        // The row's field is a pointer to a member of CommandLine, and the lambda is compiled for
        // each type it can have. The int test must be if constexpr, because a pointer to a member
        // of another type cannot be compared with the one to volume. The return leaves the lambda,
        // and the loop goes on to the next row.
        std::visit(
            [&](auto field) {
                // --volume's -1 stands for the sound's own default.
                if constexpr (std::is_same_v<decltype(field), int CommandLine::*>)
                    if (field == &CommandLine::volume) {
                        EXPECT_EQ(parsed.options.volume, AudioOptions::kDefaultVolume);
                        return;
                    }
                EXPECT_EQ(parsed.options.*field, none.*field) << given;
            },
            row.field);
    }
}

}  // namespace
}  // namespace grilou
