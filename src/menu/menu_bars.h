// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's bars, labels and value fields on the text rows below the chart.
//
// A bar takes text rows 22 and 24; row 23 is left for the FILE bar's name and messages. The
// layout has a 40-column form (screen mode 4) and an 80-column form (every other mode); the
// form follows the mode in force, not the screen type being edited. A selected label is
// written in capitals, a plain one in small letters. Every character goes out with attribute
// 15 on the shown page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// Values of menu_bar.
constexpr int kMenuClosed = 0;
constexpr int kMainBar = 1;
constexpr int kTimeBar = 2;
constexpr int kRepeatBar = 3;
constexpr int kWindowBar = 4;
constexpr int kFileBar = 5;
constexpr int kLocationBar = 6;
constexpr int kStarsBar = 7;
constexpr int kScreenBar = 8;
constexpr int kScalesBar = 9;

// Items of the main bar (main_item values).
constexpr int kRunItem = 0;
constexpr int kIntervalItem = 3;
constexpr int kQuitItem = 6;
constexpr int kMainItems = 11;

constexpr uint8_t kMenuAttribute = 15;

// True in the 80-column form (screen_mode other than 4).
bool MenuWideForm();
// The part of rows 22 and 24 a bar blanks: 40 or 74 columns.
int MenuBarWidth();
// The last text column of the form: 39 or 79.
int MenuLastColumn();

// Writes the text from row, column on, one character at a time with attribute 15 on
// visible_page.
void MenuWriteAt(int row, int column, std::string_view text);

// The value fields shown after labels.
enum class ValueField {
  Interval,
  Year,
  Month,
  Day,
  TimeZone,
  Hour,
  Minute,
  Second,
  StepDays,
  StepHours,
  StepMinutes,
  Altitude,
  Azimuth,
  Magnification,
  LatitudeDegrees,
  LatitudeMinutes,
  LatitudeSeconds,
  LongitudeDegrees,
  LongitudeMinutes,
  LongitudeSeconds,
  Brightest,
  Dimmest,
  EgaMemory,
};

// Decimal text right-aligned in `width` with leading blanks, cut to its first `width`
// characters when longer.
std::string FormatFieldValue(int value, int width);
// One decimal, right-aligned in 4 and cut to 4 (100 gives "100.").
std::string FormatMagnification(double value);

// Writes the value in its field when the field's condition holds (year and the other set-time
// fields only while start_now is 0, the zone only while it is not, the steps while autorepeat
// is on, the EGA memory while the screen type is 16).
void ShowValueField(ValueField field, int value);
void ShowMagnificationField(double value);

// The value field of an item of a bar (menu_bar numbering), if it has one.
std::optional<ValueField> ItemValueField(int bar, int item);
// The whole-number field of setup_values a value field shows (nullptr for the magnification).
int16_t* ValueFieldSource(ValueField field);

// Draws the label of an item of a bar, selected or plain, with its value from setup_values.
// Toggle labels take their text from setup_values (the FILE bar's from file_read_mode).
void DrawItemLabel(int bar, int item, bool selected);
// Group labels and the caption: "CENTRE:" (80-column form only), "LAT:", "LONG:", "STEP:".
void DrawCentreLabel(bool selected);
void DrawLatitudeLabel(bool selected);
void DrawLongitudeLabel(bool selected);
void DrawStepCaption();

// Row 22: the title padded with blanks to the bar width; row 24: a blank line.
void DrawSubBarTitle(std::string_view title);

// The main bar with the label of `item` selected (an item outside 0..10 draws all plain).
void DrawMainBar(int item);
// Each sub-bar with its item 0 selected.
void DrawTimeBar();
void DrawRepeatBar();
void DrawWindowBar();
void DrawLocationBar();
void DrawStarsBar();
void DrawScreenBar();
void DrawScalesBar();

}  // namespace zq
