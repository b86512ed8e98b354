// SPDX-License-Identifier: GPL-3.0-or-later
// The software-interrupt layer: what callInterrupt hands back, and how the
// MIDI driver's requests reach the driver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/InterruptLayer.h"
#include "music/RecordingMidiDriver.h"

namespace grilou {
namespace {

RegisterBlock block(std::uint16_t flags, std::uint16_t ax, std::uint16_t bx, std::uint16_t ds = 0,
                    std::uint16_t es = 0) {
    RegisterBlock regs;
    regs.flags = flags;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = 0x1234;
    regs.dx = 0xBEEF;
    regs.di = 0x0007;
    regs.si = 0xFFFF;
    regs.bp = 0x0A0B;
    regs.ds = ds;
    regs.es = es;
    return regs;
}

TEST(InterruptLayer, RegisterTextOfVariousCalls) {
    // DS and ES read back as the program's segment (1000h) when given as 0;
    // of the flags only SF ZF AF PF CF can be loaded, and bit 1 is always 1.
    struct Case {
        const char* what;
        int number;
        RegisterBlock in;
        const char* text;
    };
    const Case cases[] = {
        {"stop request at 81h", 0x81, block(0, 0, 0x0502), "81,0002,0000,0502,1234,BEEF,0007,FFFF,0A0B,1000,1000"},
        {"unknown request leaves registers", 0x81, block(0x00FF, 0xABCD, 0x0777, 0x2000, 0x3000),
         "81,00D7,ABCD,0777,1234,BEEF,0007,FFFF,0A0B,2000,3000"},
        {"flags high byte is dropped", 0x81, block(0xFF01, 0x0001, 0x0503),
         "81,0003,0001,0503,1234,BEEF,0007,FFFF,0A0B,1000,1000"},
        {"empty vector, one-digit number", 0x8, block(0x0040, 0xFFFF, 0x0501),
         "8,0042,FFFF,0501,1234,BEEF,0007,FFFF,0A0B,1000,1000"},
        {"vector 0", 0, block(0, 0, 0), "0,0002,0000,0000,1234,BEEF,0007,FFFF,0A0B,1000,1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InterruptLayer layer;
        RecordingMidiDriver driver;
        layer.installMidiDriver(driver);
        RegisterBlock regs = c.in;
        const std::string text = layer.callInterrupt(c.number, regs);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text, registerText(c.number, regs)) << "the block holds the registers after";
    }
}

TEST(InterruptLayer, TextAt81hIs52CharactersWithAxAt9To12) {
    InterruptLayer layer;
    RegisterBlock regs;
    regs.ax = 0xC0DE;
    const std::string text = layer.callInterrupt(0x81, regs);
    ASSERT_EQ(text.size(), 52u);
    EXPECT_EQ(text.substr(8, 4), "C0DE");
}

TEST(InterruptLayer, DriverRequestsReachTheDriverAtItsVectorOnly) {
    InterruptLayer layer;
    RecordingMidiDriver driver;
    layer.installMidiDriver(driver, 0x60);
    std::vector<std::string> hostPaths;
    layer.setPathResolver([&](const std::string& p) {
        hostPaths.push_back("/data/" + p);
        return hostPaths.back();
    });
    layer.memory().write(0x0200, std::string("midi\\foret.mid\0garbage", 22));

    RegisterBlock load;
    load.bx = 0x0500;
    load.dx = layer.memory().segment();
    load.ax = 0x0200;
    layer.callInterrupt(0x60, load);
    RegisterBlock start;
    start.bx = 0x0501;
    layer.callInterrupt(0x60, start);
    RegisterBlock elsewhere;
    elsewhere.bx = 0x0502;
    layer.callInterrupt(0x81, elsewhere);  // nothing installed there
    RegisterBlock stop;
    stop.bx = 0x0502;
    layer.callInterrupt(0x60 + 0x100, stop);  // only the low byte is the vector

    EXPECT_EQ(driver.takeRequests(),
              (std::vector<std::string>{"music load midi\\foret.mid", "music start", "music stop"}));
    EXPECT_EQ(hostPaths, std::vector<std::string>{"/data/midi\\foret.mid"});
    EXPECT_TRUE(driver.takeRequests().empty()) << "taking the requests clears them";
}

TEST(InterruptLayer, PathIsReadThroughSegmentAndOffset) {
    InterruptLayer layer;
    EmulatedMemory& memory = layer.memory();
    memory.write(0x0010, std::string("abc\0", 4));
    const std::uint16_t seg = memory.segment();
    // Another segment:offset naming the same byte finds the same text.
    EXPECT_EQ(memory.readText(seg, 0x0010), "abc");
    EXPECT_EQ(memory.readText(seg + 1, 0x0000), "abc");
    EXPECT_EQ(memory.readText(seg, 0x0011), "bc");
    // Outside our segment there is nothing.
    EXPECT_EQ(memory.readText(0x0000, 0x0010), "");
    // Without a NUL the text stops at the end of the segment.
    memory.write(0xFFFD, "xyz!!");
    EXPECT_EQ(memory.readText(seg, 0xFFFD), "xyz");
}

TEST(InterruptLayer, DefaultResolverMapsBackslashes) {
    InterruptLayer layer;
    EXPECT_EQ(layer.hostPath("midi\\sub\\a.mid"), "midi/sub/a.mid");
}

}  // namespace
}  // namespace grilou
