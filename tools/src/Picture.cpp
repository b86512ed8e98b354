// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace datatools {
namespace {

// Draws a small palette-indexed image from a text script of shapes and turns it into bytes, either
// a raw memory image or a PNG. drawPicture reads one command per line and draws through a Canvas
// that refers to the Picture being built, so a size line, which allocates the pixels, has to come
// before any shape. A script fault is thrown as a ScriptError and caught in drawPicture, which
// hands back a message and an empty Picture. Both writers work from the finished Picture: writeBsv
// puts the indices behind a short header, while writePng also embeds the table from vgaPalette.
std::uint8_t sixBitTo8(int v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

// Holds only what went wrong; drawPicture adds the line number where it catches it.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps a reference, not a copy, so the Picture must outlive it. Every shape sets its pixels
// through plot, which does the clipping, so a shape may lie partly or wholly off the picture.
class Canvas {
public:
    explicit Canvas(Picture& p) : p_(p) {}
    void plot(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < p_.width && y < p_.height)
            p_.pixels[static_cast<std::size_t>(y * p_.width + x)] = static_cast<std::uint8_t>(c);
    }
    // Tests each pixel of the bounding box against the ellipse equation. The box is one pixel
    // wider on each side because the casts cut fractions off. With centre 10,10 and both radii 2,
    // pixel 12,10 gives exactly 1.0 and is drawn, while 12,11 gives 1.25 and is not.
    void disc(double cx, double cy, double rx, double ry, int c) {
        for (int y = static_cast<int>(cy - ry) - 1; y <= cy + ry + 1; ++y)
            for (int x = static_cast<int>(cx - rx) - 1; x <= cx + rx + 1; ++x) {
                const double dx = (x - cx) / rx;
                const double dy = (y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) plot(x, y, c);
            }
    }
    // A band between two radii, limited to the angles from a0 to a1 (degrees,
    // 0 pointing right, counted clockwise as the screen's y runs down).
    void arc(double cx, double cy, double r, double thick, double a0, double a1, int c) {
        for (int y = static_cast<int>(cy - r - thick); y <= cy + r + thick; ++y)
            for (int x = static_cast<int>(cx - r - thick); x <= cx + r + thick; ++x) {
                // The band is centred on r: radius 20 with thickness 4 keeps distances from 18 to
                // 22.
                const double d = std::hypot(x - cx, y - cy);
                if (d < r - thick / 2 || d > r + thick / 2) continue;
                double a = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
                // atan2 gives -180 to 180, so the half above the centre is moved to 180 to 360 to
                // match angles written from 0 to 360.
                if (a < 0) a += 360;
                // When a0 is greater than a1 the arc runs through 0: from 300 to 60 keeps the
                // angles from 300 up and those up to 60.
                if ((a0 <= a1 && a >= a0 && a <= a1) || (a0 > a1 && (a >= a0 || a <= a1))) plot(x, y, c);
            }
    }
    // Stamps discs along the segment, two for each pixel of length, so neighbouring stamps lie
    // about half a pixel apart. The length is held at 1 or more, so a line whose ends coincide
    // does not divide by zero.
    void line(double x0, double y0, double x1, double y1, double thick, int c) {
        const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
        for (int i = 0; i <= static_cast<int>(len * 2); ++i) {
            const double t = i / (len * 2);
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thick / 2, thick / 2, c);
        }
    }
    // Scanline fill: for each row it finds where the edges cross the row's centre, sorts the
    // crossings and fills between them in pairs. Where the outline overlaps itself, areas are
    // therefore filled by the even-odd rule.
    void polygon(const std::vector<std::pair<double, double>>& pts, int c) {
        double top = 1e9, bottom = -1e9;
        for (const auto& [x, y] : pts) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        for (int y = static_cast<int>(std::floor(top)); y <= bottom; ++y) {
            std::vector<double> xs;
            const double sy = y + 0.5;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const auto [xa, ya] = pts[i];
                const auto [xb, yb] = pts[(i + 1) % pts.size()];
                // One end of an edge counts and the other does not, so a corner lying exactly on
                // the row's centre gives one crossing where the outline passes through and two or
                // none where it turns back. That keeps the number of crossings even. A level edge
                // never passes the test, so yb - ya below is not zero.
                if ((ya <= sy && yb > sy) || (yb <= sy && ya > sy))
                    xs.push_back(xa + (sy - ya) / (yb - ya) * (xb - xa));
            }
            std::sort(xs.begin(), xs.end());
            // A pixel is filled when its centre lies within the span: crossings at 2.2 and 5.7
            // fill x from 2 to 5.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= xs[i + 1] - 0.5; ++x) plot(x, y, c);
        }
    }

private:
    Picture& p_;
};

// Low byte first, as the memory-image header and the stored deflate blocks both need; bits above
// the sixteenth are dropped.
void put16le(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
// High byte first, the order PNG uses for its numbers and zlib for its closing checksum.
void put32be(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

// The checksum PNG asks for in each chunk, worked out a byte at a time. The table is built on the
// first call and kept for later ones.
std::uint32_t crc32(std::string_view data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the body alone but the checksum covers type and body, so the two are joined
// first. type must point to at least four characters.
std::string pngChunk(const char* type, const std::string& body) {
    std::string out;
    put32be(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    put32be(out, crc32(typed));
    return out;
}

}  // namespace

// Built once, on the first call, then shared by reference. The entries are 16 text colours, 16
// greys, 9 rings of 24 from index 32 to 247, and 8 blacks.
const std::array<Rgb, 256>& vgaPalette() {
    static const std::array<Rgb, 256> palette = [] {
        std::array<Rgb, 256> p{};
        // The 16 text colours, in the adapter's 6-bit levels 0, 21, 42, 63.
        const int text[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                                 {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
        // sixBitTo8 repeats the top two bits at the bottom, so the range is stretched fully: 0
        // stays 0, 42 becomes 170 and 63 becomes 255, not 252.
        for (std::size_t i = 0; i < 16; ++i)
            p[i] = {sixBitTo8(text[i][0]), sixBitTo8(text[i][1]), sixBitTo8(text[i][2])};
        const int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
        for (std::size_t i = 0; i < 16; ++i)
            p[16 + i] = {sixBitTo8(greys[i]), sixBitTo8(greys[i]), sixBitTo8(greys[i])};
        // Each ring walks blue, magenta, red, yellow, green, cyan and back, in
        // 24 steps, using five levels from the ring's low to its high value.
        const int levels[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                  {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                  {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
        for (int ring = 0; ring < 9; ++ring) {
            const int* v = levels[ring];
            for (int step = 0; step < 24; ++step) {
                // A ring has six sides of four steps. k stops at 3 because the full level opens
                // the next side, so no corner colour appears twice. Step 9 of ring 0 is side 2
                // with k = 1: red 63, green 16, blue 0, stored at index 41.
                const int side = step / 4;
                const int k = step % 4;
                int r = 0, g = 0, b = 0;
                switch (side) {
                case 0:
                    r = v[k];
                    g = v[0];
                    b = v[4];
                    break;  // blue to magenta: red rises
                case 1:
                    r = v[4];
                    g = v[0];
                    b = v[4 - k];
                    break;  // magenta to red: blue falls
                case 2:
                    r = v[4];
                    g = v[k];
                    b = v[0];
                    break;  // red to yellow: green rises
                case 3:
                    r = v[4 - k];
                    g = v[4];
                    b = v[0];
                    break;  // yellow to green: red falls
                case 4:
                    r = v[0];
                    g = v[4];
                    b = v[k];
                    break;  // green to cyan: blue rises
                case 5:
                    r = v[0];
                    g = v[4 - k];
                    b = v[4];
                    break;  // cyan to blue: green falls
                }
                p[static_cast<std::size_t>(32 + ring * 24 + step)] = {sixBitTo8(r), sixBitTo8(g), sixBitTo8(b)};
            }
        }
        for (std::size_t i = 248; i < 256; ++i) p[i] = {0, 0, 0};

        return p;
    }();
    return palette;
}

Picture drawPicture(std::string_view script, std::string& error) {
    Picture pic;
    error.clear();
    std::istringstream in{std::string(script)};
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream w(line);
            std::string cmd;
            if (!(w >> cmd)) continue;
            std::vector<double> a;
            double v;
            while (w >> v) a.push_back(v);
            // Reading stops at the end of the line or at text that is not a number; only the first
            // sets eof, so a stray word after the numbers is a fault.
            if (!w.eof()) throw ScriptError("a number is expected");
            auto need = [&](std::size_t n) {
                if (a.size() != n) throw ScriptError("'" + cmd + "' takes " + std::to_string(n) + " numbers");
            };
            auto colour = [&](double c) {
                if (c < 0 || c > 255 || c != std::floor(c)) throw ScriptError("colour must be 0 to 255");
                return static_cast<int>(c);
            };
            if (cmd == "size") {
                need(2);
                pic.width = static_cast<int>(a[0]);
                pic.height = static_cast<int>(a[1]);
                // The limit also keeps writeBsv within its 16-bit fields: at 320x200 the width is
                // 2560 bits and the data 64004 bytes.
                if (pic.width <= 0 || pic.height <= 0 || pic.width > 320 || pic.height > 200)
                    throw ScriptError("size must fit the 320x200 screen");
                // A later size line starts afresh, with every pixel back at colour 0.
                pic.pixels.assign(static_cast<std::size_t>(pic.width * pic.height), 0);
                continue;
            }
            if (pic.pixels.empty()) throw ScriptError("'size' must come first");
            Canvas canvas(pic);
            if (cmd == "rect") {  // x y w h colour
                need(5);
                for (int y = static_cast<int>(a[1]); y < a[1] + a[3]; ++y)
                    for (int x = static_cast<int>(a[0]); x < a[0] + a[2]; ++x) canvas.plot(x, y, colour(a[4]));
            } else if (cmd == "bands") {  // x y w h first last: rows shade through colours first..last
                need(6);
                const int first = colour(a[4]), last = colour(a[5]);
                // Both end colours count. From 32 to 36 there are 5 steps, so over 10 rows each
                // colour gets two: row 0 gives k = 0 and colour 32, row 9 gives k = 4 and colour
                // 36. If last is below first, k is subtracted instead.
                const int steps = std::abs(last - first) + 1;
                for (int y = static_cast<int>(a[1]); y < a[1] + a[3]; ++y) {
                    const int k = static_cast<int>((y - a[1]) * steps / a[3]);
                    const int c = first + (last >= first ? k : -k);
                    for (int x = static_cast<int>(a[0]); x < a[0] + a[2]; ++x) canvas.plot(x, y, c);
                }
            } else if (cmd == "disc") {  // cx cy r colour
                need(4);
                canvas.disc(a[0], a[1], a[2], a[2], colour(a[3]));
            } else if (cmd == "ellipse") {  // cx cy rx ry colour
                need(5);
                canvas.disc(a[0], a[1], a[2], a[3], colour(a[4]));
            } else if (cmd == "arc") {  // cx cy r thickness from to colour
                need(7);
                canvas.arc(a[0], a[1], a[2], a[3], a[4], a[5], colour(a[6]));
            } else if (cmd == "line") {  // x0 y0 x1 y1 thickness colour
                need(6);
                canvas.line(a[0], a[1], a[2], a[3], a[4], colour(a[5]));
            } else if (cmd == "poly") {  // colour x y x y ...
                // A colour and whole pairs always make an odd count, and three points make 7.
                if (a.size() < 7 || a.size() % 2 == 0)
                    throw ScriptError("'poly' takes a colour and three points or more");
                std::vector<std::pair<double, double>> pts;
                for (std::size_t i = 1; i + 1 < a.size(); i += 2) pts.emplace_back(a[i], a[i + 1]);
                canvas.polygon(pts, colour(a[0]));
            } else if (cmd == "dot") {  // x y colour
                need(3);
                canvas.plot(static_cast<int>(a[0]), static_cast<int>(a[1]), colour(a[2]));
            } else {
                throw ScriptError("unknown command '" + cmd + "'");
            }
        }
        if (pic.pixels.empty()) throw ScriptError("no 'size'");
    } catch (const ScriptError& e) {
        error = "line " + std::to_string(number) + ": " + e.what();
        return {};
    }
    return pic;
}

std::string writeBsv(const Picture& p) {
    std::string data;
    put16le(data, static_cast<unsigned>(p.width * 8));
    put16le(data, static_cast<unsigned>(p.height));
    data.append(p.pixels.begin(), p.pixels.end());
    std::string out;
    out += '\xFD';
    put16le(out, 0xA000);  // where the image was saved from: not read back
    put16le(out, 0);
    // The length includes the four bytes of width and height written ahead of the pixels.
    put16le(out, static_cast<unsigned>(data.size()));
    return out + data;
}

// Builds the chunk bodies first and frames them at the end. PNG allows no zero width or height, so
// the picture must not be empty and scale must be at least 1.
std::string writePng(const Picture& p, int scale) {
    const int w = p.width * scale, h = p.height * scale;
    std::string ihdr;
    put32be(ihdr, static_cast<std::uint32_t>(w));
    put32be(ihdr, static_cast<std::uint32_t>(h));
    ihdr += '\x08';  // 8 bits per index
    ihdr += '\x03';  // indexed colour
    // Compression method, filter method and interlacing, all zero: deflate, the standard filters,
    // no interlacing.
    ihdr += std::string(3, '\0');
    std::string plte;
    for (const Rgb& c : vgaPalette()) {
        plte += static_cast<char>(c.r);
        plte += static_cast<char>(c.g);
        plte += static_cast<char>(c.b);
    }
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        // Whole-number division repeats pixels and rows: at scale 2, x = 0 and x = 1 both read
        // column 0.
        for (int x = 0; x < w; ++x)
            raw += static_cast<char>(p.pixels[static_cast<std::size_t>((y / scale) * p.width + x / scale)]);
    }
    // zlib stream of stored (uncompressed) deflate blocks.
    std::string z = "\x78\x01";
    // A stored block has a 16-bit length, so the rows are cut into pieces of at most 65535 bytes.
    // A 640x400 image has 400 rows of 641 bytes, 256400 in all, and takes four blocks. The test
    // for at == 0 lets empty data still give one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The lowest bit marks the last block; a decoder reads on until it meets it. The length
        // follows, then its complement as a check.
        z += (at + n >= raw.size()) ? '\x01' : '\x00';
        put16le(z, static_cast<unsigned>(n));
        put16le(z, static_cast<unsigned>(~n & 0xFFFF));
        z.append(raw, at, n);
        if (raw.empty()) break;
    }
    // Adler-32, which closes a zlib stream, taken over the uncompressed rows and not over the
    // block headers.
    std::uint32_t s1 = 1, s2 = 0;
    for (char ch : raw) {
        s1 = (s1 + static_cast<unsigned char>(ch)) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32be(z, (s2 << 16) | s1);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("PLTE", plte) + pngChunk("IDAT", z) +
           pngChunk("IEND", "");
}

}  // namespace datatools
