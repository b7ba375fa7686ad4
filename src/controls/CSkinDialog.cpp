/*
 * Builds a window from a skin file and passes its controls' events on by name. LoadSkin loads the
 * pictures, sizes and shapes the window, then has the control sections read, which creates the
 * controls through the entry methods such as OnButtonEntry and appends each to the list of its
 * kind. Controls report back by index; methods such as OnSkinButtonClick look the control up and
 * call a handler with its name. Callers reach controls by name through the Find methods. The
 * dialog owns its controls and pictures, and ClearSkin drops them together.
 */
#include "controls/CSkinDialog.h"

#include <filesystem>

#include "controls/ControlParent.h"
#include "platform/core/UiThread.h"
#include "skin/ErrorBox.h"
#include "skin/SkinError.h"
#include "skin/SkinFile.h"
#include "skin/SkinImages.h"
#include "skin/SkinSections.h"
#include "skin/WindowShape.h"

namespace {

// Returns the first control whose name matches exactly, so a later duplicate is never found. The
// error text is written only on failure and otherwise keeps what the caller had in it. The pointer
// is borrowed and goes stale at the next ClearSkin.
template <typename Control>
Control* FindIn(const std::vector<std::unique_ptr<Control>>& list, const std::string& name,
                std::string& error) {
    for (const auto& control : list) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    error = name + CSkinDialog::kNotFound;
    return nullptr;
}

// Takes the index a control reports as its place in the list, so the indexes in the skin entries
// must follow the order in which the controls are appended. An index outside the list gives null,
// and the callers then drop the event.
template <typename Control>
Control* At(const std::vector<std::unique_ptr<Control>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// Each control's object goes, and its window with it.
template <typename Control>
void DestroyAll(std::vector<std::unique_ptr<Control>>& list) {
    // The objects go one by one while the list keeps its length, so the others keep their indexes
    // meanwhile and At gives null for those already gone.
    for (auto& control : list) {
        control.reset();
    }
    list.clear();
}

gfx::Rect ToRect(const skin::SkinRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The weight is reduced to a yes or no: BoldWeight and above is bold, anything lighter is regular.
gfx::Font FontOf(const skin::SkinFontFields& fields) {
    skin::SkinFont font = fields.Font();
    return gfx::Font(font.Face, font.Height, font.Weight >= skin::SkinFont::BoldWeight,
                     font.Italic);
}

}  // namespace

// Runs before the members and the base window are destroyed, so the controls go while their parent
// still exists.
CSkinDialog::~CSkinDialog() {
    ClearSkin();
}

bool CSkinDialog::OnInitDialog() {
    ClearSkin();
    std::error_code error;
    // An empty path or a file that does not exist is no error: the dialog opens without a skin.
    // Only a skin that exists and fails to load shows the error box and ends the loop with -1.
    if (!skinPath_.empty() && std::filesystem::exists(skinPath_, error) && LoadSkin() != 0) {
        if (host::Host* desktop = HostOf(*this)) {
            skin::ShowErrorBox(*desktop, this, errorText_);
        }
        if (IsCreated()) {
            Ui()->PostQuit(-1);
        }
    }
    return true;
}

// Returns 0 on success. On failure it returns -1 with the reason in errorText_ and lets no
// exception out; the pictures and controls loaded up to then stay until the next ClearSkin.
int CSkinDialog::LoadSkin() {
    try {
        // The file is opened before the old skin is cleared, so a failure to open it leaves the
        // current skin in place.
        skin::SkinFile file(skinPath_);
        ClearSkin();
        skinFolder_ = file.Folder();
        skin::ScreenFiles screen = skin::ReadScreen(file);
        skin::ImageSize size;
        skin::LoadImageFile(skinFolder_ + screen.Main, main_, size);
        skin::BitmapSlot mask;
        skin::LoadImageFile(skinFolder_ + screen.Mask, mask, size);
        gfx::Rect rect = WindowRect();
        // The window keeps its top left corner and takes its size from the mask, the last picture
        // loaded into size so far. The loads further down reuse size, so the move has to come
        // before them.
        Move(gfx::Rect::FromSize(rect.left, rect.top, size.Width, size.Height));
        BringToTop();
        skin::LoadImageFile(skinFolder_ + screen.Over, over_, size);
        skin::LoadImageFile(skinFolder_ + screen.Down, down_, size);
        skin::LoadImageFile(skinFolder_ + screen.Disabled, disabled_, size);
        // The shape comes after the last picture: a skin that fails to load leaves the
        // window without one. The mask is not needed after that.
        if (host::Host* desktop = HostOf(*this)) {
            skin::ApplyWindowShape(*desktop, this, mask);
        }
        mask.Release();
        // Needs all four pictures in memory, because the entry methods hand them to the new
        // controls.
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

void CSkinDialog::ReleaseStatePictures() {
    for (skin::BitmapSlot* slot : {&over_, &down_, &disabled_}) {
        slot->Release();
    }
}

// Leaves the dialog as it was before any skin. It may be called when nothing is loaded, as
// OnInitDialog and LoadSkin do one after the other. Lists are destroyed before scrollers, so no
// list is left holding a pointer to a scroller that is gone.
void CSkinDialog::ClearSkin() {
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

CSkinBtn* CSkinDialog::FindButton(const std::string& name, std::string& error) const {
    return FindIn(buttons_, name, error);
}

CSkinText* CSkinDialog::FindText(const std::string& name, std::string& error) const {
    return FindIn(texts_, name, error);
}

CSkinProgress* CSkinDialog::FindProgress(const std::string& name, std::string& error) const {
    return FindIn(progressBars_, name, error);
}

CSkinSlider* CSkinDialog::FindSlider(const std::string& name, std::string& error) const {
    return FindIn(sliders_, name, error);
}

CSkinEditText* CSkinDialog::FindEditText(const std::string& name, std::string& error) const {
    return FindIn(editTexts_, name, error);
}

CSkinScroller* CSkinDialog::FindScroller(const std::string& name, std::string& error) const {
    return FindIn(scrollers_, name, error);
}

CSkinListCtrl* CSkinDialog::FindListView(const std::string& name, std::string& error) const {
    return FindIn(listViews_, name, error);
}

// This and the other setters by name do nothing when the skin lacks the control; the error text is
// dropped. A caller that must know uses the Find method instead.
void CSkinDialog::SetTextByName(const std::string& name, const std::string& text) {
    std::string ignored;
    if (CSkinText* label = FindText(name, ignored)) {
        label->SetText(text);
    }
}

void CSkinDialog::SetProgressByName(const std::string& name, uint32_t position) {
    std::string ignored;
    if (CSkinProgress* bar = FindProgress(name, ignored)) {
        // The background is redrawn too, because the bar may have become shorter and drawing the
        // bar alone would leave its old end visible.
        bar->SetPosition(position, true);
    }
}

void CSkinDialog::SetSliderByName(const std::string& name, int position) {
    std::string ignored;
    if (CSkinSlider* slider = FindSlider(name, ignored)) {
        slider->SetPosition(position, true);
    }
}

void CSkinDialog::InsertListItem(const std::string& name, int item, const std::string& text) {
    std::string ignored;
    if (CSkinListCtrl* list = FindListView(name, ignored)) {
        list->InsertItem(item, text);
    }
}

void CSkinDialog::SetListItemText(const std::string& name, int item, int column,
                                  const std::string& text) {
    std::string ignored;
    if (CSkinListCtrl* list = FindListView(name, ignored)) {
        list->SetItemText(item, column, text);
    }
}

void CSkinDialog::SetListScrollPos(const std::string& name, int position) {
    std::string ignored;
    CSkinListCtrl* list = FindListView(name, ignored);
    // A list without a bound scroller has nothing to move, so the call is ignored, as for an
    // unknown name.
    if (list != nullptr && list->Scroller != nullptr) {
        list->Scroller->SetScrollPos(position, true);
    }
}

void CSkinDialog::SetListScrollRange(const std::string& name, int minimum, int maximum) {
    std::string ignored;
    CSkinListCtrl* list = FindListView(name, ignored);
    if (list != nullptr && list->Scroller != nullptr) {
        list->Scroller->SetRange(minimum, maximum);
    }
}

void CSkinDialog::OnSkinMouseMove(std::string, int, int) {}

void CSkinDialog::OnSkinButtonClick(int index) {
    if (CSkinBtn* button = At(buttons_, index)) {
        OnButtonClicked(button->Name());
    }
}

void CSkinDialog::OnSkinTextClick(int index) {
    if (CSkinText* label = At(texts_, index)) {
        OnTextClicked(label->Name());
    }
}

void CSkinDialog::OnTextClicked(const std::string&) {}
void CSkinDialog::OnSliderChanged(const std::string&, int, int) {}

void CSkinDialog::OnSkinSliderChange(int index, int code, int position) {
    if (CSkinSlider* slider = At(sliders_, index)) {
        OnSliderChanged(slider->Name(), code, position);
    }
}

// Moves the bound list first and reports afterwards, so OnScrollerChanged finds the list already
// scrolled. A scroller without a list is only reported.
void CSkinDialog::OnSkinScrollerChange(int index, int code, int position) {
    CSkinScroller* scroller = At(scrollers_, index);
    if (scroller == nullptr) {
        return;
    }
    if (scroller->BoundList != nullptr) {
        // The scroll position is used directly as a row number, so the scroller's range has to
        // count rows.
        scroller->BoundList->EnsureVisible(position, true);
    }
    OnScrollerChanged(scroller->Name(), code, position);
}
void CSkinDialog::OnScrollerChanged(const std::string&, int, int) {}
void CSkinDialog::OnProgressClicked(const std::string&) {}

void CSkinDialog::OnSkinProgressClick(int index) {
    if (CSkinProgress* bar = At(progressBars_, index)) {
        OnProgressClicked(bar->Name());
    }
}

void CSkinDialog::OnListItemChanged(const std::string&, const widgets::ListItemChange&) {}
void CSkinDialog::OnButtonClicked(const std::string&) {}
void CSkinDialog::OnSkinListItemChanged(int index, const widgets::ListItemChange& change) {
    if (CSkinListCtrl* list = At(listViews_, index)) {
        OnListItemChanged(list->Name(), change);
    }
}
void CSkinDialog::OnCommand(int) {}

void CSkinDialog::CreateControl(core::Window& control, const skin::SkinEntry& entry) {
    control.CreateChild(*this, ToRect(entry.Rect), 0, true);
}

// Like the other entry methods, creates the control's window first, then dresses it, and appends
// it last. If a step throws, the local pointer destroys the half-made control and the list never
// holds it.
void CSkinDialog::OnButtonEntry(const skin::ButtonEntry& entry) {
    auto button = std::make_unique<CSkinBtn>();
    CreateControl(*button, entry);
    button->SetSkin(entry.Rect, main_, over_, down_, disabled_);
    button->NameAfter(entry);
    button->SetToolTipText(entry.ToolTip, true);
    button->SetToggle(entry.Toggle);
    buttons_.push_back(std::move(button));
}

void CSkinDialog::OnTextEntry(const skin::TextEntry& entry) {
    auto label = std::make_unique<CSkinText>();
    CreateControl(*label, entry);
    // The qualified call sets the base window's text and bypasses CSkinText's own SetText, which
    // follows once the skin and alignment are set.
    label->core::Window::SetText(entry.Text);
    label->SetSkin(entry.Rect, main_);
    label->NameAfter(entry);
    // A skin entry without an alignment leaves the label's default untouched.
    if (entry.Align) {
        label->SetAlignment(static_cast<gfx::TextAlign>(*entry.Align));
    }
    label->SetText(entry.Text);
    label->SetTextColour(entry.Colour);
    label->SetTextFont(FontOf(entry));
    if (entry.Scroll) {
        label->StartScrolling();
    }
    texts_.push_back(std::move(label));
}

void CSkinDialog::OnProgressEntry(const skin::ProgressEntry& entry) {
    auto bar = std::make_unique<CSkinProgress>();
    CreateControl(*bar, entry);
    bar->SetSkin(entry.Rect, main_, down_);
    bar->NameAfter(entry);
    bar->SetToolTipText(entry.ToolTip, true);
    bar->SetHorizontal(entry.Horizontal);
    progressBars_.push_back(std::move(bar));
}

void CSkinDialog::OnSliderEntry(const skin::SliderEntry& entry) {
    auto slider = std::make_unique<CSkinSlider>();
    CreateControl(*slider, entry);
    // The thumb pictures come from files of their own, not from the window pictures. The folder
    // and the name are joined as they stand, so skinFolder_ must already end with a separator.
    slider->SetSkin(entry.Rect, main_, skinFolder_ + entry.Thumb, skinFolder_ + entry.ThumbPressed);
    slider->NameAfter(entry);
    slider->SetPosition(entry.Position, true);
    slider->SetVertical(!entry.Horizontal);
    sliders_.push_back(std::move(slider));
}

void CSkinDialog::OnEditEntry(const skin::EditEntry& entry) {
    auto edit = std::make_unique<CSkinEditText>(static_cast<gfx::TextAlign>(entry.Align));
    CreateControl(*edit, entry);
    edit->SetSkin(ToRect(entry.Rect), main_, disabled_);
    edit->NameAfter(entry);
    edit->SetText(entry.Text);
    edit->TextColour = entry.Colour;
    edit->SetFont(FontOf(entry), true);
    // Comes after SetSkin, which supplies the pictures. Until the brushes exist, OnControlColour
    // gives the text colour but no skin background.
    edit->MakeBrushes();
    editTexts_.push_back(std::move(edit));
}

void CSkinDialog::OnScrollerEntry(const skin::ScrollerEntry& entry) {
    auto scroller = std::make_unique<CSkinScroller>(*this, !entry.Horizontal);
    // Passes the entry's index where CreateControl passes 0, so scrollers do not go through that
    // helper.
    scroller->CreateChild(*this, ToRect(entry.Rect), entry.Index, true);
    scroller->SetSkin(ToRect(entry.Rect), main_, skinFolder_ + entry.Thumb,
                      skinFolder_ + entry.ThumbPressed);
    scroller->NameAfter(entry);
    // The range is set before the position, so the skin's start position counts on a scale of 0 to
    // 100. SetListScrollRange can replace that range later for a scroller bound to a list.
    scroller->SetRange(0, 100);
    scroller->SetScrollPos(entry.Position, true);
    scrollers_.push_back(std::move(scroller));
}

void CSkinDialog::OnListViewEntry(const skin::ListViewEntry& entry) {
    auto list = std::make_unique<CSkinListCtrl>(*this);
    CreateControl(*list, entry);
    list->ColumnCount = entry.ColumnCount;
    for (std::size_t c = 0; c < entry.Columns.size(); ++c) {
        const skin::ListColumn& column = entry.Columns[c];
        auto align = static_cast<gfx::TextAlign>(column.Align);
        list->InsertColumn(static_cast<int>(c), column.Heading, align, column.Width);
        // The first column's alignment is also kept on the list itself, apart from the column.
        if (c == 0) {
            list->FirstColumnAlignment = align;
        }
    }
    list->SetSkin(ToRect(entry.Rect), main_);
    list->NameAfter(entry);
    list->TextColour = entry.Colour;
    // Flips all 24 colour bits, so selected text gets the opposite colour: 0x102030 becomes
    // 0xefdfcf.
    list->SelectedTextColour = entry.Colour ^ 0xffffff;
    list->ScrollerName = entry.ScrollerName;
    std::string ignored;
    // Finds only scrollers already created, so a list's scroller must be read from the skin before
    // the list. Otherwise the list stays unbound, and no error is reported.
    if (CSkinScroller* scroller = FindScroller(entry.ScrollerName, ignored)) {
        list->BindScroller(scroller);
    }
    list->SetTextFont(FontOf(entry));
    listViews_.push_back(std::move(list));
}

// The main image as the background; every control then repaints its own piece over it.
void CSkinDialog::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, main_.Get(), client.left, client.top, client.right, client.bottom);
    // Only marks the controls for repainting. The lambda is generic because each list holds a
    // different control type.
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

void CSkinDialog::OnMouseMove(unsigned keys, gfx::Point p) {
    core::Window::OnMouseMove(keys, p);
    OnSkinMouseMove("", p.x, p.y);
}

// A skinned window has no caption: dragging its background moves it.
void CSkinDialog::OnLButtonDown(unsigned keys, gfx::Point p) {
    if (host::Host* desktop = HostOf(*this)) {
        // The drag takes screen coordinates, while the mouse message gives them relative to the
        // window.
        desktop->BeginMoveDrag(*this, ClientToScreen(p));
    }
    core::Window::OnLButtonDown(keys, p);
}

void CSkinDialog::OnRButtonDown(unsigned keys, gfx::Point p) {
    host::Host* desktop = HostOf(*this);
    // Without a menu or a host, the click gets the base window's normal handling.
    if (contextMenu_.empty() || desktop == nullptr) {
        core::Window::OnRButtonDown(keys, p);
        return;
    }
    int command = desktop->PopupMenu(*this, contextMenu_, desktop->PointerPosition());
    // A result of 0 runs no command, so a menu entry that should do something needs a nonzero id.
    if (command != 0) {
        OnCommand(command);
    }
}
