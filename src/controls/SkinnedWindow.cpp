// SPDX-License-Identifier: MIT
#include "controls/SkinnedWindow.h"

#include <filesystem>

#include "controls/ControlParent.h"
#include "platform/core/UiThread.h"
#include "skin/ErrorBox.h"
#include "skin/SkinError.h"
#include "skin/SkinFile.h"
#include "skin/SkinFonts.h"
#include "skin/SkinImages.h"
#include "skin/SkinSections.h"
#include "skin/WindowShape.h"

namespace controls {

namespace {

// Searches in list order, so the first of several controls with the same name wins. The error text
// is written only when nothing is found and is left alone on success.
template <typename Control>
Control* FindIn(const std::vector<std::unique_ptr<Control>>& list, const std::string& name,
                std::string& error) {
    for (const auto& control : list) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    error = name + SkinnedWindow::kNotFound;
    return nullptr;
}

// Turns a reported index into a control, or null when it is out of range. The index comes from the
// skin entry, so it finds the reporting control only while the list is filled in the order of
// those indices.
template <typename Control>
Control* At(const std::vector<std::unique_ptr<Control>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// Each control's object goes, and its window with it.
template <typename Control>
void DestroyAll(std::vector<std::unique_ptr<Control>>& list) {
    // The list keeps its length until all objects are gone, so the remaining controls keep their
    // positions meanwhile.
    for (auto& control : list) {
        control.reset();
    }
    list.clear();
}

gfx::Rect ToRect(const skin::SkinRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

SkinnedWindow::~SkinnedWindow() {
    // The controls go while the window is still whole, because list views and scroll bars hold a
    // reference to it for their reports.
    ClearSkin();
}

bool SkinnedWindow::OnInitDialog() {
    ClearSkin();
    std::error_code error;
    // An empty path or a file that does not exist is no error: the window simply opens without a
    // skin. The error_code form of exists reports trouble through its argument instead of
    // throwing.
    if (!skinPath_.empty() && std::filesystem::exists(skinPath_, error) && LoadSkin() != 0) {
        if (host::Host* desktop = HostOf(*this)) {
            skin::ShowErrorBox(*desktop, this, errorText_);
        }
        // Asked after the error box has closed, so the UI thread is told to quit only if the
        // window still exists then.
        if (IsCreated()) {
            Ui()->PostQuit(-1);
        }
    }
    return true;
}

// Returns 0 on success and -1 on failure, with the reason in errorText_; exceptions are caught
// here. What was loaded before a failure stays until the next ClearSkin.
int SkinnedWindow::LoadSkin() {
    try {
        skin::SkinFile file(skinPath_);
        // The old skin goes only after the file object has been made, so an exception from its
        // constructor leaves the present skin in place.
        ClearSkin();
        skinFolder_ = file.Folder();
        skin::ScreenFiles screen = skin::ReadScreen(file);
        skin::ImageSize size;
        LoadPicture(screen.Main, main_, size);
        skin::BitmapSlot mask;
        LoadPicture(screen.Mask, mask, size);
        gfx::Rect rect = WindowRect();
        // The top left corner stays where it is. The size is the one left by the latest load, the
        // mask's, so another load placed in between could change the size of the window.
        Move(gfx::Rect::FromSize(rect.left, rect.top, size.Width, size.Height));
        BringToTop();
        LoadPicture(screen.Over, over_, size);
        LoadPicture(screen.Down, down_, size);
        LoadPicture(screen.Disabled, disabled_, size);
        // The shape comes after the last picture: a skin that fails to load leaves the
        // window without one. The mask is not needed after that.
        if (host::Host* desktop = HostOf(*this)) {
            skin::ApplyWindowShape(*desktop, this, mask);
        }
        mask.Release();
        // Calls back into the On...Entry methods below, which create the controls. They cut their
        // faces from the four pictures, so all of these must be loaded by now.
        skin::ReadControlSections(skin::SkinFile(skinPath_), *this);
        // The controls have cut their pieces; from now on only the main picture is drawn.
        ReleaseStatePictures();
        Invalidate(true);
        return 0;
    } catch (const skin::SkinError& error) {
        errorText_ = error.Message();
    } catch (...) {
        errorText_ = kUnknownError;
    }
    return -1;
}

void SkinnedWindow::LoadPicture(const std::string& file, skin::BitmapSlot& slot,
                                skin::ImageSize& size) {
    // The names are joined without a separator, so skinFolder_ has to end with one.
    skin::LoadImageFile(skinFolder_ + file, slot, size);
    images_.SpendPicture(file, slot);
}

// The main picture is left out because OnPaint goes on drawing it. A control created after this
// call would find no over, down or disabled picture to cut from.
void SkinnedWindow::ReleaseStatePictures() {
    for (skin::BitmapSlot* slot : {&over_, &down_, &disabled_}) {
        slot->Release();
    }
}

// Also called when nothing is loaded yet. The path and the error text survive it. List views and
// scroll bars may go in either order, since each destructor clears its partner's pointer.
void SkinnedWindow::ClearSkin() {
    images_.Clear();
    main_.Release();
    ReleaseStatePictures();
    DestroyAll(buttons_);
    DestroyAll(sliders_);
    DestroyAll(texts_);
    DestroyAll(progressBars_);
    DestroyAll(listViews_);
    DestroyAll(editTexts_);
    DestroyAll(scrollers_);
}

// The window keeps ownership of what the Find methods return, so such a pointer is good only until
// the next ClearSkin.
SkinButton* SkinnedWindow::FindButton(const std::string& name, std::string& error) const {
    return FindIn(buttons_, name, error);
}

SkinLabel* SkinnedWindow::FindText(const std::string& name, std::string& error) const {
    return FindIn(texts_, name, error);
}

SkinProgressBar* SkinnedWindow::FindProgress(const std::string& name, std::string& error) const {
    return FindIn(progressBars_, name, error);
}

SkinSlider* SkinnedWindow::FindSlider(const std::string& name, std::string& error) const {
    return FindIn(sliders_, name, error);
}

SkinEdit* SkinnedWindow::FindEditText(const std::string& name, std::string& error) const {
    return FindIn(editTexts_, name, error);
}

SkinScrollBar* SkinnedWindow::FindScroller(const std::string& name, std::string& error) const {
    return FindIn(scrollers_, name, error);
}

SkinListView* SkinnedWindow::FindListView(const std::string& name, std::string& error) const {
    return FindIn(listViews_, name, error);
}

void SkinnedWindow::SetTextByName(const std::string& name, const std::string& text) {
    // The setters by name do nothing when the skin has no such control, so a caller need not know
    // which controls a skin offers; the error text is dropped.
    std::string ignored;
    if (SkinLabel* label = FindText(name, ignored)) {
        label->SetText(text);
    }
}

void SkinnedWindow::SetProgressByName(const std::string& name, uint32_t position) {
    std::string ignored;
    if (SkinProgressBar* bar = FindProgress(name, ignored)) {
        bar->SetPosition(position, true);
    }
}

void SkinnedWindow::SetSliderByName(const std::string& name, int position) {
    std::string ignored;
    if (SkinSlider* slider = FindSlider(name, ignored)) {
        slider->SetPosition(position, true);
    }
}

void SkinnedWindow::InsertListItem(const std::string& name, int item, const std::string& text) {
    std::string ignored;
    if (SkinListView* list = FindListView(name, ignored)) {
        list->InsertItem(item, text);
    }
}

void SkinnedWindow::SetListItemText(const std::string& name, int item, int column,
                                    const std::string& text) {
    std::string ignored;
    if (SkinListView* list = FindListView(name, ignored)) {
        list->SetItemText(item, column, text);
    }
}

void SkinnedWindow::SetListScrollPos(const std::string& name, int position) {
    std::string ignored;
    SkinListView* list = FindListView(name, ignored);
    // Needs both the list and a scroll bar bound to it; with either missing, the call does
    // nothing.
    if (list != nullptr && list->Scroller != nullptr) {
        list->Scroller->SetScrollPos(position, true);
    }
}

void SkinnedWindow::SetListScrollRange(const std::string& name, int minimum, int maximum) {
    std::string ignored;
    SkinListView* list = FindListView(name, ignored);
    if (list != nullptr && list->Scroller != nullptr) {
        list->Scroller->SetRange(minimum, maximum);
    }
}

// The empty handlers from here on are defaults, so a subclass overrides only those it needs.
void SkinnedWindow::OnSkinMouseMove(std::string, int, int) {}

// Like the other index reports, this one turns the index into a name for the subclass handler and
// drops an index that fits no control.
void SkinnedWindow::OnSkinButtonClick(int index) {
    if (SkinButton* button = At(buttons_, index)) {
        OnButtonClicked(button->Name());
    }
}

void SkinnedWindow::OnSkinTextClick(int index) {
    if (SkinLabel* label = At(texts_, index)) {
        OnTextClicked(label->Name());
    }
}

void SkinnedWindow::OnTextClicked(const std::string&) {}
void SkinnedWindow::OnSliderChanged(const std::string&, int, int) {}

void SkinnedWindow::OnSkinSliderChange(int index, int code, int position) {
    if (SkinSlider* slider = At(sliders_, index)) {
        OnSliderChanged(slider->Name(), code, position);
    }
}

void SkinnedWindow::OnSkinScrollerChange(int index, int code, int position) {
    SkinScrollBar* scroller = At(scrollers_, index);
    if (scroller == nullptr) {
        return;
    }
    // The position is taken as a row number, and the list scrolls before the subclass hears of the
    // change, so its handler finds the list already moved.
    if (scroller->BoundList != nullptr) {
        scroller->BoundList->EnsureVisible(position, true);
    }
    OnScrollerChanged(scroller->Name(), code, position);
}
void SkinnedWindow::OnScrollerChanged(const std::string&, int, int) {}
void SkinnedWindow::OnProgressClicked(const std::string&) {}

void SkinnedWindow::OnSkinProgressClick(int index) {
    if (SkinProgressBar* bar = At(progressBars_, index)) {
        OnProgressClicked(bar->Name());
    }
}

void SkinnedWindow::OnListItemChanged(const std::string&, const widgets::ListItemChange&) {}
void SkinnedWindow::OnButtonClicked(const std::string&) {}
void SkinnedWindow::OnSkinListItemChanged(int index, const widgets::ListItemChange& change) {
    if (SkinListView* list = At(listViews_, index)) {
        OnListItemChanged(list->Name(), change);
    }
}
void SkinnedWindow::OnCommand(int) {}

// The window id is 0 because these controls are told apart by name and index, not by id.
void SkinnedWindow::CreateControl(core::Window& control, const skin::SkinEntry& entry) {
    control.CreateChild(*this, ToRect(entry.Rect), 0, true);
}

// The local pointer owns the button until the last line, so an exception on the way destroys it
// and LoadSkin turns the exception into an error. The other entry methods work the same way.
void SkinnedWindow::OnButtonEntry(const skin::ButtonEntry& entry) {
    auto button = std::make_unique<SkinButton>();
    CreateControl(*button, entry);
    // Entered with images_ before the cutting starts; 4 is the number of faces SetSkin cuts:
    // normal, over, down and disabled.
    images_.SpendPieces(entry.Name, entry.Rect, 4);
    button->SetSkin(entry.Rect, main_, over_, down_, disabled_);
    button->NameAfter(entry);
    button->SetToolTipText(entry.ToolTip, true);
    button->SetToggle(entry.Toggle);
    buttons_.push_back(std::move(button));
}

void SkinnedWindow::OnTextEntry(const skin::TextEntry& entry) {
    auto label = std::make_unique<SkinLabel>();
    CreateControl(*label, entry);
    // The qualified call sets the window text alone; the label's own text_ stays empty until
    // SetText below.
    label->core::Window::SetText(entry.Text);
    images_.SpendPieces(entry.Name, entry.Rect, 1);
    label->SetSkin(entry.Rect, main_);
    label->NameAfter(entry);
    // Without an alignment in the skin the label keeps its default, left.
    if (entry.Align) {
        label->SetAlignment(static_cast<gfx::TextAlign>(*entry.Align));
    }
    label->SetText(entry.Text);
    label->SetTextColour(entry.Colour);
    label->SetTextFont(skin::SkinFonts::Of(entry));
    // Comes after the text and the font, so the marquee is worked out once, from the final text.
    if (entry.Scroll) {
        label->StartScrolling();
    }
    texts_.push_back(std::move(label));
}

void SkinnedWindow::OnProgressEntry(const skin::ProgressEntry& entry) {
    auto bar = std::make_unique<SkinProgressBar>();
    CreateControl(*bar, entry);
    // Two pieces: the empty bar from the main picture and the full bar from the down picture.
    images_.SpendPieces(entry.Name, entry.Rect, 2);
    bar->SetSkin(entry.Rect, main_, down_);
    bar->NameAfter(entry);
    bar->SetToolTipText(entry.ToolTip, true);
    bar->SetHorizontal(entry.Horizontal);
    progressBars_.push_back(std::move(bar));
}

void SkinnedWindow::OnSliderEntry(const skin::SliderEntry& entry) {
    auto slider = std::make_unique<SkinSlider>();
    CreateControl(*slider, entry);
    images_.SpendPieces(entry.Name, entry.Rect, 1);
    slider->SetSkin(entry.Rect, main_, skinFolder_ + entry.Thumb, skinFolder_ + entry.ThumbPressed);
    // The thumbs come from files of their own, so they are entered after loading, whereas the
    // track piece is entered beforehand from its rectangle.
    images_.SpendPicture(entry.Name, slider->Thumb());
    images_.SpendPicture(entry.Name, slider->ThumbPressed());
    slider->NameAfter(entry);
    slider->SetPosition(entry.Position, true);
    slider->SetVertical(!entry.Horizontal);
    sliders_.push_back(std::move(slider));
}

void SkinnedWindow::OnEditEntry(const skin::EditEntry& entry) {
    auto edit = std::make_unique<SkinEdit>(static_cast<gfx::TextAlign>(entry.Align));
    CreateControl(*edit, entry);
    // Two pieces, for the normal and the disabled background.
    images_.SpendPieces(entry.Name, entry.Rect, 2);
    edit->SetSkin(ToRect(entry.Rect), main_, disabled_);
    edit->NameAfter(entry);
    edit->SetText(entry.Text);
    edit->TextColour = entry.Colour;
    edit->SetFont(skin::SkinFonts::Of(entry), true);
    // Called once the backgrounds, the colour and the font are all in place; TextColour is a plain
    // field, so assigning it sets off nothing by itself.
    edit->MakeBrushes();
    editTexts_.push_back(std::move(edit));
}

void SkinnedWindow::OnScrollerEntry(const skin::ScrollerEntry& entry) {
    auto scroller = std::make_unique<SkinScrollBar>(*this, !entry.Horizontal);
    // Does not go through CreateControl, because a scroll bar gets its index as the window id
    // instead of 0.
    scroller->CreateChild(*this, ToRect(entry.Rect), entry.Index, true);
    images_.SpendPieces(entry.Name, entry.Rect, 1);
    scroller->SetSkin(ToRect(entry.Rect), main_, skinFolder_ + entry.Thumb,
                      skinFolder_ + entry.ThumbPressed);
    images_.SpendPicture(entry.Name, scroller->Thumb);
    images_.SpendPicture(entry.Name, scroller->ThumbPressed);
    scroller->NameAfter(entry);
    // The range is set before the position, so that the position meets the range it belongs to. It
    // stays 0 to 100 until SetListScrollRange or a subclass changes it.
    scroller->SetRange(0, 100);
    scroller->SetScrollPos(entry.Position, true);
    scrollers_.push_back(std::move(scroller));
}

void SkinnedWindow::OnListViewEntry(const skin::ListViewEntry& entry) {
    auto list = std::make_unique<SkinListView>(*this);
    CreateControl(*list, entry);
    // Sets how many columns are painted, while the loop below inserts those that the entry
    // describes.
    list->ColumnCount = entry.ColumnCount;
    for (std::size_t c = 0; c < entry.Columns.size(); ++c) {
        const skin::ListColumn& column = entry.Columns[c];
        auto align = static_cast<gfx::TextAlign>(column.Align);
        list->InsertColumn(static_cast<int>(c), column.Heading, align, column.Width);
        // DrawSubItem takes the first column's alignment from this field and not from the column
        // record.
        if (c == 0) {
            list->FirstColumnAlignment = align;
        }
    }
    images_.SpendPieces(entry.Name, entry.Rect, 1);
    list->SetSkin(ToRect(entry.Rect), main_);
    list->NameAfter(entry);
    list->TextColour = entry.Colour;
    // Flips all 24 colour bits: 0x000000 becomes 0xffffff and 0x102030 becomes 0xefdfcf.
    list->SelectedTextColour = entry.Colour ^ 0xffffff;
    list->ScrollerName = entry.ScrollerName;
    std::string ignored;
    // Finds only scroll bars that already exist, so a list's scroll bar must be created before the
    // list. If two lists name the same one, the later list takes it over.
    if (SkinScrollBar* scroller = FindScroller(entry.ScrollerName, ignored)) {
        list->BindScroller(scroller);
    }
    list->SetTextFont(skin::SkinFonts::Of(entry));
    listViews_.push_back(std::move(list));
}

core::AccessibleInfo SkinnedWindow::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::Frame;
    return info;
}

// The main image as the background; every control then repaints its own piece over it.
void SkinnedWindow::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, main_.Get(), client.left, client.top, client.right, client.bottom);
    // Generic, because each list holds a different control type. It only marks the controls for
    // repainting; they draw themselves later.
    auto repaint = [](const auto& list) {
        for (const auto& control : list) {
            control->Invalidate(true);
        }
    };
    repaint(buttons_);
    repaint(sliders_);
    repaint(texts_);
    repaint(progressBars_);
    repaint(listViews_);
    repaint(editTexts_);
    repaint(scrollers_);
}

void SkinnedWindow::OnMouseMove(unsigned keys, gfx::Point p) {
    core::Window::OnMouseMove(keys, p);
    // The empty name tells the handler that the pointer is over the background and not over a
    // control.
    OnSkinMouseMove("", p.x, p.y);
}

// A skinned window has no caption: dragging its background moves it.
void SkinnedWindow::OnLButtonDown(unsigned keys, gfx::Point p) {
    if (host::Host* desktop = HostOf(*this)) {
        // The drag is given a screen position, because client coordinates move along with the
        // window.
        desktop->BeginMoveDrag(*this, ClientToScreen(p));
    }
    core::Window::OnLButtonDown(keys, p);
}

void SkinnedWindow::OnRButtonDown(unsigned keys, gfx::Point p) {
    host::Host* desktop = HostOf(*this);
    // Without a menu or a host to show it, the press gets the ordinary window handling.
    if (contextMenu_.empty() || desktop == nullptr) {
        core::Window::OnRButtonDown(keys, p);
        return;
    }
    int command = desktop->PopupMenu(*this, contextMenu_, desktop->PointerPosition());
    // Zero means that no command was chosen, so OnCommand is not called for it.
    if (command != 0) {
        OnCommand(command);
    }
}

}  // namespace controls
