// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/SkinButton.h"
#include "controls/SkinEdit.h"
#include "controls/SkinLabel.h"
#include "controls/SkinListView.h"
#include "controls/SkinProgressBar.h"
#include "controls/SkinReports.h"
#include "controls/SkinScrollBar.h"
#include "controls/SkinSlider.h"
#include "platform/core/Window.h"
#include "platform/host/Host.h"
#include "skin/BitmapSlot.h"
#include "skin/ImageBudget.h"
#include "skin/SkinEntryHandler.h"
#include "skin/SkinImages.h"

namespace controls {

// A top-level window whose whole look comes from a skin: it loads the skin file, takes
// the mask's size and shape, paints the main image as its background and creates every
// control the skin lists, one list per kind in key order. Subclasses find controls by
// name and receive their events by name through the virtual operations below. The
// window moves when its bare background is dragged, and a right click there can open a
// context menu.
// Each kind of control plugs in with its entry handler and its list.
class SkinnedWindow : public core::Window, public SkinReports, public skin::SkinEntryHandler {
public:
    static constexpr const char* kUnknownError =
        "Unknown error occurred while reading the skin ini file!";
    static constexpr const char* kNotFound = " was not found in the skin file!";

    SkinnedWindow() = default;
    ~SkinnedWindow() override;

    // Set-up, before OnInitDialog.
    void SetSkinPath(const std::string& path) { skinPath_ = path; }
    // The items of the menu a right click on the background shows; none: no menu.
    void SetContextMenu(std::vector<host::MenuItem> items) { contextMenu_ = std::move(items); }

    // Clears the skin and loads it again when its file exists; a failed load shows its
    // message in an error box and posts a quit request with exit code -1. Always true.
    bool OnInitDialog();
    // 0 when the skin was loaded, -1 when not (ErrorText then says why).
    int LoadSkin();
    // Releases the images and destroys every control.
    void ClearSkin();

    const std::string& ErrorText() const { return errorText_; }
    const std::string& SkinPath() const { return skinPath_; }

    // The first control of the kind with exactly this name, or null; then `error` is
    // replaced by "<name> was not found in the skin file!".
    SkinButton* FindButton(const std::string& name, std::string& error) const;
    SkinLabel* FindText(const std::string& name, std::string& error) const;
    SkinProgressBar* FindProgress(const std::string& name, std::string& error) const;
    SkinSlider* FindSlider(const std::string& name, std::string& error) const;
    SkinEdit* FindEditText(const std::string& name, std::string& error) const;
    SkinScrollBar* FindScroller(const std::string& name, std::string& error) const;
    SkinListView* FindListView(const std::string& name, std::string& error) const;

    // Operations on the first control of the kind with the name; no such control: nothing.
    void SetTextByName(const std::string& name, const std::string& text);
    void SetProgressByName(const std::string& name, uint32_t position);
    void SetSliderByName(const std::string& name, int position);
    void InsertListItem(const std::string& name, int item, const std::string& text);
    void SetListItemText(const std::string& name, int item, int column, const std::string& text);
    // On the list's scroll bar, when it has one.
    void SetListScrollPos(const std::string& name, int position);
    void SetListScrollRange(const std::string& name, int minimum, int maximum);

    const std::vector<std::unique_ptr<SkinButton>>& Buttons() const { return buttons_; }
    const std::vector<std::unique_ptr<SkinLabel>>& Texts() const { return texts_; }
    const std::vector<std::unique_ptr<SkinProgressBar>>& ProgressBars() const {
        return progressBars_;
    }
    const std::vector<std::unique_ptr<SkinSlider>>& Sliders() const { return sliders_; }
    const std::vector<std::unique_ptr<SkinEdit>>& EditTexts() const { return editTexts_; }
    const std::vector<std::unique_ptr<SkinScrollBar>>& Scrollers() const { return scrollers_; }
    const std::vector<std::unique_ptr<SkinListView>>& ListViews() const { return listViews_; }
    const skin::BitmapSlot& MainImage() const { return main_; }

    // Events from the controls, by index, turned into the named operations below.
    void OnSkinMouseMove(std::string name, int x, int y) override;
    void OnSkinButtonClick(int index) override;
    void OnSkinTextClick(int index) override;
    virtual void OnTextClicked(const std::string& name);
    virtual void OnSliderChanged(const std::string& name, int code, int position);
    void OnSkinSliderChange(int index, int code, int position) override;
    // A scroll bar bound to a list view first brings the row at its position into view.
    void OnSkinScrollerChange(int index, int code, int position) override;
    virtual void OnScrollerChanged(const std::string& name, int code, int position);
    virtual void OnProgressClicked(const std::string& name);
    void OnSkinProgressClick(int index) override;
    virtual void OnListItemChanged(const std::string& name, const widgets::ListItemChange& change);
    virtual void OnButtonClicked(const std::string& name);
    void OnSkinListItemChanged(int index, const widgets::ListItemChange& change) override;
    // A command chosen in the context menu.
    virtual void OnCommand(int command);

    // Entry handlers: each makes its control, configures it and appends it to its list.
    void OnButtonEntry(const skin::ButtonEntry& entry) override;
    void OnTextEntry(const skin::TextEntry& entry) override;
    void OnProgressEntry(const skin::ProgressEntry& entry) override;
    void OnSliderEntry(const skin::SliderEntry& entry) override;
    void OnEditEntry(const skin::EditEntry& entry) override;
    void OnScrollerEntry(const skin::ScrollerEntry& entry) override;
    void OnListViewEntry(const skin::ListViewEntry& entry) override;

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnRButtonDown(unsigned keys, gfx::Point p) override;
    // A frame named by the window's title.
    core::AccessibleInfo Describe() const override;

private:
    // Creates the control's window as a visible child at the entry's rectangle.
    void CreateControl(core::Window& control, const skin::SkinEntry& entry);
    void ReleaseStatePictures();
    // Loads a picture file of the skin folder and counts it against the skin's budget.
    void LoadPicture(const std::string& file, skin::BitmapSlot& slot, skin::ImageSize& size);

    std::string errorText_;
    std::vector<host::MenuItem> contextMenu_;
    std::string skinPath_;
    std::string skinFolder_;
    skin::BitmapSlot main_;
    // What the skin's pictures and pieces take, counted while it loads.
    skin::ImageBudget images_;
    // The pictures of the other states, kept only while the controls cut their pieces.
    skin::BitmapSlot over_;
    skin::BitmapSlot down_;
    skin::BitmapSlot disabled_;
    std::vector<std::unique_ptr<SkinButton>> buttons_;
    std::vector<std::unique_ptr<SkinLabel>> texts_;
    std::vector<std::unique_ptr<SkinSlider>> sliders_;
    std::vector<std::unique_ptr<SkinProgressBar>> progressBars_;
    std::vector<std::unique_ptr<SkinListView>> listViews_;
    std::vector<std::unique_ptr<SkinEdit>> editTexts_;
    std::vector<std::unique_ptr<SkinScrollBar>> scrollers_;
};

}  // namespace controls
