#pragma once

// The splash screen as the designer holds it, without any widget: its picture and the splash clock (two
// fields, their digit size, colours and transparency). Windows show this state and drive it through
// the operations below; the record the panel reads for the clock is clockrecord.h's, the project
// header's splash settings splashheader.h's.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

#include "base/urgb.h"
#include "output/splashpictures.h"
#include "base/picturefile.h"
#include "project/splashsettings.h"

// Range of the digit size. Two digits of the widest size fill a 240-pixel-wide screen and the
// tallest fits a landscape screen, so a clock field always fits on either layout.
inline constexpr int MinDigitSize = 1;
inline constexpr int MaxDigitWidth = 120;
inline constexpr int MaxDigitHeight = 240;

class TSplash
{
public:
    TSplash();

    // --- the splash picture ------------------------------------------------------------------------
    const QImage& Picture() const { return picture_; }
    // The file the picture was last loaded from (the program setting); empty for the built-in one.
    const QString& ImageFile() const { return imageFile_; }
    // "Load splash image": the picture := LoadPictureFile(file) (empty for a missing file or another
    // type), the image file := file, the project is marked modified. A picture that cannot be decoded
    // throws TError and changes nothing.
    void LoadPicture(const QString& file);
    // Sets the picture without marking the project modified (start-up, the command line).
    void SetPicture(QImage picture, const QString& file = {});

    // The splash screen's size: that of the first work screen, in panel pixels.
    QSize ScreenSize() const { return screenSize_; }
    void SetScreenSize(QSize size);
    // The picture as the splash screen shows it: stretched to the screen size, 32 bits per pixel;
    // all white when the picture is empty.
    const QImage& DisplayedPicture() const;

    // --- the clock ---------------------------------------------------------------------------------
    bool ClockShown() const { return clockShown_; }
    bool ClockTransparent() const { return clockTransparent_; }
    int DigitWidth() const { return digitWidth_; }
    int DigitHeight() const { return digitHeight_; }
    // Whether the digit size may be edited now (the "W" and "H" boxes are enabled).
    bool DigitSizeEditable() const { return digitSizeEditable_; }
    TColor ClockDigitColor() const { return digitColor_; }
    TColor ClockBackColor() const { return backColor_; }

    // The clock switch clicked: the hours field goes to (0, 0), the minutes field to (hours field's
    // width + 20, 0); the fields are shown and the digit size editable exactly when `on`; marks the
    // project modified.
    void SetClockShown(bool on);
    // Transparency clicked: marks the project modified; when on, RefreshClockFields, when off both
    // fields show their samples again.
    void SetClockTransparent(bool on);
    // The digit size, cut into MinDigitSize..MaxDigitWidth / MaxDigitHeight. Both fields follow;
    // the project is not marked modified.
    void SetDigitWidth(int width);
    void SetDigitHeight(int height);
    // Disables the digit size boxes, as applying a loaded project does, whatever the switch.
    void DisableDigitSize() { digitSizeEditable_ = false; }
    // The clock colour confirmed in the colour dialog: it becomes the digit colour; when the clock is
    // shown, RefreshClockFields; marks the project modified.
    void SetClockDigitColor(TColor color);
    // Both colours at once, as a loaded project gives them; nothing else happens.
    void SetClockColors(TColor digitColor, TColor backColor);

    // Top-left corner of a field in splash-screen pixels; its size is 2 x digit width by digit height.
    QPoint FieldPosition(ClockField field) const { return fieldPos_[index(field)]; }
    QRect FieldRect(ClockField field) const;
    // Places a field as given; no other effect.
    void PlaceField(ClockField field, QPoint topLeft);
    // A field's sample, or its recoloured sample while transparent, stretched to the field's size:
    // what the animation's frames hold where they cover a field. The splash screen's view draws the
    // field from the digit files instead, as the panel does (clockface.h).
    QImage FieldPicture(ClockField field) const;

    // The clock background colour := the displayed splash picture's pixel just below the field's
    // bottom-left corner. A field whose bottom edge lies on the screen's bottom edge takes the pixel
    // of the last row instead, so the pick never reads outside the picture.
    void PickClockBackColor(ClockField field);
    // Only while transparent: the field shows its sample with the sample's background colour (its
    // bottom-left pixel) replaced by the clock background colour and every other pixel by the digit
    // colour.
    void RecolourField(ClockField field);
    // Pick and recolour the hours field, then the minutes field; the clock background colour ends
    // as the colour under the minutes field.
    void RefreshClockFields();

    // One mouse move while a field is dragged: the background colour is picked under the field where
    // it stands, then the field moves as DragPosition (dragrules.h) says, kept on the splash screen.
    void DragField(ClockField field, QPoint pressPoint, QPoint mousePoint);
    // The drag ended: the field is recoloured (while transparent) and the project marked modified.
    void EndFieldDrag(ClockField field);

    // Everything of the clock as a value, and its restoring (nothing else happens: no pick, no
    // recolouring, not marked modified), so that an undone change gives back exactly what was shown.
    struct TClockState
    {
        bool Shown = false, Transparent = false, SizeEditable = false;
        int DigitWidth = 0, DigitHeight = 0;
        TColor DigitColor = 0, BackColor = 0;
        std::array<QPoint, 2> Positions;
        std::array<QImage, 2> Pictures;
        bool operator==(const TClockState&) const = default;
    };
    TClockState ClockState() const;
    void SetClockState(const TClockState& state);

    // Called whenever an operation marks the project modified.
    std::function<void()> OnModified;

private:
    static size_t index(ClockField field) { return size_t(field); }
    void markModified();

    QImage picture_;
    QString imageFile_;
    QSize screenSize_ = DefaultSplashSize;
    mutable QImage displayed_; // cache of DisplayedPicture, null when stale

    bool clockShown_ = false;
    bool clockTransparent_ = false;
    bool digitSizeEditable_ = false;
    int digitWidth_ = 25;
    int digitHeight_ = 35;
    TColor digitColor_ = 0x000000;
    TColor backColor_ = ButtonFaceColor;
    std::array<QPoint, 2> fieldPos_{QPoint(0, 0), QPoint(70, 0)};
    std::array<QImage, 2> fieldPic_; // sample or recoloured sample, 50 x 35
};
