/*
 * Moves the splash screen's clock settings and the animation's file and placement between the live
 * TSplash and TAnimation objects and the flat SplashSettings record, one direction per function.
 * Applying clamps every position with KeepOnPicture against the splash's screen size, so stored
 * coordinates cannot put a clock field or the GIF off the picture.
 */
#include "output/splashheader.h"

#include "output/animation.h"
#include "output/dragrules.h"
#include "output/splash.h"

#include <QFileInfo>

SplashSettings GatherSplashSettings(const TSplash& splash, const TAnimation& animation)
{
    SplashSettings s;
    s.GifFile = animation.FileName();
    // GifLoaded is not read from the animation but derived from its name: an animation with no
    // file name counts as not loaded.
    s.GifLoaded = !s.GifFile.isEmpty();
    s.GifLeft = animation.Position().x();
    s.GifTop = animation.Position().y();
    s.ClockShown = splash.ClockShown();
    s.ClockTransparent = splash.ClockTransparent();
    s.HoursLeft = splash.FieldPosition(ClockField::Hours).x();
    s.HoursTop = splash.FieldPosition(ClockField::Hours).y();
    s.MinutesLeft = splash.FieldPosition(ClockField::Minutes).x();
    s.MinutesTop = splash.FieldPosition(ClockField::Minutes).y();
    s.DigitWidth = splash.DigitWidth();
    s.DigitHeight = splash.DigitHeight();
    s.ClockDigitColor = splash.ClockDigitColor();
    s.ClockBackColor = splash.ClockBackColor();
    return s;
}

void ApplySplashSettings(const SplashSettings& settings, TSplash& splash, TAnimation& animation,
                         const QString& gifPath)
{
    splash.SetClockColors(settings.ClockDigitColor, settings.ClockBackColor);
    if (splash.ClockShown() != settings.ClockShown)
        splash.SetClockShown(settings.ClockShown);
    if (splash.ClockTransparent() != settings.ClockTransparent)
        splash.SetClockTransparent(settings.ClockTransparent);

    // A damaged or hand-made project may place the clock anywhere; the panel only has its screen.
    splash.SetDigitWidth(settings.DigitWidth);
    splash.SetDigitHeight(settings.DigitHeight);
    // Read only after the new digit size is set, so the clamping uses the size the fields now
    // have; the hours field's size is used for both positions.
    const QSize field = splash.FieldRect(ClockField::Hours).size();
    splash.PlaceField(ClockField::Hours,
                      KeepOnPicture({settings.HoursLeft, settings.HoursTop}, field, splash.ScreenSize()));
    splash.PlaceField(ClockField::Minutes,
                      KeepOnPicture({settings.MinutesLeft, settings.MinutesTop}, field, splash.ScreenSize()));
    splash.DisableDigitSize();

    const QString gif = gifPath.isEmpty() ? settings.GifFile : gifPath;
    // A missing file is passed over here: nothing is loaded, no error is raised and the animation
    // keeps its current state.
    if (settings.GifLoaded && !settings.GifFile.isEmpty() && QFileInfo::exists(gif)) {
        animation.LoadAnimation(gif, settings.GifFile);
        // The clamp needs the preview size, which is known only after LoadAnimation, so this must
        // follow it.
        animation.SetPosition(
            KeepOnPicture({settings.GifLeft, settings.GifTop}, animation.PreviewSize(), splash.ScreenSize()));
    }
}
