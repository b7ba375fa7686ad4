// SPDX-License-Identifier: MIT
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Runs the skin drawing program and checks the INI files, window images, masks and thumbs it
// writes. The program runs once for the whole parameterised suite, and each test then reads the
// folder of one skin, either freshly drawn or committed. SkinIni splits the INI into entries whose
// fields are addressed by position, and Decode loads the pictures those entries and the screen
// section name. The committed skins are also compared with the drawn ones and put through the
// packer. The last tests start the program themselves to check its arguments, errors and previews.
const std::string kCommitted = VERLO_SKINS_DIR;

std::string Lower(std::string s) {
    for (char& c : s) {
        // tolower is undefined for negative values other than EOF, so a char that may be signed
        // goes through unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Splits at every comma, with no quoting. An empty field in the middle is kept, so "a,,b" gives
// three, but one after a last comma is dropped, so "a," gives one. An empty value gives no fields.
std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::stringstream in(value);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// Just enough of an INI reader for the skin files this program writes.
struct SkinIni {
    // Keyed by lower-case section name. Entries stay in file order with duplicates kept, which the
    // check of the numbering 1 to N depends on.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;

    static SkinIni Read(const std::string& path) {
        SkinIni ini;
        std::stringstream in(TempDir::ReadFile(path));
        std::string line;
        std::string section;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == ';') {
                continue;
            }
            if (line.front() == '[') {
                // For "[Screen]" the bracket is found at 7, so 6 characters from position 1 are
                // taken and stored as "screen".
                section = Lower(line.substr(1, line.find(']') - 1));
                // Creates the section even when no entry follows, so that looking it up with at()
                // works.
                ini.sections[section];
            } else {
                const auto eq = line.find('=');
                // Only the first '=' splits, so a value may contain more of them. Without one,
                // npos + 1 wraps to 0 and the whole line becomes both key and value.
                ini.sections[section].emplace_back(line.substr(0, eq), line.substr(eq + 1));
            }
        }
        return ini;
    }

    // Keys are matched with their case, and the first match wins. A missing key gives an empty
    // string, while a missing screen section makes at() throw.
    std::string Screen(const std::string& key) const {
        for (const auto& [k, v] : sections.at("screen")) {
            if (k == key) {
                return v;
            }
        }
        return "";
    }

    // The section name must be given in lower case, as Read stores it. A missing section gives the
    // same empty list as one without entries.
    std::vector<std::vector<std::string>> Entries(const std::string& section) const {
        std::vector<std::vector<std::string>> entries;
        auto it = sections.find(section);
        if (it != sections.end()) {
            for (const auto& kv : it->second) {
                entries.push_back(Fields(kv.second));
            }
        }
        return entries;
    }

    // Every file the skin names: the five whole-window images and the thumbs.
    std::set<std::string> NamedFiles() const {
        std::set<std::string> files;
        for (const char* key : {"Main", "Mask", "Over", "Down", "Disabled"}) {
            files.insert(Screen(key));
        }
        for (const char* section : {"sliders", "scrollers"}) {
            for (const auto& entry : Entries(section)) {
                // Fields 5 and 6 hold the two thumb images; the set merges a file that several
                // controls share. An entry with too few fields makes at() throw, which fails the
                // test.
                files.insert(entry.at(5));
                files.insert(entry.at(6));
            }
        }
        return files;
    }
};

// Spelled in lower case to match the section names that Read stores.
const char* const kControlSections[] = {"buttons", "text",      "edittext", "progress",
                                        "sliders", "scrollers", "listviews"};

// Owns its pixbuf, so it can be moved but not copied. The pointer stays null when decoding failed;
// check it before asking for a size or a pixel.
struct Picture {
    // A deleter that is a function pointer has no usable default, so it has to be named here.
    std::unique_ptr<GdkPixbuf, void (*)(gpointer)> pixbuf{nullptr, g_object_unref};
    std::string format;

    int Width() const { return gdk_pixbuf_get_width(pixbuf.get()); }
    int Height() const { return gdk_pixbuf_get_height(pixbuf.get()); }
    // Red, green and blue of a pixel.
    std::array<int, 3> Pixel(int x, int y) const {
        // Rows may be padded and pixels may carry an alpha byte, so both steps come from the
        // pixbuf instead of being taken as 3 * width and 3. The coordinates are not checked here.
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf.get()) +
                          y * gdk_pixbuf_get_rowstride(pixbuf.get()) +
                          x * gdk_pixbuf_get_n_channels(pixbuf.get());
        return {p[0], p[1], p[2]};
    }
};

// A file that cannot be loaded is recorded as a failure without ending the test, and a picture
// with a null pixbuf comes back. Callers assert on that pointer before using the picture.
Picture Decode(const std::string& path) {
    Picture picture;
    GError* error = nullptr;
    picture.pixbuf.reset(gdk_pixbuf_new_from_file(path.c_str(), &error));
    if (error != nullptr) {
        ADD_FAILURE() << path << ": " << error->message;
        g_error_free(error);
        return picture;
    }
    // The format belongs to gdk-pixbuf and must not be freed; the name is a fresh copy and must
    // be.
    if (GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr)) {
        gchar* name = gdk_pixbuf_format_get_name(format);
        picture.format = name;
        g_free(name);
    }
    return picture;
}

// Mean difference per channel between the same rectangle of two pictures.
double Difference(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
    long total = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const auto pa = a.Pixel(x, y);
            const auto pb = b.Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                total += std::abs(pa[c] - pb[c]);
            }
        }
    }
    // For a rectangle of two pixels where one differs by 30 in each channel, this is 90 / 6 = 15.
    // The rectangle must not be empty and must lie inside both pictures.
    return static_cast<double>(total) / (3.0 * w * h);
}

// Pixels of the rectangle whose colour changes clearly between two pictures (well above
// what JPEG compression moves).
int ChangedPixels(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
    int changed = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const auto pa = a.Pixel(x, y);
            const auto pb = b.Pixel(x, y);
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(pa[c] - pb[c]));
            }
            // Adds 1 when the channel that moved most did so by more than 40. A change of 41 in
            // red alone counts; 40 in all three does not.
            changed += most > 40;
        }
    }
    return changed;
}

// What the tests expect of one skin: its folder, the size of its window and whether it has the
// list of files.
struct SkinCase {
    const char* folder;
    int width;
    int height;
    bool hasList;
};

// gtest finds this through the namespace of SkinCase and prints the folder in its messages instead
// of raw bytes.
void PrintTo(const SkinCase& value, std::ostream* out) {
    *out << value.folder;
}

// Draws both skins once into a fresh folder; every test looks at the result.
class DrawnSkinTest : public testing::TestWithParam<SkinCase> {
public:
    // gtest makes a new fixture object for every test, so the result of the one run has to live in
    // static members.
    static void SetUpTestSuite() {
        out_ = new TempDir;
        run_ = new ProcessResult(RunProcess({VERLO_DRAW_SKINS, out_->Path()}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete out_;
    }

protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, so a failed run shows the program's own
        // message instead of a string of missing files. Any output on stderr counts as a failure
        // too, even with status 0.
        ASSERT_EQ(run_->status, 0) << run_->err;
        ASSERT_EQ(run_->err, "");
    }
    // Without a name this is the folder of the skin itself, such as OUT/classic; with one it is a
    // file in it. GetParam works only while a parameterised test is running.
    static std::string Drawn(const std::string& file = "") {
        return out_->Path() + "/" + GetParam().folder + (file.empty() ? "" : "/" + file);
    }
    static std::string Committed(const std::string& file = "") {
        return kCommitted + "/" + GetParam().folder + (file.empty() ? "" : "/" + file);
    }

    static TempDir* out_;
    static ProcessResult* run_;
};

TempDir* DrawnSkinTest::out_ = nullptr;
ProcessResult* DrawnSkinTest::run_ = nullptr;

// A default skin holds only controls the download window uses: a slider does nothing
// there and confused users (the full skin had one).
TEST_P(DrawnSkinTest, HasNoSlider) {
    EXPECT_TRUE(SkinIni::Read(Drawn("skin.ini")).Entries("sliders").empty());
}

TEST_P(DrawnSkinTest, WritesExactlyTheFilesItsIniNames) {
    // Comparing whole sets finds both a named file that was not written and a written file that
    // nothing names. The INI does not list itself, so it is added by hand.
    std::set<std::string> expected = SkinIni::Read(Drawn("skin.ini")).NamedFiles();
    expected.insert("skin.ini");
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(Drawn())) {
        written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, expected);
}

TEST_P(DrawnSkinTest, WholeImagesAreJpegsOfTheMaskSize) {
    const SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    // The mask is first held against the expected size and then serves as the measure for the four
    // images.
    const Picture mask = Decode(Drawn(ini.Screen("Mask")));
    ASSERT_TRUE(mask.pixbuf);
    EXPECT_EQ(mask.format, "bmp");
    EXPECT_EQ(mask.Width(), GetParam().width);
    EXPECT_EQ(mask.Height(), GetParam().height);
    for (const char* key : {"Main", "Over", "Down", "Disabled"}) {
        SCOPED_TRACE(key);
        const Picture image = Decode(Drawn(ini.Screen(key)));
        ASSERT_TRUE(image.pixbuf);
        EXPECT_EQ(image.format, "jpeg");
        EXPECT_EQ(image.Width(), mask.Width());
        EXPECT_EQ(image.Height(), mask.Height());
    }
}

// Reads a little-endian number, highest byte first: 6C 02 00 00 gives 0x26C = 620, the width of
// the classic skin.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

TEST_P(DrawnSkinTest, MaskIsAnUncompressed24BitBmp) {
    // The raw bytes are read because a decoder would also accept other kinds of BMP.
    const std::string bytes = TempDir::ReadFile(Drawn("mask.bmp"));
    ASSERT_GE(bytes.size(), 54u);
    const std::uint32_t width = GetParam().width;
    const std::uint32_t height = GetParam().height;
    // Rounds up to a multiple of 4. Classic needs 620 * 3 = 1860 bytes, which already is one, so
    // its file has 54 + 1860 * 245 = 455754 bytes.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Little(bytes, 2, 4), bytes.size());
    EXPECT_EQ(Little(bytes, 10, 4), 54u);
    EXPECT_EQ(Little(bytes, 14, 4), 40u);
    EXPECT_EQ(Little(bytes, 18, 4), width);
    EXPECT_EQ(Little(bytes, 22, 4), height);
    EXPECT_EQ(Little(bytes, 26, 2), 1u);
    EXPECT_EQ(Little(bytes, 28, 2), 24u);
    EXPECT_EQ(Little(bytes, 30, 4), 0u);
    EXPECT_EQ(bytes.size(), 54 + rowBytes * height);
}

TEST_P(DrawnSkinTest, MaskCutsRoundedCornersAndNothingElse) {
    const Picture mask = Decode(Drawn("mask.bmp"));
    ASSERT_TRUE(mask.pixbuf);
    const int w = mask.Width();
    const int h = mask.Height();
    const std::array<int, 3> white{255, 255, 255};
    const std::array<int, 3> black{0, 0, 0};
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        EXPECT_EQ(mask.Pixel(x, y), white) << x << "," << y;
    }
    // The edges' middles and the centre belong to the window.
    for (auto [x, y] :
         {std::pair{w / 2, 0}, {0, h / 2}, {w - 1, h / 2}, {w / 2, h - 1}, {w / 2, h / 2}}) {
        EXPECT_EQ(mask.Pixel(x, y), black) << x << "," << y;
    }
    int other = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Counted instead of asserted for each pixel, so a bad mask gives one message and not
            // thousands.
            other += mask.Pixel(x, y) != white && mask.Pixel(x, y) != black;
        }
    }
    EXPECT_EQ(other, 0) << "pixels neither pure white nor pure black";
}

TEST_P(DrawnSkinTest, EveryControlLiesInsideTheWindowShape) {
    const SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    const Picture mask = Decode(Drawn("mask.bmp"));
    ASSERT_TRUE(mask.pixbuf);
    const std::array<int, 3> white{255, 255, 255};
    for (const char* section : kControlSections) {
        for (const auto& e : ini.Entries(section)) {
            SCOPED_TRACE(e.at(0));
            // Field 0 is the control's name; fields 1 to 4 are left, top, width and height.
            const int x = std::stoi(e.at(1));
            const int y = std::stoi(e.at(2));
            // The last pixel inside, not the edge after it: left 10 and width 5 give 14.
            const int right = x + std::stoi(e.at(3)) - 1;
            const int bottom = y + std::stoi(e.at(4)) - 1;
            // Must come before the pixels are read, since Pixel does not check its coordinates.
            ASSERT_TRUE(x >= 0 && y >= 0 && right < mask.Width() && bottom < mask.Height());
            // The mask cuts only the window's corners, so a control that reaches into a cut does
            // so with one of its own corners first.
            for (auto [px, py] : {std::pair{x, y}, {right, y}, {x, bottom}, {right, bottom}}) {
                EXPECT_NE(mask.Pixel(px, py), white) << px << "," << py;
            }
        }
    }
}

TEST_P(DrawnSkinTest, EveryButtonShowsFourDifferentFaces) {
    const SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    std::map<std::string, Picture> face;
    for (const char* key : {"Main", "Over", "Down", "Disabled"}) {
        face[key] = Decode(Drawn(ini.Screen(key)));
        ASSERT_TRUE(face[key].pixbuf);
    }
    const double kVisible = 4.0;  // mean change per channel over a whole area
    for (const auto& e : ini.Entries("buttons")) {
        SCOPED_TRACE(e.at(0));
        const int x = std::stoi(e.at(1)), y = std::stoi(e.at(2));
        const int w = std::stoi(e.at(3)), h = std::stoi(e.at(4));
        const char* names[] = {"Main", "Over", "Down", "Disabled"};
        // Compares each of the six pairs of faces once.
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                // Pixels are counted because a mean would hide a small mark on a large button: 12
                // pixels changed by 60 in an area of 100 by 20 average only 0.36.
                EXPECT_GE(ChangedPixels(face[names[a]], face[names[b]], x, y, w, h), 12)
                    << names[a] << " and " << names[b];
            }
        }
    }
    for (const auto& e : ini.Entries("progress")) {  // the full bar comes from Down
        const int x = std::stoi(e.at(1)), y = std::stoi(e.at(2));
        EXPECT_GT(
            Difference(face["Main"], face["Down"], x, y, std::stoi(e.at(3)), std::stoi(e.at(4))),
            kVisible)
            << e.at(0);
    }
    for (const auto& e : ini.Entries("edittext")) {  // a disabled field looks disabled
        const int x = std::stoi(e.at(1)), y = std::stoi(e.at(2));
        EXPECT_GT(Difference(face["Main"], face["Disabled"], x, y, std::stoi(e.at(3)),
                             std::stoi(e.at(4))),
                  kVisible / 2)
            << e.at(0);
    }
}

TEST_P(DrawnSkinTest, ThumbsSpanTheirTrackAcross) {
    const SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    for (const char* section : {"sliders", "scrollers"}) {
        for (const auto& e : ini.Entries(section)) {
            SCOPED_TRACE(e.at(0));
            // Anything but "H" counts as vertical. A horizontal thumb must be as high as its track
            // (field 4), a vertical one as wide (field 3).
            const bool horizontal = e.at(7) == "H";
            for (int field : {5, 6}) {
                const Picture thumb = Decode(Drawn(e.at(field)));
                ASSERT_TRUE(thumb.pixbuf);
                EXPECT_EQ(thumb.format, "bmp");
                if (horizontal) {
                    EXPECT_EQ(thumb.Height(), std::stoi(e.at(4)));
                } else {
                    EXPECT_EQ(thumb.Width(), std::stoi(e.at(3)));
                }
            }
        }
    }
}

TEST_P(DrawnSkinTest, HoldsTheDownloadWindowControls) {
    // Not const, because operator[] below adds an empty section where the INI has none.
    SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    std::map<std::string, std::string> kindOf;  // control name -> section
    for (const char* section : kControlSections) {
        int key = 1;
        for (const auto& [k, v] : ini.sections[section]) {
            // Relies on file order, so a gap, a repeated number or two swapped lines fail here.
            EXPECT_EQ(k, std::to_string(key++)) << section;  // numbered 1 to N, nothing else
            const std::string name = Fields(v).at(0);
            // The map spans all sections, so a name used in two different ones is caught as well.
            EXPECT_TRUE(kindOf.emplace(name, section).second) << name << " twice";
        }
    }
    // Lists what must be present; further controls do not fail this test.
    std::map<std::string, std::string> expected = {
        {"BUTTON_EXIT", "buttons"},      {"BUTTON_EXIT2", "buttons"},
        {"BUTTON_MINIMIZE", "buttons"},  {"BUTTON_ABOUT", "buttons"},
        {"BUTTON_DOWNLOAD", "buttons"},  {"BUTTON_BROWSE", "buttons"},
        {"BUTTON_RESTART", "buttons"},   {"BUTTON_OVERWRITE", "buttons"},
        {"BUTTON_ALLOWOPEN", "buttons"}, {"TEXT_TITLE", "text"},
        {"TEXT_TOTDOWNLOAD", "text"},    {"TEXT_BYTESDOWNLOADED", "text"},
        {"TEXT_DOWNLOADRATE", "text"},   {"TEXT_COMMENT", "text"},
        {"TEXT_STATUS", "text"},         {"PROGRESS_BAR", "progress"},
        {"EDIT_DESTFOLDER", "edittext"},
    };
    if (GetParam().hasList) {
        expected["LIST_URL"] = "listviews";
        expected["TEXT_URLCOMMENT"] = "text";
    }
    for (const auto& [name, section] : expected) {
        // A missing control reads as an empty section name and so fails the comparison.
        EXPECT_EQ(kindOf[name], section) << name;
    }

    const std::set<std::string> toggles = {"BUTTON_RESTART", "BUTTON_OVERWRITE",
                                           "BUTTON_ALLOWOPEN"};
    for (const auto& e : ini.Entries("buttons")) {
        // Field 5 must be TRUE for the three toggles and FALSE for the other buttons; field 6 is
        // the tooltip.
        EXPECT_EQ(e.at(5), toggles.count(e.at(0)) ? "TRUE" : "FALSE") << e.at(0);
        EXPECT_FALSE(e.at(6).empty()) << e.at(0) << " has no tooltip";
    }
    for (const auto& e : ini.Entries("text")) {
        EXPECT_EQ(e.at(13), e.at(0) == "TEXT_COMMENT" ? "Y" : "N") << e.at(0);
    }
}

TEST_P(DrawnSkinTest, ListHasFourColumnsFillingItAndItsScrollBar) {
    const SkinIni ini = SkinIni::Read(Drawn("skin.ini"));
    const auto lists = ini.Entries("listviews");
    if (!GetParam().hasList) {
        EXPECT_TRUE(lists.empty());
        return;
    }
    ASSERT_EQ(lists.size(), 1u);
    const auto& list = lists[0];
    ASSERT_EQ(list.at(12), "4");
    // 13 fields before the columns, three for each of the 4 columns and three after them make 28.
    ASSERT_EQ(list.size(), 13u + 4 * 3 + 3);
    int widths = 0;
    for (int c = 0; c < 4; ++c) {
        // The width is the second field of each column, at 14, 17, 20 and 23.
        widths += std::stoi(list.at(13 + 3 * c + 1));
    }
    EXPECT_EQ(widths, std::stoi(list.at(3)));
    // The columns end at field 24, so this is field 26, the second of the three after them. It
    // must name an entry of the scrollers section.
    const std::string scroller = list.at(13 + 12 + 1);
    bool found = false;
    for (const auto& e : ini.Entries("scrollers")) {
        found = found || e.at(0) == scroller;
    }
    EXPECT_TRUE(found) << scroller;
    // The full skin had a slider, which does nothing in the download window and confused
    // users; the skins hold no slider now (HasNoSlider).
}

// The INI byte for byte; the pictures nearly so, since another version of the font or image
// libraries may move a few pixels.
TEST_P(DrawnSkinTest, CommittedSkinIsWhatTheProgramDraws) {
    // Ends the test on a difference, so the pictures are compared only when both folders use the
    // same file names.
    ASSERT_EQ(TempDir::ReadFile(Committed("skin.ini")), TempDir::ReadFile(Drawn("skin.ini")))
        << "redraw the skins with scripts/draw-skins.sh and commit them";
    for (const std::string& file : SkinIni::Read(Drawn("skin.ini")).NamedFiles()) {
        SCOPED_TRACE(file);
        const Picture committed = Decode(Committed(file));
        const Picture drawn = Decode(Drawn(file));
        ASSERT_TRUE(committed.pixbuf && drawn.pixbuf);
        // Difference reads the same rectangle from both pictures, so their sizes must agree first.
        ASSERT_EQ(committed.Width(), drawn.Width());
        ASSERT_EQ(committed.Height(), drawn.Height());
        // In the classic mask of 151900 pixels, up to 595 could flip between black and white
        // before the mean reaches 1.0.
        EXPECT_LT(Difference(committed, drawn, 0, 0, drawn.Width(), drawn.Height()), 1.0)
            << "redraw the skins with scripts/draw-skins.sh and commit them";
    }
}

TEST_P(DrawnSkinTest, CommittedIniNamesOnlyFilesInItsFolder) {
    const SkinIni ini = SkinIni::Read(Committed("skin.ini"));
    const Picture mask = Decode(Committed(ini.Screen("Mask")));
    ASSERT_TRUE(mask.pixbuf);
    for (const std::string& file : ini.NamedFiles()) {
        SCOPED_TRACE(file);
        // A plain name without a folder part keeps the skin complete within its own folder.
        EXPECT_EQ(file.find('/'), std::string::npos);
        ASSERT_TRUE(std::filesystem::is_regular_file(Committed(file)));
        const Picture picture = Decode(Committed(file));
        ASSERT_TRUE(picture.pixbuf);
    }
    for (const char* key : {"Main", "Over", "Down", "Disabled"}) {
        const Picture image = Decode(Committed(ini.Screen(key)));
        ASSERT_TRUE(image.pixbuf);
        EXPECT_EQ(image.Width(), mask.Width()) << key;
        EXPECT_EQ(image.Height(), mask.Height()) << key;
    }
}

// A skin without the file list is built with ListMode=2, which the builder asks for.
TEST_P(DrawnSkinTest, CommittedSkinPacks) {
    TempDir job;
    TempDir::WriteFile(job.File("job.ini"),
                       "[Package]\nTitle=Skin check\nSkin=" + Committed("skin.ini") +
                           (GetParam().hasList ? "" : "\nListMode=2") +
                           "\n[Item1]\nUrl=http://127.0.0.1/a.bin\n");
    const ProcessResult build =
        RunProcess({VERLO_PACK, "build", job.File("job.ini"), "-o", job.File("setup")});
    // Stops here when the build failed, since there would be no package to dump.
    ASSERT_EQ(build.status, 0) << build.err;
    const ProcessResult dump = RunProcess({VERLO_PACK, "dump", job.File("setup")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("File1.Name: skin.ini\n"), std::string::npos) << dump.out;
    for (const std::string& file : SkinIni::Read(Committed("skin.ini")).NamedFiles()) {
        // The number before ".Name" is left open because only skin.ini has a fixed place, the
        // first. The line break at the end keeps a longer name from matching.
        EXPECT_NE(dump.out.find(".Name: " + file + "\n"), std::string::npos) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, DrawnSkinTest,
                         testing::Values(SkinCase{"classic", 620, 245, false},
                                         SkinCase{"full", 640, 480, true}),
                         [](const testing::TestParamInfo<SkinCase>& info) {
                             // Becomes the end of the test name, where gtest accepts only letters,
                             // digits and underscores.
                             return std::string(info.param.folder);
                         });

TEST(DrawSkinsProgram, WithoutAFolderShowsUsage) {
    const ProcessResult run = RunProcess({VERLO_DRAW_SKINS});
    // Wrong usage ends with 2, a failure while working with 1, as the next test shows.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "usage: verlo-draw-skins OUTDIR [PREVIEWDIR]\n");
}

TEST(DrawSkinsProgram, ReportsAFolderItCannotCreate) {
    TempDir dir;
    // A plain file stands where the output folder should be, so no folder can be created below it.
    TempDir::WriteFile(dir.File("file"), "not a folder");
    const ProcessResult run = RunProcess({VERLO_DRAW_SKINS, dir.File("file")});
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its ending open.
    EXPECT_EQ(run.err.rfind("verlo-draw-skins: cannot create " + dir.File("file") + "/classic", 0),
              0u)
        << run.err;
}

TEST(DrawSkinsProgram, WritesPreviewsWhenAsked) {
    TempDir dir;
    // The skins go to the first folder, which the test does not create, and the previews to the
    // second.
    const ProcessResult run = RunProcess({VERLO_DRAW_SKINS, dir.File("out"), dir.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* skin : {"classic", "full"}) {
        const Picture preview = Decode(dir.File(std::string("skin-") + skin + "-preview.png"));
        ASSERT_TRUE(preview.pixbuf);
        EXPECT_EQ(preview.format, "png");
    }
}

}  // namespace
