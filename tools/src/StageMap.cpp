// SPDX-License-Identifier: GPL-3.0-or-later
#include "StageMap.h"

#include <algorithm>
#include <deque>
#include <set>
#include <sstream>

#include "Cp437.h"
#include "console/Glyphs.h"

namespace datatools {
namespace {

using grilou::glyph::kDragon;
using grilou::glyph::kMother;
// Turns stage file bytes into a character grid, searches that grid with the game's own step
// function, and reports as text whatever breaks the declared layout. checkWorld drives it: for
// each set of rules from worldRules it checks the raw bytes, draws them with drawStage and passes
// the screen to StageWalk through checkStage. StageWalk asks heroStep about a step in each
// direction and collects problems, actors and transitions. Those transitions feed a second search,
// over stages instead of cells, so the stage walks must be finished before it starts.
constexpr std::uint8_t kStairs = grilou::glyph::kHouseDoor;

std::string cellText(Cell c) {
    std::string out = "(";
    out += std::to_string(c.row);
    out += ", ";
    out += std::to_string(c.col);
    out += ')';
    return out;
}

// The glyph is a code page 437 byte, so it goes through codesToUtf8 before it enters a message; a
// raw byte from 128 up would not be valid UTF-8.
std::string glyphText(std::uint8_t g) {
    std::string out = "'";
    out += codesToUtf8(std::string(1, static_cast<char>(g)));
    out += '\'';
    return out;
}

Cell targetOf(Cell h, Dir d) { return grilou::stepTarget(h, d); }

}  // namespace

const char* dirName(Dir d) {
    switch (d) {
    case Dir::Right: return "right";
    case Dir::Left: return "left";
    case Dir::Up: return "up";
    case Dir::Down: return "down";
    }
    return "?";
}

// Collects the faults instead of stopping at the first. A carriage return ends a line with or
// without its line feed, while a line feed on its own counts as a byte of the current line. The
// length leaves out the line end, so 80 glyphs plus CR LF pass.
std::vector<std::string> checkFileFormat(std::string_view bytes) {
    std::vector<std::string> problems;
    int line = 1;
    std::size_t length = 0;
    bool open = false;  // a line has started and not ended yet
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 13) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != 10)
                problems.push_back("line " + std::to_string(line) + ": carriage return without line feed");
            else ++i;
            if (length > 80)
                problems.push_back("line " + std::to_string(line) + " is " + std::to_string(length) +
                                   " bytes long (at most 80)");
            ++line;
            length = 0;
            open = false;
            continue;
        }
        open = true;
        ++length;
        if (b == 10) {
            problems.push_back("line " + std::to_string(line) + ": line feed without carriage return");
        } else if (b < 32 && b != kMother && b != grilou::glyph::kClub && b != grilou::glyph::kSpade && b != kDragon) {
            problems.push_back("line " + std::to_string(line) + ": control code " + std::to_string(b));
        }
    }
    if (open) problems.emplace_back("the last line has no CR LF line end");
    const int lines = line - 1 + (open ? 1 : 0);
    if (lines > 23) problems.push_back(std::to_string(lines) + " lines (at most 23)");
    if (lines == 0) problems.emplace_back("the file is empty");
    return problems;
}

// Index 0 of both dimensions is padding, so coordinates that start at 1 index the array directly.
// The cells must hold blanks, not the zeros of the member initializer, because the checks compare
// undrawn cells with ' '.
Screen::Screen() {
    for (auto& row : cells_) row.fill(' ');
}

bool Screen::onScreen(Cell c) { return c.row >= 1 && c.row <= kScreenRows && c.col >= 1 && c.col <= kScreenCols; }

// A cell off the screen reads as blank, so a caller that must tell the edge from an empty cell has
// to ask onScreen first, as heroStep does.
std::uint8_t Screen::at(Cell c) const {
    return onScreen(c) ? cells_[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] : ' ';
}

void Screen::set(Cell c, std::uint8_t g) {
    if (onScreen(c)) cells_[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = g;
}

// Bytes past column 80 are cut off, not wrapped, so an overlong line does not push the rows below
// it down. Printing stops after row 24.
Screen drawStage(int stage, std::string_view bytes) {
    Screen screen;
    int row = 1;
    int col = 1;
    for (std::size_t i = 0; i < bytes.size() && row <= 24; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 13) {
            if (i + 1 < bytes.size() && bytes[i + 1] == 10) ++i;
            ++row;
            col = 1;
            continue;
        }
        if (col <= kScreenCols) screen.set({row, col}, b == 0 ? ' ' : b);
        ++col;
    }
    // Set after the map bytes, so the mark replaces whatever the file has in that cell and the
    // walk meets the mark instead.
    if (const auto mark = grilou::stageMark(static_cast<float>(stage))) screen.set(mark->at, mark->glyph);
    return screen;
}

// Works out one step without changing the screen, so the walk can try the four directions on the
// same map. A target off the screen is answered before the game's rules are asked. The result's
// fields are copied whatever the kind, so read kind before using newStage or arrival.
Outcome heroStep(const Screen& screen, int stage, Cell hero, Dir dir) {
    Outcome out;
    const Cell target = targetOf(hero, dir);
    if (!Screen::onScreen(target)) {
        out.kind = Outcome::OffScreen;
        out.cell = target;
        return out;
    }
    // The game's screen shows the hero on his own cell, which the map does not.
    const grilou::CellReader shown = [&](Cell c) -> std::optional<std::uint8_t> {
        // An empty optional lets the step rules tell a cell off the screen from a blank one, which
        // Screen::at would hide.
        if (!Screen::onScreen(c)) return std::nullopt;
        return c == hero ? grilou::glyph::kHero : screen.at(c);
    };
    const grilou::StepOutcome step = grilou::stepOutcome(hero, dir, shown, stage);
    out.glyph = step.target;
    out.cell = step.cell;
    out.newStage = step.newStage;
    out.arrival = step.arrival;
    switch (step.kind) {
    // A move onto an actor becomes Erase, so that the walk reports it and does not continue from
    // that cell.
    case grilou::StepOutcome::Kind::Move: out.kind = isActor(step.target) ? Outcome::Erase : Outcome::Move; break;
    case grilou::StepOutcome::Kind::Blocked: out.kind = Outcome::Blocked; break;
    case grilou::StepOutcome::Kind::Halt:
        out.kind = Outcome::Halt;
        out.talks = grilou::isTalkOrService(step.action);
        break;
    case grilou::StepOutcome::Kind::Leave:
        out.kind = step.action == grilou::StepAction::Boss   ? Outcome::Boss
                   : step.action == grilou::StepAction::Door ? Outcome::Door
                                                             : Outcome::Exit;
        break;
    case grilou::StepOutcome::Kind::OffScreen: out.kind = Outcome::OffScreen; break;
    }
    return out;
}

// This list sets which stages are checked and in what order, and mapc builds its files from it
// too. A number added here also needs a look at worldRules: above 19 and without a case, it gets
// the entry (8, 14) and no cast. The list is static, so the reference stays valid.
const std::vector<int>& stageNumbers() {
    static const std::vector<int> numbers = {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,  12,
                                             13, 14, 15, 16, 17, 18, 19, 100, 200, 300, 400, 500};
    return numbers;
}

std::string stageFileName(int stage) { return "st" + std::to_string(stage) + ".ach"; }

// Derives the general layout from the stage number, then adds what is special to a stage in the
// switch. A rectangle reads top, left, bottom, right: {17, 1, 23, 50} covers rows 17 to 23,
// columns 1 to 50, ends included.
std::vector<StageRules> worldRules() {
    std::vector<StageRules> all;
    const StageRules::Rect talkBox{17, 1, 23, 50};  // talks, pause menu, status, save prompts
    for (int stage : stageNumbers()) {
        StageRules r;
        r.stage = stage;
        r.overlays.push_back(talkBox);
        const bool corridor = stage <= 19;
        if (corridor) {
            // The run from 1 to 19 is closed at both ends. Stage 1 gets just (6, 23) from these
            // lines, stage 5 gets (6, 3) and (6, 23), and stage 19 just (6, 3).
            r.leftExit = stage >= 2;
            r.rightExit = stage <= 18;
            if (r.leftExit) r.entries.push_back({6, 3});
            if (r.rightExit) r.entries.push_back({6, 23});
        } else {
            r.entries.push_back({8, 14});
        }
        switch (stage) {
        case 1:
            r.entries.push_back({2, 4});
            r.entries.push_back({8, 12});
            r.cast.push_back({kMother, std::nullopt, {Dir::Right, Dir::Left, Dir::Up, Dir::Down}});
            r.cast.push_back({kStairs, Cell{7, 12}, {Dir::Up}});
            break;
        case 10:
            r.entries.push_back({8, 8});
            r.entries.push_back({8, 18});
            // A door letter is listed on two stages: 'b' here at (7, 8), stepped at going up from
            // the entry (8, 8), and on stage 200 at (9, 14), going down from (8, 14). 'u', 'q' and
            // 'c' follow the same pattern, so moving a door means moving the entry beside it.
            r.cast.push_back({'b', Cell{7, 8}, {Dir::Up}});
            r.cast.push_back({'u', Cell{7, 18}, {Dir::Up}});
            // Without a fixed cell the place is free, but checkCastMember still wants the glyph to
            // act at a single cell.
            r.cast.push_back({'F', std::nullopt, {Dir::Left}});
            r.cast.push_back({'M', std::nullopt, {Dir::Up}});
            break;
        case 11:
            r.entries.push_back({8, 8});
            r.entries.push_back({8, 18});
            r.cast.push_back({'q', Cell{7, 8}, {Dir::Up}});
            r.cast.push_back({'c', Cell{7, 18}, {Dir::Up}});
            r.cast.push_back({'X', std::nullopt, {Dir::Up}});
            r.cast.push_back({'C', std::nullopt, {Dir::Up}});
            break;
        case 18: r.cast.push_back({kDragon, std::nullopt, {Dir::Right}}); break;
        case 100: r.cast.push_back({kStairs, Cell{9, 14}, {Dir::Down}}); break;
        case 200:
            r.cast.push_back({'b', Cell{9, 14}, {Dir::Down}});
            r.cast.push_back({'R', std::nullopt, {Dir::Up}});
            r.overlays.push_back({1, 29, 7, 68});  // the shop's price list
            break;
        case 300:
            r.cast.push_back({'u', Cell{9, 14}, {Dir::Down}});
            r.cast.push_back({'T', std::nullopt, {Dir::Up}});
            r.overlays.push_back({16, 1, 16, 49});  // the inn's money line
            break;
        case 400:
            r.cast.push_back({'q', Cell{9, 14}, {Dir::Down}});
            r.cast.push_back({'P', std::nullopt, {Dir::Up}});
            break;
        case 500:
            r.cast.push_back({'c', Cell{9, 14}, {Dir::Down}});
            r.cast.push_back({'B', std::nullopt, {Dir::Up}});
            r.overlays.push_back({15, 1, 22, 41});  // the golden bow's offer
            break;
        default: break;
        }
        all.push_back(r);
    }
    return all;
}

namespace {

// One stage's walk: a search from every entry over the cells the hero can
// reach, noting every problem, exit, door and actor met on the way.
class StageWalk {
public:
    // Keeps references, so the screen and the rules must outlive the walk.
    StageWalk(const Screen& screen, const StageRules& rules) : screen_(screen), rules_(rules) {}

    // The order matters: checkExitsUsed and checkCast judge by what walkFromEntries has gathered.
    // Nothing is reset, so an object serves for one run.
    StageReport run() {
        checkOverlays();
        walkFromEntries();
        report_.reachable = seen_;
        report_.walkFrom = component_;
        checkExitsUsed();
        checkCast();
        return report_;
    }

private:
    void problem(const std::string& text) { report_.problems.push_back(text); }

    // Nothing drawn over the map may hold the map together.
    void checkOverlays() {
        for (const auto& rect : rules_.overlays) {
            for (int row = rect.top; row <= rect.bottom; ++row)
                for (int col = rect.left; col <= rect.right; ++col)
                    if (screen_.at({row, col}) != ' ')
                        problem("cell " + cellText({row, col}) + " holds " + glyphText(screen_.at({row, col})) +
                                " inside an area that menus and talks blank");
        }
    }

    // A refused entry starts no search. If this happens to all entries of a stage, the walk stays
    // empty and its expected exits and cast are reported as well.
    bool isFreeEntry(Cell c) {
        const std::uint8_t g = screen_.at(c);
        if (isSolid(g) || isActor(g)) {
            problem("entry " + cellText(c) + " holds " + glyphText(g));
            return false;
        }
        return true;
    }

    // The walk's moves between empty cells go both ways, so one search per
    // entry shows whether they all join up.
    void walkFromEntries() {
        for (const Cell entry : rules_.entries) {
            // An entry already reached from an earlier one starts no new search, so components_
            // stays at 1 when the entries join up. With three entries and the third cut off it
            // becomes 2, which is the problem reported at the end.
            if (!isFreeEntry(entry) || component_.contains(entry)) continue;
            ++components_;
            std::deque<Cell> todo{entry};
            // Marked when queued, not when visited, so a cell with several reachable neighbours
            // enters the queue once.
            component_[entry] = components_;
            while (!todo.empty()) {
                const Cell here = todo.front();
                todo.pop_front();
                standOn(here);
                for (Dir d : kAllDirs) {
                    const Outcome o = heroStep(screen_, rules_.stage, here, d);
                    // The search continues through Move alone. Other outcomes end the path here
                    // but still go to noteStep.
                    if (o.kind == Outcome::Move && !component_.contains(o.cell)) {
                        component_[o.cell] = components_;
                        todo.push_back(o.cell);
                    }
                    noteStep(here, d, o);
                }
            }
        }
        if (components_ > 1) problem("the entries of the stage are not joined by a walk");
    }

    // The limits are tighter than the screen, so a gap in the outer wall shows up at row 24 or at
    // column 1 or 80, ahead of a step off the screen.
    void standOn(Cell here) {
        seen_.insert(here);
        if (here.row < 1 || here.row > 23 || here.col < 2 || here.col > 79)
            problem("the hero can stand on " + cellText(here) + ", outside rows 1-23, columns 2-79");
        if (screen_.at(here) != ' ')
            problem("the hero walks over " + glyphText(screen_.at(here)) + " at " + cellText(here) +
                    " and wipes it out");
    }

    // Messages about actors name the cell from targetOf, because o.cell is the cell behind the
    // hero after a halt.
    void noteStep(Cell here, Dir d, const Outcome& o) {
        const Cell target = targetOf(here, d);
        const std::string where = "from " + cellText(here) + " going " + dirName(d);
        switch (o.kind) {
        case Outcome::Move:
        case Outcome::Blocked: break;
        case Outcome::OffScreen: problem(where + " the step reads " + cellText(o.cell) + ", off the screen"); break;
        case Outcome::Erase:
            problem(where + " the hero walks onto " + glyphText(o.glyph) + " at " + cellText(target) +
                    " and wipes it out");
            break;
        case Outcome::Exit: noteExit(here, where, o); break;
        case Outcome::Door:
        case Outcome::Boss:
        case Outcome::Halt: noteActor(here, d, where, o); break;
        }
    }

    void noteExit(Cell here, const std::string& where, const Outcome& o) {
        // The side is read from the stage numbers: from stage 5, a newStage of 6 counts as right
        // and 4 as left. An exit the rules forbid is still marked as used and recorded, so the
        // journey follows what the map really does.
        const bool right = o.newStage > rules_.stage;
        (right ? rightUsed_ : leftUsed_) = true;
        if (right ? !rules_.rightExit : !rules_.leftExit)
            problem(where + " the " + (right ? "right" : "left") + " side exit fires, leading to stage " +
                    std::to_string(o.newStage));
        report_.transitions.emplace_back(here, o);
    }

    void noteActor(Cell here, Dir d, const std::string& where, const Outcome& o) {
        // Whoever stops the hero counts as met, so checkCast can find strangers. A halt without
        // talk or service adds no direction and no cell, since bumping into someone from another
        // side is allowed.
        metActors_.insert(o.glyph);
        if (o.kind != Outcome::Halt || o.talks) {
            firedDirs_[o.glyph].insert(d);
            auto& cells = report_.actorCells[o.glyph];
            const Cell target = targetOf(here, d);
            // The cell kept is the one stepped at, not the hero's. Without this test an actor
            // approached from two sides would count as two cells in checkCastMember.
            if (std::find(cells.begin(), cells.end(), target) == cells.end()) cells.push_back(target);
        }
        if (o.kind == Outcome::Door) report_.transitions.emplace_back(here, o);
        if (o.kind == Outcome::Halt) checkTurnBack(where, o);
    }

    // A turn-back blanks the cell behind the hero, whatever it holds.
    void checkTurnBack(const std::string& where, const Outcome& o) {
        // A cell off the screen reads as blank here, so it is the range test at the end that
        // catches it.
        const std::uint8_t back = screen_.at(o.cell);
        if (isSolid(back))
            problem(where + " " + glyphText(o.glyph) + " turns the hero back and the wall " + glyphText(back) + " at " +
                    cellText(o.cell) + " is blanked");
        else if (isActor(back))
            problem(where + " " + glyphText(o.glyph) + " turns the hero back and " + glyphText(back) + " at " +
                    cellText(o.cell) + " is blanked");
        if (o.cell.row < 1 || o.cell.row > 23 || o.cell.col < 1 || o.cell.col > 79)
            problem(where + " the turn-back blanks " + cellText(o.cell) + ", outside the map area");
    }

    void checkExitsUsed() {
        if (rules_.leftExit && !leftUsed_) problem("the left side exit at (6, 2) cannot be used");
        if (rules_.rightExit && !rightUsed_) problem("the right side exit at (6, 23) cannot be used");
    }

    // Everyone met must belong here and act from the side meant for it.
    void checkCast() {
        // Compares both ways: first the glyphs met against the cast, then the cast against what
        // was met. 'F' on stage 10 is listed with Left, so it is reported if it also acts on a
        // step going up.
        for (std::uint8_t g : metActors_) {
            const auto member =
                std::find_if(rules_.cast.begin(), rules_.cast.end(), [&](const CastMember& m) { return m.glyph == g; });
            if (member == rules_.cast.end()) {
                problem(glyphText(g) + " is met on this stage but has no part here");
                continue;
            }
            for (Dir d : firedDirs_[g])
                if (std::find(member->fires.begin(), member->fires.end(), d) == member->fires.end())
                    problem(glyphText(g) + " acts on a step going " + dirName(d) + ", which is not its side");
        }
        for (const auto& member : rules_.cast) checkCastMember(member);
    }

    void checkCastMember(const CastMember& member) {
        // A glyph that did not act gets an empty set from the index, so any is false and the early
        // return skips the cell tests.
        const auto& fired = firedDirs_[member.glyph];
        const bool any =
            std::any_of(member.fires.begin(), member.fires.end(), [&](Dir d) { return fired.contains(d); });
        if (!any) {
            problem(glyphText(member.glyph) + " can never be met from its side");
            return;
        }
        const auto& cells = report_.actorCells[member.glyph];
        if (cells.size() != 1)
            problem(glyphText(member.glyph) + " acts from " + std::to_string(cells.size()) + " cells, not one");
        if (member.at && (cells.empty() || cells.front() != *member.at))
            problem(glyphText(member.glyph) + " must stand at " + cellText(*member.at));
    }

    const Screen& screen_;
    const StageRules& rules_;
    StageReport report_;
    std::set<Cell> seen_;
    std::map<Cell, int> component_;
    int components_ = 0;
    std::set<std::uint8_t> metActors_;
    bool leftUsed_ = false;
    bool rightUsed_ = false;
    std::map<std::uint8_t, std::set<Dir>> firedDirs_;
};

}  // namespace

StageReport checkStage(const Screen& screen, const StageRules& rules) { return StageWalk(screen, rules).run(); }

// Problems come out in the order of worldRules, file faults ahead of walk faults. A stage without
// a file is reported and not walked.
WorldReport checkWorld(const std::map<int, std::string>& files) {
    WorldReport world;
    std::map<int, Screen> screens;
    for (const auto& rules : worldRules()) {
        const auto file = files.find(rules.stage);
        if (file == files.end()) {
            world.problems.push_back(stageFileName(rules.stage) + ": missing");
            continue;
        }
        StageReport report;
        for (const auto& p : checkFileFormat(file->second)) report.problems.push_back(p);
        // Drawn even after format problems, so that one run shows both kinds.
        screens[rules.stage] = drawStage(rules.stage, file->second);
        StageReport walk = checkStage(screens[rules.stage], rules);
        report.problems.insert(report.problems.end(), walk.problems.begin(), walk.problems.end());
        report.actorCells = walk.actorCells;
        report.transitions = walk.transitions;
        report.reachable = walk.reachable;
        report.walkFrom = walk.walkFrom;
        // A leaking map repeats the same fault for every cell outside; the first
        // few tell the story.
        constexpr std::size_t kShown = 12;
        // With 15 problems, 12 are listed and the next line says 3 more; the stage's own report
        // keeps all 15.
        for (std::size_t i = 0; i < report.problems.size() && i < kShown; ++i)
            world.problems.push_back(stageFileName(rules.stage) + ": " + report.problems[i]);
        if (report.problems.size() > kShown)
            world.problems.push_back(stageFileName(rules.stage) + ": ... and " +
                                     std::to_string(report.problems.size() - kShown) + " more");
        world.stages[rules.stage] = report;
    }

    // The journey: from the first cell of stage 1, every stage must be reached,
    // and every arrival must be one of the stage's declared entries.
    std::map<int, std::vector<Cell>> entries;
    for (const auto& rules : worldRules()) entries[rules.stage] = rules.entries;
    std::set<int> reached{1};
    std::deque<int> todo{1};
    while (!todo.empty()) {
        const int stage = todo.front();
        todo.pop_front();
        // For a stage whose file was missing the index adds an empty report, so the journey ends
        // there.
        for (const auto& [from, o] : world.stages[stage].transitions) {
            const auto known = entries.find(o.newStage);
            if (known == entries.end()) continue;  // reported by the stage's own exit rules
            if (std::find(known->second.begin(), known->second.end(), o.arrival) == known->second.end())
                world.problems.push_back(stageFileName(stage) + ": from " + cellText(from) + " the hero arrives at " +
                                         cellText(o.arrival) + " of stage " + std::to_string(o.newStage) +
                                         ", which is not one of its entries");
            // insert tells whether the stage is new, so each stage is queued once and going right
            // and back left cannot loop for ever.
            if (reached.insert(o.newStage).second) todo.push_back(o.newStage);
        }
    }
    for (int stage : stageNumbers())
        if (!reached.contains(stage))
            world.problems.push_back(stageFileName(stage) + ": cannot be reached from the start");
    return world;
}

}  // namespace datatools
