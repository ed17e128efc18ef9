/*
 * Holds the splash picture and the splash clock, and derives what windows show from them. A new
 * picture is flattened onto black. DisplayedPicture stretches it to the screen size and caches the
 * result until the picture or size changes. While transparent, each clock field's picture is its
 * sample recoloured with a background colour picked from the displayed picture under that field,
 * so a pick precedes each recolouring, as in RefreshClockFields and in DragField followed by
 * EndFieldDrag. Operations answering user actions call markModified; restoring ones do not.
 */
#include "output/splash.h"

#include "base/picturepixels.h"
#include "base/terror.h"
#include "model/render.h"
#include "output/dragrules.h"
#include "base/urgb.h"

#include <algorithm>

TSplash::TSplash()
    : picture_(BuiltInSplashPicture()), fieldPic_{ClockSamplePicture(ClockField::Hours),
                                                  ClockSamplePicture(ClockField::Minutes)}
{}

void TSplash::markModified()
{
    if (OnModified)
        OnModified();
}

void TSplash::LoadPicture(const QString& file)
{
    QImage loaded = LoadPictureFile(file); // throws before anything changes
    SetPicture(std::move(loaded), file);
    markModified();
}

void TSplash::SetPicture(QImage picture, const QString& file)
{
    // The splash picture is the bottom layer of a black screen.
    picture_ = OnColour(picture, qRgb(0, 0, 0));
    imageFile_ = file;
    // Clearing the cache makes the next DisplayedPicture rebuild from the new picture.
    displayed_ = QImage();
}

void TSplash::SetScreenSize(QSize size)
{
    // An empty size is ignored and keeps the last one; an unchanged size keeps the cache.
    if (size == screenSize_ || size.isEmpty())
        return;
    screenSize_ = size;
    displayed_ = QImage();
}

const QImage& TSplash::DisplayedPicture() const
{
    // Rebuilt lazily in a const method, which is why displayed_ is mutable.
    if (displayed_.isNull()) {
        if (picture_.isNull()) {
            displayed_ = QImage(screenSize_, QImage::Format_RGB32);
            displayed_.fill(qRgb(255, 255, 255));
        } else {
            displayed_ = ScaledCopy(picture_, screenSize_.width(), screenSize_.height())
                             .convertToFormat(QImage::Format_RGB32);
        }
    }
    return displayed_;
}

void TSplash::SetClockShown(bool on)
{
    // Positions are reset whether the clock is switched on or off. With the default digit width 25
    // the hours field is 50 wide, so minutes go to (70, 0).
    PlaceField(ClockField::Hours, QPoint(0, 0));
    PlaceField(ClockField::Minutes, QPoint(FieldRect(ClockField::Hours).width() + 20, 0));
    clockShown_ = on;
    digitSizeEditable_ = on;
    markModified();
}

void TSplash::SetClockTransparent(bool on)
{
    clockTransparent_ = on;
    markModified();
    // Turning transparency off throws away any recoloured pictures in favour of fresh samples.
    if (on) {
        RefreshClockFields();
    } else {
        fieldPic_[0] = ClockSamplePicture(ClockField::Hours);
        fieldPic_[1] = ClockSamplePicture(ClockField::Minutes);
    }
}

void TSplash::SetDigitWidth(int width)
{
    // 150 becomes 120 and 0 becomes 1; the field pictures are not touched, as FieldPicture scales
    // them on demand.
    digitWidth_ = std::clamp(width, MinDigitSize, MaxDigitWidth);
}

void TSplash::SetDigitHeight(int height)
{
    digitHeight_ = std::clamp(height, MinDigitSize, MaxDigitHeight);
}

void TSplash::SetClockDigitColor(TColor color)
{
    digitColor_ = color;
    // RecolourField does nothing unless transparent, so this refresh only changes the pictures
    // when the clock is shown and transparent.
    if (clockShown_)
        RefreshClockFields();
    markModified();
}

void TSplash::SetClockColors(TColor digitColor, TColor backColor)
{
    digitColor_ = digitColor;
    backColor_ = backColor;
}

QRect TSplash::FieldRect(ClockField field) const
{
    // Two digits wide: the defaults 25 by 35 give a 50 by 35 field.
    return {FieldPosition(field), QSize(2 * digitWidth_, digitHeight_)};
}

void TSplash::PlaceField(ClockField field, QPoint topLeft)
{
    fieldPos_[index(field)] = topLeft;
}

QImage TSplash::FieldPicture(ClockField field) const
{
    const QRect r = FieldRect(field);
    return ScaledCopy(fieldPic_[index(field)], r.width(), r.height());
}

void TSplash::PickClockBackColor(ClockField field)
{
    const QImage& shown = DisplayedPicture();
    const QRect r = FieldRect(field);
    const int x = std::clamp(r.left(), 0, shown.width() - 1);
    // Row top + height is the first row below the field; on a 240-high screen, a field at top 205
    // with height 35 gives 240, clamped to 239.
    const int y = int(std::clamp<qint64>(qint64(r.top()) + r.height(), 0, shown.height() - 1));
    backColor_ = PixelColor(shown, x, y);
}

void TSplash::RecolourField(ClockField field)
{
    if (!clockTransparent_)
        return;
    QImage pic = ClockSamplePicture(field).convertToFormat(QImage::Format_RGB32);
    // Only pixels exactly equal to the sample's bottom-left pixel take the background colour; all
    // others, edges included, take the digit colour.
    const QRgb key = pic.pixel(0, pic.height() - 1);
    const QRgb back = ToQColor(backColor_).rgb();
    const QRgb digit = ToQColor(digitColor_).rgb();
    for (int y = 0; y < pic.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pic.scanLine(y));
        for (int x = 0; x < pic.width(); ++x)
            line[x] = (line[x] == key) ? back : digit;
    }
    fieldPic_[index(field)] = std::move(pic);
}

void TSplash::RefreshClockFields()
{
    PickClockBackColor(ClockField::Hours);
    RecolourField(ClockField::Hours);
    PickClockBackColor(ClockField::Minutes);
    RecolourField(ClockField::Minutes);
}

void TSplash::DragField(ClockField field, QPoint pressPoint, QPoint mousePoint)
{
    // The pick uses the position before this move, so the colour EndFieldDrag recolours with comes
    // from where the field stood before the last move.
    PickClockBackColor(field);
    const QRect r = FieldRect(field);
    PlaceField(field, DragPosition(r.topLeft(), pressPoint, mousePoint, r.size(), screenSize_));
}

void TSplash::EndFieldDrag(ClockField field)
{
    RecolourField(field);
    markModified();
}

TSplash::TClockState TSplash::ClockState() const
{
    // The order must follow TClockState's member order, as this is aggregate initialisation.
    return {clockShown_, clockTransparent_, digitSizeEditable_, digitWidth_, digitHeight_,
            digitColor_, backColor_,         fieldPos_,          fieldPic_};
}

void TSplash::SetClockState(const TClockState& state)
{
    clockShown_ = state.Shown;
    clockTransparent_ = state.Transparent;
    digitSizeEditable_ = state.SizeEditable;
    digitWidth_ = state.DigitWidth;
    digitHeight_ = state.DigitHeight;
    digitColor_ = state.DigitColor;
    backColor_ = state.BackColor;
    fieldPos_ = state.Positions;
    fieldPic_ = state.Pictures;
}
