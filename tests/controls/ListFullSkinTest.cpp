#include <cstdlib>
#include <memory>
#include <vector>

#include "ControlFixture.h"
#include "controls/CSkinEditText.h"
#include "skin/SkinFile.h"
#include "skin/SkinImages.h"
#include "skin/SkinSections.h"

namespace {

gfx::Rect RectOf(const SkinEntry& entry) {
    return {entry.Rect.left, entry.Rect.top, entry.Rect.right, entry.Rect.bottom};
}

gfx::Font FontOf(const SkinFontFields& fields) {
    SkinFont font = fields.Font();
    return gfx::Font(font.Face, font.Height, font.Weight >= SkinFont::BoldWeight, font.Italic);
}

// Makes the edit fields, scroll bars and list views of a skin the way the skinned
// dialog does, over a window that shows the skin's main image.
class ControlMaker : public SkinEntryHandler {
public:
    ControlMaker(core::Window& parent, const BitmapSlot& main, const BitmapSlot& disabled,
                 std::string folder, SkinReports& reports)
        : parent_(parent),
          main_(main),
          disabled_(disabled),
          folder_(std::move(folder)),
          reports_(reports) {}

    void OnEditEntry(const EditEntry& entry) override {
        auto edit = std::make_unique<CSkinEditText>(static_cast<gfx::TextAlign>(entry.Align));
        ASSERT_TRUE(edit->CreateChild(parent_, RectOf(entry)));
        edit->SetSkin(RectOf(entry), main_, disabled_);
        edit->Index = entry.Index;
        edit->Name = entry.Name;
        edit->SetText(entry.Text);
        edit->TextColour = entry.Colour;
        edit->SetFont(FontOf(entry), true);
        edit->MakeBrushes();
        edits.push_back(std::move(edit));
    }
    void OnScrollerEntry(const ScrollerEntry& entry) override {
        auto scroller = std::make_unique<CSkinScroller>(reports_, !entry.Horizontal);
        ASSERT_TRUE(scroller->CreateChild(parent_, RectOf(entry), entry.Index));
        scroller->SetSkin(RectOf(entry), main_, folder_ + entry.Thumb,
                          folder_ + entry.ThumbPressed);
        scroller->Index = entry.Index;
        scroller->Name = entry.Name;
        scroller->SetRange(0, 100);
        scroller->SetScrollPos(entry.Position, true);
        scrollers.push_back(std::move(scroller));
    }
    void OnListViewEntry(const ListViewEntry& entry) override {
        auto list = std::make_unique<CSkinListCtrl>(reports_);
        ASSERT_TRUE(list->CreateChild(parent_, RectOf(entry)));
        list->ColumnCount = entry.ColumnCount;
        for (size_t c = 0; c < entry.Columns.size(); ++c) {
            const ListColumn& column = entry.Columns[c];
            auto align = static_cast<gfx::TextAlign>(column.Align);
            list->InsertColumn(static_cast<int>(c), column.Heading, align, column.Width);
            if (c == 0) {
                list->FirstColumnAlignment = align;
            }
        }
        list->SetSkin(RectOf(entry), main_);
        list->Index = entry.Index;
        list->Name = entry.Name;
        list->TextColour = entry.Colour;
        list->SelectedTextColour = entry.Colour ^ 0xffffff;
        list->ScrollerName = entry.ScrollerName;
        for (auto& scroller : scrollers) {
            if (scroller->Name == entry.ScrollerName) {
                list->BindScroller(scroller.get());
                break;
            }
        }
        list->SetTextFont(FontOf(entry));
        lists.push_back(std::move(list));
    }

    std::vector<std::unique_ptr<CSkinEditText>> edits;
    std::vector<std::unique_ptr<CSkinScroller>> scrollers;
    std::vector<std::unique_ptr<CSkinListCtrl>> lists;

private:
    core::Window& parent_;
    const BitmapSlot& main_;
    const BitmapSlot& disabled_;
    std::string folder_;
    SkinReports& reports_;
};

// The default full skin with ten downloads in its list, the third selected, and a folder
// in its edit field. With VERLO_SAVE_RENDERING set, the picture is saved there as PNG.
TEST(FullSkinTest, ListScrollBarAndEditFieldOfTheFullSkin) {
    host::HeadlessHost host;
    RecordingReports reports;
    SkinFile file(VERLO_SOURCE_DIR "/skins/full/skin.ini");
    ScreenFiles screen = ReadScreen(file);
    BitmapSlot main;
    BitmapSlot disabled;
    ImageSize size;
    LoadImageFile(file.Folder() + screen.Main, main, size);
    LoadImageFile(file.Folder() + screen.Disabled, disabled, size);
    ImageWindow window;
    window.image = *main.Get();
    ASSERT_TRUE(
        window.CreateTopLevel(host.Ui(), {0, 0, window.image.Width(), window.image.Height()}));
    window.Show(true);
    host.Activate(&window);
    ControlMaker maker(window, main, disabled, file.Folder(), reports);
    ReadControlSections(file, maker);
    ASSERT_EQ(maker.lists.size(), 1u);
    ASSERT_EQ(maker.edits.size(), 1u);
    CSkinListCtrl& list = *maker.lists[0];
    ASSERT_NE(list.Scroller, nullptr);
    for (auto& scroller : maker.scrollers) {
        reports.scrollers.push_back(scroller.get());
    }

    const char* statuses[] = {"Done", "Done", "Downloading", "Waiting", "Waiting"};
    for (int r = 0; r < 10; ++r) {
        list.InsertItem(r, "verlo-package-part" + std::to_string(r + 1) + ".bin");
        list.SetItemText(r, 1, std::to_string(12 + r * 3) + ".4 MB");
        list.SetItemText(r, 2, r < 2 ? "100%" : r == 2 ? "37%" : "0%");
        list.SetItemText(r, 3, statuses[std::min(r, 4)]);
    }
    unsigned both = widgets::ListItemSelected | widgets::ListItemFocused;
    list.SetItemState(2, both, both);
    list.Scroller->SetRange(0, 9);
    maker.edits[0]->SetText("/home/user/Downloads/Verlo");
    host.Settle();

    EXPECT_EQ(list.Scroller->GetScrollPos(), 2);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_GE(list.GetCountPerPage(), 9);
    if (const char* path = std::getenv("VERLO_SAVE_RENDERING")) {
        EXPECT_TRUE(window.BackBuffer()->SavePng(path));
    }
}

}  // namespace
