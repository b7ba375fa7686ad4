// SPDX-License-Identifier: MIT
#include "SkinDesign.h"

#include <sstream>

namespace {

// Writes a skin's INI text from its design. IniText always writes the SCREEN section with the
// image names, then turns each kind of control into comma-separated entries and passes them to
// Section, which numbers them. Fields are told apart only by their position and nothing is quoted
// or escaped, so the order in each entry is part of the format. Panels, captions and a button's
// caption aren't written, as they exist only in the pictures.
std::string RectFields(const SkinRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h);
}

std::string Flag(bool on) {
    return on ? "TRUE" : "FALSE";
}

// Any letter other than 'C' or 'R' counts as left. Only texts and edit fields use these words;
// list columns write the letter itself.
std::string AlignWord(SkinAlign align) {
    switch (align) {
        case 'C':
            return "CENTER";
        case 'R':
            return "RIGHT";
        default:
            return "LEFT";
    }
}

std::string ColourFields(const SkinColour& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Entries are numbered from 1 in the order given; the numbering alone ends a section.
void Section(std::ostringstream& out, const char* name, const std::vector<std::string>& entries) {
    // A kind of control the skin lacks leaves no section header behind: the classic skin, with no
    // lists, gets no LISTVIEWS section.
    if (entries.empty()) {
        return;
    }
    out << "\n[" << name << "]\n";
    int key = 1;
    for (const std::string& entry : entries) {
        out << key++ << "=" << entry << "\n";
    }
}

// The full skin's bar gives
// "SCROLL_URL,608,108,12,160,scroll_thumb.bmp,scroll_thumb_down.bmp,V,0,-". The thumb's width and
// height are left out; they serve only the drawing.
std::string TrackEntry(const SkinTrack& t) {
    return t.name + "," + RectFields(t.rect) + "," + t.thumbFile + "," + t.pressedThumbFile + "," +
           (t.horizontal ? "H" : "V") + "," + std::to_string(t.position) + ",-";
}

}  // namespace

std::string SkinDesign::IniText() const {
    std::ostringstream out;
    out << "; Drawn by verlo-draw-skins (skins/DefaultSkins.cpp); change the design there and "
           "redraw.\n";
    out << "[SCREEN]\n"
        << "Main=" << skinfiles::kMain << "\n"
        << "Mask=" << skinfiles::kMask << "\n"
        << "Over=" << skinfiles::kOver << "\n"
        << "Down=" << skinfiles::kDown << "\n"
        << "Disabled=" << skinfiles::kDisabled << "\n";

    std::vector<std::string> entries;
    for (const SkinButton& b : buttons) {
        // Only a toggle gets TRUE; the other looks aren't told apart here. The classic close
        // button reads "BUTTON_EXIT,588,5,25,25,FALSE,Exit".
        entries.push_back(b.name + "," + RectFields(b.rect) + "," +
                          Flag(b.look == ButtonLook::Toggle) + "," + b.tooltip);
    }
    Section(out, "BUTTONS", entries);

    // The one vector serves all sections; without clearing, the buttons would be listed again as
    // texts.
    entries.clear();
    for (const SkinText& t : texts) {
        // The pixel height is written negated. The classic title reads
        // "TEXT_TITLE,40,9,440,18,DejaVu Sans,TRUE,FALSE,LEFT,-13,255,255,255,N,Verlo Downloader".
        entries.push_back(t.name + "," + RectFields(t.rect) + "," + t.font.face + "," +
                          Flag(t.font.bold) + "," + Flag(t.font.italic) + "," + AlignWord(t.align) +
                          "," + std::to_string(-t.font.pixels) + "," + ColourFields(t.font.colour) +
                          "," + (t.scroll ? "Y" : "N") + "," + t.text);
    }
    Section(out, "TEXT", entries);

    entries.clear();
    for (const SkinEdit& e : edits) {
        // Same order as a text up to the colour; the closing comma leaves one last field empty.
        entries.push_back(e.name + "," + RectFields(e.rect) + "," + e.font.face + "," +
                          Flag(e.font.bold) + "," + Flag(e.font.italic) + "," + AlignWord(e.align) +
                          "," + std::to_string(-e.font.pixels) + "," + ColourFields(e.font.colour) +
                          ",");
    }
    Section(out, "EDITTEXT", entries);

    entries.clear();
    for (const SkinProgress& p : progressBars) {
        // The direction is always H, since SkinProgress has no field for it.
        entries.push_back(p.name + "," + RectFields(p.rect) + ",H," + p.tooltip);
    }
    Section(out, "PROGRESS", entries);

    entries.clear();
    for (const SkinTrack& s : sliders) {
        entries.push_back(TrackEntry(s));
    }
    Section(out, "SLIDERS", entries);

    entries.clear();
    for (const SkinTrack& s : scrollers) {
        entries.push_back(TrackEntry(s));
    }
    Section(out, "SCROLLERS", entries);

    entries.clear();
    for (const SkinList& l : lists) {
        // The number of columns goes before the columns, because their fields make the entry's
        // length vary.
        std::string entry = l.name + "," + RectFields(l.rect) + "," + l.font.face + "," +
                            Flag(l.font.bold) + "," + Flag(l.font.italic) + "," +
                            std::to_string(-l.font.pixels) + "," + ColourFields(l.font.colour) +
                            "," + std::to_string(l.columns.size());
        // Each column adds three fields, such as "File,282,L".
        for (const SkinColumn& c : l.columns) {
            entry +=
                "," + c.heading + "," + std::to_string(c.width) + "," + std::string(1, c.align);
        }
        // The scroll bar is named here, not described; its own entry is in SCROLLERS.
        entries.push_back(entry + ",-," + l.scroller + ",-");
    }
    Section(out, "LISTVIEWS", entries);
    return out.str();
}
