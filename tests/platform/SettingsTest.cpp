// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as read (options, key map, bad lines, unknown keys) and
// which file a run reads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/Keys.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsFile.h"
#include "support/CaseName.h"

namespace grilou {
namespace {

// The text of one settings file and all that readSettings must give for it, the key map aside.
// Messages are compared whole, so a change of wording or of line number fails here.
struct ReadCase {
    const char* label;
    std::string text;
    std::vector<std::string> arguments;  // those before a bad line, if any
    const char* error;                   // the whole message, or "" when the file is good
    // Compared in order and in full: an empty list means that no notice at all may be given.
    std::vector<std::string> notices;
};

// A case as the test listing shows it.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.label; }

const ReadCase kReadCases[] = {
    {"options and switches",
     "# comment\n; comment\n\nvolume = 30\r\nmute = Yes\nwindow = off\nsaves = ~/games ; inline comment\ndata =\n",
     {"--volume=30", "--mute", "--saves=/home/p/games"},
     "",
     {}},
    {"unknown keys, each said once",
     "foo = 1\nvolume=5\nfoo = 2\n[video]\nvolume = 7\n",
     {"--volume=5"},
     "",
     {"f.ini:1: réglage inconnu foo, ignoré", "f.ini:5: réglage inconnu [video] volume, ignoré"}},
    {"quoted values, taken as written",
     "saves = \"~/g \\x3b\\x5c\"\ndata = \"\"\nmute = \"on\"\n",
     {"--saves=~/g ;\\", "--mute"},
     "",
     {}},
    {"quotes not closed",
     "volume = 30\nsaves = \"/a\nmute = on\n",
     {"--volume=30"},
     "f.ini:2: saves: une valeur entre guillemets finit par un guillemet et écrit \\xNN pour chaque \" ou \\ qu'elle "
     "contient",
     {}},
    {"a backslash not written \\xNN",
     "saves = \"/a\\b\"\n",
     {},
     "f.ini:1: saves: une valeur entre guillemets finit "
     "par un guillemet et écrit \\xNN pour chaque \" ou \\ qu'elle contient",
     {}},
    {"a switch that is neither", "mute = maybe\n", {}, "f.ini:1: mute demande true ou false, pas \"maybe\"", {}},
    {"a switch's value quoted as outside text",
     "mute = \x1b[2J\n",
     {},
     R"(f.ini:1: mute demande true ou false, pas "\x1b[2J")",
     {}},
    {"the later line for a key stands",
     "mute = true\nwindow = on\nmute = false\nvolume = 30\nvolume = 40\n[keys]\nup = w\nup = k\n",
     {"--window", "--volume=30", "--volume=40"},
     "",
     {}},
    {"a value the option refuses",
     "volume = 30\nvolume = 101\nmute = what\n",
     {"--volume=30"},
     "f.ini:2: --volume demande un nombre de 0 à 100, pas 101",
     {}},
    {"not a setting line",
     "volume = 30\n\nvolume 40\nmute = what\n",
     {"--volume=30"},
     "f.ini:3: pas un réglage : écrivez CLÉ = VALEUR, une [section] ou un # commentaire",
     {}},
    {"a line too long for the reader",
     "mute = true\ndata = /" + std::string(300, 'x') + "\n",
     {},
     "f.ini:2: plus long que 199 caractères",
     {}},
    {"a key map that is not keys",
     "[keys]\nup = w\nleft = aa\n",
     {},
     "f.ini:3: left: \"aa\" n'est pas une touche : écrivez un caractère imprimable, ou space",
     {}},
    {"one key for two game keys",
     "[keys]\nup = w\ndown = W\n",
     {},
     "f.ini:3: down: la touche W tient déjà lieu d'une autre",
     {}},
};

// A home folder of its own for "~/", put back as it was afterwards.
class WithHome : public ::testing::Test {
protected:
    // A fixed home makes "~/games" read as /home/p/games on each machine. The old value is copied
    // into a string before setenv, which may invalidate the pointer getenv returned.
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) savedHome_ = home;
        ::setenv("HOME", "/home/p", 1);
    }
    // gtest calls this even after a failed ASSERT in the test body, so later tests in the process
    // find HOME as it was.
    void TearDown() override {
        if (savedHome_) ::setenv("HOME", savedHome_->c_str(), 1);
        else ::unsetenv("HOME");
    }

private:
    // Empty when HOME was not set at all, so that TearDown removes the variable rather than
    // leaving it set to "".
    std::optional<std::string> savedHome_;
};

class ReadSettings : public WithHome, public ::testing::WithParamInterface<ReadCase> {};
class PrintedValues : public WithHome {};

// The arguments are checked for bad files too: those of the lines before the error must still be
// there.
TEST_P(ReadSettings, givesTheOptionsOrTheFirstBadLine) {
    const ReadCase& c = GetParam();
    SCOPED_TRACE(c.label);
    const SettingsRead read = readSettings("f.ini", c.text);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.arguments, c.arguments);
    EXPECT_EQ(read.notices, c.notices);
}

// gtest needs the names made by the last argument to be unique within the suite, with no blanks or
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(Cases, ReadSettings, ::testing::ValuesIn(kReadCases), test::NamedByLabel{});

// A later line for a game key replaces its whole list, so "up = k" also frees w. A letter answers
// in both cases, and a key that is not mapped comes back unchanged, as the down arrow does. keysOf
// gives the list as the file writes it: "space", not " ".
TEST(KeyMapSettings, mapKeysInBothCasesAndLeaveTheRest) {
    const SettingsRead read = readSettings("f.ini", "[keys]\nup = w k\nup = k\nenter = space\nesc = q\nright = +\n");
    ASSERT_EQ(read.error, "");
    const KeyMap& map = read.keys;
    EXPECT_EQ(map.gameKey("k"), keys::kUp);
    EXPECT_EQ(map.gameKey("K"), keys::kUp);
    EXPECT_EQ(map.gameKey("w"), "w");  // the second "up" replaced the first
    EXPECT_EQ(map.gameKey(" "), keys::kEnter);
    EXPECT_EQ(map.gameKey("Q"), keys::kEsc);
    EXPECT_EQ(map.gameKey("+"), keys::kRight);
    EXPECT_EQ(map.gameKey(keys::kDown), keys::kDown);
    EXPECT_EQ(map.keysOf(keys::kUp), "k");
    EXPECT_EQ(map.keysOf(keys::kEnter), "space");
}

// What --print-config writes reads back as the same value, however awkward:
// written as it is where it reads back so, between quotes where not. The
// home folder is set, so that a "~/" read as it would show.
TEST_F(PrintedValues, readBackTheSame) {
    struct Case {
        std::string value;
        const char* line;  // the line written, or null when only the round trip counts
    };
    // Quotes and \xNN appear only where the plain text would read back differently. In "/a ;b" the
    // blank makes ";" a comment, hence \x3b; in "/a;b#c=d" nothing needs changing. A newline would
    // end the line, so it becomes \x0a, and as the escape takes just two digits, the "b" after it
    // stays text.
    const Case cases[] = {
        {"/tmp/s", "saves = /tmp/s"},
        {"/a;b#c=d", "saves = /a;b#c=d"},
        {"/a ;b", R"(saves = "/a \x3bb")"},
        {"/a #b", nullptr},
        {"#x", R"(saves = "\x23x")"},
        {";x", nullptr},
        {" lead", R"(saves = " lead")"},
        {"trail\t", nullptr},
        {"a\nb", R"(saves = "a\x0ab")"},
        {"a\rb\x7f", nullptr},
        {R"("quoted")", R"(saves = "\x22quoted\x22")"},
        {R"(back\slash)", R"(saves = back\slash)"},
        {"\"", nullptr},
        {"~/games", R"(saves = "~/games")"},  // a home folder given as it is, not found again
        {"/été/ü", "saves = /été/ü"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Only savesDir is changed, and the file must read back as that one argument: settings
        // left at their defaults may not add any.
        Settings settings;
        settings.options.savesDir = c.value;
        const PrintedSettings printed = settingsFileText(settings, Messages::french());
        ASSERT_EQ(printed.error, "");
        if (c.line) {
            // The newlines on both sides make this match a whole line, not the beginning of a
            // longer one.
            EXPECT_NE(printed.text.find(std::string("\n") + c.line + "\n"), std::string::npos) << printed.text;
        }
        const SettingsRead read = readSettings("p.ini", printed.text);
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.arguments, std::vector<std::string>{"--saves=" + c.value});
    }
    // The key map's lists, where ";" is a key of its own.
    for (const char* list : {";", "w #", "space ; k"}) {
        // "w #" and "space ; k" hold a blank before a comment sign, which would cut the list short
        // if it were written plainly.
        Settings settings;
        std::string error;
        ASSERT_TRUE(settings.keys.assign(keys::kUp, list, error)) << error;
        const SettingsRead read = readSettings("p.ini", settingsFileText(settings, Messages::french()).text);
        ASSERT_EQ(read.error, "") << list;
        EXPECT_EQ(read.keys.keysOf(keys::kUp), list);
    }
}

// A value no line of the file can hold is refused, naming its setting.
TEST(PrintedSettings, refuseAValueTooLongForALine) {
    Settings settings;
    // The value alone is one character over the limit, before "data = " is counted.
    settings.options.dataDir = "/" + std::string(kLongestSettingsLine, 'x');
    const PrintedSettings printed = settingsFileText(settings, Messages::french());
    EXPECT_EQ(printed.error, "--print-config ne peut pas écrire data : sa ligne passerait 199 caractères");
    // No text comes with the error, so a caller cannot write out half a file.
    EXPECT_EQ(printed.text, "");
}

// The two variables are passed as arguments, null for unset, so these cases leave the real
// environment alone. An empty path means that no file is read.
struct PathCase {
    const char* label;
    CommandLine options;
    const char* xdgConfigHome;
    const char* home;
    const char* path;
};

CommandLine withConfig(const char* file, const char* script = "") {
    CommandLine options;
    options.configFile = file;
    options.scriptFile = script;
    return options;
}
CommandLine scriptMode() { return withConfig("", "play.script"); }
CommandLine noConfig() {
    CommandLine options;
    options.noConfig = true;
    return options;
}

// A file given with --config is taken as written, even when relative and even in the script mode,
// which otherwise reads none. Folders from the environment must be absolute: "config" is passed
// over for /home/p/.config, and with "home" relative as well there is nowhere left to look.
const PathCase kPathCases[] = {
    {"the config home", {}, "/x/config", "/home/p", "/x/config/grilou/grilou.ini"},
    {"by default under the home", {}, nullptr, "/home/p", "/home/p/.config/grilou/grilou.ini"},
    {"a relative config home is not used", {}, "config", "/home/p", "/home/p/.config/grilou/grilou.ini"},
    {"nowhere to look", {}, nullptr, nullptr, ""},
    {"a relative home is not used", {}, "config", "home", ""},
    {"--config", withConfig("my.ini"), "/x/config", "/home/p", "my.ini"},
    {"--no-config", noConfig(), "/x/config", "/home/p", ""},
    {"the script mode reads none", scriptMode(), "/x/config", "/home/p", ""},
    {"the script mode with --config", withConfig("my.ini", "play.script"), "/x", "/home/p", "my.ini"},
};

TEST(SettingsFilePath, followsTheOptionsAndTheEnvironment) {
    for (const PathCase& c : kPathCases)
        EXPECT_EQ(settingsFilePath(c.options, c.xdgConfigHome, c.home), c.path) << c.label;
}

}  // namespace
}  // namespace grilou
